/*
 * Drives the main window's embedded text editor with real key clicks, mouse clicks and focus
 * changes, then checks on disk when typed text is written: on leaving a row, on focus loss, on
 * Ctrl+S, on closing a folder or the window, and before handing a file to an outside editor.
 * EditorHarness builds one theme with styles.css and opens the window with the focus in the user's
 * list. FileWrites counts writes per file name under the Contents folder, ScriptedPrompts answers
 * questions and records every request and message, and FullDisk makes saves fail. Each slot builds
 * its own harness, so no state passes from one test to the next.
 */
#include "filewrites.h"
#include "fulldisk.h"
#include "mainwindowfixture.h"
#include "typing.h"
#include "ui/findreplacedialog.h"
#include "ui/texteditor.h"

#include "ui/textarea.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Registers Answer as a metatype so that QTest::addColumn<Answer> and QFETCH can carry it through
// the data-driven question test.
Q_DECLARE_METATYPE(Answer)

namespace {

using Typing::select;
using Typing::selectionOf;
using Typing::typeText;

// The user's theme with two more files beside its own, and the window open on it with the
// focus in the user's list.
struct EditorHarness : MainWindowFixture
{
    QString contents; // Ocean.rwtheme/Contents
    // Path of styles.css, written by the constructor with exactly stylesBytes; the tests compare
    // what they read back against those bytes.
    QString styles;
    // Only composed as a path here, never written; the tests click it and read it as the theme's
    // second text file, the row to move to so that the edited file is left.
    QString index;

    // With `disk`, the user's themes are on it, so a save can be made to fail.
    explicit EditorHarness(const QByteArray &stylesBytes = "body { color: #333; }\n",
                           FullDisk *disk = nullptr)
    {
        // Set before the theme is made, so the theme lands on the disk that FullDisk can later
        // fill.
        if (disk)
            context.folders.userThemes = disk->path() + QStringLiteral("/RapidWeaver");
        contents = Fixtures::makeTheme(userThemes(), QStringLiteral("Ocean.rwtheme")) + "/Contents";
        styles = Fixtures::writeFile(contents, QStringLiteral("styles.css"), stylesBytes);
        index = contents + "/index.html";
    }

    // Returns false if the focus never reaches the list; callers wrap it in QVERIFY so the test
    // stops there.
    bool openOnUserList()
    {
        open();
        return focusOn(window->userList());
    }

    FindReplaceDialog *findDialogShown() const
    {
        // The search covers all of the window's children.
        const QList<FindReplaceDialog *> shown = window->findChildren<FindReplaceDialog *>();
        // Null unless exactly one dialog exists, so a second Find window opened by the same
        // command also fails the check.
        return shown.size() == 1 ? shown.first() : nullptr;
    }
};

} // namespace

class TestMainWindowEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeThenClickAnotherRow();
    void arrowKeysInTheListCommit();
    void viewingLeavesTheFileUntouched_data();
    void viewingLeavesTheFileUntouched();
    void oneTypedCharacterChangesOneByte();
    void typingAfterAFocusLossCommitIsSaved();
    void replacementFromTheFindWindowIsSaved();
    void commandGContinuesTheSearch();
    void failedSaveKeepsTheTextAndReportsOnce();
    void fileChangedOnDiskWhileEdited_data();
    void fileChangedOnDiskWhileEdited();
    void activationShowsTheFileAsOnDisk();
    void deletingAFileWithUnsavedEditsWritesNothing();
    void closingTheFolderOfThemesLetsGoOfItsFile_data();
    void closingTheFolderOfThemesLetsGoOfItsFile();
    void tabKey_data();
    void tabKey();
    void editMenuActsOnTheText();
    void bottomBarShowsTheFileAndItsState();
    void editorIsMadeForTheFirstTextFile();
    void tabsShowAsSpacesAndNothingElseChanges();
    // Closing quits the application's event loops: these run last.
    void closingWritesPendingEdits_data();
    void closingWritesPendingEdits();
    void editTextHandsOverTheSavedText();
};

