/*
 * Checks the main window against theme folders laid out on disk. init builds a fresh fixture
 * before each test function and each data row, and cleanup drops it. Each test then writes
 * folders, files and preferences, and opens a shown, active window through openWindow. It reads
 * the results back through the window's accessors: the shipped and user FileLister lists, the
 * preview pane, the text area and the list split bar. texts turns a list's rows into their display
 * strings, so a whole list is compared in one step.
 */
#include "mainwindowfixture.h"
#include "themes/themelocations.h"
#include "ui/backdropcanvas.h"
#include "ui/mainwindow.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/themelistheader.h"

#include "ui/textarea.h"
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fillsBothListsTheSameEachTime();
    void shippedListFallsBackToInstallFolder_data();
    void shippedListFallsBackToInstallFolder();
    void asksForRapidWeaverOncePerFilling();
    void opensOnStartPictureWithNothingSelected();
    void restoresLastSelection_data();
    void restoresLastSelection();
    void splitBarKeepsBothListsFiftyPixelsTall();
    void previewDecodesAtShownSize();
    void getTypeFollowsTheCurrentList();

private:
    std::unique_ptr<MainWindow> openWindow();
    QStringList texts(const FileLister *list) const;

    // Replaced in init and released in cleanup, so files and preferences written by one test row
    // are gone before the next row runs.
    std::unique_ptr<MainWindowFixture> m_f;
    QString m_rapidWeaver; // where the preferences name RapidWeaver at the start
};

void TestMainWindow::init()
{
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->root.isValid());
    // The starting location is kept so tests can build paths from it and can store it again after
    // clearing the preference.
    m_rapidWeaver = m_f->rapidWeaver();
}

void TestMainWindow::cleanup()
{
    m_f.reset();
}

// Waits for activation because focus-driven state such as currentList and widget grabs need an
// active, exposed window. A failed wait only warns and the test carries on.
std::unique_ptr<MainWindow> TestMainWindow::openWindow()
{
    auto window = std::make_unique<MainWindow>(m_f->context);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("window did not activate");
    return window;
}

// Walks row indices 0 to rowCount() - 1, so expanded children are counted in display order.
// getTypeFollowsTheCurrentList relies on that when it reads rowText(3) after expanding two rows.
QStringList TestMainWindow::texts(const FileLister *list) const
{
    QStringList result;
    for (int row = 0; row < list->rowCount(); ++row)
        result.append(list->rowText(row));
    return result;
}

void TestMainWindow::fillsBothListsTheSameEachTime()
{
    const QString themes = ThemeLocations::themesFolder(m_rapidWeaver);
    Fixtures::makeTheme(themes + "/4.0 Themes", "Alpha.rwtheme");
    Fixtures::makeTheme(themes + "/5.0 Themes", "Alpha.rwtheme");
    Fixtures::makeTheme(themes + "/3.5 Themes", "Bold.RWTHEME");
    Fixtures::writeFile(themes + "/5.0 Themes", "ReadMe.txt", "x");
    QDir(themes + "/5.0 Themes").mkpath("Plain Folder");
    Fixtures::makeTheme(themes + "/5.0 Themes", ".Secret.rwtheme");

    Fixtures::makeTheme(m_f->userThemes(), "A.rwtheme");
    QDir(m_f->userThemes()).mkpath("Backups");
    Fixtures::writeFile(m_f->userThemes(), "notes.txt", "x");
    QDir(m_f->userThemes()).mkpath("Snippets.rwplugin");

    auto window = openWindow();
    const QStringList shipped = texts(window->shippedList());
    // Only names ending in .rwtheme are listed, and upper-case endings count, as Bold.RWTHEME
    // shows. The text file, the plain folder and the dot-prefixed theme are left out. The same
    // name from two version folders gives two rows.
    QCOMPARE(shipped, QStringList({"Alpha.rwtheme", "Alpha.rwtheme", "Bold.RWTHEME"}));
    // Of the two Alpha rows, the one from the 4.0 folder comes first.
    QCOMPARE(window->shippedList()->rowPath(0), themes + "/4.0 Themes/Alpha.rwtheme");
    // A theme found in a version folder is a plain row that does not fold open.
    QVERIFY(!FileLister::isFolderRow(window->shippedList()->itemAtRow(0)));
    // The user list keeps themes and ordinary folders such as Backups. It drops the text file and
    // the .rwplugin folder.
    QCOMPARE(texts(window->userList()), QStringList({"A.rwtheme", "Backups"}));
    QVERIFY(FileLister::isFolderRow(window->userList()->itemAtRow(1)));

    // Filling again must replace the rows rather than append to them, so contents and order stay
    // as they were.
    window->getThemes();
    QCOMPARE(texts(window->shippedList()), shipped);
    QCOMPARE(window->shippedList()->rowPath(1), themes + "/5.0 Themes/Alpha.rwtheme");
    QCOMPARE(texts(window->userList()), QStringList({"A.rwtheme", "Backups"}));
}

