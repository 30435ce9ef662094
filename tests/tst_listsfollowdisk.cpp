/*
 * Checks that the theme lists and the editor keep up with changes made to the disk outside the
 * window. Each test builds a DiskHarness, which creates three user themes and a Downloads folder
 * of themes and then opens the window. The test then changes files directly through the file
 * system and waits with QTRY_ macros for the lists or the editor to catch up. Questions are
 * scripted: a test queues an answer before a commit point, such as a row click or a change of
 * focus, and then reads the recorded requests. The DiskWatcher's changed signal is spied on to
 * wait for refreshes or to count them.
 */
#include "browser/diskwatcher.h"
#include "mainwindowfixture.h"
#include "typing.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"

#include <QSignalSpy>

#include <algorithm>
#include <cstdio>

// Registered so that Answer can be a column in a QTest data table, as in
// editsOfAFileRemovedOutside_data.
Q_DECLARE_METATYPE(Answer)

namespace {

// The user's themes Alpha, Beta and Gamma, each with its style sheet in Contents, and a folder
// of themes in Downloads; the window is open over them.
struct DiskHarness : MainWindowFixture
{
    // The paths of the three user themes, as returned by Fixtures::makeTheme in the constructor.
    QString alpha;
    QString beta;
    QString gamma;
    // The folder holding Harbour.rwtheme; tests open it with clickThemes to fill the opened-folder
    // list.
    QString downloads;

    // The disk is built first and the window opened last, so the lists are filled from themes that
    // already exist rather than learned through the watcher.
    DiskHarness()
    {
        QDir().mkpath(userThemes());
        alpha = Fixtures::makeTheme(userThemes(), "Alpha.rwtheme");
        beta = Fixtures::makeTheme(userThemes(), "Beta.rwtheme");
        gamma = Fixtures::makeTheme(userThemes(), "Gamma.rwtheme");
        downloads = folder("Downloads");
        Fixtures::makeTheme(downloads, "Harbour.rwtheme");
        open();
    }

    // Shows `file` in the editor, as a click on its row does, and gives the editor the focus.
    bool showInEditor(FileLister *list, const QString &file)
    {
        // True only if the click worked, the editor shows exactly `file`, and the editor then took
        // the focus; && stops at the first failure, so a failed row click never leads to a click
        // into the editor.
        return clickRow(list, file) && window->textEditor()->currentTextFile() == file && clickIntoEditor();
    }

    void typeAtEnd(const char *text)
    {
        // Typed text is appended, so tests can expect the file's old text followed by what was
        // typed, for example "h1 { color: red; }\n" then "p {}".
        Typing::moveToEnd(window->textArea());
        QTest::keyClicks(window->textArea(), text);
    }

    // No message or question came up.
    bool nothingAsked() const
    {
        // Only Message and Question requests count, so a scripted path prompt does not make this
        // false.
        return std::none_of(prompts.requests().cbegin(), prompts.requests().cend(), [](const auto &request) {
            return request.kind == ScriptedPrompts::Kind::Message ||
                   request.kind == ScriptedPrompts::Kind::Question;
        });
    }

    // Uses the C library rename, which replaces an existing target in one step. QFile::rename
    // refuses an existing target, and theShownFileChangedOutside moves styles.css.new over
    // styles.css.
    static bool move(const QString &from, const QString &to)
    {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }
};

} // namespace

// The theme lists and the editor follow what other programs do on disk, and the user keeps their
// place: the selected row, the expanded rows and the editor's file stay while they exist.
class TestListsFollowDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themesAddedRemovedAndRenamedOutside();
    void everyWatchedListFollows_data();
    void everyWatchedListFollows();
    void aCopyOfManyFilesRefreshesOnce();
    void aWatchedFolderThatVanishesAndComesBack();
    void theShownFileChangedOutside();
    void theShownFileRemovedOutsideWithoutEdits();
    void editsOfAFileRemovedOutside_data();
    void editsOfAFileRemovedOutside();
};

