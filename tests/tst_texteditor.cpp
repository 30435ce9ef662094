/*
 * Tests TextEditor, which ties a TextArea to one file. loadText attaches a file and shows its
 * decoded text, typing sets textEdited, and moving the focus off the text area or calling
 * commitText writes the edits through the codec. The EditorWindow fixture places the text area
 * next to a tree that can take the focus away. ScriptedPrompts answers questions and records
 * messages, and RecordingPlatform counts beeps. The tests check that viewing a file writes nothing
 * (same inode and modification time) and that an edit changes only the bytes it touched. They also
 * check that failed saves and changes on disk prompt once, and that detached or unreadable files
 * are never written. Further tests cover tab handling, the read-only rule, how the selection is
 * drawn, spelling marks, the lexer chosen by suffix, and what screen readers see.
 */
#include "app/prefsdictionary.h"
#include "editing/textfilecodec.h"
#include "fixtures.h"
#include "fulldisk.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "typing.h"
#include "ui/findreplacedialog.h"
#include "ui/spellhighlighter.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"

#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <memory>

// Answer is used as a QFETCH column in fileChangedOnDiskWhileEdited, so it must be a registered
// metatype.
Q_DECLARE_METATYPE(Answer)

namespace {

// What tells a rewrite apart from a file left alone: an atomic replace gives a new
// inode, a write in place a new modification time.
struct Identity
{
    // Both values stay zero when stat fails, so two failed lookups compare equal.
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Identity &o) const { return inode == o.inode && modifiedNs == o.modifiedNs; }
};

// Reads the inode and the modification time in nanoseconds, so that an atomic replace and an
// in-place rewrite are both seen even within the same second.
Identity identityOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // Seconds are scaled by 10^9 and the nanosecond part is added, so a file modified at 5 s + 20
    // ns gives 5000000020.
    return {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// A window like the main one as far as the editor can tell: the text area and a list
// to take the focus from it.
struct EditorWindow
{
    // Members are destroyed in reverse order: editor goes first, while the window, prompts and
    // platform it was built with still exist, and the temporary folder goes last.
    QTemporaryDir dir;
    QWidget window;
    TextArea *edit;
    QTreeWidget *tree;
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    // Created in the constructor, after the widgets exist, because TextEditor takes the text area
    // as an argument.
    std::unique_ptr<TextEditor> editor;

    EditorWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("userList"));
        edit = new TextArea(&window);
        edit->setObjectName(QStringLiteral("textArea"));
        layout->addWidget(tree);
        layout->addWidget(edit);
        editor = std::make_unique<TextEditor>(edit, prompts, platform);
        window.resize(700, 400);
        // The window is shown and activated so that setFocus produces real focus events, which is
        // what the editor commits on.
        window.show();
        window.activateWindow();
    }

    // Writes a file of the given bytes in the temporary folder and loads it; answers
    // its path, or an empty text when the load failed.
    QString open(const QByteArray &bytes, const QString &name = QStringLiteral("styles.css"))
    {
        const QString path = Fixtures::writeFile(dir.path(), name, bytes);
        return editor->loadText(path) ? path : QString();
    }

    QString text() const { return editor->text(); }
};

// Focus changes are delivered asynchronously with window activation, so this waits for hasFocus
// and returns false if the wait times out.
bool focusOn(QWidget *widget)
{
    widget->setFocus();
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

using Typing::select;
using Typing::typeText;

} // namespace

class TestTextEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewingLeavesTheFileUntouched_data();
    void viewingLeavesTheFileUntouched();
    void oneTypedCharacterChangesOneByte();
    void typingAfterAFocusLossCommitIsSavedAtTheNextCommit();
    void replacementWhileAModalWindowHadTheFocusIsSaved();
    void failedSaveKeepsTheTextAndReportsOnce_data();
    void failedSaveKeepsTheTextAndReportsOnce();
    void fileChangedOnDiskWhileEdited_data();
    void fileChangedOnDiskWhileEdited();
    void reloadKeepsAnUnchangedFileAndShowsAChangedOne();
    void savedTextIsKeptOnViewUnlessATabWentIn_data();
    void savedTextIsKeptOnViewUnlessATabWentIn();
    void detachedTextIsNeverWritten();
    void unreadableFileAttachesNothing();
    void undoingBackToTheLoadedTextWritesNothing();
    void tabKey_data();
    void tabKey();
    void readOnlyRule();
    void selectionShowsOnlyWithTheFocus();
    void spellMarksUnknownWordsOnScreen();
    void noDictionaryMeansNoMarks();
    void dictionaryIsReadWhenAWordNeedsIt();
    void windowDestroyedWhileTheEditorHasTheFocus();
    void mixedLineEndingsTakeOneKeystrokeAsOneByte();
    void latin1FileStaysEightBit();
    void colouringFollowsTheSuffix_data();
    void colouringFollowsTheSuffix();
    void spellingOnlyWhereItIsProse_data();
    void spellingOnlyWhereItIsProse();
    void selectMatchCountsCharacters();
    void screenReadersSeeTheTextAndSelection();
};

