/*
 * Implements the platform services for a Linux desktop by handing each request to a helper.
 * Reveals go through a FileManagerReveal made on first use, copies go to duplicateInPlace,
 * trashing to DesktopTrash, launching to AppLauncher and item icons to ItemIcons. One replaceable
 * URL opener serves documents, URLs and the reveal's folder fallback.
 */
#include "platform/linuxplatform.h"

#include "platform/applauncher.h"
#include "platform/applicationinfo.h"
#include "platform/desktoptrash.h"
#include "platform/drawnicon.h"
#include "platform/duplicateinplace.h"

#include <QDesktopServices>
#include <QFileInfo>

LinuxPlatform::LinuxPlatform(std::function<void()> beep)
    : m_beep(std::move(beep)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

LinuxPlatform::~LinuxPlatform() = default;

void LinuxPlatform::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
    // An existing reveal object holds a copy of the old opener, so it is handed the new one. A
    // reveal made later takes m_openUrl when it is constructed.
    if (m_reveal)
        m_reveal->setFolderOpener(m_openUrl);
}

void LinuxPlatform::revealInFileManager(const QString &path)
{
    if (!m_reveal)
        m_reveal = std::make_unique<FileManagerReveal>(QDBusConnection::sessionBus(), m_openUrl);
    m_reveal->reveal(path);
}

QString LinuxPlatform::duplicateBesideItself(const QString &path, CopyProgress *progress)
{
    return duplicateInPlace(path, progress);
}

bool LinuxPlatform::moveToTrash(const QString &path)
{
    return DesktopTrash::moveToTrash(path);
}

bool LinuxPlatform::openFileWith(const QString &document, const QString &application)
{
    return AppLauncher::openWith(document, application);
}

bool LinuxPlatform::launchApplication(const QString &application)
{
    return AppLauncher::launch(application);
}

bool LinuxPlatform::openDocument(const QString &path)
{
    // A relative path is made absolute against the current folder before it becomes a file URL. An
    // empty path is refused without calling the opener.
    return !path.isEmpty() && m_openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool LinuxPlatform::openUrl(const QUrl &url)
{
    return url.isValid() && m_openUrl(url);
}

void LinuxPlatform::beep()
{
    if (m_beep)
        m_beep();
}

QIcon LinuxPlatform::itemIcon(const QString &path)
{
    return m_icons.iconFor(path);
}

QString LinuxPlatform::applicationDisplayName(const QString &application)
{
    // A desktop entry answers its Name when that is not empty.
    if (AppLauncher::isDesktopEntry(application)) {
        const QString name = ApplicationInfo::desktopEntryName(application);
        if (!name.isEmpty())
            return name;
    }
    // Anything else, or an entry without a Name, answers the file name, e.g. "/usr/bin/editor"
    // gives "editor".
    return QFileInfo(application).fileName();
}

QIcon LinuxPlatform::applicationIcon(const QString &application)
{
    if (AppLauncher::isDesktopEntry(application)) {
        // The generic application icon is resolved once and kept. It is passed to desktopEntryIcon
        // as that call's fallback.
        if (m_genericApplication.isNull()) {
            m_genericApplication = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                                    DrawnIcon::icon(DrawnIcon::Kind::Application));
        }
        const QIcon icon = ApplicationInfo::desktopEntryIcon(application, m_genericApplication);
        // A null icon from the entry falls through to the item's own icon, as does anything that
        // is not a desktop entry.
        if (!icon.isNull())
            return icon;
    }
    return itemIcon(application);
}

QString LinuxPlatform::defaultApplication(const QString &mimeType)
{
    return ApplicationInfo::defaultFor(mimeType);
}
