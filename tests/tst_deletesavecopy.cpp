/*
 * Exercises the delete, reveal and save-a-copy actions against a scratch folder made by
 * TestContext. Each test queues answers on env.prompts before calling the action, because the
 * action takes its answers from that queue. It then checks four things: the outcome, the questions
 * and messages recorded on env.prompts, the desktop calls recorded on env.platform, and what is
 * left on disk. Only the trash and reveal actions reach the platform. Save-a-copy goes through
 * env.copies, and its result is the path of the new copy, or an empty string when nothing was
 * saved.
 */
#include "fixtures.h"
#include "testcontext.h"
#include "treesnapshot.h"

#include "themes/deleteitem.h"
#include "themes/revealitem.h"
#include "themes/savecopyas.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestDeleteSaveCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteAsksFirst();
    void deleteMovesToTheTrash();
    void trashRefusalKeepsTheItem();
    void revealOnlyExistingItems();

    void saveAsName_data();
    void saveAsName();
    void saveAsAsksWhere();
    void saveAsNeedsASelectionOutsideTheShippedList();
    void saveAsCopiesEachKind();
    void saveAsNeverReplaces();
    void saveIntoItselfIsRefused();
};

void TestDeleteSaveCopy::deleteAsksFirst()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));

    // No answer is queued here, so the question is not answered with the action: deleteItem
    // returns Kept and does nothing else.
    QCOMPARE(deleteItem(env.prompts, env.platform, ocean), DeleteOutcome::Kept);

    QCOMPARE(env.prompts.requests().size(), 1);
    const Question &question = env.prompts.requests().first().question;
    QCOMPARE(question.message, QStringLiteral("Are you sure you want to trash the selected item?"));
    QCOMPARE(question.explanation, QStringLiteral("This action cannot be undone. "));
    QCOMPARE(question.actionButton, QStringLiteral("Trash"));
    QCOMPARE(question.cancelButton, QStringLiteral("Cancel"));
    // An unanswered or refused question must stop before any desktop call, so the platform records
    // nothing and the theme stays on disk.
    QVERIFY(env.platform.calls.isEmpty());
    QVERIFY(QFileInfo::exists(ocean));
}

void TestDeleteSaveCopy::deleteMovesToTheTrash()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));

    env.prompts.answerQuestion(Answer::Action);
    QCOMPARE(deleteItem(env.prompts, env.platform, ocean), DeleteOutcome::Trashed);
    // The path given to moveToTrash is the item itself. Afterwards no message is shown, because
    // success is silent.
    QCOMPARE(env.platform.argumentsOf(QStringLiteral("moveToTrash")), QStringList{ocean});
    QVERIFY(!QFileInfo::exists(ocean));
    QCOMPARE(env.prompts.messages(), QStringList());

    // The item went away meanwhile: the question comes, the trash is not asked.
    env.prompts.answerQuestion(Answer::Action);
    QCOMPARE(deleteItem(env.prompts, env.platform, ocean), DeleteOutcome::Kept);
    // Still one call: the earlier moveToTrash. A missing item is checked after the question and
    // before the platform is used.
    QCOMPARE(env.platform.calls.size(), 1);
}

void TestDeleteSaveCopy::trashRefusalKeepsTheItem()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));
    // Makes the recording platform's moveToTrash report failure, so the outcome is TrashFailed and
    // the file is left in place.
    env.platform.trashRefuses = true;
    env.prompts.answerQuestion(Answer::Action);

    QCOMPARE(deleteItem(env.prompts, env.platform, ocean), DeleteOutcome::TrashFailed);
    QCOMPARE(env.prompts.messages(),
             QStringList{QStringLiteral("Unable to trash the theme. Please empty the trash and try again.")});
    QVERIFY(QFileInfo::exists(ocean));
}

void TestDeleteSaveCopy::revealOnlyExistingItems()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));
    // Only the first of the three calls names an item that exists. The missing path and the empty
    // path must not reach the platform.
    revealItem(env.platform, ocean);
    revealItem(env.platform, env.root.filePath(QStringLiteral("Themes/Gone.rwtheme")));
    revealItem(env.platform, QString());
    QCOMPARE(env.platform.operations(), QStringList{QStringLiteral("revealInFileManager")});
    QCOMPARE(env.platform.argumentsOf(QStringLiteral("revealInFileManager")), QStringList{ocean});
}

