/*
 * Checks the duplicate and rename actions on themes and the files inside them. duplicateTheme
 * behaves differently by list. An item from the shipped list is copied through env.copies into the
 * user theme folder, which it creates if needed. An item from the user or opened-folder list is
 * copied beside itself by the platform's duplicateBesideItself. A theme's copy gets a " copy" or "
 * copy N" name, and its property list is rewritten to match. renameItem takes the typed text,
 * checks it, and returns a RenameResult; a theme's property list follows the new name.
 */
#include "fixtures.h"
#include "testcontext.h"
#include "treesnapshot.h"
#include "withoutaccessoverride.h"

#include "themes/duplicatetheme.h"
#include "themes/renameitem.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

// Lets ThemeList be used as a QTest data column in inPlaceDuplicatesNameEachCopy_data.
Q_DECLARE_METATYPE(ThemeList)

// A desktop whose duplicate in place fails.
class FailingDuplicatePlatform : public RecordingPlatform
{
public:
    // Calls the base so the call is still recorded, then returns an empty path, which
    // duplicateTheme must treat as a failed copy.
    QString duplicateBesideItself(const QString &path, CopyProgress *progress = nullptr) override
    {
        RecordingPlatform::duplicateBesideItself(path, progress);
        return QString();
    }
};

class TestDuplicateRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedThemeGoesToTheUserFolder();
    void shippedDuplicateTakesTheNextFreeName();
    void shippedFileIsNamedAsATheme();
    void inPlaceDuplicatesNameEachCopy_data();
    void inPlaceDuplicatesNameEachCopy();
    void hostileThemeKeepsLinksAsLinks();
    void failedCopiesAreReported();
    void missingItemDoesNothing();

    void renameOffer_data();
    void renameOffer();
    void renameTheme_data();
    void renameTheme();
    void renameFileKeepsItsExtension_data();
    void renameFileKeepsItsExtension();
    void renameNothingChosen();
    void renameFollowsTheWholeThemeName();

private:
    // Reads a bundle's property list through ThemePlist::propertyListPath as UTF-8 text, so tests
    // can compare it with Fixtures::themePlist output.
    static QString plistOf(const QString &bundle)
    {
        return QString::fromUtf8(Fixtures::readFile(ThemePlist::propertyListPath(bundle)));
    }
};

// The shipped list's folder inside the application bundle, under the test's root.
static QString shippedThemes(TestContext &env)
{
    return env.folder(QStringLiteral("Applications/RapidWeaver.app/Contents/Resources/Themes/5.0 Themes"));
}

