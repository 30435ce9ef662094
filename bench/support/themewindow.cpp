/*
 * Opens the main window on the generated theme home and waits until it is exposed. It then pumps
 * events for a while, so that measurements start from a settled window.
 */
#include "themewindow.h"

#include "benchinputs.h"

#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>

ThemeWindow::ThemeWindow()
    : m_platform([] {})
{
    m_context.folders = SystemFolders::under(BenchInputs::themeHome());
    m_context.prompts = &m_prompts;
    m_context.platform = &m_platform;
    m_prefs.loadPreferences(m_context.folders.preferences);
    m_context.prefsDict = &m_prefs;
    m_context.editorApps = &m_editorApps;
    // No version server: the check ends at once, quietly.
    m_window = std::make_unique<MainWindow>(m_context);
    m_window->show();
    // The window has five seconds to become exposed; after that the run stops with qFatal instead
    // of timing a window that was never shown.
    const QDeadlineTimer deadline(5000);
    while (!(m_window->windowHandle() && m_window->windowHandle()->isExposed())) {
        if (deadline.hasExpired())
            qFatal("the main window was not shown");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle();
}

ThemeWindow::~ThemeWindow() = default;

void ThemeWindow::settle(int milliseconds)
{
    // Long enough for the window's own short timers to have fired.
    const QDeadlineTimer deadline(milliseconds);
    // This runs for the whole time even when nothing is pending; the 1 ms sleep keeps the loop
    // from spinning.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}