// Clicking another row is a commit point: the edited file is written once, the untouched
// index.html not at all, and the editor then holds the new row's file, unedited.
void TestMainWindowEditor::typeThenClickAnotherRow()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    FileWrites writes(h.contents);
    QVERIFY(writes.isValid());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());
    // Typing goes at the end, so the expected file is the old bytes with "p {}" appended and no
    // newline after it.
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "p {}");
    QVERIFY(h.window->textEdited());

    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.index));
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body { color: #333; }\np {}"));
    // FileWrites counts by file name: exactly one write of styles.css, and none of index.html,
    // which was only shown.
    QCOMPARE(writes.count("styles.css"), 1);
    QCOMPARE(writes.count("index.html"), 0);
    QCOMPARE(h.editorText(), QString::fromUtf8(Fixtures::readFile(h.index)));
    QCOMPARE(h.window->textEditor()->currentTextFile(), h.index);
    // The last item without a picture follows the editor to the new row.
    QCOMPARE(h.window->lastItemWithoutPicture(), h.index);
    QVERIFY(!h.window->textEdited());
}

void TestMainWindowEditor::arrowKeysInTheListCommit()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    // The text changes while the list keeps the focus (as a replacement does), so no focus
    // loss of the editor will commit it.
    Typing::moveToEnd(h.window->textArea());
    typeText(h.window->textArea(), QStringLiteral("/* é */"));
    QVERIFY(h.window->textEdited());
    QVERIFY(list->hasFocus());

    // Key_Up moves the list to the row above styles.css; the selection change alone must write the
    // pending text.
    QTest::keyClick(list, Qt::Key_Up);
    QVERIFY(list->selectedRowItem() != MainWindowFixture::rowFor(list, h.styles));
    // The file was plain ASCII, so é is written as its two UTF-8 bytes.
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body { color: #333; }\n/* \xC3\xA9 */"));
    QVERIFY(!h.window->textEdited());
    QVERIFY(list->hasFocus());
}

// Each row is a file whose bytes would change if showing it and leaving it rewrote it in some
// normalised form; the empty row checks the zero-length case.
void TestMainWindowEditor::viewingLeavesTheFileUntouched_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CRLF") << QByteArray("a {\r\n  b: c;\r\n}\r\n");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9 { }\n");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "body {}\n");
    QTest::newRow("no-break space") << QByteArray("a\xC2\xA0"
                                                  "b\n");
    QTest::newRow("tabs") << QByteArray("p {\n\tmargin: 0;\n}\n");
    QTest::newRow("mixed line endings") << QByteArray("a\r\nb\nc\rd");
    QTest::newRow("empty") << QByteArray();
}

void TestMainWindowEditor::viewingLeavesTheFileUntouched()
{
    QFETCH(QByteArray, bytes);
    EditorHarness h(bytes);
    // Taken before the window opens and compared at the end, alongside a write count of zero.
    const FileIdentity before = FileIdentity::of(h.styles);
    QVERIFY(h.openOnUserList());
    FileWrites writes(h.contents);
    FileLister *list = h.window->userList();

    // Shown, clicked into, left by a click, by the arrow keys, by switching applications.
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    QVERIFY(h.window->textArea()->isVisible());
    // Tabs are shown as spaces, so no tab character reaches the editor text, even in the tabs row.
    QVERIFY(!h.editorText().contains(QLatin1Char('\t')));
    QVERIFY(h.clickIntoEditor());
    // Switching applications is both a commit point and a reload point; with nothing typed it must
    // neither write nor ask.
    QVERIFY(h.switchAwayAndBack());
    QVERIFY(MainWindowFixture::clickRow(list, h.index));
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->selectedRowItem() != MainWindowFixture::rowFor(list, h.styles));

    QCOMPARE(writes.count("styles.css"), 0);
    QVERIFY(FileIdentity::of(h.styles) == before);
    // Nothing unedited calls for a question or a message.
    QVERIFY(h.prompts.requests().isEmpty());
}