void TestDuplicateRename::shippedThemeGoesToTheUserFolder()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(shippedThemes(env), QStringLiteral("Ocean.rwtheme"));
    const auto shippedBefore = treeSnapshot(ocean);
    // The user theme folder does not exist yet, so the duplicate has to create it.
    QVERIFY(!QFileInfo::exists(env.userThemes()));

    QCOMPARE(
        duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped, ocean),
        ThemeRefresh::AllThemes);

    // The copy takes " copy" before the extension, and its property list names "Ocean copy".
    const QString copy = QDir(env.userThemes()).filePath(QStringLiteral("Ocean copy.rwtheme"));
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(copy)), Fixtures::themePlist(QStringLiteral("Ocean copy")));
    // The copy must match the original file for file, except for the rewritten property list.
    auto expected = shippedBefore;
    expected[QStringLiteral("Contents/Theme.plist")] = Fixtures::themePlist(QStringLiteral("Ocean copy"));
    QCOMPARE(treeSnapshot(copy), expected);
    QCOMPARE(treeSnapshot(ocean), shippedBefore);
    // Only the copy: no shipped-named item and no leftover of the copy's making.
    QCOMPARE(QDir(env.userThemes()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Ocean copy.rwtheme")});
    // A successful duplicate asks nothing and shows no message.
    QCOMPARE(env.prompts.requests().size(), 0);
}

void TestDuplicateRename::shippedDuplicateTakesTheNextFreeName()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(shippedThemes(env), QStringLiteral("Ocean.rwtheme"));
    // The user folder already holds a theme of the shipped name and an earlier copy.
    Fixtures::makeTheme(env.folder(QStringLiteral(".local/share/RapidWeaver")), QStringLiteral("Ocean.rwtheme"),
                        QStringLiteral("Mine"));
    // "Ocean copy" is taken, so the duplicate must move on to the next number.
    const QString firstCopy = Fixtures::makeTheme(env.userThemes(), QStringLiteral("Ocean copy.rwtheme"));
    const auto firstBefore = treeSnapshot(firstCopy);

    QCOMPARE(
        duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped, ocean),
        ThemeRefresh::AllThemes);

    // The next free name is "Ocean copy 2", and its property list is rewritten to match.
    const QString secondCopy = QDir(env.userThemes()).filePath(QStringLiteral("Ocean copy 2.rwtheme"));
    QCOMPARE(plistOf(secondCopy), QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Ocean copy 2"))));
    QCOMPARE(treeSnapshot(firstCopy), firstBefore);
    // The user theme that has the shipped name keeps its own property list, so the copy never
    // replaces it.
    QCOMPARE(plistOf(QDir(env.userThemes()).filePath(QStringLiteral("Ocean.rwtheme"))),
             QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Mine"))));
}

void TestDuplicateRename::shippedFileIsNamedAsATheme()
{
    TestContext env;
    // CRLF line ends, so the check below proves the file is copied byte for byte.
    const QString styles = Fixtures::writeFile(shippedThemes(env), QStringLiteral("styles.css"), "p { margin: 0 }\r\n");

    QCOMPARE(
        duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped, styles),
        ThemeRefresh::AllThemes);

    // A shipped file is saved as a theme in the user folder. The expected name is pinned exactly
    // as written, with the content unchanged.
    QCOMPARE(Fixtures::readFile(QDir(env.userThemes()).filePath(QStringLiteral("st copy.rwtheme"))),
             QByteArray("p { margin: 0 }\r\n"));
}

void TestDuplicateRename::inPlaceDuplicatesNameEachCopy_data()
{
    QTest::addColumn<ThemeList>("list");
    QTest::addColumn<int>("refresh");
    QTest::newRow("user list") << ThemeList::User << int(ThemeRefresh::AllThemes);
    QTest::newRow("opened folder list") << ThemeList::OpenedFolder << int(ThemeRefresh::OpenedFolder);
}

void TestDuplicateRename::inPlaceDuplicatesNameEachCopy()
{
    QFETCH(ThemeList, list);
    QFETCH(int, refresh);
    TestContext env;
    const QString folder = list == ThemeList::User ? env.folder(QStringLiteral(".local/share/RapidWeaver"))
                                                   : env.folder(QStringLiteral("Downloads/Themes"));
    const QString ocean = Fixtures::makeTheme(folder, QStringLiteral("Ocean.rwtheme"));

    // Each list gives its own refresh: AllThemes for the user list, OpenedFolder for an opened
    // folder. The column is an int, so both sides are compared as int.
    QCOMPARE(int(duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), list, ocean)),
             refresh);
    const QString first = QDir(folder).filePath(QStringLiteral("Ocean copy.rwtheme"));
    QCOMPARE(plistOf(first), QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Ocean copy"))));
    const auto firstAfterwards = treeSnapshot(first);

    QCOMPARE(int(duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), list, ocean)),
             refresh);
    QCOMPARE(plistOf(QDir(folder).filePath(QStringLiteral("Ocean copy 2.rwtheme"))),
             QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Ocean copy 2"))));
    // The second duplicate leaves the first copy as it was, and the original keeps its own name in
    // its property list.
    QCOMPARE(treeSnapshot(first), firstAfterwards);
    QCOMPARE(plistOf(ocean), QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Ocean"))));

    // Any other item is duplicated as it is; there is no property list to follow.
    const QString styles = Fixtures::writeFile(folder, QStringLiteral("styles.css"), "a {}\n");
    QCOMPARE(int(duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), list, styles)),
             refresh);
    // A plain file takes " copy" before its extension, and its bytes are unchanged.
    QCOMPARE(Fixtures::readFile(QDir(folder).filePath(QStringLiteral("styles copy.css"))), QByteArray("a {}\n"));
    // All three in-place duplicates went through the platform: two theme copies and the style
    // sheet.
    QCOMPARE(env.platform.operations(), QStringList(3, QStringLiteral("duplicateBesideItself")));
    QCOMPARE(env.prompts.requests().size(), 0);
}

