/*
 * Tests two path rules for theme items and symbolic links. LinkOnPath::find reports the link, if
 * any, on the way from a root folder to an item. ThemeLinks::checkedFrom picks the folder from
 * which an item's check should start. The linkOnPath rows run against real links that each call
 * builds in a fresh temporary folder. The checkedFrom rows are pure string cases whose paths need
 * not exist. Qt Test feeds each row of a _data method, one at a time, to the slot of the same name
 * without the suffix.
 */
#include "fileops/linkonpath.h"
#include "fixtures.h"
#include "themes/themelinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which symbolic link, if any, lies on the way from a theme's folder to one of its items.
class TestThemeLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkOnPath_data();
    void linkOnPath();
    void checkedFrom_data();
    void checkedFrom();
};

void TestThemeLinks::linkOnPath_data()
{
    QTest::addColumn<QString>("root"); // relative to the temporary folder
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("link"); // "" for none
    // target is the link's destination as an absolute path, also written relative here; it is
    // empty whenever link is.
    QTest::addColumn<QString>("target");

    // T.rwtheme holds a linked file, a linked folder (with its relative target), a file in
    // the linked folder, and plain files; Linked.rwtheme is itself a link to T.rwtheme.
    QTest::newRow("plain file") << "T.rwtheme"
                                << "T.rwtheme/Contents/own.css"
                                << ""
                                << "";
    // styles.css was linked with an absolute destination, so the expected target is that
    // destination as written.
    QTest::newRow("the file is a link") << "T.rwtheme"
                                        << "T.rwtheme/Contents/styles.css"
                                        << "T.rwtheme/Contents/styles.css"
                                        << "Elsewhere/styles.css";
    // images was linked with the relative text ../../Elsewhere/images. Resolved from its own
    // folder T.rwtheme/Contents, two levels up reach the temporary folder, so the reported target
    // is base + Elsewhere/images. bg.png itself is a plain file; the linked folder on its way is
    // what is reported.
    QTest::newRow("a folder on the way is a link, target made absolute") << "T.rwtheme"
                                                                         << "T.rwtheme/Contents/images/bg.png"
                                                                         << "T.rwtheme/Contents/images"
                                                                         << "Elsewhere/images";
    // Linked.rwtheme is a link, but as the root it is excluded, and own.css below it is a plain
    // file, so nothing is found.
    QTest::newRow("the root itself is not looked at") << "Linked.rwtheme"
                                                      << "Linked.rwtheme/Contents/own.css"
                                                      << ""
                                                      << "";
    // Linked.rwtheme now lies above the root Contents and is skipped too: only components strictly
    // below the root are checked.
    QTest::newRow("neither are the folders above the root") << "Linked.rwtheme/Contents"
                                                            << "Linked.rwtheme/Contents/own.css"
                                                            << ""
                                                            << "";
    // The link is reported under the root's own spelling, Linked.rwtheme/..., not under the
    // resolved T.rwtheme path.
    QTest::newRow("below a linked root, links still count") << "Linked.rwtheme"
                                                            << "Linked.rwtheme/Contents/styles.css"
                                                            << "Linked.rwtheme/Contents/styles.css"
                                                            << "Elsewhere/styles.css";
    // When the item is not below the root, only the item itself is tested, so the linked
    // styles.css is still found.
    QTest::newRow("item outside the root: the item itself") << "Other"
                                                            << "T.rwtheme/Contents/styles.css"
                                                            << "T.rwtheme/Contents/styles.css"
                                                            << "Elsewhere/styles.css";
    // With the same outside root, an item under the linked images folder gives nothing, because
    // the folders above the item are not checked.
    QTest::newRow("item outside the root: not the folders above it") << "Other"
                                                                     << "T.rwtheme/Contents/images/bg.png"
                                                                     << ""
                                                                     << "";
    QTest::newRow("no root: the item itself") << ""
                                              << "T.rwtheme/Contents/styles.css"
                                              << "T.rwtheme/Contents/styles.css"
                                              << "Elsewhere/styles.css";
    // An item equal to the root has no components below the root, so nothing is found even though
    // images is a link.
    QTest::newRow("item is the root") << "T.rwtheme/Contents/images"
                                      << "T.rwtheme/Contents/images"
                                      << ""
                                      << "";
    // new.css does not exist and its folders are plain, so a missing item simply yields no link.
    QTest::newRow("missing item below a plain folder") << "T.rwtheme"
                                                       << "T.rwtheme/Contents/new.css"
                                                       << ""
                                                       << "";
    // sty is a text prefix of styles.css but not a folder on its path. The item therefore counts
    // as outside the root and is checked by itself.
    QTest::newRow("a name that merely starts like the root") << "T.rwtheme/Contents/sty"
                                                             << "T.rwtheme/Contents/styles.css"
                                                             << "T.rwtheme/Contents/styles.css"
                                                             << "Elsewhere/styles.css";
}

