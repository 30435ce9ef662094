#include "mainwindowfixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

// The main window under a real window manager, which takes the activation from the window
// while a dialog is up and gives it back when the dialog goes, in its own time. These run
// on a virtual display of their own (tests/desktop-run).
class TestWindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void folderChooserLetsTheShippedRowGo();
};

void TestWindowManager::initTestCase()
{
    const QByteArray unavailable = qgetenv("LUMBROOK_NO_DESKTOP");
    if (!unavailable.isEmpty())
        QSKIP(qPrintable("no virtual display with a window manager: " + QString::fromLocal8Bit(unavailable)));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestWindowManager::folderChooserLetsTheShippedRowGo()
{
    MainWindowFixture f;
    Fixtures::makeTheme(f.shippedThemes(), "Alpha.rwtheme");
    const QString downloads = f.folder("Downloads");
    Fixtures::makeTheme(downloads, "Anchor.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    QVERIFY(QTest::qWaitForWindowActive(window));
    FileLister *shipped = window->shippedList();
    QTest::mouseClick(shipped->viewport(), Qt::LeftButton, {},
                      shipped->visualItemRect(shipped->topLevelItem(0)).center());
    QTRY_VERIFY(shipped->hasFocus());
    QCOMPARE(shipped->selectedRow(), 0);
    QVERIFY(f.toolEnabled(ToolItems::duplicate));
    QVERIFY(f.toolEnabled(ToolItems::saveAs));

    // The chooser is a real modal window, answered once the window manager has made it the
    // active one.
    bool chooserWasActive = false;
    f.prompts.answerPath(downloads);
    f.prompts.onPrompt([&](const ScriptedPrompts::Request &) {
        QDialog chooser(window);
        chooser.setWindowTitle(QStringLiteral("Select"));
        chooser.setModal(true);
        new QPushButton(QStringLiteral("Select"), &chooser);
        QTimer poll;
        connect(&poll, &QTimer::timeout, &chooser, [&] {
            if (chooser.isActiveWindow()) {
                chooserWasActive = true;
                chooser.accept();
            }
        });
        poll.start(20);
        // Never left hanging, should the window manager not activate it.
        QTimer::singleShot(10000, &chooser, &QDialog::reject);
        chooser.exec();
    });
    QWidget *themes = window->toolBar()->widgetForAction(window->toolBar()->item(ToolItems::themes));
    QTest::mouseClick(themes, Qt::LeftButton);
    QVERIFY(chooserWasActive);
    QVERIFY(window->openedFolderList()->isVisible());

    // Back in the main window, the folder's list has the focus the shipped list lost.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(window->openedFolderList()->hasFocus());
    QCOMPARE(window->currentList(), ThemeList::OpenedFolder);
    QCOMPARE(shipped->selectedRow(), -1);
    for (const char *item : {"duplicate", "reveal", "rename", "delete", "saveAs"})
        QVERIFY2(!f.toolEnabled(item), item);
}

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