void TestMainWindowEditor::oneTypedCharacterChangesOneByte()
{
    // The lone \xE9 byte is not valid UTF-8, and the CRLF line endings must also survive a save.
    const QByteArray bytes("caf\xE9 x {\r\n  color: red;\r\n}\r\n");
    EditorHarness h(bytes);
    QVERIFY(h.openOnUserList());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());
    // Index 5 is the 'x': c, a, f, the \xE9 byte and the space take indices 0 to 4.
    select(h.window->textArea(), 5, 6);
    typeText(h.window->textArea(), QStringLiteral("ü"));
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.index));

    QByteArray expected = bytes;
    // The file keeps its one-byte encoding: ü becomes the single byte \xFC at index 5, in place of
    // the 'x', and every other byte, CRLFs included, is as before.
    expected[5] = '\xFC';
    QCOMPARE(Fixtures::readFile(h.styles), expected);
}

void TestMainWindowEditor::typingAfterAFocusLossCommitIsSaved()
{
    EditorHarness h("body {}\n");
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "A");
    // Moving the focus to the list commits while the row stays selected, so "A" is on disk at
    // once.
    QVERIFY(MainWindowFixture::focusOn(list));
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body {}\nA"));

    // Still the same row: the file stays attached, and the later typing is saved too.
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "B");
    QVERIFY(MainWindowFixture::clickRow(list, h.index));
    // "B" is appended to the committed "A", and both are on disk after leaving the row.
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body {}\nAB"));
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    // Coming back to the row reads the file again and shows what was saved.
    QCOMPARE(h.editorText(), QString("body {}\nAB"));
}

void TestMainWindowEditor::replacementFromTheFindWindowIsSaved()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    FileWrites writes(h.contents);
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());

    // Runs the Edit menu command by its action name; run returns false when the action is off, as
    // the picture case in editMenuActsOnTheText shows.
    QVERIFY(h.window->menus()->run(QStringLiteral("EditFind")));
    FindReplaceDialog *find = h.findDialogShown();
    QVERIFY(find);
    QVERIFY(QTest::qWaitForWindowActive(find));
    // Asked again, the window already open comes to the front: still one.
    QVERIFY(h.window->menus()->run(QStringLiteral("EditFind")));
    QVERIFY(h.findDialogShown() == find);

    find->findField()->setText(QStringLiteral("#333"));
    find->replaceField()->setText(QStringLiteral("#abc"));
    // Replace changes the text from the dialog, not from the keyboard, and closes the dialog;
    // QTRY_VERIFY waits for it to go.
    QTest::mouseClick(find->replaceButton(), Qt::LeftButton);
    QTRY_VERIFY(!h.findDialogShown());
    QCOMPARE(h.editorText(), QString("body { color: #abc; }\n"));

    // Back to the main window, whose activation must not drop the replaced but unsaved text.
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.index));
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body { color: #abc; }\n"));
    // One write only, made by the row change.
    QCOMPARE(writes.count("styles.css"), 1);
}

void TestMainWindowEditor::commandGContinuesTheSearch()
{
    // "Red" matches without regard to case at 0–3, 10–13 and 19–22; the trailing "red" ends at 22,
    // before the newline.
    EditorHarness h("red green RED blue red\n");
    QVERIFY(h.openOnUserList());
    TextArea *edit = h.window->textArea();
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.window->menus()->run(QStringLiteral("EditFind")));
    FindReplaceDialog *find = h.findDialogShown();
    QVERIFY(find);
    find->findField()->setText(QStringLiteral("Red"));
    QTest::mouseClick(find->findButton(), Qt::LeftButton);
    QTRY_VERIFY(!h.findDialogShown());
    // Find selects the first match and closes the dialog.
    QCOMPARE(selectionOf(edit), qMakePair(0, 3));

    // Coming back to the window reads the row again; the unchanged file keeps the match.
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(selectionOf(edit), qMakePair(0, 3));

    // Ctrl+G repeats the last search from the current selection onward: 0–3 becomes 10–13, then
    // 19–22.
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(selectionOf(edit), qMakePair(10, 13));
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(selectionOf(edit), qMakePair(19, 22));
    // Past the last match, Ctrl+G beeps once through the platform stub and keeps the selection;
    // the search does not wrap back to the start.
    const int beeps = h.platform.beeps;
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(h.platform.beeps, beeps + 1);
    QCOMPARE(selectionOf(edit), qMakePair(19, 22));
    // Searching and selecting never count as editing.
    QVERIFY(!h.window->textEdited());
}