// Four outside changes at once: a theme is added, one is deleted, one is renamed, and a file
// appears inside the expanded Beta theme. Beta stays expanded with its sorted children, Alpha and
// Gamma are gone, and Delta and Zeta are listed in name order.
void TestListsFollowDisk::themesAddedRemovedAndRenamedOutside()
{
    DiskHarness h;
    FileLister *list = h.window->userList();
    const QString styles = h.beta + "/Contents/styles.css";
    QVERIFY(h.showInEditor(list, styles));
    // Kept as a pointer so the test can check later that the very same item is still selected,
    // which means the row was updated in place and not rebuilt.
    QTreeWidgetItem *selected = list->selectedRowItem();

    Fixtures::makeTheme(h.userThemes(), "Delta.rwtheme");
    QVERIFY(QDir(h.alpha).removeRecursively());
    QVERIFY(DiskHarness::move(h.gamma, h.user("Zeta.rwtheme")));
    // Inside the expanded theme as well.
    Fixtures::writeFile(h.beta, "Contents/extra.css", "p {}\n");

    // QTRY_COMPARE polls while processing events, giving the watcher time to see the changes and
    // refresh.
    QTRY_COMPARE(rowTexts(list), QStringList({"Beta.rwtheme", "Contents", "extra.css", "index.html",
                                              "styles.css", "Theme.plist", "Delta.rwtheme", "Zeta.rwtheme"}));
    QCOMPARE(list->selectedRowItem(), selected);
    QCOMPARE(h.window->textEditor()->currentTextFile(), styles);
    QVERIFY(h.window->textArea()->isVisible());
    QVERIFY(h.nothingAsked());
}

void TestListsFollowDisk::everyWatchedListFollows_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("user's themes") << "user";
    QTest::newRow("opened folder of themes") << "opened";
    QTest::newRow("shipped themes") << "shipped";
}

// The same outside change is made to each of the three watched folders in turn.
void TestListsFollowDisk::everyWatchedListFollows()
{
    QFETCH(QString, which);
    DiskHarness h;
    Fixtures::makeTheme(h.shippedThemes(), "Classic.rwtheme");
    // Classic is made after the harness has already opened the window, so the lists are filled
    // again and the shipped list starts with a row.
    h.window->getThemes();
    FileLister *list = h.window->userList();
    QString folder = h.userThemes();
    if (which == "opened") {
        h.clickThemes(h.downloads);
        list = h.window->openedFolderList();
        folder = h.downloads;
    } else if (which == "shipped") {
        list = h.window->shippedList();
        folder = h.shippedThemes();
    }
    const QStringList before = rowTexts(list);

    Fixtures::makeTheme(folder, "Aaron.rwtheme");
    // Loose files stay out of the lists, as when they are filled.
    Fixtures::writeFile(folder, "notes.txt", "x");

    // Aaron sorts before every existing name (Alpha, Harbour, Classic), so the expected rows are
    // Aaron followed by the earlier rows; notes.txt must not appear.
    QTRY_COMPARE(rowTexts(list), QStringList{"Aaron.rwtheme"} + before);
}

void TestListsFollowDisk::aCopyOfManyFilesRefreshesOnce()
{
    DiskHarness h;
    FileLister *list = h.window->userList();
    const QString images = h.beta + "/Contents/images";
    QVERIFY(QDir().mkpath(images));
    QTreeWidgetItem *row = MainWindowFixture::rowFor(list, images);
    QVERIFY(row);
    row->setExpanded(true);
    // The spy is created after the row is expanded, so it counts only refreshes caused by the
    // writes.
    QSignalSpy refreshes(h.window->diskWatcher(), &DiskWatcher::changed);

    // Names are zero-padded to four digits, picture0000.png to picture1999.png, so text order
    // matches number order and child 1999 is picture1999.png.
    for (int i = 0; i < 2000; ++i)
        Fixtures::writeFile(images, QStringLiteral("picture%1.png").arg(i, 4, 10, QLatin1Char('0')), "png");

    QTRY_COMPARE(row->childCount(), 2000);
    // wait(1000) returns false when no further changed signal arrives within a second, so
    // refreshes have stopped before they are counted.
    QVERIFY(!refreshes.wait(1000));
    // 2000 writes must be merged into at most two refreshes; the actual count goes into the
    // failure message.
    QVERIFY2(refreshes.size() <= 2, qPrintable(QString::number(refreshes.size())));
    QCOMPARE(row->child(1999)->text(0), "picture1999.png");
}

