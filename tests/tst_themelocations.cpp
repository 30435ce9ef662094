/*
 * Tests how theme folders are listed and located. FolderListing::children is checked for its name
 * order and for the entries it hides. ThemeLocations is checked for its folders inside an
 * application bundle, its merged list of shipped themes and its user-list filter. CaselessPath's
 * case-insensitive lookup and the free previewRect function are tested as well. Each file-system
 * test builds a small tree in a QTemporaryDir with the Fixtures helpers, calls one function, and
 * compares names, paths and flags. exactSpellingComesFirst writes names that differ only in case,
 * so it expects a volume that keeps them as distinct files.
 */
#include "fixtures.h"
#include "themes/caselesspath.h"
#include "themes/folderlisting.h"
#include "themes/previewgeometry.h"
#include "themes/themelocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TestThemeLocations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listingOrderAndInvisibles();
    void listingOfWhatIsNoFolder();
    void listingOrderIsNameOrder();
    void shippedThemesOfEveryVersionSorted();
    void shippedThemesWithoutThemesFolder();
    void bundleNamesInAnyCase();
    void exactSpellingComesFirst();
    void themeFilter_data();
    void themeFilter();
    void previewRect_data();
    void previewRect();
};

namespace {

// Reduces entries to their names in list order, so order and membership can be checked with one
// QCOMPARE.
QStringList names(const QList<FolderEntry> &entries)
{
    QStringList result;
    for (const FolderEntry &entry : entries)
        result.append(entry.name);
    return result;
}

} // namespace

void TestThemeLocations::listingOrderAndInvisibles()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // .DS_Store, like any name starting with a dot, must be left out of the listing.
    Fixtures::writeFile(root, ".DS_Store", "x");
    Fixtures::writeFile(root, "secret.txt", "x");
    // .hidden names further entries to hide, one per line. A CRLF line end, a name that does not
    // exist and blank lines must all be tolerated, and .hidden itself is dropped as a dot name.
    Fixtures::writeFile(root, ".hidden", "secret.txt\r\nnot-there\n\n");
    Fixtures::writeFile(root, "a.css", "x");
    Fixtures::writeFile(root, "B.html", "x");
    Fixtures::writeFile(root, "b.css", "x");
    QDir(root).mkpath("images");
    QDir(root).mkpath("Zeta");
    QDir(root).mkpath("linked-target");
    // alias leads to a real folder and dangling leads nowhere; both must still be listed.
    QVERIFY(QFile::link(QDir(root).filePath("linked-target"), QDir(root).filePath("alias")));
    QVERIFY(QFile::link(QDir(root).filePath("nowhere"), QDir(root).filePath("dangling")));

    const QList<FolderEntry> entries = FolderListing::children(root);
    // The expected order ignores case and mixes folders among files. b.css precedes B.html
    // because, once folded, '.' sorts before 'h', and the folder images sits between dangling and
    // linked-target.
    QCOMPARE(names(entries), QStringList({"a.css", "alias", "b.css", "B.html", "dangling", "images",
                                          "linked-target", "Zeta"}));
    QHash<QString, FolderEntry> byName;
    for (const FolderEntry &entry : entries)
        byName.insert(entry.name, entry);
    QVERIFY(byName["images"].isFolder);
    QVERIFY(!byName["a.css"].isFolder);
    // A link is listed as itself: its own path, and never as a folder.
    QVERIFY(!byName["alias"].isFolder);
    QCOMPARE(byName["alias"].path, QDir(root).filePath("alias"));
    // A dangling link is listed but, leading nowhere, cannot be a folder.
    QVERIFY(!byName["dangling"].isFolder);
}

void TestThemeLocations::listingOfWhatIsNoFolder()
{
    QTemporaryDir dir;
    const QString file = Fixtures::writeFile(dir.path(), "plain.css", "x");
    // A regular file, a missing path and an empty path all give an empty list rather than failing.
    QVERIFY(FolderListing::children(file).isEmpty());
    QVERIFY(FolderListing::children(dir.filePath("missing")).isEmpty());
    QVERIFY(FolderListing::children(QString()).isEmpty());
}