void TestMainWindowEditor::failedSaveKeepsTheTextAndReportsOnce()
{
    EditorHarness h;
    // A second theme whose whole folder is removed after the typing, so a save cannot recreate the
    // file's path.
    const QString gone = Fixtures::makeTheme(h.userThemes(), QStringLiteral("Gone.rwtheme"));
    const QString doomed = gone + "/Contents/styles.css";
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::clickRow(list, doomed));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "p {}");
    const QString edited = h.editorText();
    // From here every save of doomed fails until the Contents folder exists again.
    QVERIFY(QDir(gone).removeRecursively());

    // The click takes the focus from the editor (a commit) and then moves the selection (a
    // second one): asked once whether to save the file that went again, one message, and the
    // selection back on the file whose text is unsaved.
    h.prompts.answerQuestion(Answer::Action);
    // clickRow reports false because the selection is put back on doomed instead of moving to
    // index.html.
    QVERIFY(!MainWindowFixture::clickRow(list, h.index));
    QCOMPARE(h.prompts.requests().constFirst().question.actionButton, QStringLiteral("Save Again"));
    QCOMPARE(h.prompts.messages().size(), 1);
    QVERIFY(h.prompts.messages().constFirst().contains(QStringLiteral("styles.css")));
    QCOMPARE(list->selectedRowItem(), MainWindowFixture::rowFor(list, doomed));
    QVERIFY(h.window->textArea()->isVisible());
    QCOMPARE(h.editorText(), edited);
    QVERIFY(h.window->textEdited());
    QCOMPARE(h.window->textEditor()->currentTextFile(), doomed);

    // Each new try at leaving asks again, bringing the requests to two.
    QVERIFY(!MainWindowFixture::clickRow(list, h.index));
    QCOMPARE(h.prompts.requests().size(), 2);

    // Once the folder is back, the same edits are written at the next chance.
    QVERIFY(QDir().mkpath(gone + "/Contents"));
    // With the folder back, the click writes the pending text and the move succeeds, with no
    // further question.
    QVERIFY(MainWindowFixture::clickRow(list, h.index));
    QCOMPARE(Fixtures::readFile(doomed), edited.toUtf8());
    QCOMPARE(h.editorText(), QString::fromUtf8(Fixtures::readFile(h.index)));
    QCOMPARE(h.prompts.requests().size(), 2);
}

// Action keeps the editor's text and writes it over the other program's, Alternate takes the file
// on disk and drops the edits, and Cancel stays on the row with the disk untouched.
void TestMainWindowEditor::fileChangedOnDiskWhileEdited_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("movedOn");

    QTest::newRow("keep the editor's text") << Answer::Action << QByteArray("MINE\n") << true;
    QTest::newRow("use the file on disk") << Answer::Alternate << QByteArray("theirs\n") << true;
    QTest::newRow("cancel") << Answer::Cancel << QByteArray("theirs\n") << false;
}