void TestDuplicateRename::hostileThemeKeepsLinksAsLinks()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(shippedThemes(env), QStringLiteral("Ocean.rwtheme"));
    const QString contents = QDir(ocean).filePath(QStringLiteral("Contents"));
    // One link points up out of the theme and one points outside the tree, and there is also a
    // named pipe. The copy must not follow any of these.
    QVERIFY(QFile::link(QStringLiteral("../.."), QDir(contents).filePath(QStringLiteral("up"))));
    QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), QDir(contents).filePath(QStringLiteral("outside"))));
    QCOMPARE(::mkfifo(QFile::encodeName(QDir(contents).filePath(QStringLiteral("pipe"))).constData(), 0600), 0);

    QCOMPARE(
        duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped, ocean),
        ThemeRefresh::AllThemes);

    const QDir copy(QDir(env.userThemes()).filePath(QStringLiteral("Ocean copy.rwtheme/Contents")));
    // Links are copied as links with their targets unchanged, and the pipe is not copied at all.
    QCOMPARE(QFileInfo(copy.filePath(QStringLiteral("up"))).isSymLink(), true);
    QCOMPARE(QFile::encodeName(QFile::symLinkTarget(copy.filePath(QStringLiteral("outside")))), QByteArray("/etc/hostname"));
    QVERIFY(!QFileInfo(copy.filePath(QStringLiteral("pipe"))).exists());
    QCOMPARE(env.prompts.messages(), QStringList());
}

void TestDuplicateRename::failedCopiesAreReported()
{
    {
        // Scoped so this context and its failing platform are gone before the second case builds
        // its own.
        TestContext env;
        FailingDuplicatePlatform failing;
        const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral(".local/share/RapidWeaver")),
                                                  QStringLiteral("Ocean.rwtheme"));
        // Even a failed in-place duplicate asks for the full refresh, and it reports the generic
        // failure message.
        QCOMPARE(duplicateTheme(env.prompts, failing, env.copies, env.userThemes(), ThemeList::User, ocean),
                 ThemeRefresh::AllThemes);
        QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("The item could not be duplicated.")});
    }

    TestContext env;
    const QString ocean = Fixtures::makeTheme(shippedThemes(env), QStringLiteral("Ocean.rwtheme"));
    const QString secret = Fixtures::writeFile(ocean, QStringLiteral("Contents/secret.css"), "x");
    // Clearing every permission bit makes the file unreadable, so copying the shipped theme fails
    // partway through.
    QVERIFY(QFile::setPermissions(secret, QFileDevice::Permissions()));
    // Declared outside the block because WithoutAccessOverride must be held only around the
    // duplicate.
    ThemeRefresh refresh;
    {
        WithoutAccessOverride permissionsHold;
        // When holds() is false, the bits do not stop this user reading the file, so the test
        // cannot show a failure and is skipped.
        if (!permissionsHold.holds())
            QSKIP("permission bits cannot be made to hold for this user");
        refresh = duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped,
                                 ocean);
    }
    QCOMPARE(refresh, ThemeRefresh::AllThemes);
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("The item could not be duplicated.")});
    // The explanation names the unreadable file. On failure the message prints the explanation.
    QVERIFY2(env.prompts.requests().first().explanation.contains(QStringLiteral("secret.css")),
             qPrintable(env.prompts.requests().first().explanation));
    // No half theme, and no hidden remains of the attempt.
    QCOMPARE(QDir(env.userThemes()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestDuplicateRename::missingItemDoesNothing()
{
    TestContext env;
    // An empty path and a missing path both return Nothing without touching the platform, the
    // prompts or the user folder.
    QCOMPARE(
        duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::User, QString()),
        ThemeRefresh::Nothing);
    QCOMPARE(duplicateTheme(env.prompts, env.platform, env.copies, env.userThemes(), ThemeList::Shipped,
                            env.root.filePath(QStringLiteral("Gone.rwtheme"))),
             ThemeRefresh::Nothing);
    QVERIFY(env.platform.calls.isEmpty());
    QVERIFY(env.prompts.requests().isEmpty());
    QVERIFY(!QFileInfo::exists(env.userThemes()));
}

void TestDuplicateRename::renameOffer_data()
{
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<QString>("offered");
    QTest::newRow("theme") << "Ocean.rwtheme" << "Ocean";
    // The offer is the text before the first dot, so "My.Theme.rwtheme" offers "My".
    QTest::newRow("dots in the name") << "My.Theme.rwtheme" << "My";
    QTest::newRow("no dot") << "notes" << "notes";
}

void TestDuplicateRename::renameOffer()
{
    QFETCH(QString, rowText);
    QFETCH(QString, offered);
    QCOMPARE(::renameOffer(rowText), offered);
}

void TestDuplicateRename::renameTheme_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");     // "" when the rename goes through
    QTest::addColumn<QString>("bundleAfter"); // the theme's name afterwards

    // Rows that fail keep the theme as Ocean.rwtheme. Sea.rwtheme lies beside it, to test clashes.
    const QString refusedPath = QStringLiteral("A name cannot be \".\" or \"..\" and cannot contain \"/\".");
    const QString clash = QStringLiteral("A file with that name already exists in that location.");
    QTest::newRow("empty") << "" << "Please enter a name." << "Ocean.rwtheme";
    QTest::newRow("dot") << "." << refusedPath << "Ocean.rwtheme";
    QTest::newRow("dot dot") << ".." << refusedPath << "Ocean.rwtheme";
    QTest::newRow("slash") << "a/b" << refusedPath << "Ocean.rwtheme";
    // A NUL in the middle is refused like "/", with the same message.
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << refusedPath << "Ocean.rwtheme";
    // 256 characters passes the name checks. The rename itself fails, so the generic message is
    // shown rather than a name rule.
    QTest::newRow("256 bytes") << QString(256, QLatin1Char('x')) << "The item could not be renamed."
                               << "Ocean.rwtheme";
    // "sea" clashes with Sea.rwtheme, so names are compared without regard to case.
    QTest::newRow("existing sibling, other case") << "sea" << clash << "Ocean.rwtheme";
    // Typing the theme's own name counts as a clash, not as a change that does nothing.
    QTest::newRow("own name") << "Ocean" << clash << "Ocean.rwtheme";
    // A change of case alone is not a clash with the item itself, and the rename goes through.
    QTest::newRow("case only") << "OCEAN" << "" << "OCEAN.rwtheme";
    QTest::newRow("ampersand") << "Sun & Sand" << "" << "Sun & Sand.rwtheme";
}