void TestTextEditor::viewingLeavesTheFileUntouched_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("locked");

    // Line endings are shown as they are in the file, unlike the codec's decoded text, which turns
    // them into line feeds.
    QTest::newRow("CRLF") << QByteArray("a {\r\n}\r\n") << "a {\r\n}\r\n" << false;
    QTest::newRow("Latin-1") << QByteArray("caf\xE9\n") << QStringLiteral("café\n") << false;
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFx\n") << "x\n" << false;
    QTest::newRow("no-break space") << QByteArray("a\xC2\xA0" "b") << QStringLiteral("a\u00A0b") << false;
    // Each tab is shown as six spaces. The file itself must still hold the tabs after viewing, as
    // the final check shows.
    QTest::newRow("tabs") << QByteArray("\tcolor: red;\t\n") << "      color: red;      \n" << false;
    QTest::newRow("tabs side by side, alone") << QByteArray("\t\tx\t\t") << "            x            " << false;
    QTest::newRow("only a tab") << QByteArray("\t") << "      " << false;
    // Byte 0 is a tab, 1 to 14 are x, 15 and 16 are tabs, 17 to 30 are y, 31 is a tab, 32 is z and
    // 33 is a tab. Tabs therefore sit on both sides of offset 16 and just before and after offset
    // 32.
    const QByteArray blocks = "\t" + QByteArray(14, 'x') + "\t\t" + QByteArray(14, 'y') + "\tz\t"; // 34 bytes
    QTest::newRow("tabs across sixteen-byte blocks")
        << blocks << QString::fromLatin1(QByteArray(blocks).replace("\t", "      ")) << false;
    QTest::newRow("empty") << QByteArray() << "" << false;
    QTest::newRow("mixed line endings") << QByteArray("a\nb\r\nc\r") << "a\nb\r\nc\r" << false;
    QTest::newRow("U+2028") << QByteArray("a\xE2\x80\xA8"
                                          "b")
                            << QStringLiteral("a\u2028b") << false;
    // NUL bytes survive as characters; the explicit length keeps them from ending the literals.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\0", 4) << QString::fromLatin1("a\0b\0", 4) << false;
    // The mark followed by a cut-off sequence falls back to Latin-1, so the three mark bytes are
    // shown as characters.
    QTest::newRow("broken UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                "caf\xC3")
                                  << QStringLiteral("\u00EF\u00BB\u00BF"
                                                    "caf\u00C3")
                                  << false;
}

void TestTextEditor::viewingLeavesTheFileUntouched()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, locked);

    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path(), QStringLiteral("Ocean.rwtheme/Contents/styles.css"), bytes);
    const QString other = Fixtures::writeFile(dir.path(), QStringLiteral("Ocean.rwtheme/Contents/index.html"), "x");
    // Recorded before the editor opens the file, so any rewrite, atomic or in place, shows up in
    // the comparison at the end.
    const Identity before = identityOf(path);

    EditorWindow w;
    QVERIFY(w.editor->loadText(path));
    QCOMPARE(w.editor->currentTextFile(), path);
    if (!locked)
        QCOMPARE(w.text(), shown);
    QVERIFY(!w.editor->textEdited());
    QCOMPARE(w.edit->isReadOnly(), locked);
    // An editable file shows no notice, and the notice label is hidden.
    QCOMPARE(w.editor->notice().isEmpty(), !locked);
    QCOMPARE(w.edit->findChild<QLabel *>(QStringLiteral("EditorNotice"))->isVisible(), locked);

    // Look, try to type into a read-only one, leave, select another file, leave again.
    QVERIFY(focusOn(w.edit));
    if (locked) {
        QTest::keyClicks(w.edit, "zz");
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QVERIFY(!w.editor->textEdited());
    }
    // Each of these steps is a point where the editor may commit: focus loss, an explicit commit,
    // detaching and loading another file. None of them may write an unedited file.
    QVERIFY(focusOn(w.tree));
    QVERIFY(w.editor->commitText());
    w.editor->detach();
    QVERIFY(w.editor->loadText(other));
    QVERIFY(w.editor->commitText());

    QCOMPARE(Fixtures::readFile(path), bytes);
    QVERIFY(identityOf(path) == before);
    // Viewing must not raise any question or message either.
    QVERIFY(w.prompts.requests().isEmpty());
}

void TestTextEditor::oneTypedCharacterChangesOneByte()
{
    // The byte 0xE9 makes this a Latin-1 file, so each character is one byte. Offset 5 is the x
    // after "café ".
    const QByteArray bytes("caf\xE9 x {\r\n  color: red;\r\n}\r\n");
    EditorWindow w;
    const QString path = w.open(bytes);
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    select(w.edit, 5, 6);
    // ü replaces the x; in Latin-1 it is the single byte 0xFC.
    typeText(w.edit, QStringLiteral("ü"));
    QVERIFY(w.editor->textEdited());
    // The focus moving to the tree is the commit point that writes the file.
    QVERIFY(focusOn(w.tree));

    QByteArray expected = bytes;
    // Only byte 5 differs; the CRLF endings and the é are written back as they were read.
    expected[5] = '\xFC';
    QCOMPARE(Fixtures::readFile(path), expected);
    // After a successful write the text counts as unedited again, and the file stays attached.
    QVERIFY(!w.editor->textEdited());
    QCOMPARE(w.editor->currentTextFile(), path);
}

