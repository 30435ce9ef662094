/*
 * Decides how to start an application from its path and starts it, optionally with one document.
 * Desktop entries go to GIO. A folder is treated as a bundle whose program is looked up inside it.
 * Anything else must be an executable file and is started detached. openWith and launch both pass
 * through start and differ only in whether a document is given.
 */
#include "platform/applauncher.h"

#include "platform/gioapi.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace AppLauncher {

namespace {

bool launchDesktopEntry(const QString &entry, const QString &document)
{
    // g_autoptr frees the info, the file and the error on return; g_list_append takes no
    // reference, so g_list_free only releases the list's own cells.
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(QFile::encodeName(entry).constData());
    if (!info)
        return false;
    g_autoptr(GFile) file = nullptr;
    GList *files = nullptr;
    if (!document.isEmpty()) {
        // Made absolute so the started program does not resolve the document against its own
        // working folder.
        file = g_file_new_for_path(QFile::encodeName(QFileInfo(document).absoluteFilePath()).constData());
        files = g_list_append(files, file);
    }
    g_autoptr(GError) error = nullptr;
    const bool started = g_app_info_launch(G_APP_INFO(info), files, nullptr, &error);
    g_list_free(files);
    return started;
}

bool startExecutable(const QString &program, const QString &document)
{
    const QFileInfo info(program);
    // Checked first, so a missing or non-executable program answers false without a process being
    // started.
    if (!info.isFile() || !info.isExecutable())
        return false;
    QStringList arguments;
    if (!document.isEmpty())
        arguments.append(QFileInfo(document).absoluteFilePath());
    // The absolute path keeps QProcess from searching PATH for a look-alike.
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

// An application bundle ("RapidWeaver.app", as copied from a Mac) runs the program of its
// own name in "Contents/MacOS", when one is there that this system can run.
QString bundleProgram(const QString &bundle)
{
    const QFileInfo info(bundle);
    // Example: "/x/Tool.app" gives "/x/Tool.app/Contents/MacOS/Tool"; completeBaseName drops only
    // the last suffix.
    return info.absoluteFilePath() + QStringLiteral("/Contents/MacOS/") + info.completeBaseName();
}

bool start(const QString &application, const QString &document)
{
    if (application.isEmpty())
        return false;
    if (isDesktopEntry(application))
        return launchDesktopEntry(application, document);
    // A folder is never started itself, only the program inside it.
    if (QFileInfo(application).isDir())
        return startExecutable(bundleProgram(application), document);
    return startExecutable(application, document);
}

} // namespace

bool isDesktopEntry(const QString &application)
{
    return application.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

bool openWith(const QString &document, const QString &application)
{
    // An empty document is refused here rather than starting the application with nothing to open.
    return !document.isEmpty() && start(application, document);
}

bool launch(const QString &application)
{
    return start(application, QString());
}

} // namespace AppLauncher