void TestMainWindowEditor::fileChangedOnDiskWhileEdited()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, movedOn);

    EditorHarness h("ours\n");
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    QVERIFY(h.clickIntoEditor());
    select(h.window->textArea(), 0, 4);
    QTest::keyClicks(h.window->textArea(), "mine");
    QVERIFY(MainWindowFixture::focusOn(list));
    // The first commit writes "mine", so the later change on disk is measured against a file the
    // window wrote itself.
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("mine\n"));

    // Typed again after the commit, while another program writes the file anew.
    QVERIFY(h.clickIntoEditor());
    select(h.window->textArea(), 0, 4);
    QTest::keyClicks(h.window->textArea(), "MINE");
    // A new file renamed over the old one, the way many programs save, so the path ends up naming
    // a different file.
    Fixtures::writeFile(h.contents, QStringLiteral("styles.css.new"), "theirs\n");
    QVERIFY(QFile::remove(h.styles));
    QVERIFY(QFile::rename(h.styles + ".new", h.styles));

    h.prompts.answerQuestion(answer);
    // The result is not checked, because in the cancel row the click does not leave the row.
    MainWindowFixture::clickRow(list, h.index);
    // Exactly one question, asked on leaving the row.
    QCOMPARE(h.prompts.requests().size(), 1);
    QCOMPARE(h.prompts.requests().constFirst().kind, ScriptedPrompts::Kind::Question);
    QCOMPARE(Fixtures::readFile(h.styles), onDisk);
    const QString shownFile = movedOn ? h.index : h.styles;
    QCOMPARE(FileLister::pathOf(list->selectedRowItem()), shownFile);
    QCOMPARE(h.window->textEditor()->currentTextFile(), shownFile);
    // Moving on clears the edited flag; cancelling keeps the edits and the flag.
    QCOMPARE(h.window->textEdited(), !movedOn);
    if (movedOn)
        return;
    QCOMPARE(h.editorText(), QString("MINE\n"));
    // Coming back to the window after the question does not ask it again at once.
    QVERIFY(h.switchAwayAndBack());
    QCOMPARE(h.prompts.requests().size(), 1);
    QCOMPARE(h.editorText(), QString("MINE\n"));
    QVERIFY(h.window->textEdited());
}

void TestMainWindowEditor::activationShowsTheFileAsOnDisk()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    const QString theme = h.user("Ocean.rwtheme");
    QVERIFY(MainWindowFixture::clickRow(list, theme));
    // Expanded by hand; coming back to the window shows the list as on disk, folding the row but
    // keeping it selected.
    MainWindowFixture::rowFor(list, theme)->setExpanded(true);
    QVERIFY(h.switchAwayAndBack());
    QVERIFY(!MainWindowFixture::rowFor(list, theme)->isExpanded());
    QCOMPARE(FileLister::pathOf(list->selectedRowItem()), theme);

    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    // Written behind the window's back while the row is shown and unedited.
    Fixtures::writeFile(h.contents, QStringLiteral("styles.css"), "changed elsewhere\n");
    QVERIFY(h.switchAwayAndBack());
    // With no edits, activation simply shows the new contents and asks nothing.
    QCOMPARE(h.editorText(), QString("changed elsewhere\n"));
    QVERIFY(!h.window->textEdited());
    QVERIFY(h.prompts.requests().isEmpty());
}

void TestMainWindowEditor::deletingAFileWithUnsavedEditsWritesNothing()
{
    FullDisk disk;
    QVERIFY(disk.isValid());
    // The theme is on the full disk, so filling it makes every later write fail.
    EditorHarness h("caf\xE9\n", &disk);
    QVERIFY(h.openOnUserList());
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::clickRow(list, h.styles));
    QVERIFY(h.clickIntoEditor());
    typeText(h.window->textArea(), QStringLiteral("£"));
    // Filled after the typing, so the commit on focus loss fails and reports exactly one message.
    disk.fill();
    QVERIFY(MainWindowFixture::focusOn(list));
    QCOMPARE(h.prompts.messages().size(), 1);

    // Any question the deletion asks is answered with Action.
    h.prompts.answerQuestion(Answer::Action);
    h.window->deleteSelectedItem();
    QVERIFY(!QFile::exists(h.styles));
    // With its file deleted, the editor hides and empties instead of keeping the unsaved text.
    QVERIFY(h.window->textArea()->isHidden());
    QVERIFY(h.editorText().isEmpty());
    // Whatever reaches the emptied editor afterwards belongs to no file.
    QTest::keyClicks(h.window->textArea(), "more");
    QVERIFY(MainWindowFixture::clickRow(list, h.index));
    QVERIFY(h.switchAwayAndBack());
    // Closing writes pending edits; the deleted file must not reappear from what was typed after
    // it.
    h.window->close();
    QVERIFY(!QFile::exists(h.styles));
}

void TestMainWindowEditor::closingTheFolderOfThemesLetsGoOfItsFile_data()
{
    QTest::addColumn<bool>("userRowBefore");
    QTest::newRow("a user file selected before") << true;
    QTest::newRow("nothing selected before") << false;
}