void TestTextEditor::typingAfterAFocusLossCommitIsSavedAtTheNextCommit()
{
    EditorWindow w;
    const QString path = w.open("body {}\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    Typing::moveToEnd(w.edit);
    QTest::keyClicks(w.edit, "A");
    QVERIFY(focusOn(w.tree));
    QCOMPARE(Fixtures::readFile(path), QByteArray("body {}\nA"));

    // The first commit must leave the editor tracking the file, so the second edit is saved at the
    // next focus loss too.
    QVERIFY(focusOn(w.edit));
    QTest::keyClicks(w.edit, "B");
    QVERIFY(focusOn(w.tree));
    QCOMPARE(Fixtures::readFile(path), QByteArray("body {}\nAB"));
    QVERIFY(w.prompts.requests().isEmpty());
}

void TestTextEditor::replacementWhileAModalWindowHadTheFocusIsSaved()
{
    EditorWindow w;
    PrefsDictionary prefs;
    const QString path = w.open("p { color: red; }\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    Typing::moveToEnd(w.edit);
    QTest::keyClicks(w.edit, "a");

    // Opening the modal window takes the focus from the editor: that commits.
    FindReplaceDialog find(*w.editor, prefs, &w.window);
    find.show();
    QVERIFY(QTest::qWaitForWindowActive(&find));
    // The write happens on the focus-out event, which arrives asynchronously, so the check is
    // retried until the file changes.
    QTRY_COMPARE(Fixtures::readFile(path), QByteArray("p { color: red; }\na"));
    find.findField()->setText(QStringLiteral("RED"));
    find.replaceField()->setText(QStringLiteral("blue"));
    // The search for "RED" matches "red", so the search ignores case; the replacement is applied
    // to the text only.
    QTest::mouseClick(find.replaceButton(), Qt::LeftButton);
    QVERIFY(!find.isVisible());
    // The dialog closed without a commit, because the text area never had the focus during the
    // replace.
    QVERIFY(w.editor->textEdited());

    // Back in the main window, the next commit point writes it.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(focusOn(w.edit));
    // Gaining and then losing the focus is the commit point that writes the replacement.
    QVERIFY(focusOn(w.tree));
    QCOMPARE(Fixtures::readFile(path), QByteArray("p { color: blue; }\na"));
}

void TestTextEditor::failedSaveKeepsTheTextAndReportsOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("folderGone");

    QTest::newRow("folder gone") << QByteArray("body {}\n") << "x" << true;
    // The Latin-1 file must stay eight-bit, so the pound sign is expected as the single byte 0xA3.
    QTest::newRow("disk full, Latin-1") << QByteArray("caf\xE9\n") << QStringLiteral("£") << false;
}

void TestTextEditor::failedSaveKeepsTheTextAndReportsOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(bool, folderGone);

    EditorWindow w;
    FullDisk disk;
    QVERIFY(disk.isValid());
    // FullDisk supplies a folder on a volume that can be filled. The other case uses the temporary
    // folder, which is then deleted.
    const QString folder = (folderGone ? w.dir.path() : disk.path()) + QStringLiteral("/Ocean.rwtheme");
    const QString path = Fixtures::writeFile(folder, QStringLiteral("styles.css"), bytes);
    QVERIFY(w.editor->loadText(path));
    QVERIFY(focusOn(w.edit));
    typeText(w.edit, typed);
    const QString edited = w.text();
    // The file went with its folder: saving it there again is asked about once.
    const int asked = folderGone ? 1 : 0;
    if (folderGone) {
        QVERIFY(QDir(folder).removeRecursively());
        w.prompts.answerQuestion(Answer::Action);
    } else {
        // Filling the disk makes the next write fail, while the file itself still exists.
        disk.fill();
    }

    // The message box takes the focus from the editor, which must not commit again.
    w.prompts.onPrompt([&w](const ScriptedPrompts::Request &) { w.tree->setFocus(); });
    // The save fails, so commitText returns false and one message naming the file is shown.
    QVERIFY(!w.editor->commitText());
    QCOMPARE(w.prompts.messages().size(), 1);
    QVERIFY(w.prompts.messages().constFirst().contains(QStringLiteral("styles.css")));
    QVERIFY(!w.edit->hasFocus());
    // The selection handler commits again right after the focus loss: no second box.
    QVERIFY(!w.editor->commitText());
    // Requests count both questions and messages: one message, plus one question when the folder
    // was gone.
    QCOMPARE(w.prompts.requests().size(), 1 + asked);

    // A failed save keeps the edited text, the edited state and the attached path, so nothing
    // typed is lost.
    QCOMPARE(w.text(), edited);
    QVERIFY(w.editor->textEdited());
    QCOMPARE(w.editor->currentTextFile(), path);

    // Once the cause is gone the same edits are written.
    w.prompts.onPrompt({});
    QByteArray expected;
    if (folderGone) {
        QVERIFY(QDir().mkpath(folder));
        // The caret was at offset 0 after loading, so the typed text comes before the file's
        // bytes.
        expected = "x" + bytes;
    } else {
        disk.release();
        expected = "\xA3" + bytes;
    }
    QVERIFY(w.editor->commitText());
    QCOMPARE(Fixtures::readFile(path), expected);
    QVERIFY(!w.editor->textEdited());
    // The successful retry raises no further prompt.
    QCOMPARE(w.prompts.requests().size(), 1 + asked);
}