void TestMainWindow::shippedListFallsBackToInstallFolder_data()
{
    QTest::addColumn<bool>("emptyThemesFolder");
    // false leaves no Themes folder at all; true creates an empty Themes folder with no version
    // folders inside.
    QTest::newRow("no Themes folder") << false;
    QTest::newRow("Themes folder without version folders") << true;
}

void TestMainWindow::shippedListFallsBackToInstallFolder()
{
    QFETCH(bool, emptyThemesFolder);
    if (emptyThemesFolder)
        QDir().mkpath(ThemeLocations::themesFolder(m_rapidWeaver));
    const QString install = ThemeLocations::installFolder(m_rapidWeaver);
    // Only the theme is expected to show; the readme and the Extras folder are both excluded from
    // the fallback rows.
    Fixtures::makeTheme(install, "Classic.rwtheme");
    Fixtures::writeFile(install, "readme.txt", "x");
    QDir(install).mkpath("Extras");

    auto window = openWindow();
    // Unlike the version-folder case, this row is a folder row.
    QCOMPARE(texts(window->shippedList()), QStringList({"Classic.rwtheme"}));
    // These rows come from the lister, so the theme can be opened.
    QVERIFY(FileLister::isFolderRow(window->shippedList()->itemAtRow(0)));
    // No user theme was made, so the user list stays empty.
    QVERIFY(texts(window->userList()).isEmpty());
}

void TestMainWindow::asksForRapidWeaverOncePerFilling()
{
    Fixtures::makeTheme(ThemeLocations::themesFolder(m_rapidWeaver) + "/5.0 Themes", "Alpha.rwtheme");
    Fixtures::makeTheme(m_f->userThemes(), "Mine.rwtheme");
    // Clearing the stored location forces each filling to call the locator.
    m_f->prefs.setText(PrefKeys::rapidWeaverLocation, QString());
    MainWindow window(m_f->context);
    int asked = 0;
    // The first answer is a cancel: the user's themes are listed all the same, and nobody is
    // trapped in the question. The next filling asks again and is located.
    window.setRapidWeaverLocator([&] {
        if (++asked == 2)
            m_f->prefs.setText(PrefKeys::rapidWeaverLocation, m_rapidWeaver);
    });
    // First filling: the locator is called once, changes nothing, and the shipped list stays empty
    // while the user list is still filled.
    window.getThemes();
    QCOMPARE(asked, 1);
    QVERIFY(texts(window.shippedList()).isEmpty());
    QCOMPARE(texts(window.userList()), QStringList({"Mine.rwtheme"}));
    // Second filling: the locator runs again, stores the real location, and the same filling then
    // lists Alpha.
    window.getThemes();
    QCOMPARE(asked, 2);
    QCOMPARE(texts(window.shippedList()), QStringList({"Alpha.rwtheme"}));

    // A location that vanished keeps the rows the list had.
    m_f->prefs.setText(PrefKeys::rapidWeaverLocation, m_f->root.filePath("Moved/RapidWeaver.app"));
    window.getThemes();
    // A stored location, even one that no longer exists, does not call the locator, so asked stays
    // at 2.
    QCOMPARE(asked, 2);
    QCOMPARE(texts(window.shippedList()), QStringList({"Alpha.rwtheme"}));
}