void TestThemeLinks::linkOnPath()
{
    QFETCH(QString, root);
    QFETCH(QString, item);
    QFETCH(QString, link);
    QFETCH(QString, target);

    // QTemporaryDir removes its folder with every link in it when it goes out of scope, so each
    // row starts from the same fresh tree.
    QTemporaryDir dir;
    const QString base = dir.path() + QLatin1Char('/');
    Fixtures::writeFile(dir.path(), "Elsewhere/styles.css", "outside");
    Fixtures::writeFile(dir.path(), "Elsewhere/images/bg.png", "outside");
    Fixtures::writeFile(dir.path(), "T.rwtheme/Contents/own.css", "own");
    // QFile::link takes the destination first and the new link second; this link's destination is
    // absolute.
    QVERIFY(QFile::link(base + "Elsewhere/styles.css", base + "T.rwtheme/Contents/styles.css"));
    // The destination is kept relative, so find must resolve it against the link's own folder to
    // report an absolute target.
    QVERIFY(QFile::link("../../Elsewhere/images", base + "T.rwtheme/Contents/images"));
    // A link to the whole theme, for the rows whose root or whose folders above the root are
    // links.
    QVERIFY(QFile::link(base + "T.rwtheme", base + "Linked.rwtheme"));

    // An empty root column is passed as a null QString, which is the "no root" case.
    const LinkOnPath found = LinkOnPath::find(root.isEmpty() ? QString() : base + root, base + item);
    // found() must agree with whether a link is expected. Link and target are compared as absolute
    // paths, or as null when nothing is expected.
    QCOMPARE(found.found(), !link.isEmpty());
    QCOMPARE(found.link, link.isEmpty() ? QString() : base + link);
    QCOMPARE(found.target, target.isEmpty() ? QString() : base + target);
}

void TestThemeLinks::checkedFrom_data()
{
    QTest::addColumn<QString>("listRoot");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("from");

    // checkedFrom works on the path text alone; none of these paths has to exist.
    QTest::newRow("file of a theme") << "/u/Themes"
                                     << "/u/Themes/A.rwtheme/Contents/styles.css"
                                     << "/u/Themes/A.rwtheme";
    // The extension matches in any case, and plain folders between the list's folder and the theme
    // are passed over.
    QTest::newRow("theme in a plain folder") << "/u/Themes"
                                             << "/u/Themes/Set/A.RWTHEME/Contents/x.css"
                                             << "/u/Themes/Set/A.RWTHEME";
    // With a theme inside a theme, the one nearest the list's folder wins.
    QTest::newRow("the first theme below the list's folder") << "/u/Themes"
                                                             << "/u/Themes/A.rwtheme/Contents/B.rwtheme/x.css"
                                                             << "/u/Themes/A.rwtheme";
    // Old.rwtheme is above the list's folder, so the list's folder itself is returned.
    QTest::newRow("a theme above the list's folder does not count") << "/u/Old.rwtheme/Themes"
                                                                    << "/u/Old.rwtheme/Themes/notes.txt"
                                                                    << "/u/Old.rwtheme/Themes";
    QTest::newRow("loose file in the list's folder") << "/u/Downloads"
                                                     << "/u/Downloads/notes.txt"
                                                     << "/u/Downloads";
    // With no theme on the path, the result is the list's folder, not the item's own folder Set.
    QTest::newRow("loose file in a plain folder") << "/u/Downloads"
                                                  << "/u/Downloads/Set/notes.txt"
                                                  << "/u/Downloads";
    // Only the folders above the item are considered, so an item that is itself a theme starts
    // from the folder holding it.
    QTest::newRow("the item is a theme: not its own folder") << "/u/Downloads"
                                                             << "/u/Downloads/A.rwtheme"
                                                             << "/u/Downloads";
    QTest::newRow("no list: the theme in the path") << ""
                                                    << "/u/Themes/A.rwtheme/Contents/styles.css"
                                                    << "/u/Themes/A.rwtheme";
    // With no list and no theme, the item's parent folder is the start.
    QTest::newRow("no list, no theme: the item's folder") << ""
                                                          << "/u/Downloads/notes.txt"
                                                          << "/u/Downloads";
    // An item that is not below the list's folder is handled exactly as if the list were empty.
    QTest::newRow("outside the list: as without one") << "/u/Downloads"
                                                      << "/u/Themes/A.rwtheme/Contents/x.css"
                                                      << "/u/Themes/A.rwtheme";
}

void TestThemeLinks::checkedFrom()
{
    QFETCH(QString, listRoot);
    QFETCH(QString, item);
    QFETCH(QString, from);
    QCOMPARE(ThemeLinks::checkedFrom(listRoot, item), from);
}

QTEST_GUILESS_MAIN(TestThemeLinks)
#include "tst_themelinks.moc"
