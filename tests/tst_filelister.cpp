/*
 * Drives FileLister, a QTreeWidget subclass, over a small tree that init() rebuilds before every
 * test: Alpha/one.txt, plus Theme holding a dot-file, a file named in .hidden, a.css and images/.
 * Tests call listfiles on a folder, open rows with setRowExpanded or setExpanded, and read back
 * visible rows by index. Row numbers therefore count every shown row, children included. Other
 * cases cover links, folders that change on disk, the rowSelectionChanged signal, which gestures
 * fold a row, and the colours painted in the viewport, with RecordingPlatform counting beeps.
 */
#include "fixtures.h"
#include "recordingplatform.h"
#include "ui/filelister.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestFileLister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before each test function, so every case starts from the same tree.
    void init();
    void listsVisibleChildrenBelowTheirRow();
    void linkToFolderIsPlainRow();
    void everyExpansionReadsTheDiskAfresh();
    void expandingWhatIsNoLongerAFolder_data();
    void expandingWhatIsNoLongerAFolder();
    void listingAFileAddsNothing();
    void selectionChangesAreSignalled();
    void onlyTheArrowAndKeysFoldARow_data();
    void onlyTheArrowAndKeysFoldARow();
    void rowsSitOnTheListColour();

private:
    // One temporary folder serves the whole object; init empties and refills it each time.
    QTemporaryDir m_dir;
    QString m_theme; // root/Theme: a dot-file, an invisible file, a.css and images/
};

void TestFileLister::init()
{
    QVERIFY(m_dir.isValid());
    const QString root = m_dir.path();
    // Removing and recreating the root wipes anything an earlier test added, such as the link or
    // B.css, while keeping the same path.
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    Fixtures::writeFile(root, "Alpha/one.txt", "1");
    m_theme = QDir(root).filePath("Theme");
    Fixtures::writeFile(m_theme, ".DS_Store", "x");
    Fixtures::writeFile(m_theme, "invisible.txt", "x");
    // .hidden names invisible.txt, so that file must stay out of the list even though its name has
    // no leading dot.
    Fixtures::writeFile(m_theme, ".hidden", "invisible.txt\n");
    Fixtures::writeFile(m_theme, "a.css", "body {}");
    Fixtures::writeFile(m_theme, "images/bg.png", "x");
}

void TestFileLister::listsVisibleChildrenBelowTheirRow()
{
    FileLister list;
    QStringList asked;
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The lambda captures asked and red by reference; both live in the same scope as list. It
    // records every path whose picture is requested.
    list.setIconProvider([&](const QString &path, qreal) {
        asked.append(path);
        return red;
    });
    // Only the top level is listed at first, Alpha then Theme, giving two rows with the path
    // column hidden.
    list.listfiles(m_dir.path(), -1);
    QCOMPARE(list.rowCount(), 2);
    QVERIFY(list.isColumnHidden(FileLister::PathColumn));
    QCOMPARE(list.rowText(1), QString("Theme"));
    QVERIFY(FileLister::isFolderRow(list.itemAtRow(1)));

    // The dot-file and the file named in ".hidden" are skipped; a.css and images go right below.
    list.setRowExpanded(1, true);
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.rowText(2), QString("a.css"));
    QCOMPARE(list.rowPath(2), m_theme + "/a.css");
    QVERIFY(!FileLister::isFolderRow(list.itemAtRow(2)));
    QCOMPARE(list.rowText(3), QString("images"));
    QVERIFY(FileLister::isFolderRow(list.itemAtRow(3)));
    // The folder row is a child item of Theme in the tree, not a new top-level item.
    QCOMPARE(list.itemAtRow(3)->parent(), list.itemAtRow(1));

    // Expanding a row above pushes the others down by its children.
    list.setRowExpanded(0, true);
    // Alpha's one child takes row 1, so Theme moves from 1 to 2, a.css from 2 to 3 and images to
    // 4. With five rows, index 5 returns nullptr.
    QCOMPARE(list.rowText(1), QString("one.txt"));
    QCOMPARE(list.rowText(2), QString("Theme"));
    QCOMPARE(list.rowText(3), QString("a.css"));
    QCOMPARE(list.rowOf(list.itemAtRow(4)), 4);
    QCOMPARE(list.itemAtRow(5), nullptr);

    // A row's picture comes from the provider, for that row's item, when it is first asked for.
    QTreeWidgetItem *images = list.itemAtRow(4);
    QCOMPARE(images->text(0), QString("images"));
    // Sampling the centre pixel of the 32x32 pixmap confirms the provider's red image is the one
    // shown.
    QCOMPARE(images->icon(0).pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    QVERIFY(asked.contains(m_theme + "/images"));
}