void TestMainWindow::opensOnStartPictureWithNothingSelected()
{
    Fixtures::makeTheme(ThemeLocations::themesFolder(m_rapidWeaver) + "/5.0 Themes", "Alpha.rwtheme");
    Fixtures::makeTheme(m_f->userThemes(), "Ocean.rwtheme");
    auto window = openWindow();

    // At start the canvas holds the start picture itself (same cacheKey). No row is selected and
    // the current list is None. The text area and the size label are hidden.
    QVERIFY(!window->preview()->startPicture().isNull());
    QCOMPARE(window->preview()->canvas()->picture().cacheKey(), window->preview()->startPicture().cacheKey());
    QCOMPARE(window->shippedList()->selectedRow(), -1);
    QCOMPARE(window->userList()->selectedRow(), -1);
    QCOMPARE(window->currentList(), ThemeList::None);
    QVERIFY(window->textArea()->isHidden());
    QVERIFY(window->preview()->sizeLabel()->isHidden());

    const QImage canvas = window->preview()->canvas()->grab().toImage();
    const QRect picture =
        QRect(QPoint(0, 0), window->preview()->startPicture().deviceIndependentSize().toSize());
    // The canvas is larger than the picture, so the corners show background; both corner checks
    // expect black there.
    QVERIFY(canvas.width() > picture.width() && canvas.height() > picture.height());
    QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(canvas.pixelColor(canvas.width() - 2, canvas.height() - 2), QColor(Qt::black));
    // The picture itself is drawn in the middle: something there is not black.
    bool drawn = false;
    // Scans 120 pixels along the row 60 above the centre and stops at the first non-black one. For
    // example, a 400-pixel-wide canvas scans x from 140 to 259.
    for (int x = canvas.width() / 2 - 60; x < canvas.width() / 2 + 60 && !drawn; ++x)
        drawn = canvas.pixelColor(x, canvas.height() / 2 - 60) != QColor(Qt::black);
    QVERIFY(drawn);

    // The current list is the one that last got the focus.
    QTest::mouseClick(window->userList()->viewport(), Qt::LeftButton, {},
                      window->userList()->visualItemRect(window->userList()->itemAtRow(0)).center());
    // QTRY because the click's focus change reaches the window through queued events.
    QTRY_COMPARE(window->currentList(), ThemeList::User);
    // Focus alone, without a click or selection, moves the current list to Shipped.
    window->shippedList()->setFocus();
    QTRY_COMPARE(window->currentList(), ThemeList::Shipped);
}

void TestMainWindow::restoresLastSelection_data()
{
    // The stored value is joined to the user folder before it is written, so the preference holds
    // an absolute path.
    QTest::addColumn<QString>("stored");   // below the user theme folder
    QTest::addColumn<QString>("selected"); // below the user theme folder; "" for nothing
    // Folders expected to be open, relative to the user folder, in the order walkRows visits them.
    QTest::addColumn<QStringList>("expanded");

    QTest::newRow("file in a theme") << "Ocean.rwtheme/Contents/styles.css"
                                     << "Ocean.rwtheme/Contents/styles.css"
                                     << QStringList({"Ocean.rwtheme", "Ocean.rwtheme/Contents"});
    QTest::newRow("folder with a trailing separator")
        << "Ocean.rwtheme/Contents/"
        << "Ocean.rwtheme/Contents" << QStringList({"Ocean.rwtheme", "Ocean.rwtheme/Contents"});
    // "Contents" names the top-level folder too: both open, and its styles.css, higher up, wins.
    QTest::newRow("folder names occurring twice")
        << "Ocean.rwtheme/Contents/styles.css"
        << "Contents/styles.css" << QStringList({"Contents", "Ocean.rwtheme", "Ocean.rwtheme/Contents"});
    // The stored path no longer exists, so nothing opens and nothing is selected.
    QTest::newRow("item gone") << "Gone.rwtheme/Contents/x.css"
                               << "" << QStringList();
}