void TestTextEditor::fileChangedOnDiskWhileEdited_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("committed");

    // Action keeps the editor's text and writes it over the other file. Alternate takes the file
    // on disk, and Cancel changes neither side and leaves the edits pending.
    QTest::newRow("keep the editor's text") << Answer::Action << QByteArray("mine\n") << "mine\n" << true;
    QTest::newRow("use the file on disk") << Answer::Alternate << QByteArray("theirs\n") << "theirs\n" << true;
    QTest::newRow("cancel") << Answer::Cancel << QByteArray("theirs\n") << "mine\n" << false;
}

void TestTextEditor::fileChangedOnDiskWhileEdited()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, shown);
    QFETCH(bool, committed);

    EditorWindow w;
    const QString path = w.open("ours\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    // Offsets 0 to 4 cover "ours", which is replaced by "mine".
    select(w.edit, 0, 4);
    QTest::keyClicks(w.edit, "mine");
    // Another program writes the file the way editors do: a new file renamed over it.
    Fixtures::writeFile(w.dir.path(), QStringLiteral("styles.css.new"), "theirs\n");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));

    w.prompts.answerQuestion(answer);
    // The question takes the focus from the editor, which must not ask a second time.
    w.prompts.onPrompt([&w](const ScriptedPrompts::Request &) { w.tree->setFocus(); });
    // The inode changed, so the editor asks before writing. Only a Cancel answer leaves commitText
    // returning false.
    QCOMPARE(w.editor->commitText(), committed);
    QCOMPARE(w.prompts.requests().size(), 1);
    QCOMPARE(w.prompts.requests().constFirst().kind, ScriptedPrompts::Kind::Question);
    QVERIFY(w.prompts.requests().constFirst().text.contains(QStringLiteral("styles.css")));
    QCOMPARE(Fixtures::readFile(path), onDisk);
    QCOMPARE(w.text(), shown);
    QCOMPARE(w.editor->textEdited(), !committed);
    QCOMPARE(w.editor->currentTextFile(), path);
}

void TestTextEditor::reloadKeepsAnUnchangedFileAndShowsAChangedOne()
{
    EditorWindow w;
    const QString path = w.open("one two three\n");
    QVERIFY(!path.isEmpty());
    // Offsets 4 to 7 select "two".
    select(w.edit, 4, 7);

    // Re-selecting the row (as on activation after the find window) keeps the selection.
    QVERIFY(w.editor->commitText());
    w.editor->detach();
    QVERIFY(w.editor->loadText(path));
    QCOMPARE(w.edit->selectedText(), QStringLiteral("two"));

    // Without edits, a change on disk simply shows: no question.
    Fixtures::writeFile(w.dir.path(), QStringLiteral("styles.css"), "changed elsewhere\n");
    // No edits were pending, so the reload replaces the text without asking.
    QVERIFY(w.editor->reloadFromDisk());
    QCOMPARE(w.text(), QStringLiteral("changed elsewhere\n"));
    QVERIFY(w.prompts.requests().isEmpty());
}

void TestTextEditor::savedTextIsKeptOnViewUnlessATabWentIn_data()
{
    QTest::addColumn<QByteArray>("file");
    // The offset counts shown characters, so a tab counts as six.
    QTest::addColumn<int>("caret"); // where the pasted text goes in
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("written");
    // True when the undo history and the text survive a reload, meaning the editor kept its buffer
    // instead of reading the file again.
    QTest::addColumn<bool>("keptOnView"); // not read again when the file is shown again

    // Text put in the middle leaves Scintilla's gap there: the save writes both sides of it.
    QTest::newRow("pasted in the middle")
        << QByteArray("one\ntwo\n") << 4 << "new " << QByteArray("one\nnew two\n") << true;
    QTest::newRow("after a byte order mark")
        << QByteArray("\xEF\xBB\xBFone\ntwo\n") << 0 << "x" << QByteArray("\xEF\xBB\xBFxone\ntwo\n") << true;
    // The tab shows as six spaces, so offset 6 is just before "one". Once the text changes, the
    // spaces are written as they are shown.
    QTest::newRow("a file that had tabs")
        << QByteArray("\tone\n") << 6 << "x" << QByteArray("      xone\n") << true;
    // Written as a tab, it shows as spaces when read again, as any tab does.
    QTest::newRow("a tab pasted in") << QByteArray("one\n") << 0 << "\t" << QByteArray("\tone\n") << false;
}

