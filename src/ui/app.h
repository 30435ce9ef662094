#pragma once

#include <QApplication>

#include <functional>

class QAction;
struct AppContext;

// The application object: start-up, the preferences save at quit, the three commands that
// work whichever window is in front, and the last-resort handler for errors that escape an
// event handler.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    // The seams of this run; must be set before the event loop starts.
    void setContext(AppContext &context);
    AppContext &context() const { return *m_context; }

    // Queues startUp() so it is the first event the event loop delivers.
    void postStartUp();

    // Legacy rename, preferences, RapidWeaver, editor applications, then the splash.
    void startUp();
    // Saves the preferences; runs once per run however the program quits.
    void savePreferencesAtQuit();

    // Set by whoever builds the windows; each may be left unset.
    void setSplashOpener(std::function<void()> open) { m_openSplash = std::move(open); }
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }
    void setAboutOpener(std::function<void()> open) { m_openAbout = std::move(open); }

    // Owned by the application, so they work with no window open; the menu bar adds them.
    QAction *preferencesAction() const { return m_preferencesAction; }
    QAction *usersGuideAction() const { return m_usersGuideAction; }
    QAction *aboutAction() const { return m_aboutAction; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void onPreferencesTriggered();
    void openUsersGuide();
    void onAboutTriggered();
    void reportEscapedError(std::exception_ptr error);

    AppContext *m_context = nullptr;
    std::function<void()> m_openSplash;      // the last step of startUp()
    std::function<void()> m_openPreferences; // File > Preferences...
    std::function<void()> m_openAbout;       // About Lumbrook
    QAction *m_preferencesAction = nullptr;
    QAction *m_usersGuideAction = nullptr;
    QAction *m_aboutAction = nullptr;
    bool m_closed = false;
    bool m_reportingError = false;
};