void TestDuplicateRename::renameTheme()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, bundleAfter);
    TestContext env;
    const QString folder = env.folder(QStringLiteral("Themes"));
    const QString ocean = Fixtures::makeTheme(folder, QStringLiteral("Ocean.rwtheme"));
    const QString sea = Fixtures::makeTheme(folder, QStringLiteral("Sea.rwtheme"));
    const auto oceanBefore = treeSnapshot(ocean);
    const auto seaBefore = treeSnapshot(sea);

    const RenameResult result = renameItem(env.prompts, ocean, typed);

    QCOMPARE(env.prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The dialog closes only when no message was shown.
    QCOMPARE(result.closeDialog, message.isEmpty());
    QStringList expectedEntries{bundleAfter, QStringLiteral("Sea.rwtheme")};
    expectedEntries.sort();
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expectedEntries);
    QCOMPARE(treeSnapshot(sea), seaBefore);
    // On refusal there is no new path, and the theme's tree is untouched.
    if (!message.isEmpty()) {
        QCOMPARE(result.newPath, QString());
        QCOMPARE(treeSnapshot(ocean), oceanBefore);
        return;
    }
    QCOMPARE(result.newName, bundleAfter);
    QCOMPARE(result.newPath, QDir(folder).filePath(bundleAfter));
    QString expectedPlist = QString::fromUtf8(Fixtures::themePlist(typed));
    // Fixtures::themePlist writes the name raw, but the rewritten property list escapes "&" as
    // "&amp;".
    expectedPlist.replace(QStringLiteral(" & "), QStringLiteral(" &amp; "));
    QCOMPARE(plistOf(result.newPath), expectedPlist);
}