void TestThemeLocations::listingOrderIsNameOrder()
{
    // Names where folding case character by character and folding whole texts disagree ("ß" stays
    // one character, "ﬁ" stays a ligature), letters outside the first plane that have a case
    // ("𐐀" folds to "𐐨"), and characters above the surrogates ("Ａ").
    const QStringList names = {
        QStringLiteral("straße"), QStringLiteral("strast"), QStringLiteral("STRASSE"),
        QStringLiteral("Ärger"),  QStringLiteral("ärgern"), QStringLiteral("ﬁle"),
        QStringLiteral("fil"),    QStringLiteral("FILE"),   QStringLiteral("Σα"),
        QStringLiteral("ςβ"),     QStringLiteral("σγ"),     QStringLiteral("𐐀x"),
        QStringLiteral("𐐨y"),     QStringLiteral("Ａb"),    QStringLiteral("ａa"),
        QStringLiteral("😀"),      QStringLiteral("\uFFFD"), QStringLiteral("a.css"),
        QStringLiteral("A.css"),  QStringLiteral("Ab"),
    };
    QTemporaryDir dir;
    for (const QString &name : names)
        Fixtures::writeFile(dir.path(), name, "x");
    // The expected order comes from nameLessThan itself, so this checks that children sorts with
    // exactly that comparison, whatever it decides for these names.
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), FolderListing::nameLessThan);
    QCOMPARE(::names(FolderListing::children(dir.path())), expected);
}

void TestThemeLocations::shippedThemesOfEveryVersionSorted()
{
    QTemporaryDir dir;
    const QString rw = dir.filePath("RapidWeaver.app");
    // themesFolder gives a path even before anything exists there; the theme bundles are created
    // in it afterwards.
    const QString themes = ThemeLocations::themesFolder(rw);
    QCOMPARE(themes, rw + "/Contents/Resources/Themes");
    // Three version folders are created, and each is expected to be read.
    const QString v40 = themes + "/4.0 Themes", v50 = themes + "/5.0 Themes", v35 = themes + "/3.5 Themes";
    Fixtures::makeTheme(v40, "Alpha.rwtheme");
    Fixtures::makeTheme(v50, "Alpha.rwtheme");
    Fixtures::makeTheme(v35, "zephyr.rwtheme");
    Fixtures::makeTheme(v50, "Beta.rwtheme");
    Fixtures::writeFile(v50, "ReadMe.txt", "x");
    // A dot-named bundle must be left out, although it is a valid theme.
    Fixtures::writeFile(v50, ".Hidden.rwtheme/Contents/Theme.plist", "x");
    QDir(v50).mkpath("Plain Folder");
    // A folder of another name next to the four is not looked at.
    Fixtures::makeTheme(themes + "/6.0 Themes", "Gamma.rwtheme");
    // A link is shown as what it leads to.
    const QString outside = Fixtures::makeTheme(dir.path(), "Linked.rwtheme");
    QVERIFY(QFile::link(outside, v40 + "/Shortcut"));
    // A dangling link in a version folder is dropped: Broken.rwtheme is missing from the expected
    // names.
    QVERIFY(QFile::link(dir.filePath("nothing"), v40 + "/Broken.rwtheme"));

    const auto rows = ThemeLocations::shippedThemes(rw);
    // An engaged value means the Themes folder was found.
    QVERIFY(rows.has_value());
    // Rows from every version folder are merged and sorted by name with case ignored, so zephyr
    // from 3.5 comes last. Shortcut appears under its destination's name, and plain files and
    // folders stay in the list.
    QCOMPARE(names(*rows), QStringList({"Alpha.rwtheme", "Alpha.rwtheme", "Beta.rwtheme", "Linked.rwtheme",
                                        "Plain Folder", "ReadMe.txt", "zephyr.rwtheme"}));
    // The older copy of a theme shipped twice comes first.
    QCOMPARE(rows->at(0).path, v40 + "/Alpha.rwtheme");
    QCOMPARE(rows->at(1).path, v50 + "/Alpha.rwtheme");
    // The link's row has its destination as its path, not the path of the link.
    QCOMPARE(rows->at(3).path, outside);
    for (const FolderEntry &row : *rows)
        QVERIFY2(!row.isFolder, qPrintable(row.name)); // shipped rows are never expandable
}