void TestMainWindow::restoresLastSelection()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    QFETCH(QStringList, expanded);
    const QString user = m_f->userThemes();
    Fixtures::makeTheme(user, "Ocean.rwtheme");
    Fixtures::makeTheme(user, "Harbour.rwtheme");
    // Only this row adds a top-level Contents folder beside the themes, so the name Contents
    // occurs twice.
    if (QString(QTest::currentDataTag()) == "folder names occurring twice")
        Fixtures::writeFile(user, "Contents/styles.css", "x");
    m_f->prefs.setText(PrefKeys::lastSelectedItem, user + "/" + stored);

    auto window = openWindow();
    FileLister *list = window->userList();
    QStringList open;
    // Collects every expanded item as a path relative to the user folder, keeping walk order for
    // the comparison with expanded.
    list->walkRows([&](QTreeWidgetItem *item) {
        if (item->isExpanded())
            open.append(QDir(user).relativeFilePath(FileLister::pathOf(item)));
    });
    QCOMPARE(open, expanded);
    // The user list becomes current and takes focus even when the stored item is gone.
    QCOMPARE(window->currentList(), ThemeList::User);
    QTRY_VERIFY(list->hasFocus());
    // With nothing restored, the preview keeps the start picture.
    if (selected.isEmpty()) {
        QCOMPARE(list->selectedRow(), -1);
        QCOMPARE(window->preview()->canvas()->picture().cacheKey(),
                 window->preview()->startPicture().cacheKey());
    } else {
        QCOMPARE(FileLister::pathOf(list->selectedRowItem()), user + "/" + selected);
    }
}

namespace {

// Drags the split bar's handle by `dy` pixels, as the mouse does.
void dragSplitBar(QSplitter *splitter, int dy)
{
    // Handle 1 sits between the splitter's first and second widgets; QSplitter never shows handle
    // 0.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const QPoint end = start + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The move carries no changed button but keeps LeftButton held in the button state, which is
    // how a drag reports its movement.
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The events go straight to the handle and are handled synchronously, so sizes can be read as
    // soon as the function returns.
    QCoreApplication::sendEvent(handle, &press);
    QCoreApplication::sendEvent(handle, &move);
    QCoreApplication::sendEvent(handle, &release);
}

} // namespace

void TestMainWindow::splitBarKeepsBothListsFiftyPixelsTall()
{
    auto window = openWindow();
    const int heightBefore = window->userList()->height();

    dragSplitBar(window->listSplitter(), 60);
    // Dragging down by 60 takes exactly 60 pixels from the user list, which lies below the bar.
    QCOMPARE(window->userList()->height(), heightBefore - 60);

    // A drag far past the top is clamped, leaving the shipped list at its 50-pixel minimum.
    dragSplitBar(window->listSplitter(), -2000);
    QCOMPARE(window->shippedList()->height(), 50);
    // The user's list keeps its header strip and title on its heading.
    const QPoint listTop = window->userList()->mapTo(window.get(), QPoint(0, 0));
    const QPoint stripTop = window->userHeader()->mapTo(window.get(), QPoint(0, 0));
    // The header strip may sit up to 2 pixels from the list's top edge; the title label must share
    // the strip's top.
    QVERIFY(qAbs(stripTop.y() - listTop.y()) <= 2);
    QCOMPARE(window->userHeader()->titleLabel()->mapTo(window.get(), QPoint(0, 0)).y(), stripTop.y());
    QVERIFY(window->userHeader()->isVisible());

    // A drag far past the bottom clamps the user list at 50 pixels, and its header stays on top of
    // it.
    dragSplitBar(window->listSplitter(), 4000);
    QCOMPARE(window->userList()->height(), 50);
    QVERIFY(qAbs(window->userHeader()->mapTo(window.get(), QPoint(0, 0)).y() -
                 window->userList()->mapTo(window.get(), QPoint(0, 0)).y()) <= 2);
}