// Both watched folders are removed and then made again. Both lists must empty and then show only
// the new themes, and no message may come up.
void TestListsFollowDisk::aWatchedFolderThatVanishesAndComesBack()
{
    DiskHarness h;
    h.clickThemes(h.downloads);
    FileLister *opened = h.window->openedFolderList();
    QCOMPARE(rowTexts(opened), QStringList{"Harbour.rwtheme"});

    QVERIFY(QDir(h.userThemes()).removeRecursively());
    QVERIFY(QDir(h.downloads).removeRecursively());
    QTRY_COMPARE(opened->rowCount(), 0);
    QTRY_COMPARE(h.window->userList()->rowCount(), 0);

    Fixtures::makeTheme(h.downloads, "Lighthouse.rwtheme");
    Fixtures::makeTheme(h.userThemes(), "Ocean.rwtheme");
    QTRY_COMPARE(rowTexts(opened), QStringList{"Lighthouse.rwtheme"});
    QTRY_COMPARE(rowTexts(h.window->userList()), QStringList{"Ocean.rwtheme"});
    QVERIFY(h.nothingAsked());
}

void TestListsFollowDisk::theShownFileChangedOutside()
{
    DiskHarness h;
    FileLister *list = h.window->userList();
    const QString styles = h.beta + "/Contents/styles.css";
    const QString index = h.beta + "/Contents/index.html";
    QVERIFY(h.showInEditor(list, styles));

    // Unedited: shown again as it now is.
    Fixtures::writeFile(h.beta, "Contents/styles.css.new", "h1 { color: red; }\n");
    // Written to a side file and moved over the original, so the file the editor shows is replaced
    // in a single step.
    QVERIFY(DiskHarness::move(styles + ".new", styles));
    QTRY_COMPARE(h.editorText(), "h1 { color: red; }\n");
    QVERIFY(!h.window->textEdited());

    // Edited: the editor's text stays, and the next commit point asks which one wins.
    h.typeAtEnd("p {}");
    Fixtures::writeFile(h.beta, "Contents/styles.css", "h2 {}\n");
    QSignalSpy refreshes(h.window->diskWatcher(), &DiskWatcher::changed);
    // Waits for one refresh, so the checks below run after the watcher has handled the write.
    QVERIFY(refreshes.wait());
    QCOMPARE(h.editorText(), "h1 { color: red; }\np {}");
    QVERIFY(h.nothingAsked());

    // Queued before the click because the question comes up during it. Action is the "Keep Editor
    // Text" button, after which the file holds the editor's text.
    h.prompts.answerQuestion(Answer::Action);
    QVERIFY(MainWindowFixture::clickRow(list, index));
    QCOMPARE(h.prompts.requests().size(), 1);
    QCOMPARE(h.prompts.requests().first().question.actionButton, "Keep Editor Text");
    QCOMPARE(Fixtures::readFile(styles), "h1 { color: red; }\np {}");
}

// With no edits, removing the shown file drops its row and hides the editor. No file stays
// current, the parent Contents stays expanded, and nothing is asked.
void TestListsFollowDisk::theShownFileRemovedOutsideWithoutEdits()
{
    DiskHarness h;
    FileLister *list = h.window->userList();
    const QString styles = h.beta + "/Contents/styles.css";
    QVERIFY(h.showInEditor(list, styles));

    QVERIFY(QFile::remove(styles));
    QTRY_VERIFY(!MainWindowFixture::rowFor(list, styles));
    QTRY_VERIFY(!h.window->textArea()->isVisible());
    QVERIFY(h.window->textEditor()->currentTextFile().isEmpty());
    QVERIFY(list->itemWithPath(h.beta + "/Contents")->isExpanded());
    QVERIFY(!QFileInfo::exists(styles));
    QVERIFY(h.nothingAsked());
}