void TestTextEditor::savedTextIsKeptOnViewUnlessATabWentIn()
{
    QFETCH(QByteArray, file);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, written);
    QFETCH(bool, keptOnView);

    EditorWindow w;
    const QString path = w.open(file);
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    select(w.edit, caret, caret);
    QGuiApplication::clipboard()->setText(pasted);
    w.edit->paste();
    QVERIFY(w.editor->commitText());
    QCOMPARE(Fixtures::readFile(path), written);

    w.editor->detach();
    QVERIFY(w.editor->loadText(path));
    QCOMPARE(w.edit->isUndoAvailable(), keptOnView);
    // A kept view shows the written bytes without the mark. A file read again shows any tab as six
    // spaces.
    QCOMPARE(w.text().toUtf8(), keptOnView ? written.mid(written.startsWith("\xEF\xBB\xBF") ? 3 : 0)
                                           : QByteArray(written).replace("\t", "      "));
}

void TestTextEditor::detachedTextIsNeverWritten()
{
    // The deletion of the attached item: detach, empty the pane, then the item goes.
    EditorWindow w;
    const QString path = w.open("body {}\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    QTest::keyClicks(w.edit, "x");
    // detach comes before clear, so emptying the pane is not taken as an edit to the attached
    // file.
    w.editor->detach();
    w.editor->clear();
    QVERIFY(QFile::remove(path));
    QTest::keyClicks(w.edit, "more");
    QVERIFY(focusOn(w.tree));
    // With nothing attached, a commit succeeds without writing, and the deleted file is not
    // recreated.
    QVERIFY(w.editor->commitText());
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.editor->currentTextFile().isEmpty());
}

void TestTextEditor::unreadableFileAttachesNothing()
{
    EditorWindow w;
    const QString path = w.open("body {}\n");
    QVERIFY(!path.isEmpty());
    // A failed load also detaches the previously loaded file and empties the text area.
    QVERIFY(!w.editor->loadText(w.dir.filePath(QStringLiteral("missing.css"))));
    QVERIFY(w.editor->currentTextFile().isEmpty());
    QCOMPARE(w.text(), QString());
    QVERIFY(focusOn(w.edit));
    QTest::keyClicks(w.edit, "typed into nothing");
    // Text typed after the failed load belongs to no file: the commit succeeds but neither file is
    // written.
    QVERIFY(w.editor->commitText());
    QCOMPARE(Fixtures::readFile(path), QByteArray("body {}\n"));
    QVERIFY(!QFile::exists(w.dir.filePath(QStringLiteral("missing.css"))));
}

void TestTextEditor::undoingBackToTheLoadedTextWritesNothing()
{
    EditorWindow w;
    const QString path = w.open("\tbody {}\n");
    QVERIFY(!path.isEmpty());
    const Identity before = identityOf(path);
    QVERIFY(focusOn(w.edit));
    QTest::keyClicks(w.edit, "x");
    QVERIFY(w.editor->textEdited());
    w.edit->undo();
    // Undoing back to the loaded text clears textEdited, so the focus loss below writes nothing
    // and the identity is unchanged.
    QVERIFY(!w.editor->textEdited());
    QVERIFY(focusOn(w.tree));
    QVERIFY(identityOf(path) == before);

    // An edit that is kept writes the tabs as the spaces the editor shows.
    QVERIFY(focusOn(w.edit));
    Typing::moveToEnd(w.edit);
    QTest::keyClicks(w.edit, "p {}");
    QVERIFY(focusOn(w.tree));
    // The tab came back as six spaces because the whole shown text is written once an edit is
    // kept.
    QCOMPARE(Fixtures::readFile(path), QByteArray("      body {}\np {}"));
}

void TestTextEditor::tabKey_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    // At the caret, Tab inserts six spaces and the caret moves 6 places, from 1 to 7.
    QTest::newRow("caret") << 1 << 1 << "a      b\n";
    // Over a selection, Tab changes nothing: the text, the selection and the unedited state all
    // stay.
    QTest::newRow("selection") << 0 << 2 << "ab\n";
}

void TestTextEditor::tabKey()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, text);

    EditorWindow w;
    const QString path = w.open("ab\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(focusOn(w.edit));
    select(w.edit, anchor, position);
    QTest::keyClick(w.edit, Qt::Key_Tab);

    QCOMPARE(w.text(), text);
    // Tab is taken by the text area and does not move the focus on to the next widget.
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.editor->textEdited(), anchor == position);
    if (anchor != position) {
        QCOMPARE(w.edit->SendScintilla(QsciScintilla::SCI_GETANCHOR), long(anchor));
        QCOMPARE(w.edit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS), long(position));
    } else {
        QCOMPARE(w.edit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS), long(position + 6));
    }
}