void TestMainWindowEditor::closingTheFolderOfThemesLetsGoOfItsFile()
{
    QFETCH(bool, userRowBefore);
    EditorHarness h;
    // A folder outside the user's themes, opened through the path prompt rather than listed at
    // start-up.
    const QString downloads = h.root.filePath(QStringLiteral("Downloads"));
    const QString other =
        Fixtures::makeTheme(downloads, QStringLiteral("Other.rwtheme")) + "/Contents/styles.css";
    QVERIFY(h.openOnUserList());
    if (userRowBefore)
        QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));

    // Supplies the folder that toggleOpenedFolder asks for.
    h.prompts.answerPath(downloads);
    h.window->toggleOpenedFolder();
    QVERIFY(h.window->openedFolderList()->isVisible());
    QVERIFY(MainWindowFixture::clickRow(h.window->openedFolderList(), other));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "p {}");
    // Commits "p {}" by focus loss, with the editor still attached to other.
    QVERIFY(MainWindowFixture::focusOn(h.window->openedFolderList()));
    // The window going out of sight (minimised) is not the folder closing.
    h.window->hide();
    h.window->show();
    QVERIFY(h.window->textArea()->isVisible());
    QCOMPARE(h.window->textEditor()->currentTextFile(), other);

    // Typed into the still-visible editor without a commit; closing the folder must write it.
    QTest::keyClicks(h.window->textArea(), "/* later */");
    // Toggled again, the opened folder closes: its pending text is written and the editor lets go
    // of its file.
    h.window->toggleOpenedFolder();
    QVERIFY(h.window->openedFolderList()->isHidden());
    QCOMPARE(Fixtures::readFile(other), QByteArray("body { color: #333; }\np {}/* later */"));
    QVERIFY(h.window->textEditor()->currentTextFile() != other);
    // The editor falls back to the user's selected file if there was one; otherwise it hides and
    // the preview returns to the start picture.
    if (userRowBefore) {
        QCOMPARE(h.window->textEditor()->currentTextFile(), h.styles);
        QCOMPARE(h.editorText(), QString::fromUtf8(Fixtures::readFile(h.styles)));
    } else {
        QVERIFY(h.window->textArea()->isHidden());
        QCOMPARE(h.window->preview()->canvas()->picture().cacheKey(),
                 h.window->preview()->startPicture().cacheKey());
    }
}

void TestMainWindowEditor::tabKey_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");

    // Tab inserts six spaces at the cursor: with the cursor at 1 in "ab", the text becomes "a"
    // plus six spaces plus "b", and the cursor moves to 1 + 6 = 7.
    QTest::newRow("no selection") << 1 << 1 << "a      b\n" << 7 << 7;
    // With a selection, Tab changes no text and keeps the selection 0–2.
    QTest::newRow("selection") << 0 << 2 << "ab\n" << 0 << 2;
}

void TestMainWindowEditor::tabKey()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);

    EditorHarness h("ab\n");
    QVERIFY(h.openOnUserList());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());
    TextArea *edit = h.window->textArea();
    select(edit, anchor, position);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(h.editorText(), text);
    QCOMPARE(selectionOf(edit), qMakePair(selectionStart, selectionEnd));
    // Tab stays in the editor instead of moving the focus to the next widget.
    QVERIFY(edit->hasFocus());
}