void TestDeleteSaveCopy::saveAsName_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("plainFolder");
    QTest::addColumn<QString>("expected");
    // Each row passes the selected item's name, the name typed in the dialog and the plain-folder
    // flag. The last column is the name the copy gets.
    QTest::newRow("theme") << "Ocean.rwtheme" << "Sea" << false << "Sea.rwtheme";
    QTest::newRow("picture") << "bg.png" << "untitled" << false << "untitled.png";
    QTest::newRow("style sheet") << "styles.css" << "untitled" << false << "untitled.css";
    // The typed name is not inspected: "main.css" still gets the item's extension added, giving
    // "main.css.css".
    QTest::newRow("chosen name with extension") << "styles.css" << "main.css" << false << "main.css.css";
    // The extension is the second dot-separated field of the item's name, so "jquery.min.js" gives
    // "min", not "js".
    QTest::newRow("second field is the extension") << "jquery.min.js" << "lib" << false << "lib.min";
    // An item name with no dot gives an empty extension, and the dot is still appended.
    QTest::newRow("no dot") << "notes" << "name" << false << "name.";
    // A plain folder takes the chosen name bare, with no extension from its own name.
    QTest::newRow("plain folder") << "images.old" << "pictures" << true << "pictures";
}

void TestDeleteSaveCopy::saveAsName()
{
    QFETCH(QString, item);
    QFETCH(QString, chosen);
    QFETCH(bool, plainFolder);
    QFETCH(QString, expected);
    // Qualified with :: because the test slot shares the free function's name.
    QCOMPARE(::saveAsName(item, chosen, plainFolder), expected);
}

void TestDeleteSaveCopy::saveAsAsksWhere()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));

    // No path is queued, so the save dialog is cancelled and saveCopyAs returns an empty string.
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::User, ocean), QString()); // cancelled
    QCOMPARE(env.prompts.requests().size(), 1);
    const ScriptedPrompts::Request &request = env.prompts.requests().first();
    QCOMPARE(request.kind, ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(request.file.title, QStringLiteral("Save Item As"));
    QCOMPARE(request.file.prompt, QStringLiteral("Save As"));
    // The dialog always suggests "untitled", not the item's own name.
    QCOMPARE(request.file.suggestedName, QStringLiteral("untitled"));
    // After the cancel, the themes folder still holds only the original, so no copy was started.
    QCOMPARE(QDir(env.root.filePath(QStringLiteral("Themes"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Ocean.rwtheme")});
}

void TestDeleteSaveCopy::saveAsNeedsASelectionOutsideTheShippedList()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("RW/5.0 Themes")), QStringLiteral("Ocean.rwtheme"));
    const QString target = env.folder(QStringLiteral("Saved"));

    // std::nullopt means no row is selected. That case gets a message instead of a dialog.
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::User, std::nullopt), QString());
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("No item selected.")});

    env.prompts.clear();
    // A path is queued, yet the shipped list must not open the dialog: no request is recorded and
    // the target stays empty.
    env.prompts.answerPath(QDir(target).filePath(QStringLiteral("Sea")));
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::Shipped, ocean), QString());
    QVERIFY(env.prompts.requests().isEmpty());
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // A row whose item has gone: no dialog, no message.
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::OpenedFolder,
                        env.root.filePath(QStringLiteral("Gone.css"))),
             QString());
    QVERIFY(env.prompts.requests().isEmpty());
}

