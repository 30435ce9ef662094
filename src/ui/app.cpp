#include "ui/app.h"

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/errorcategory.h"
#include "app/legacypreferences.h"
#include "app/prefsdictionary.h"
#include "app/rapidweaverlocation.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"

#include <QAction>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    m_preferencesAction = new QAction(QStringLiteral("Preferences..."), this);
    m_preferencesAction->setObjectName(QStringLiteral("FilePreferences"));
    m_preferencesAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    m_preferencesAction->setMenuRole(QAction::PreferencesRole);
    connect(m_preferencesAction, &QAction::triggered, this, &App::onPreferencesTriggered);

    m_usersGuideAction = new QAction(QStringLiteral("User's Guide"), this);
    m_usersGuideAction->setObjectName(QStringLiteral("HelpUsersGuide"));
    m_usersGuideAction->setMenuRole(QAction::NoRole);
    connect(m_usersGuideAction, &QAction::triggered, this, &App::openUsersGuide);

    m_aboutAction = new QAction(QStringLiteral("About Lumbrook"), this);
    m_aboutAction->setObjectName(QStringLiteral("FileAboutLumbrook"));
    m_aboutAction->setMenuRole(QAction::AboutRole);
    connect(m_aboutAction, &QAction::triggered, this, &App::onAboutTriggered);

    // aboutToQuit comes however the run ends through the event loop: the quit command,
    // the main window closing, or the session ending.
    connect(this, &QCoreApplication::aboutToQuit, this, &App::savePreferencesAtQuit);
}

void App::setContext(AppContext &context)
{
    m_context = &context;
}

void App::postStartUp()
{
    QMetaObject::invokeMethod(this, &App::startUp, Qt::QueuedConnection);
}

void App::startUp()
{
    AppContext &ctx = context();
    renameLegacyPreferences(ctx.folders.preferences);
    ctx.prefsDict->loadPreferences(ctx.folders.preferences);
    ensureRapidWeaverLocation(*ctx.prefsDict, ctx.folders, *ctx.prompts);
    getApps(*ctx.prefsDict, *ctx.platform, *ctx.prompts, *ctx.editorApps);
    if (m_openSplash)
        m_openSplash();
}

void App::savePreferencesAtQuit()
{
    if (m_closed || !m_context)
        return;
    m_closed = true;
    // A file that cannot be written is not reported: the program is ending.
    m_context->prefsDict->savePreferences(m_context->folders.preferences);
}

void App::onPreferencesTriggered()
{
    if (m_openPreferences)
        m_openPreferences();
}

void App::openUsersGuide()
{
    QUrl guide = context().versionServer;
    QString path = guide.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    guide.setPath(path + QStringLiteral("/docs/LumbrookGuide.pdf"));
    context().platform->openUrl(guide);
}

void App::onAboutTriggered()
{
    if (m_openAbout)
        m_openAbout();
}

bool App::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportEscapedError(std::current_exception());
        // Handled: the handler that failed is abandoned and the event goes no further.
        return true;
    }
}

void App::reportEscapedError(std::exception_ptr error)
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