void TestFileLister::linkToFolderIsPlainRow()
{
    // The link sorts after Theme as row 2. Expanding it adds no children, and the row count stays
    // 3.
    QVERIFY(QFile::link(m_theme, m_dir.filePath("Theme alias")));
    FileLister list;
    list.listfiles(m_dir.path(), -1);
    QTreeWidgetItem *alias = list.itemAtRow(2);
    QCOMPARE(alias->text(0), QString("Theme alias"));
    QVERIFY(!FileLister::isFolderRow(alias));
    alias->setExpanded(true);
    QCOMPARE(alias->childCount(), 0);
    QCOMPARE(list.rowCount(), 3);
}

void TestFileLister::everyExpansionReadsTheDiskAfresh()
{
    FileLister list;
    list.listfiles(m_dir.path(), -1);
    QTreeWidgetItem *theme = list.itemAtRow(1);
    theme->setExpanded(true);
    QCOMPARE(theme->childCount(), 2);

    // The disk changes while Theme is open: one file removed, two added.
    QVERIFY(QFile::remove(m_theme + "/a.css"));
    Fixtures::writeFile(m_theme, "B.css", "x");
    Fixtures::writeFile(m_theme, "c.html", "x");
    // Still expanded: nothing is re-read until the row is expanded again.
    QCOMPARE(theme->childCount(), 2);

    theme->setExpanded(false);
    // Collapsing discards the children, so the count falls back to 2. The next expansion then
    // lists the new contents.
    QCOMPARE(theme->childCount(), 0);
    QCOMPARE(list.rowCount(), 2);
    theme->setExpanded(true);
    QStringList children;
    for (int i = 0; i < theme->childCount(); ++i)
        children.append(theme->child(i)->text(0));
    QCOMPARE(children, QStringList({"B.css", "c.html", "images"}));
}

void TestFileLister::expandingWhatIsNoLongerAFolder_data()
{
    QTest::addColumn<bool>("replaceByFile");
    QTest::addColumn<int>("beeps");
    // When Theme becomes a file, expanding beeps once. When it is simply gone, there is no beep.
    // Either way no children appear.
    QTest::newRow("folder replaced by a file") << true << 1;
    QTest::newRow("folder gone") << false << 0;
}

void TestFileLister::expandingWhatIsNoLongerAFolder()
{
    QFETCH(bool, replaceByFile);
    QFETCH(int, beeps);
    RecordingPlatform platform;
    FileLister list;
    list.setPlatform(&platform);
    list.listfiles(m_dir.path(), -1);
    QTreeWidgetItem *theme = list.itemAtRow(1);
    // The item was made while Theme was a folder, so it is still expandable after the disk no
    // longer matches.
    QVERIFY(QDir(m_theme).removeRecursively());
    if (replaceByFile)
        Fixtures::writeFile(m_dir.path(), "Theme", "now a file");

    theme->setExpanded(true);
    QCOMPARE(theme->childCount(), 0);
    QCOMPARE(platform.beeps, beeps);
}

void TestFileLister::listingAFileAddsNothing()
{
    FileLister list;
    // Neither a plain file nor a missing path adds any top-level item.
    list.listfiles(m_theme + "/a.css", -1);
    list.listfiles(m_dir.filePath("missing"), -1);
    QCOMPARE(list.topLevelItemCount(), 0);
}