void TestTextEditor::readOnlyRule()
{
    EditorWindow w;
    const QString plain = w.open("a\n");
    const QString target = w.open("a\nb\n", QStringLiteral("elsewhere/index.html"));
    const QString linked = w.dir.filePath(QStringLiteral("index.html"));
    QVERIFY(QFile::link(target, linked));
    QVERIFY(!plain.isEmpty() && !target.isEmpty());
    // setEditable(false) makes the text area read-only.
    w.editor->setEditable(false); // the browse-only list got the focus
    QVERIFY(w.edit->isReadOnly());
    // loadText resets the editable state, as the next check shows.
    QVERIFY(w.editor->loadText(plain)); // every load makes it editable again
    QVERIFY(!w.edit->isReadOnly());

    // Reached through a link: shown, never written.
    QVERIFY(w.editor->loadText(linked, w.dir.path()));
    // The link keeps the file read-only even when the editor is asked to make it editable.
    w.editor->setEditable(true);
    QVERIFY(w.edit->isReadOnly());
    QVERIFY(w.editor->notice().contains(QStringLiteral("reached through a link")));
    // replaceAllText returns the number of replacements, which is 0 here, and the text is left as
    // loaded.
    QCOMPARE(w.editor->replaceAllText(QStringLiteral("a"), QStringLiteral("c")), 0);
    QCOMPARE(w.text(), QStringLiteral("a\nb\n"));

    w.editor->detach();
    // Loading a plain file again clears both the read-only state and the notice.
    QVERIFY(w.editor->loadText(plain));
    QVERIFY(!w.edit->isReadOnly());
    QVERIFY(w.editor->notice().isEmpty());
}

void TestTextEditor::selectionShowsOnlyWithTheFocus()
{
    EditorWindow w;
    QVERIFY(!w.open("p { margin: 0; }\n").isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    const auto shot = [&w] {
        // Grabs what the viewport currently draws, so the comparisons test the pixels on screen
        // rather than the selection state.
        return w.edit->viewport()->grab().toImage();
    };
    // Counts pixels exactly equal to the active highlight colour. Over 100 such pixels is taken to
    // mean a visible selection.
    const auto highlighted = [&w](const QImage &image) {
        const QRgb highlight = w.edit->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == highlight;
        }
        return count;
    };
    QVERIFY(focusOn(w.tree));
    // Taken before anything is selected, this is the reference for "looks unselected".
    const QImage unselected = shot();

    QVERIFY(focusOn(w.edit));
    w.edit->selectAll();
    QVERIFY(highlighted(shot()) > 100);

    // Another widget of the window has the focus: the text looks as if nothing were selected.
    QVERIFY(focusOn(w.tree));
    // The selection still exists; it is just not drawn while another widget has the focus.
    QVERIFY(w.edit->hasSelectedText());
    QCOMPARE(shot(), unselected);

    // The same while another window is in front with the text still the window's focus widget.
    QVERIFY(focusOn(w.edit));
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Activating the other window takes the focus away asynchronously, so the check is retried.
    QTRY_VERIFY(!w.edit->hasFocus());
    QCOMPARE(shot(), unselected);

    // The selection was only hidden: back in the text, it shows again.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTRY_VERIFY(w.edit->hasFocus());
    QVERIFY(highlighted(shot()) > 100);
}

void TestTextEditor::spellMarksUnknownWordsOnScreen()
{
    EditorWindow w;
    SpellHighlighter *spell = w.editor->spellHighlighter();
    if (!spell->isActive())
        QSKIP("no Hunspell dictionary installed");

    QByteArray bytes = "The quick brwn fox\n";
    for (int i = 0; i < 3000; ++i)
        bytes += "plain words here\n";
    bytes += "far down a wurd\n";
    QVERIFY(!w.open(bytes, QStringLiteral("notes.txt")).isEmpty());

    auto marked = [spell](int line) {
        return spell->marksOnLine(line);
    };
    // Marks are (column, length) pairs: "brwn" starts at column 10 and has 4 characters. The check
    // is retried because marking happens after the text is shown.
    QTRY_COMPARE(marked(0), (QList<QPair<int, int>>{{10, 4}}));
    QVERIFY(marked(3001).isEmpty()); // not on screen, not checked yet

    w.edit->verticalScrollBar()->setValue(w.edit->verticalScrollBar()->maximum());
    // Once scrolled into view, the last line is checked: in "far down a wurd", "wurd" starts at
    // column 11.
    QTRY_COMPARE(marked(3001), (QList<QPair<int, int>>{{11, 4}}));
    // Marking is not editing.
    QVERIFY(!w.editor->textEdited());
    // Adding marks must not set the editor's modified flag nor the edited state.
    QVERIFY(!w.edit->isModified());
}

void TestTextEditor::noDictionaryMeansNoMarks()
{
    QTemporaryDir empty;
    QsciScintilla edit;
    SpellHighlighter spell(&edit, empty.path());
    QVERIFY(!spell.isActive());
    QVERIFY(spell.dictionaryName().isEmpty());
    // Without a dictionary every word counts as known, so nothing can be marked.
    QVERIFY(spell.isKnownWord(QStringLiteral("brwn")));
    edit.show();
    edit.setText(QStringLiteral("The quick brwn fox"));
    QCoreApplication::processEvents();
    QVERIFY(spell.marksOnLine(0).isEmpty());
}

