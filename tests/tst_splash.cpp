#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "themes/themelocations.h"
#include "ui/aboutwindow.h"
#include "ui/filelister.h"
#include "ui/mainwindow.h"
#include "ui/progresswheel.h"
#include "ui/splashwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts how often the main window starts the version check.
class CountingWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    int versionChecks = 0;

protected:
    void startVersionCheck() override { ++versionChecks; }
};

class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

int visibleAboutWindows()
{
    int count = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows)
        count += qobject_cast<AboutWindow *>(widget) && widget->isVisible();
    return count;
}

} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainWindowOpensAfterTheDelayWithoutNetwork();
    void listsAreFilledWhileTheSplashIsUp_data();
    void listsAreFilledWhileTheSplashIsUp();
    void aboutTwiceGivesOneWindow();
};

void TestSplash::mainWindowOpensAfterTheDelayWithoutNetwork()
{
    QTemporaryDir dir;
    PrefsDictionary prefs;
    EditorApps editorApps;
    RecordingPlatform platform;
    ScriptedPrompts prompts;
    // Nothing listens on the discard port of the loopback address.
    AppContext context{SystemFolders::under(dir.path()), &prompts, &platform, &prefs, &editorApps,
                       QUrl("http://127.0.0.1:9")};

    QPointer<SplashWindow> splash = new SplashWindow(context);
    splash->setDelay(150);
    PaintCounter splashPaints;
    splash->installEventFilter(&splashPaints);
    QPointer<CountingWindow> window;
    int splashPaintsBeforeWindow = -1;
    splash->setMainWindowFactory([&] {
        splashPaintsBeforeWindow = splashPaints.count;
        window = new CountingWindow(context);
        return window.data();
    });
    splash->show();
    QCOMPARE(splash->nameLabel()->text(), QString("Lumbrook"));
    QVERIFY(splash->progressWheel()->isSpinning());
    // The main window, the slow part of the start, is made only once the splash is on screen.
    QTRY_VERIFY(window);
    QVERIFY(splashPaintsBeforeWindow > 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->versionChecks, 1);

    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(!splash); // closed and gone
    // Opening the main window does not start a second check in the same start.
    QCOMPARE(window->versionChecks, 1);
    delete window;
}

void TestSplash::listsAreFilledWhileTheSplashIsUp_data()
{
    QTest::addColumn<bool>("located");

    QTest::newRow("RapidWeaver located") << true;
    // The opening asks where RapidWeaver is, as before: never while the splash is up.
    QTest::newRow("RapidWeaver not located") << false;
}

void TestSplash::listsAreFilledWhileTheSplashIsUp()
{
    QFETCH(bool, located);

    QTemporaryDir dir;
    const SystemFolders folders = SystemFolders::under(dir.path());
    // Not in the Applications folder, where it would be found without asking.
    const QString rapidWeaver = dir.filePath(QStringLiteral("Elsewhere/RapidWeaver.app"));
    Fixtures::makeTheme(ThemeLocations::themesFolder(rapidWeaver) + QStringLiteral("/5.0 Themes"),
                        QStringLiteral("Shipped.rwtheme"));
    Fixtures::makeTheme(folders.userThemes, QStringLiteral("Mine.rwtheme"));
    PrefsDictionary prefs;
    if (located)
        prefs.setText(PrefKeys::rapidWeaverLocation, rapidWeaver);
    EditorApps editorApps;
    RecordingPlatform platform;
    ScriptedPrompts prompts;
    AppContext context{folders, &prompts, &platform, &prefs, &editorApps, QUrl("http://127.0.0.1:9")};

    QPointer<SplashWindow> splash = new SplashWindow(context);
    splash->setDelay(150);
    QPointer<CountingWindow> window;
    splash->setMainWindowFactory([&] {
        window = new CountingWindow(context);
        return window.data();
    });
    splash->show();
    QTRY_VERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->userList()->topLevelItemCount(), located ? 1 : 0);
    QCOMPARE(window->shippedList()->topLevelItemCount(), located ? 1 : 0);
    QVERIFY(prompts.requests().isEmpty());
    const QTreeWidgetItem *userRow = window->userList()->topLevelItem(0);

    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->userList()->topLevelItemCount(), 1);
    if (located) {
        // Not read a second time on opening: the rows are the ones made while the splash was up.
        QCOMPARE(window->userList()->topLevelItem(0), userRow);
        QVERIFY(prompts.requests().isEmpty());
    } else {
        QVERIFY(!prompts.requests().isEmpty());
    }
    QTRY_VERIFY(!splash);
    delete window;
}

void TestSplash::aboutTwiceGivesOneWindow()
{
    AboutWindow *first = AboutWindow::showOrRaise();
    AboutWindow *second = AboutWindow::showOrRaise();
    QCOMPARE(first, second);
    QCOMPARE(visibleAboutWindows(), 1);
    QCOMPARE(first->windowTitle(), QString("About Lumbrook"));
    QCOMPARE(first->nameLabel()->text(), QString("Lumbrook"));
    QCOMPARE(first->versionLabel()->text(), QString("v2.6.9"));
    QVERIFY(!first->iconLabel()->pixmap().isNull());

    // Once closed, the next request makes a new window, still only one.
    QPointer<AboutWindow> closed = first;
    first->close();
    QTRY_VERIFY(!closed);
    AboutWindow *third = AboutWindow::showOrRaise();
    QVERIFY(third);
    QCOMPARE(visibleAboutWindows(), 1);
    third->close();
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