void TestDuplicateRename::renameFileKeepsItsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamedTo"); // "" when nothing is renamed
    QTest::addColumn<bool>("clash");
    const auto row = [](const char *tag, const char *name, const char *typed, const char *renamedTo,
                        bool clash) {
        QTest::newRow(tag) << QString::fromUtf8(name) << QString::fromUtf8(typed)
                           << QString::fromUtf8(renamedTo) << clash;
    };

    row("extension kept", "index.html", "home", "home.html", false);
    // The extension kept is everything from the first dot of the old name.
    row("everything from the first dot", "jquery.min.js", "jq", "jq.min.js", false);
    // Typed text with a dot replaces the whole name, and no extension is added.
    row("typed dot: used as typed", "jquery.min.js", "jquery.js", "jquery.js", false);
    row("typed dot: no extension at all", "notes", "notes.txt", "notes.txt", false);
    row("letter case only", "index.html", "Index", "Index.html", false);
    // Typing the offered part unchanged renames nothing and shows no message, yet the dialog still
    // closes.
    row("offer unchanged", "index.html", "index", "", false);
    row("offer unchanged, no extension", "notes", "notes", "", false);
    // The clash test looks at the final name; the folder holds "styles.css" and "about".
    row("final name taken", "main.css", "styles", "", true);
    row("final name taken, other case", "main.css", "STYLES", "", true);
    // "about" exists, but the final name "about.html" is free, so the rename goes through.
    row("typed name taken, final name free", "index.html", "about", "about.html", false);
    // The typed text has a dot, so it is used as is, and it equals the item's own name: a clash.
    row("own full name typed", "index.html", "index.html", "", true);
}

void TestDuplicateRename::renameFileKeepsItsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, renamedTo);
    QFETCH(bool, clash);
    TestContext env;
    const QString contents = env.folder(QStringLiteral("Themes/Ocean.rwtheme/Contents"));
    Fixtures::writeFile(contents, QStringLiteral("styles.css"), "body {}\n");
    Fixtures::writeFile(contents, QStringLiteral("about"), "<p>\n");
    const QString item = Fixtures::writeFile(contents, name, "<p>\n");

    const RenameResult result = renameItem(env.prompts, item, typed);

    // The dialog stays open only on a clash. When nothing is renamed, newName and newPath are
    // empty.
    QCOMPARE(result.closeDialog, !clash);
    QCOMPARE(env.prompts.messages(),
             clash ? QStringList{QStringLiteral("A file with that name already exists in that location.")}
                   : QStringList());
    QCOMPARE(result.newName, renamedTo);
    QCOMPARE(result.newPath, renamedTo.isEmpty() ? QString() : QDir(contents).filePath(renamedTo));
    QStringList expected{QStringLiteral("styles.css"), QStringLiteral("about"),
                         renamedTo.isEmpty() ? name : renamedTo};
    expected.sort();
    // Listed without hidden entries and sorted on both sides, so the check ignores order and
    // counts only visible names.
    QStringList entries = QDir(contents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    entries.sort();
    QCOMPARE(entries, expected);
}

void TestDuplicateRename::renameNothingChosen()
{
    TestContext env;
    // With no item, the dialog closes at once and nothing is asked or shown.
    QVERIFY(renameItem(env.prompts, QString(), QStringLiteral("x")).closeDialog);
    QVERIFY(env.prompts.requests().isEmpty());
}

void TestDuplicateRename::renameFollowsTheWholeThemeName()
{
    TestContext env;
    const QString folder = env.folder(QStringLiteral("Themes"));
    const QString theme = Fixtures::makeTheme(folder, QStringLiteral("My.Theme.rwtheme"));

    // Unlike a file, a theme keeps only ".rwtheme": "My.Theme.rwtheme" renamed "Sea" becomes
    // "Sea.rwtheme", and its property list names "Sea".
    const RenameResult result = renameItem(env.prompts, theme, QStringLiteral("Sea"));
    QCOMPARE(result.newPath, QDir(folder).filePath(QStringLiteral("Sea.rwtheme")));
    QCOMPARE(plistOf(result.newPath), QString::fromUtf8(Fixtures::themePlist(QStringLiteral("Sea"))));
}

QTEST_GUILESS_MAIN(TestDuplicateRename)
#include "tst_duplicaterename.moc"
