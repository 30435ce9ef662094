/*
 * Tests how window geometry is kept between runs in a file of lines "title;x;y;width;height". A
 * WindowGeometryStore loads the file, a window that saves its geometry takes its record when first
 * shown, and the file is written when that window closes. Each test writes a file into a temporary
 * folder, loads a store from it, opens a LayoutWindow or the real main window, and compares the
 * geometry shown with the bytes written. Placement checks run against two configured offscreen
 * screens, which main sets up before the application is built.
 */
#include "app/windowgeometrystore.h"
#include "fixtures.h"
#include "ui/geometrysavingwindow.h"
#include "mainwindowfixture.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the main window: its layout size and minimum, and a record of what
// its own open and close handling saw.
class LayoutWindow : public GeometrySavingWindow
{
public:
    // The store is held by reference so the close hook can read the file the store wrote; the
    // store must outlive the window.
    LayoutWindow(WindowGeometryStore &specs, const QString &title)
        : GeometrySavingWindow(&specs)
        , m_specs(specs)
    {
        setWindowTitle(title);
        // The correction rows expect this minimum: records smaller than 850 by 400 grow to it.
        setMinimumSize(850, 400);
        // A first start with no record opens at this size, and firstStartWritesOneLineAtLayoutSize
        // checks it.
        resize(1072, 639);
    }

    // Set by the open hook: the geometry the window had when it was first shown, and how often
    // that hook ran.
    QRect geometryAtOpen;
    int opens = 0;
    // Set by the close hook: the file's bytes at that moment, and whether the hook ran at all.
    QByteArray fileAtClose;
    bool closed = false;

protected:
    void afterFirstShow() override
    {
        ++opens;
        geometryAtOpen = geometry();
    }
    void beforeClose() override
    {
        closed = true;
        // The test compares these bytes with the saved line, which shows the store writes before
        // this hook runs.
        fileAtClose = Fixtures::readFile(m_specs.filePath());
    }

private:
    WindowGeometryStore &m_specs;
};

// Where a window opened from `line` stands: wholly on the screen numbered `screen`, frame
// and all, at the size expected (none: its frame fills that screen), and where the line put
// it if `keepsPosition`.
void checkPlacement(const QWidget &window, const QByteArray &line, const QSize &size, bool keepsPosition,
                    int screen = 0)
{
    const QRect shown = window.geometry();
    const QRect frame = window.frameGeometry();
    // Screen 0 is the left screen, 1920 by 1080 at the origin; screen 1 is 1280 by 1024 at x 1920,
    // as main configures them.
    const QRect available = QGuiApplication::screens().at(screen)->availableGeometry();
    // A default QSize is (-1, -1), which counts as empty, so a row with no size expects the frame
    // to fill the screen.
    if (size.isEmpty())
        QCOMPARE(frame, available);
    else
        QCOMPARE(shown.size(), size);
    if (keepsPosition) {
        // Fields 1 and 2 of the line are x and y; in "Lumbrook;20;30;900;450" the top left must be
        // (20, 30).
        const QList<QByteArray> fields = line.split(';');
        QCOMPARE(shown.topLeft(), QPoint(fields.at(1).toInt(), fields.at(2).toInt()));
    }
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame at %1,%2, %3 by %4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
}

// Builds a line in the store's format: "Lumbrook" with QRect(40, 30, 1072, 639) gives
// "Lumbrook;40;30;1072;639\n".
QByteArray lineFor(const QString &title, const QRect &rect)
{
    return title.toUtf8() + ';' + QByteArray::number(rect.x()) + ';' + QByteArray::number(rect.y()) + ';' +
           QByteArray::number(rect.width()) + ';' + QByteArray::number(rect.height()) + '\n';
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesOneLineAtLayoutSize();
    void savedRecordIsRestoredWhateverItsCase();
    void firstMatchWinsAndOthersAreKept();
    void correctedOnOpen_data();
    void correctedOnOpen();
    void mainWindowLandsOnAScreen_data();
    void mainWindowLandsOnAScreen();
    void malformedLinesAreSkipped_data();
    void malformedLinesAreSkipped();
    void untitledWindowTakesNoPart();
    void unwritableFolderIsNotFatal();
};

