#pragma once

#include <QApplication>

#include <functional>

class QAction;
struct AppContext;

// The application object: start-up (Event_Open), the preferences save at quit
// (Event_Close), the three commands that work whichever window is in front, and the
// last-resort handler for errors that escape an event handler.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    // The seams of this run; must be set before the event loop starts.
    void setContext(AppContext &context);
    AppContext &context() const { return *m_context; }

    // Queues Event_Open so it is the first event the event loop delivers.
    void postOpen();

    // Legacy rename, preferences, RapidWeaver, editor applications, then the splash.
    void Event_Open();
    // Saves the preferences; runs once per run however the program quits.
    void Event_Close();

    // Set by whoever builds the windows; each may be left empty.
    std::function<void()> showSplash;      // last step of Event_Open
    std::function<void()> showPreferences; // FilePreferences
    std::function<void()> showAbout;       // FileAboutLumbrook

    // Owned by the application, so they work with no window open; the menu bar adds them.
    QAction *filePreferences() const { return m_filePreferences; }
    QAction *helpUsersGuide() const { return m_helpUsersGuide; }
    QAction *fileAboutLumbrook() const { return m_fileAboutLumbrook; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void FilePreferences();
    void HelpUsersGuide();
    void FileAboutLumbrook();
    void UnhandledException(std::exception_ptr error);

    AppContext *m_context = nullptr;
    QAction *m_filePreferences = nullptr;
    QAction *m_helpUsersGuide = nullptr;
    QAction *m_fileAboutLumbrook = nullptr;
    bool m_closed = false;
    bool m_reportingError = false;
};