void TestMainWindowEditor::editMenuActsOnTheText()
{
    EditorHarness h("abc\n");
    QVERIFY(h.openOnUserList());
    TextArea *edit = h.window->textArea();
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));

    // Chosen while the list has the focus, Select All leaves the focus there: in the text,
    // it would make the next click elsewhere a commit point.
    QSignalSpy selectAll(h.window->menus()->item(QStringLiteral("EditSelectAll")), &QAction::triggered);
    // Ctrl+A in the list triggers the menu action exactly once.
    QTest::keyClick(h.window->userList(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectAll.count(), 1);
    // Lets any queued focus change run before the focus is checked.
    QCoreApplication::processEvents();
    QVERIFY(h.window->userList()->hasFocus());
    QVERIFY(!edit->hasSelectedText());

    QVERIFY(h.clickIntoEditor());
    QVERIFY(h.window->menus()->run(QStringLiteral("EditSelectAll")));
    QVERIFY(edit->hasFocus());
    // 0–4 covers "abc\n" whole, newline included.
    QCOMPARE(selectionOf(edit), qMakePair(0, 4));
    QVERIFY(h.window->menus()->run(QStringLiteral("EditCopy")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc\n"));

    Typing::moveToEnd(edit);
    // The clipboard is replaced, so the paste at the end is known to add "def".
    QGuiApplication::clipboard()->setText(QStringLiteral("def"));
    QVERIFY(h.window->menus()->run(QStringLiteral("EditPaste")));
    QCOMPARE(h.editorText(), QString("abc\ndef"));

    // A picture on view: no text to search or select.
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.user("Ocean.rwtheme")));
    QVERIFY(!h.window->menus()->run(QStringLiteral("EditFind")));
    QVERIFY(!h.window->menus()->run(QStringLiteral("EditSelectAll")));
    // Clicking the theme row committed the pasted text.
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("abc\ndef"));
}

void TestMainWindowEditor::bottomBarShowsTheFileAndItsState()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    // Found by object name: the label under the editor.
    const auto *status = h.window->findChild<QLabel *>(QStringLiteral("editorStatus"));
    QVERIFY(status);
    // The path is shown relative to the user's themes folder.
    const QString place = QStringLiteral("Ocean.rwtheme/Contents/styles.css");
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QCOMPARE(status->text(), place);

    QVERIFY(h.clickIntoEditor());
    TextArea *edit = h.window->textArea();
    Typing::moveToEnd(edit);
    QTest::keyClicks(edit, "p {}");
    // " — Edited" is appended after the first change.
    QCOMPARE(status->text(), place + QStringLiteral(" — Edited"));

    // Ctrl+S writes at once and leaves the focus in the text.
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body { color: #333; }\np {}"));
    QVERIFY(edit->hasFocus());
    // The save time varies, so only the prefix is compared.
    QVERIFY2(status->text().startsWith(place + QStringLiteral(" — Saved at ")), qPrintable(status->text()));

    // Undo and Redo of the Edit menu; back at the saved text, nothing is edited.
    QVERIFY(h.window->menus()->run(QStringLiteral("EditUndo")));
    QCOMPARE(h.editorText(), QStringLiteral("body { color: #333; }\n"));
    // Undo goes back past the save to the text as first loaded, which now differs from the disk,
    // so the bar says Edited.
    QCOMPARE(status->text(), place + QStringLiteral(" — Edited"));
    QVERIFY(h.window->menus()->run(QStringLiteral("EditRedo")));
    QVERIFY(!h.window->textEdited());

    // Cut takes the selection to the clipboard.
    select(edit, 0, 4);
    QVERIFY(h.window->menus()->run(QStringLiteral("EditCut")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
    // Cut removes the four characters of "body" from the start.
    QCOMPARE(h.editorText(), QStringLiteral(" { color: #333; }\np {}"));

    // The bar follows the editor to the next file, with the edits written.
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.index));
    QCOMPARE(status->text(), QStringLiteral("Ocean.rwtheme/Contents/index.html"));
}