void TestDeleteSaveCopy::saveAsCopiesEachKind()
{
    TestContext env;
    const QString themes = env.folder(QStringLiteral("Themes"));
    const QString ocean = Fixtures::makeTheme(themes, QStringLiteral("Ocean.rwtheme"));
    // CRLF line ends and a byte above 0x7F, so the later check proves the file is copied byte for
    // byte and not rewritten as text.
    const QByteArray styleBytes("body {\r\n  content: \"caf\xE9\";\r\n}\r\n");
    const QString styles = Fixtures::writeFile(ocean, QStringLiteral("Contents/styles.css"), styleBytes);
    const QString picture = Fixtures::writeImage(QDir(ocean).filePath(QStringLiteral("Contents/images/bg.png")), 4, 3);
    const QString images = QFileInfo(picture).absolutePath();
    const QString target = env.folder(QStringLiteral("Saved"));
    // Taken before any save, so the check after the loop proves no save, including the one into
    // the themes folder, changed the theme.
    const auto oceanBefore = treeSnapshot(ocean);

    const struct
    {
        QString item;
        QString chosen;
        QString expected;
    } cases[] = {
        {ocean, QStringLiteral("Sea"), QStringLiteral("Sea.rwtheme")},
        // Saved beside itself: the original is never touched.
        {ocean, QDir(themes).filePath(QStringLiteral("Ocean 2")), QStringLiteral("Ocean 2.rwtheme")},
        {styles, QStringLiteral("main.css"), QStringLiteral("main.css.css")},
        {picture, QStringLiteral("untitled"), QStringLiteral("untitled.png")},
        {images, QStringLiteral("pictures"), QStringLiteral("pictures")},
    };
    for (const auto &c : cases) {
        // Relative names are saved in the Saved folder. The absolute one puts the copy beside the
        // original in the themes folder.
        const QString chosen = QDir::isAbsolutePath(c.chosen) ? c.chosen : QDir(target).filePath(c.chosen);
        env.prompts.answerPath(chosen);
        const QString copy = saveCopyAs(env.prompts, env.copies, ThemeList::User, c.item);
        // The copy lands in the folder of the chosen path under the name saveAsName gives, for
        // example "Sea" chosen for Ocean.rwtheme becomes Saved/Sea.rwtheme.
        QCOMPARE(copy, QDir(QFileInfo(chosen).absolutePath()).filePath(c.expected));
        // Folders (the theme and its images folder) are compared tree by tree, files by their
        // bytes.
        if (QFileInfo(c.item).isDir())
            QCOMPARE(treeSnapshot(copy), treeSnapshot(c.item));
        else
            QCOMPARE(Fixtures::readFile(copy), Fixtures::readFile(c.item));
    }
    QCOMPARE(Fixtures::readFile(QDir(target).filePath(QStringLiteral("main.css.css"))), styleBytes);
    QCOMPARE(treeSnapshot(ocean), oceanBefore);
    QCOMPARE(env.prompts.messages(), QStringList());
    // "Ocean 2.rwtheme" is not listed: it went into the themes folder. entryList sorts by name, so
    // the expected list is sorted too.
    QStringList saved{QStringLiteral("Sea.rwtheme"), QStringLiteral("main.css.css"), QStringLiteral("untitled.png"),
                      QStringLiteral("pictures")};
    saved.sort();
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), saved);
}

void TestDeleteSaveCopy::saveAsNeverReplaces()
{
    TestContext env;
    const QString contents = env.folder(QStringLiteral("Themes/Ocean.rwtheme/Contents"));
    const QString styles = Fixtures::writeFile(contents, QStringLiteral("styles.css"), "original");
    const QString target = env.folder(QStringLiteral("Saved"));
    const QString existing = Fixtures::writeFile(target, QStringLiteral("main.css"), "keep me");

    // The final name is the item itself: saving "styles.css" as "styles" beside it.
    env.prompts.answerPath(QDir(contents).filePath(QStringLiteral("styles")));
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::User, styles), QString());
    // The final name is another item.
    env.prompts.answerPath(QDir(target).filePath(QStringLiteral("main")));
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::User, styles), QString());

    const QString clash = QStringLiteral("A file with that name already exists in that location.");
    // Each refused save shows the same clash message, one per attempt, and neither file is
    // replaced.
    QCOMPARE(env.prompts.messages(), QStringList({clash, clash}));
    QCOMPARE(Fixtures::readFile(styles), QByteArray("original"));
    QCOMPARE(Fixtures::readFile(existing), QByteArray("keep me"));
    // Besides the original, no partial copy is left behind in either folder.
    QCOMPARE(QDir(contents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("styles.css")});
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("main.css")});
}

void TestDeleteSaveCopy::saveIntoItselfIsRefused()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Themes")), QStringLiteral("Ocean.rwtheme"));
    const auto before = treeSnapshot(ocean);

    // The chosen path lies inside the theme being copied.
    env.prompts.answerPath(QDir(ocean).filePath(QStringLiteral("Contents/Inside")));
    QCOMPARE(saveCopyAs(env.prompts, env.copies, ThemeList::OpenedFolder, ocean), QString());

    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("The copy could not be saved.")});
    // The refusal comes with a non-empty explanation, and the theme itself is left exactly as it
    // was.
    QVERIFY(!env.prompts.requests().last().explanation.isEmpty());
    QCOMPARE(treeSnapshot(ocean), before);
}

QTEST_GUILESS_MAIN(TestDeleteSaveCopy)
#include "tst_deletesavecopy.moc"
