#include "ui/app.h"

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/errorcategory.h"
#include "app/legacypreferences.h"
#include "app/prefsdictionary.h"
#include "app/rwlocation.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"

#include <QAction>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    m_filePreferences = new QAction(QStringLiteral("Preferences..."), this);
    m_filePreferences->setObjectName(QStringLiteral("FilePreferences"));
    m_filePreferences->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    m_filePreferences->setMenuRole(QAction::PreferencesRole);
    connect(m_filePreferences, &QAction::triggered, this, &App::FilePreferences);

    m_helpUsersGuide = new QAction(QStringLiteral("User's Guide"), this);
    m_helpUsersGuide->setObjectName(QStringLiteral("HelpUsersGuide"));
    m_helpUsersGuide->setMenuRole(QAction::NoRole);
    connect(m_helpUsersGuide, &QAction::triggered, this, &App::HelpUsersGuide);

    m_fileAboutLumbrook = new QAction(QStringLiteral("About Lumbrook"), this);
    m_fileAboutLumbrook->setObjectName(QStringLiteral("FileAboutLumbrook"));
    m_fileAboutLumbrook->setMenuRole(QAction::AboutRole);
    connect(m_fileAboutLumbrook, &QAction::triggered, this, &App::FileAboutLumbrook);

    // aboutToQuit comes however the run ends through the event loop: the quit command,
    // the main window closing, or the session ending.
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
}

void App::setContext(AppContext &context)
{
    m_context = &context;
}

void App::postOpen()
{
    QMetaObject::invokeMethod(this, &App::Event_Open, Qt::QueuedConnection);
}

void App::Event_Open()
{
    AppContext &ctx = context();
    renameLegacyPreferences(ctx.folders.preferences);
    ctx.prefsDict->loadPreferences(ctx.folders.preferences);
    getRWLocation(*ctx.prefsDict, ctx.folders, *ctx.prompts);
    getApps(*ctx.prefsDict, *ctx.platform, *ctx.prompts, *ctx.globals);
    if (showSplash)
        showSplash();
}

void App::Event_Close()
{
    if (m_closed || !m_context)
        return;
    m_closed = true;
    // A file that cannot be written is not reported: the program is ending.
    m_context->prefsDict->savePreferences(m_context->folders.preferences);
}

void App::FilePreferences()
{
    if (showPreferences)
        showPreferences();
}

void App::HelpUsersGuide()
{
    QUrl guide = context().versionServer;
    QString path = guide.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    guide.setPath(path + QStringLiteral("/docs/LumbrookGuide.pdf"));
    context().platform->openUrl(guide);
}

void App::FileAboutLumbrook()
{
    if (showAbout)
        showAbout();
}

bool App::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        // Handled: the handler that failed is abandoned and the event goes no further.
        return true;
    }
}

void App::UnhandledException(std::exception_ptr error)
{
    // An error raised while its message box is up (a paint handler that fails each time
    // the box uncovers it) would otherwise pile up boxes without end.
    if (m_reportingError || !m_context || !m_context->prompts)
        return;
    const QString text = lastResortMessage(error);
    if (text.isEmpty())
        return;
    m_reportingError = true;
    try {
        m_context->prompts->message(text);
    } catch (...) {
        // Nothing is left to report it with; letting it escape here would end the program.
    }
    m_reportingError = false;
}