void TestTextEditor::dictionaryIsReadWhenAWordNeedsIt()
{
    QTemporaryDir folder;
    Fixtures::writeFile(folder.path(), QStringLiteral("xx_XX.aff"), "SET UTF-8\n");
    Fixtures::writeFile(folder.path(), QStringLiteral("xx_XX.dic"), "2\nhello\nworld\n");
    QsciScintilla edit;
    SpellHighlighter spell(&edit, folder.path());
    // An editor shown empty, as the main window opens, has not read the dictionary.
    edit.show();
    QCoreApplication::processEvents();
    // Showing an empty editor does not read the dictionary files.
    QVERIFY(!spell.dictionaryLoaded());

    // isActive is what reads the dictionary, as the dictionaryLoaded check right after it shows.
    if (!spell.isActive())
        QSKIP("built without Hunspell");
    QVERIFY(spell.dictionaryLoaded());
    QCOMPARE(spell.dictionaryName(), QStringLiteral("xx_XX"));
    edit.setText(QStringLiteral("hello wrld"));
    // In "hello wrld", "wrld" starts at column 6 and has 4 characters.
    QTRY_COMPARE(spell.marksOnLine(0), (QList<QPair<int, int>>{{6, 4}}));
}

void TestTextEditor::windowDestroyedWhileTheEditorHasTheFocus()
{
    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), "body {}\n");
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    auto *window = new QWidget;
    auto *edit = new TextArea(window);
    auto *tree = new QTreeWidget(window);
    (new QHBoxLayout(window))->addWidget(edit);
    window->layout()->addWidget(tree);
    // The editor is parented to the window, so deleting the window also deletes the editor and the
    // text area.
    auto *editor = new TextEditor(edit, prompts, platform, window);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(editor->loadText(path));
    QVERIFY(focusOn(edit));
    QTest::keyClicks(edit, "x");
    // The window going down takes the focus from the intact text area first, which
    // commits like any focus loss; after that nothing may touch the destroyed area.
    delete window;
    QCOMPARE(Fixtures::readFile(path), QByteArray("xbody {}\n"));
    QVERIFY(prompts.requests().isEmpty());
}

void TestTextEditor::mixedLineEndingsTakeOneKeystrokeAsOneByte()
{
    // CRLF, LF and CR all appear, so the file has mixed line endings.
    const QByteArray bytes("a {\r\n  color: red;\n}\rb {}\r\n");
    EditorWindow w;
    const QString path = w.open(bytes);
    QVERIFY(!path.isEmpty());
    QVERIFY(!w.edit->isReadOnly());
    // Mixed endings in the editor raise no notice and do not lock the file.
    QVERIFY(w.editor->notice().isEmpty());
    QVERIFY(focusOn(w.edit));
    // Line endings stay as they are in the text area, so character offset 14 equals byte offset
    // 14.
    select(w.edit, 14, 15); // the "r" of "red"
    QTest::keyClicks(w.edit, "R");
    QVERIFY(focusOn(w.tree));

    QByteArray expected = bytes;
    // Only that byte changes; every ending is written back as it was read.
    expected[14] = 'R';
    QCOMPARE(Fixtures::readFile(path), expected);
}