// Action saves the text again, Alternate drops the changes, and Cancel closes the question. In the
// last row no other row is clicked: moving the focus to the list is itself the commit point.
void TestListsFollowDisk::editsOfAFileRemovedOutside_data()
{
    QTest::addColumn<bool>("moved");           // moved away rather than deleted
    QTest::addColumn<bool>("clickAnotherRow"); // the commit point; else the list takes the focus
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("savedAgain");

    QTest::newRow("deleted, saved again") << false << true << Answer::Action << true;
    QTest::newRow("deleted, dropped") << false << true << Answer::Alternate << false;
    QTest::newRow("deleted, question closed") << false << true << Answer::Cancel << false;
    QTest::newRow("moved, saved again") << true << true << Answer::Action << true;
    QTest::newRow("moved, dropped as the editor loses the focus")
        << true << false << Answer::Alternate << false;
}

void TestListsFollowDisk::editsOfAFileRemovedOutside()
{
    QFETCH(bool, moved);
    QFETCH(bool, clickAnotherRow);
    QFETCH(Answer, answer);
    QFETCH(bool, savedAgain);

    DiskHarness h;
    FileLister *list = h.window->userList();
    const QString styles = h.beta + "/Contents/styles.css";
    const QString index = h.beta + "/Contents/index.html";
    // Outside every theme folder, so a move there makes styles.css vanish from the list just as a
    // deletion does.
    const QString elsewhere = h.root.filePath("Desktop-styles.css");
    QVERIFY(h.showInEditor(list, styles));
    h.typeAtEnd("p {}");

    QVERIFY(moved ? DiskHarness::move(styles, elsewhere) : QFile::remove(styles));
    // The row goes, the text stays on view, and nothing is asked until a commit point.
    QTRY_VERIFY(!MainWindowFixture::rowFor(list, styles));
    QVERIFY(h.window->textArea()->isVisible());
    // "body { color: #333; }\n" is what makeTheme wrote to styles.css, as the read of the moved
    // file further down confirms, and "p {}" is the typed edit.
    QCOMPARE(h.editorText(), "body { color: #333; }\np {}");
    QVERIFY(h.nothingAsked());
    QVERIFY(!QFileInfo::exists(styles));

    // Queued before the commit point, because the question is asked during it.
    h.prompts.answerQuestion(answer);
    if (clickAnotherRow)
        MainWindowFixture::clickRow(list, index);
    else
        QVERIFY(MainWindowFixture::focusOn(list));

    // Exactly one question comes up in every row, whichever commit point is used.
    QCOMPARE(h.prompts.requests().size(), 1);
    const Question question = h.prompts.requests().first().question;
    QCOMPARE(question.message,
             "“styles.css” was moved or deleted by another program since it was opened here.");
    QCOMPARE(question.actionButton, "Save Again");
    QCOMPARE(question.alternateButton, "Drop Changes");
    // Only Save Again writes styles.css back to its old path.
    QCOMPARE(QFileInfo::exists(styles), savedAgain);
    if (savedAgain)
        QCOMPARE(Fixtures::readFile(styles), "body { color: #333; }\np {}");
    // The moved file keeps the text it had on disk; the edits never go into it.
    if (moved)
        QCOMPARE(Fixtures::readFile(elsewhere), "body { color: #333; }\n");

    // With Cancel, styles.css stays the current file even though it is missing, and its text is
    // still marked as edited.
    if (answer == Answer::Cancel) {
        // Kept unsaved on view; the next commit point asks again.
        QCOMPARE(h.editorText(), "body { color: #333; }\np {}");
        QVERIFY(h.window->textEdited());
        QCOMPARE(h.window->textEditor()->currentTextFile(), styles);
    } else if (clickAnotherRow) {
        QTRY_COMPARE(list->selectedRowItem(), MainWindowFixture::rowFor(list, index));
        QCOMPARE(h.window->textEditor()->currentTextFile(), index);
    } else {
        // Nothing is left to show: no empty editor stays on view.
        QVERIFY(h.window->textEditor()->currentTextFile().isEmpty());
        QVERIFY(!h.window->textArea()->isVisible());
        QVERIFY(h.window->preview()->canvas()->isVisible());
    }
}

QTEST_MAIN(TestListsFollowDisk)
#include "tst_listsfollowdisk.moc"