void TestFileLister::selectionChangesAreSignalled()
{
    FileLister list;
    list.listfiles(m_dir.path(), -1);
    list.setRowExpanded(1, true);
    // The spy starts after the expansion, so only the changes below are counted.
    QSignalSpy changes(&list, &FileLister::rowSelectionChanged);

    list.setSelectedRow(2);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(list.selectedRow(), 2);
    QCOMPARE(FileLister::pathOf(list.selectedRowItem()), m_theme + "/a.css");

    // Collapsing the parent drops the selected child, which is a change to no selection.
    list.setRowExpanded(1, false);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(list.selectedRow(), -1);

    list.setSelectedRow(0);
    list.setSelectedRow(-1);
    // Selecting row 0 and then clearing with -1 are two separate changes, taking the count from 2
    // to 4.
    QCOMPARE(changes.count(), 4);
    QCOMPARE(list.selectedRowItem(), nullptr);

    // Removing the selected row leaves nothing selected rather than picking a neighbour.
    list.setSelectedRow(0);
    list.removeRow(0);
    // Selecting row 0 and then its removal each count, taking the count from 4 to 6. Alpha's
    // removal moves Theme up to row 0.
    QCOMPARE(changes.count(), 6);
    QCOMPARE(list.selectedRow(), -1);
    QCOMPARE(list.rowText(0), QString("Theme"));
}

void TestFileLister::onlyTheArrowAndKeysFoldARow_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("key"); // for the gesture "key"
    QTest::addColumn<bool>("openBefore");
    QTest::addColumn<bool>("openAfter");
    // A double-click belongs to the window (open or reveal the item); it folds nothing.
    QTest::newRow("double-click on a closed row") << "double-click" << 0 << false << false;
    QTest::newRow("double-click on an open row") << "double-click" << 0 << true << true;
    QTest::newRow("click on the arrow") << "arrow" << 0 << false << true;
    QTest::newRow("Right key") << "key" << int(Qt::Key_Right) << false << true;
    QTest::newRow("+ key") << "key" << int(Qt::Key_Plus) << false << true;
    QTest::newRow("Left key") << "key" << int(Qt::Key_Left) << true << false;
}

void TestFileLister::onlyTheArrowAndKeysFoldARow()
{
    QFETCH(QString, gesture);
    QFETCH(int, key);
    QFETCH(bool, openBefore);
    QFETCH(bool, openAfter);
    FileLister list;
    // The list is shown and made active so the mouse and key events below reach it as real input.
    list.resize(300, 400);
    list.listfiles(m_dir.path(), -1);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTreeWidgetItem *theme = list.itemAtRow(1);
    theme->setExpanded(openBefore);
    QSignalSpy doubleClicks(&list, &QTreeWidget::itemDoubleClicked);

    const QRect row = list.visualItemRect(theme);
    if (gesture == "double-click") {
        // A click precedes the double-click, and exactly one itemDoubleClicked must fire, so the
        // gesture is known to have been seen.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(doubleClicks.count(), 1);
    } else if (gesture == "arrow") {
        // The arrow sits in the indentation left of the row's text.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(row.left() - list.indentation() / 2, row.center().y()));
    } else {
        // The row is made current so the key acts on Theme.
        list.setCurrentItem(theme);
        QTest::keyClick(&list, Qt::Key(key));
    }
    QCOMPARE(theme->isExpanded(), openAfter);
    // Both the expanded flag and the presence of children are checked, so a row marked open
    // without its children listed fails.
    QCOMPARE(theme->childCount() > 0, openAfter);
}

void TestFileLister::rowsSitOnTheListColour()
{
    FileLister list;
    list.resize(300, 200);
    list.listfiles(m_dir.path(), -1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setSelectedRow(0);
    const QImage shot = list.viewport()->grab().toImage();
    // The fill is checked at the right end of the unselected row and near the bottom edge of the
    // viewport.
    const QColor fill(0xD6, 0xDD, 0xE5);
    const QRect second = list.visualItemRect(list.itemAtRow(1));
    const QRect first = list.visualItemRect(list.itemAtRow(0));
    QCOMPARE(shot.pixelColor(second.right() - 4, second.center().y()), fill);
    QCOMPARE(shot.pixelColor(10, shot.height() - 4), fill);
    // The platform's selection is drawn over the fill (the style may shade it by a step or two).
    const QColor drawn = shot.pixelColor(first.right() - 4, first.center().y());
    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    // Each channel may differ from the active palette's Highlight by at most 3. On failure the
    // drawn colour's name is printed.
    QVERIFY2(qAbs(drawn.red() - highlight.red()) <= 3 && qAbs(drawn.green() - highlight.green()) <= 3 &&
                 qAbs(drawn.blue() - highlight.blue()) <= 3,
             qPrintable(drawn.name()));
}

QTEST_MAIN(TestFileLister)
#include "tst_filelister.moc"