void TestTextEditor::latin1FileStaysEightBit()
{
    const QByteArray bytes("caf\xE9 {}\r\nna\xEFve\n");
    EditorWindow w;
    const QString path = w.open(bytes);
    QVERIFY(!path.isEmpty());
    // The byte 0xE9 is not valid UTF-8, so the file opens in Latin-1.
    QVERIFY(!w.editor->isUtf8());
    QCOMPARE(w.text(), QStringLiteral("café {}\r\nnaïve\n"));
    QVERIFY(focusOn(w.edit));
    Typing::moveToEnd(w.edit);

    // What Latin-1 cannot hold is refused with a beep, typed or pasted, never let in as "?".
    typeText(w.edit, QStringLiteral("€"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x€"));
    w.edit->paste();
    QCoreApplication::processEvents();
    // One beep for the typed euro and one for the paste. The paste is refused as a whole, so its x
    // does not go in either.
    QCOMPARE(w.platform.beeps, 2);
    QVERIFY(!w.editor->textEdited());
    // A replacement that would insert the euro sign replaces nothing, returns 0 and also beeps.
    QCOMPARE(w.editor->replaceAllText(QStringLiteral("caf"), QStringLiteral("€")), 0);
    QCOMPARE(w.platform.beeps, 3);

    typeText(w.edit, QStringLiteral("ü"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ß"));
    w.edit->paste();
    QVERIFY(focusOn(w.tree));
    // Characters Latin-1 can hold go in and are written as the single bytes 0xFC and 0xDF after
    // the unchanged file.
    QCOMPARE(Fixtures::readFile(path), bytes + "\xFC\xDF");
}

void TestTextEditor::colouringFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language"); // empty: plain text

    QTest::newRow("css") << "styles.css"
                         << "CSS";
    // The suffix is matched without regard to case.
    QTest::newRow("CSS") << "STYLES.CSS"
                         << "CSS";
    QTest::newRow("html") << "index.html"
                          << "HTML";
    QTest::newRow("Htm") << "index.Htm"
                         << "HTML";
    QTest::newRow("js") << "site.JS"
                        << "JavaScript";
    QTest::newRow("plist") << "Theme.plist"
                           << "XML";
    QTest::newRow("xml") << "feed.Xml"
                         << "XML";
    QTest::newRow("txt") << "notes.txt"
                         << "";
    // Only the last suffix counts, so a backup of a style sheet gets no lexer.
    QTest::newRow("backup of a style sheet") << "styles.css.bak"
                                             << "";
    QTest::newRow("no suffix") << "README"
                               << "";
}

void TestTextEditor::colouringFollowsTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, language);

    EditorWindow w;
    // A lexer of another kind first: the next file must not keep it.
    QVERIFY(!w.open("a {}\n", QStringLiteral("first.js")).isEmpty());
    QVERIFY(!w.open("a {}\n", name).isEmpty());
    // A file without a lexer must have none set, which is checked as an empty language name.
    QCOMPARE(w.edit->lexer() ? QString::fromLatin1(w.edit->lexer()->language()) : QString(), language);
}

void TestTextEditor::spellingOnlyWhereItIsProse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QPair<int, int>>>("marks");

    // Only the comment and the quoted string are checked, at columns 3 and 27; the selector and
    // the property name are not.
    QTest::newRow("style sheet") << "styles.css" << QByteArray("/* teh */ .hedaer { colr: \"teh\"; }")
                                 << QList<QPair<int, int>>{{3, 3}, {27, 3}};
    // The identifier at column 4 is not checked; the string at 11 and the comment at 20 are.
    QTest::newRow("script") << "site.js" << QByteArray("var teh = \"teh\"; // teh")
                            << QList<QPair<int, int>>{{11, 3}, {20, 3}};
    // The attribute name is not checked; the element text at 12 and the comment at 24 are.
    QTest::newRow("page") << "index.html" << QByteArray("<p clss=\"x\">teh</p><!-- teh -->")
                          << QList<QPair<int, int>>{{12, 3}, {24, 3}};
    // The style block inside the page is not checked; the text after it, at column 25, is.
    QTest::newRow("style sheet in a page")
        << "index.html" << QByteArray("<style>.hedaer {}</style>teh") << QList<QPair<int, int>>{{25, 3}};
    // The key's text is not checked; the string value at column 22 is.
    QTest::newRow("property list") << "Theme.plist" << QByteArray("<key>teh</key><string>teh</string>")
                                   << QList<QPair<int, int>>{{22, 3}};
    // In plain text every word is checked, braces or not: "teh" at 0 and "colr" at 5.
    QTest::newRow("plain text") << "notes.txt" << QByteArray("teh {colr}")
                                << QList<QPair<int, int>>{{0, 3}, {5, 4}};
}

void TestTextEditor::spellingOnlyWhereItIsProse()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    using Marks = QList<QPair<int, int>>;
    QFETCH(Marks, marks);

    EditorWindow w;
    SpellHighlighter *spell = w.editor->spellHighlighter();
    // The expected marks need a dictionary that rejects "teh", so the test is skipped otherwise.
    if (!spell->isActive() || spell->isKnownWord(QStringLiteral("teh")))
        QSKIP("no English Hunspell dictionary installed");
    QVERIFY(!w.open(line + "\n", name).isEmpty());
    QTRY_COMPARE(spell->marksOnLine(0), marks);
}

void TestTextEditor::selectMatchCountsCharacters()
{
    EditorWindow w;
    QVERIFY(!w.open("one\ntwo café three\n").isEmpty());
    QVERIFY(w.editor->selectMatch(1, 9, 5));
    QCOMPARE(w.edit->selectedText(), QStringLiteral("three"));
    // é counts as one character although UTF-8 stores it in two bytes, so "café" has length 4.
    QVERIFY(w.editor->selectMatch(1, 4, 4));
    QCOMPARE(w.edit->selectedText(), QStringLiteral("café"));
    // 12 + 3 = 15 runs past the 14 characters of the line, so the call refuses.
    QVERIFY(!w.editor->selectMatch(1, 12, 3)); // runs past the line's end
    QVERIFY(!w.editor->selectMatch(9, 0, 1));
    // Refused calls leave the previous selection in place.
    QCOMPARE(w.edit->selectedText(), QStringLiteral("café"));
}

void TestTextEditor::screenReadersSeeTheTextAndSelection()
{
    EditorWindow w;
    QVERIFY(!w.open("p {}\ncafé\n").isEmpty());
    select(w.edit, 5, 9);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(w.edit);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::EditableText);
    QVERIFY(access->state().multiLine);
    QVERIFY(access->state().editable);
    QAccessibleTextInterface *text = access->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("p {}\ncafé\n"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    // Accessible offsets count characters too: 5 to 9 is "café".
    QCOMPARE(qMakePair(start, end), qMakePair(5, 9));
}

QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