void TestThemeLocations::shippedThemesWithoutThemesFolder()
{
    QTemporaryDir dir;
    const QString rw = dir.filePath("RapidWeaver.app");
    Fixtures::makeTheme(ThemeLocations::installFolder(rw), "Old.rwtheme");
    QCOMPARE(ThemeLocations::installFolder(rw), rw + "/Contents/Resources/Install");
    // An Install folder alone does not count: with no Themes folder, and for an empty application
    // path, there is no value at all.
    QVERIFY(!ThemeLocations::shippedThemes(rw).has_value());
    QVERIFY(!ThemeLocations::shippedThemes(QString()).has_value());

    // A "Themes" folder without any version folder gives an empty list, not "keep what you had".
    QDir(ThemeLocations::themesFolder(rw)).mkpath(".");
    const auto rows = ThemeLocations::shippedThemes(rw);
    QVERIFY(rows.has_value());
    QVERIFY(rows->isEmpty());
}

void TestThemeLocations::bundleNamesInAnyCase()
{
    QTemporaryDir dir;
    const QString rw = dir.filePath("RapidWeaver.app");
    // Every component below the bundle uses a case other than the one themesFolder builds.
    const QString themes = rw + "/contents/RESOURCES/themes";
    Fixtures::makeTheme(themes + "/5.0 THEMES", "Alpha.rwtheme");
    Fixtures::makeTheme(themes + "/3.5 themes", "Beta.rwtheme");
    Fixtures::makeTheme(rw + "/contents/RESOURCES/INSTALL", "Old.rwtheme");

    // themesFolder returns the spelling found on disk, so the paths built from it exist.
    QCOMPARE(ThemeLocations::themesFolder(rw), themes);
    QCOMPARE(ThemeLocations::installFolder(rw), rw + "/contents/RESOURCES/INSTALL");
    const auto rows = ThemeLocations::shippedThemes(rw);
    QVERIFY(rows.has_value());
    // Version folders match in any case as well, and row paths keep the spelling found on disk.
    QCOMPARE(names(*rows), QStringList({"Alpha.rwtheme", "Beta.rwtheme"}));
    QCOMPARE(rows->at(0).path, themes + "/5.0 THEMES/Alpha.rwtheme");
}

void TestThemeLocations::exactSpellingComesFirst()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char *name : {"contents", "Contents", "PREVIEW.PNG", "preview.Png"})
        Fixtures::writeFile(dir.path(), name, "x");

    // An exact spelling wins over another spelling of the same name.
    QCOMPARE(CaselessPath::child(dir.path(), "Contents"), root.filePath("Contents"));
    // With no exact match, a caseless match is returned in its disk spelling. For preview.png,
    // PREVIEW.PNG is the expected one of the two candidates.
    QCOMPARE(CaselessPath::child(dir.path(), "CONTENTS"), root.filePath("Contents"));
    QCOMPARE(CaselessPath::child(dir.path(), "preview.png"), root.filePath("PREVIEW.PNG"));
    // Nothing of that name: the path says what was looked for.
    QCOMPARE(CaselessPath::resolve(dir.path(), "Missing/Theme.plist"), root.filePath("Missing/Theme.plist"));
}