void TestMainWindowEditor::editorIsMadeForTheFirstTextFile()
{
    EditorHarness h;
    QVERIFY(h.openOnUserList());
    const QString theme = QFileInfo(h.contents).path();
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), theme));
    // No TextArea exists until a text file is first selected.
    QVERIFY(h.window->findChild<TextArea *>() == nullptr);
    // The Edit menu has no text to act on yet, and the window nothing to commit.
    h.window->menus()->run(QStringLiteral("EditSelectAll"));
    QTest::keyClick(h.window->userList(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(h.window->findChild<TextArea *>() == nullptr);

    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    auto *edit = h.window->findChild<TextArea *>();
    QVERIFY(edit);
    QVERIFY(edit->isVisible());
    QCOMPARE(h.editorText(), QStringLiteral("body { color: #333; }\n"));
    // In the Tab order where a window built with it would have it: after the lists, before
    // the Install button.
    QList<QWidget *> tabOrder;
    // Walks the focus chain once round, from the window back to it, keeping only the widgets that
    // Tab can reach.
    for (QWidget *next = h.window->nextInFocusChain(); next != h.window.get(); next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            tabOrder.append(next);
    }
    const qsizetype at = tabOrder.indexOf(edit);
    // Both neighbours must exist for the checks that follow.
    QVERIFY(at > 0 && at + 1 < tabOrder.size());
    QCOMPARE(tabOrder.at(at - 1), h.window->openedFolderList());
    QCOMPARE(tabOrder.at(at + 1), h.window->installButton());
}

void TestMainWindowEditor::tabsShowAsSpacesAndNothingElseChanges()
{
    // Tab by tab: a no-break space stays as it is, and the file is only looked at.
    EditorHarness h("\ta\xC2\xA0"
                    "b\n\tc\t");
    QVERIFY(h.openOnUserList());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    // Every tab shows as exactly six spaces, whatever its column: the tab after "c" also becomes
    // six spaces. The no-break space stays U+00A0.
    QCOMPARE(h.editorText(), QStringLiteral("      a\u00A0b\n      c      "));
    QVERIFY(!h.window->textEdited());
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("\ta\xC2\xA0"
                                                      "b\n\tc\t"));
}

void TestMainWindowEditor::closingWritesPendingEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saves");
    QTest::newRow("writable") << "p {}" << true;
    // "£" in a file that is not UTF-8 on a disk the test fills, so no write can succeed.
    QTest::newRow("disk full") << QStringLiteral("£") << false;
}

void TestMainWindowEditor::closingWritesPendingEdits()
{
    QFETCH(QString, typed);
    QFETCH(bool, saves);

    const QByteArray bytes("caf\xE9\n");
    // Made in both rows; only the failing row fills it.
    FullDisk disk;
    QVERIFY(disk.isValid());
    EditorHarness h(bytes, &disk);
    QVERIFY(h.openOnUserList());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    typeText(h.window->textArea(), typed);

    if (saves) {
        QVERIFY(h.window->close());
        // The file was not UTF-8, so the typed ASCII "p {}" is appended as its Latin-1 bytes.
        QCOMPARE(Fixtures::readFile(h.styles), bytes + typed.toLatin1());
        QVERIFY(h.prompts.requests().isEmpty());
        return;
    }
    // Unsaved edits keep the window open once, with the failure reported; closing again
    // lets them go.
    disk.fill();
    // The first close is refused and the failure is reported.
    QVERIFY(!h.window->close());
    QVERIFY(h.window->isVisible());
    QCOMPARE(h.prompts.messages().size(), 1);
    QCOMPARE(h.editorText(), QString::fromLatin1(bytes) + typed);
    // Typed on after the refusal: a new text, refused anew.
    typeText(h.window->textArea(), QStringLiteral("x"));
    QVERIFY(!h.window->close());
    // A second close with the same text lets the edits go and hides the window.
    QVERIFY(h.window->close());
    QVERIFY(!h.window->isVisible());
    // Nothing typed ever reached the file.
    QCOMPARE(Fixtures::readFile(h.styles), bytes);
}

// The outside editor opens the file from disk: what the user typed must be there first.
void TestMainWindowEditor::editTextHandsOverTheSavedText()
{
    EditorHarness h;
    const QString editor =
        Fixtures::writeFile(h.root.path(), QStringLiteral("bin/editor.desktop"), "[Desktop Entry]\n");
    // Makes this desktop entry the configured text editor app.
    h.editorApps.text = editor;
    QVERIFY(h.openOnUserList());
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.styles));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "p {}");

    // Clears the recorded platform calls so that only the hand-over is checked.
    h.platform.calls.clear();
    h.window->editTextOutside();
    // openFileWith gets the file first, then the editor app.
    QCOMPARE(h.platform.argumentsOf(QStringLiteral("openFileWith")), QStringList({h.styles, editor}));
    QCOMPARE(Fixtures::readFile(h.styles), QByteArray("body { color: #333; }\np {}"));
}

// Generates main(), which runs the private slots in declaration order; the closing tests rely on
// this to run last.
QTEST_MAIN(TestMainWindowEditor)
#include "tst_mainwindow_editor.moc"