void TestWindowGeometry::firstStartWritesOneLineAtLayoutSize()
{
    QTemporaryDir home;
    WindowGeometryStore specs(home.path());
    specs.load();
    // With no file in the folder, loading leaves the store empty.
    QVERIFY(specs.records().isEmpty());

    LayoutWindow window(specs, QStringLiteral("Lumbrook"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.opens, 1);
    QCOMPARE(window.geometryAtOpen.size(), QSize(1072, 639));
    // Showing the window adds its record to the store in memory, though nothing is on disk yet.
    QCOMPARE(specs.records().size(), 1);
    QVERIFY(!QFile::exists(specs.filePath())); // only closing writes

    window.move(40, 30);
    const QRect atClose = window.geometry();
    QVERIFY(window.close());
    QVERIFY(window.closed);
    // The close handling of the window runs after the file was written.
    QCOMPARE(window.fileAtClose, lineFor(QStringLiteral("Lumbrook"), atClose));
    QCOMPARE(Fixtures::readFile(specs.filePath()), lineFor(QStringLiteral("Lumbrook"), atClose));
    QCOMPARE(atClose.size(), QSize(1072, 639));
}

void TestWindowGeometry::savedRecordIsRestoredWhateverItsCase()
{
    QTemporaryDir home;
    // The saved title is in capitals, yet it still matches the window's "Lumbrook".
    Fixtures::writeFile(home.path(), WindowGeometryStore::fileName, "LUMBROOK;120;80;900;500\n");
    WindowGeometryStore specs(home.path());
    specs.load();

    LayoutWindow window(specs, QStringLiteral("Lumbrook"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometryAtOpen, QRect(120, 80, 900, 500));
    QCOMPARE(window.geometry(), QRect(120, 80, 900, 500));

    // Moving and resizing, then closing: the next start sees the new place.
    window.setGeometry(60, 50, 1000, 550);
    // The platform may apply the new geometry later, so this polls until it does.
    QTRY_COMPARE(window.geometry(), QRect(60, 50, 1000, 550));
    window.close();
    // The record keeps its own title as saved; only the numbers change.
    QCOMPARE(Fixtures::readFile(specs.filePath()), QByteArray("LUMBROOK;60;50;1000;550\n"));

    // A second store on the same folder stands for the next start of the program.
    WindowGeometryStore nextRun(home.path());
    nextRun.load();
    LayoutWindow reopened(nextRun, QStringLiteral("Lumbrook"));
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(reopened.geometry(), QRect(60, 50, 1000, 550));
}

void TestWindowGeometry::firstMatchWinsAndOthersAreKept()
{
    QTemporaryDir home;
    // Two lines match "Lumbrook" regardless of case; the earlier one, "lumbrook", gives the window
    // its place.
    const QByteArray before = "Resources;5;6;300;200\n"
                              "lumbrook;100;90;880;450\n"
                              "Lumbrook;-3;-4;1200;700\n";
    Fixtures::writeFile(home.path(), WindowGeometryStore::fileName, before);
    WindowGeometryStore specs(home.path());
    specs.load();

    LayoutWindow window(specs, QStringLiteral("Lumbrook"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), QRect(100, 90, 880, 450));
    window.setGeometry(10, 20, 880, 450);
    window.close();
    // Only the matched line changes, and the other lines are written back in their order.
    QCOMPARE(Fixtures::readFile(specs.filePath()), QByteArray("Resources;5;6;300;200\n"
                                                              "lumbrook;10;20;880;450\n"
                                                              "Lumbrook;-3;-4;1200;700\n"));
}

void TestWindowGeometry::correctedOnOpen_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<bool>("keepsPosition");

    QTest::newRow("fits") << QByteArray("Lumbrook;20;30;900;450") << QSize(900, 450) << true;
    // Both sides are below the minimum, so both grow to 850 by 400 while the position stays.
    QTest::newRow("below the minimum") << QByteArray("Lumbrook;20;30;300;200") << QSize(850, 400) << true;
    // Only the width is raised, to 850; the height of 500 is kept.
    QTest::newRow("narrower only") << QByteArray("Lumbrook;20;30;400;500") << QSize(850, 500) << true;
    QTest::newRow("far left and above")
        << QByteArray("Lumbrook;-5000;-4000;900;450") << QSize(900, 450) << false;
    QTest::newRow("far right") << QByteArray("Lumbrook;30000;20;900;450") << QSize(900, 450) << false;
    // Only a sliver on the screen cannot be grabbed.
    QTest::newRow("a sliver on screen") << QByteArray("Lumbrook;-895;20;900;450") << QSize(900, 450) << false;
    // Both corrections happen at once: the window grows to the minimum and is moved onto the
    // screen.
    QTest::newRow("off screen and too small")
        << QByteArray("Lumbrook;-5000;20;10;10") << QSize(850, 400) << false;
}

void TestWindowGeometry::correctedOnOpen()
{
    QFETCH(QByteArray, line);
    QFETCH(QSize, expectedSize);
    QFETCH(bool, keepsPosition);

    QTemporaryDir home;
    Fixtures::writeFile(home.path(), WindowGeometryStore::fileName, line + '\n');
    WindowGeometryStore specs(home.path());
    specs.load();
    QCOMPARE(specs.records().size(), 1);

    LayoutWindow window(specs, QStringLiteral("Lumbrook"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkPlacement(window, line, expectedSize, keepsPosition);
}

void TestWindowGeometry::mainWindowLandsOnAScreen_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QSize>("expectedSize"); // none: the frame fills the screen
    QTest::addColumn<bool>("keepsPosition");
    QTest::addColumn<int>("screen");

    // The record lies wholly inside the right screen, from x 1920, so it is kept as it stands.
    QTest::newRow("on the second screen")
        << QByteArray("Lumbrook;2000;100;900;450") << QSize(900, 450) << true << 1;
    // 5000 by 5000 cannot fit the 1280 by 1024 screen, so the frame fills that screen.
    QTest::newRow("larger than the second screen")
        << QByteArray("Lumbrook;1920;0;5000;5000") << QSize() << false << 1;
    QTest::newRow("the largest widget")
        << QByteArray("Lumbrook;0;0;16777215;16777215") << QSize() << false << 0;
    // Negative sizes end at the minimum while the position is kept.
    QTest::newRow("negative size") << QByteArray("Lumbrook;20;30;-900;-450") << QSize(850, 400) << true << 0;
    // The 1 by 1 size grows to the minimum, and a left edge at the largest int must move back onto
    // a screen.
    QTest::newRow("left at the 32-bit limit")
        << QByteArray("Lumbrook;2147483647;0;1;1") << QSize(850, 400) << false << 0;
    QTest::newRow("top and size at the 32-bit limit")
        << QByteArray("Lumbrook;0;2147483647;2147483647;2147483647") << QSize() << false << 0;
    QTest::newRow("every number at a 32-bit limit")
        << QByteArray("Lumbrook;-2147483648;-2147483648;2147483647;2147483647") << QSize() << false << 0;
}

// The real main window, opened from the record and closed again: where it stood is what
// the next start reads.
void TestWindowGeometry::mainWindowLandsOnAScreen()
{
    QFETCH(QByteArray, line);
    QFETCH(QSize, expectedSize);
    QFETCH(bool, keepsPosition);
    QFETCH(int, screen);

    MainWindowFixture h;
    Fixtures::writeFile(h.context.folders.preferences, WindowGeometryStore::fileName, line + '\n');
    WindowGeometryStore specs(h.context.folders.preferences);
    specs.load();
    QCOMPARE(specs.records().size(), 1);
    h.context.windowGeometry = &specs;

    MainWindow *window = h.open();
    checkPlacement(*window, line, expectedSize, keepsPosition, screen);
    // A failed check inside checkPlacement only returns from that helper, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;
    const QRect shown = window->geometry();
    QVERIFY(window->close());
    // The geometry after correction, not the record as read, is what the close writes back.
    QCOMPARE(Fixtures::readFile(specs.filePath()), lineFor(QStringLiteral("Lumbrook"), shown));
}

void TestWindowGeometry::malformedLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("four fields") << QByteArray("Lumbrook;1;2;900");
    QTest::newRow("letters") << QByteArray("Lumbrook;1;2;wide;500");
    QTest::newRow("blank inside") << QByteArray("Lumbrook; 1;2;900;500");
    QTest::newRow("plus sign") << QByteArray("Lumbrook;+1;2;900;500");
    QTest::newRow("hexadecimal") << QByteArray("Lumbrook;0x10;2;900;500");
    QTest::newRow("fraction") << QByteArray("Lumbrook;1.5;2;900;500");
    QTest::newRow("empty number") << QByteArray("Lumbrook;;2;900;500");
    QTest::newRow("lone minus") << QByteArray("Lumbrook;-;2;900;500");
    // This value is 2^32, one more than a 32-bit unsigned number can hold.
    QTest::newRow("beyond 32 bits") << QByteArray("Lumbrook;4294967296;2;900;500");
    QTest::newRow("empty line") << QByteArray("");
}

void TestWindowGeometry::malformedLinesAreSkipped()
{
    QFETCH(QByteArray, line);
    QTemporaryDir home;
    // The bad line sits between two good ones, so skipping it must not lose them.
    Fixtures::writeFile(home.path(), WindowGeometryStore::fileName,
                        "Resources;5;6;300;200\n" + line + "\nLumbrook;-7;30;900;500\r\n");
    WindowGeometryStore specs(home.path());
    specs.load();
    // Only the two good lines become records, and they keep their file order.
    QCOMPARE(specs.records().size(), 2);
    QCOMPARE(specs.records().at(0).rect(), QRect(5, 6, 300, 200));
    QCOMPARE(specs.records().at(1).title, QStringLiteral("Lumbrook"));
    QCOMPARE(specs.records().at(1).rect(), QRect(-7, 30, 900, 500));
}

void TestWindowGeometry::untitledWindowTakesNoPart()
{
    QTemporaryDir home;
    // The store is never loaded, and the folder holds no file.
    WindowGeometryStore specs(home.path());
    LayoutWindow window(specs, QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.opens, 1);
    // An empty title adds no record when the window opens.
    QVERIFY(specs.records().isEmpty());
    window.close();
    QVERIFY(window.closed);
    // Closing writes no file.
    QVERIFY(!QFile::exists(specs.filePath()));

    // A record with no name is never written.
    specs.add({QString(), 1, 2, 3, 4});
    specs.add({QStringLiteral("Lumbrook"), -1, 0, 1072, 639});
    // The save succeeds and writes only the named record.
    QVERIFY(specs.save());
    QCOMPARE(Fixtures::readFile(specs.filePath()), QByteArray("Lumbrook;-1;0;1072;639\n"));
}

void TestWindowGeometry::unwritableFolderIsNotFatal()
{
    QTemporaryDir home;
    // The preferences "folder" is a file, so nothing can be created in it.
    const QString notAFolder = Fixtures::writeFile(home.path(), QStringLiteral("config"), "x");
    // A store rooted at a plain file still lets the window open and close.
    WindowGeometryStore specs(notAFolder);
    LayoutWindow window(specs, QStringLiteral("Lumbrook"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
    QVERIFY(window.closed);
    // Saving reports failure instead of stopping the program.
    QVERIFY(!specs.save());
    // The file standing in for the folder is left unchanged.
    QCOMPARE(Fixtures::readFile(notAFolder), QByteArray("x"));
}

// Two screens side by side as on a desk, in place of the offscreen platform's one small
// square: records made on a real desktop fit, and a window may stand on either screen.
static const char twoScreens[] = R"({"screens": [
    {"name": "Left", "x": 0, "y": 0, "width": 1920, "height": 1080},
    {"name": "Right", "x": 1920, "y": 0, "width": 1280, "height": 1024}]})";

int main(int argc, char *argv[])
{
    // The folder must outlive the platform setup, which reads screens.json when the application is
    // built.
    QTemporaryDir configFolder;
    const QString config =
        Fixtures::writeFile(configFolder.path(), QStringLiteral("screens.json"), twoScreens);
    // The platform is read when QApplication is constructed, so this variable must be set before
    // that line.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestWindowGeometry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowgeometry.moc"