void TestMainWindow::previewDecodesAtShownSize()
{
    // The large picture is bigger than the canvas. fake.png has a picture's name but holds text.
    const QString big = Fixtures::writeImage(m_f->root.filePath("big.png"), 3000, 2000, "darkorange");
    const QString small = Fixtures::writeImage(m_f->root.filePath("small.png"), 100, 80, "seagreen");
    const QString text = Fixtures::writeFile(m_f->root.path(), "fake.png", "not a picture");
    auto window = openWindow();
    const QSize canvas = window->preview()->canvas()->size();

    QVERIFY(window->preview()->showPicture(big, "Image Size: "));
    // The label reports the file's own size, not the decoded size.
    QCOMPARE(window->preview()->sizeLabel()->text(), QString("Image Size: 3000 x 2000"));
    const QSize decoded = window->preview()->canvas()->picture().size();
    // The decoded picture fits inside the canvas and fills one side to within 1 pixel, so the
    // aspect ratio is kept. For example, a 600x500 canvas gives 3000x2000 at a factor of 0.2,
    // which is 600x400: the width fills and the height fits.
    QVERIFY2(decoded.width() <= canvas.width() && decoded.height() <= canvas.height(),
             qPrintable(QString("%1x%2").arg(decoded.width()).arg(decoded.height())));
    QVERIFY(decoded.width() >= canvas.width() - 1 || decoded.height() >= canvas.height() - 1);
    const QImage shot = window->preview()->canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor("darkorange"));
    // Not the start picture: no black behind it.
    QVERIFY(shot.pixelColor(1, 1) != QColor(Qt::black));

    // The preview grows with the window and the picture is decoded again for it.
    window->resize(1500, 1000);
    // QTRY because decoding again happens after the resize is processed; the label text stays
    // unchanged.
    QTRY_VERIFY(window->preview()->canvas()->picture().width() > decoded.width());
    QCOMPARE(window->preview()->sizeLabel()->text(), QString("Image Size: 3000 x 2000"));

    // A picture smaller than the canvas is not enlarged. The label prefix is whatever the caller
    // passes.
    QVERIFY(window->preview()->showPicture(small, "Actual Image Size: "));
    QCOMPARE(window->preview()->canvas()->picture().size(), QSize(100, 80));
    QCOMPARE(window->preview()->sizeLabel()->text(), QString("Actual Image Size: 100 x 80"));

    const qint64 before = window->preview()->canvas()->picture().cacheKey();
    // A file that fails to decode returns false and leaves both the previous picture and its label
    // in place.
    QVERIFY(!window->preview()->showPicture(text, "Actual Image Size: "));
    QCOMPARE(window->preview()->canvas()->picture().cacheKey(), before);
    QCOMPARE(window->preview()->sizeLabel()->text(), QString("Actual Image Size: 100 x 80"));
}

void TestMainWindow::getTypeFollowsTheCurrentList()
{
    Fixtures::makeTheme(ThemeLocations::themesFolder(m_rapidWeaver) + "/5.0 Themes", "Alpha.rwtheme");
    Fixtures::makeTheme(m_f->userThemes(), "Ocean.rwtheme");
    auto window = openWindow();
    // Empty while currentList is None.
    QCOMPARE(window->selectedItemType(), QString()); // no list has had the focus

    window->userList()->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(window->currentList(), ThemeList::User);
    QCOMPARE(window->selectedItemType(), QString()); // nothing selected
    // Expanding the theme (row 0) and its Contents (row 1) places styles.css at row 3 and the
    // plist file at row 4.
    window->userList()->setRowExpanded(0, true);
    window->userList()->setRowExpanded(1, true);
    QCOMPARE(window->userList()->rowText(3), QString("styles.css"));
    window->userList()->setSelectedRow(3);
    QCOMPARE(window->selectedItemType(), QString("css"));
    window->userList()->setSelectedRow(4);
    QCOMPARE(window->selectedItemType(), QString("plist"));
    window->userList()->setSelectedRow(1);
    QCOMPARE(window->selectedItemType(), QString("folder"));

    // The result follows whichever list is current: the user list keeps its selection, but the
    // shipped theme row now decides the type.
    window->shippedList()->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(window->currentList(), ThemeList::Shipped);
    window->shippedList()->setSelectedRow(0);
    QCOMPARE(window->selectedItemType(), QString("theme"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