void TestThemeLocations::themeFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // folder, file, link-to-folder, missing
    QTest::addColumn<bool>("kept");

    // For the theme and add-on extensions, in any case, the name alone decides. For other names,
    // the kind found on disk decides.
    QTest::newRow("theme bundle") << "A.rwtheme"
                                  << "folder" << true;
    QTest::newRow("theme in capitals") << "B.RWTHEME"
                                       << "folder" << true;
    QTest::newRow("theme that is a file") << "old.rwtheme"
                                          << "file" << true;
    QTest::newRow("plain folder") << "Backups"
                                  << "folder" << true;
    // An existing plain file without the theme extension is dropped.
    QTest::newRow("loose file") << "notes.txt"
                                << "file" << false;
    QTest::newRow("add-on bundle") << "Snippets.rwplugin"
                                   << "folder" << false;
    QTest::newRow("add-on in mixed case") << "Stacks.RwPlugin"
                                          << "folder" << false;
    // An add-on is dropped by its name even when nothing exists at the path.
    QTest::newRow("missing add-on") << "Gone.rwplugin"
                                    << "missing" << false;
    // A missing path without an add-on extension is kept, unlike an existing loose file.
    QTest::newRow("missing file stays") << "gone.txt"
                                        << "missing" << true;
    // A link to a folder is kept like a folder.
    QTest::newRow("link to a folder") << "Shared"
                                      << "link-to-folder" << true;
}

void TestThemeLocations::themeFilter()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // For "missing", nothing is created, so path names nothing on disk.
    if (kind == "folder") {
        QDir().mkpath(path);
    } else if (kind == "file") {
        Fixtures::writeFile(dir.path(), name, "x");
    } else if (kind == "link-to-folder") {
        QDir().mkpath(dir.filePath("target"));
        QVERIFY(QFile::link(dir.filePath("target"), path));
    }
    QCOMPARE(ThemeLocations::keptByThemeFilter(name, path), kept);
}

void TestThemeLocations::previewRect_data()
{
    // Every row fits the picture into the canvas with one scale of at most 1, centres it and drops
    // fractions. For "scale that rounds below the canvas", s = 468 / 526 and 300 s = 266.9 gives
    // height 266. The offset (400 - 266.9) / 2 = 66.5 gives 66, not (400 - 266) / 2 = 67, so it
    // follows the unrounded height.
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("exactly the canvas") << QSize(682, 543) << QSize(682, 543) << QRect(0, 0, 682, 543);
    // s = 682 / 702: the width fills the canvas, the height 400 s = 388.6, centred: (543 - 388.6) / 2.
    QTest::newRow("20 wider, less tall") << QSize(682, 543) << QSize(702, 400) << QRect(0, 77, 682, 388);
    // 468 / 526 * 526 is 467.99999999999994 in floating point: the width must still be 468.
    QTest::newRow("scale that rounds below the canvas")
        << QSize(468, 400) << QSize(526, 300) << QRect(0, 66, 468, 266);
    // (682 - 101) / 2 = 290.5 and (543 - 50) / 2 = 246.5 are cut to 290 and 246.
    QTest::newRow("small, centred, odd halves dropped")
        << QSize(682, 543) << QSize(101, 50) << QRect(290, 246, 101, 50);
    // The scale is capped at 1, so a 1 by 1 picture stays that size, at (681 / 2, 542 / 2) = (340,
    // 271).
    QTest::newRow("never enlarged") << QSize(682, 543) << QSize(1, 1) << QRect(340, 271, 1, 1);
    // Here the height decides: s = 543 / 1086 = 0.5 gives 150 by 543, at x = (682 - 150) / 2 =
    // 266.
    QTest::newRow("taller than the canvas") << QSize(682, 543) << QSize(300, 1086) << QRect(266, 0, 150, 543);
    // 400 / 1600 = 0.25 is below 300 / 900, so 1600 by 900 becomes 400 by 225, at y = (300 - 225)
    // / 2 = 37.5, cut to 37.
    QTest::newRow("both larger, width decides")
        << QSize(400, 300) << QSize(1600, 900) << QRect(0, 37, 400, 225);
    // A picture with no size gives a null QRect instead of a scaled rectangle.
    QTest::newRow("empty picture") << QSize(682, 543) << QSize(0, 0) << QRect();
}

void TestThemeLocations::previewRect()
{
    QFETCH(QSize, canvas);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    QCOMPARE(::previewRect(canvas, picture), expected);
}

QTEST_GUILESS_MAIN(TestThemeLocations)
#include "tst_themelocations.moc"
