/*
 * Loads desktop entries through GIO and turns what they hold into Qt values: the display name, an
 * icon found through the Qt icon theme or read from an image file, and the entry that opens a type
 * by default. Each function loads the entry again and frees it with g_autoptr on return.
 */
#include "platform/applicationinfo.h"

#include "platform/gioapi.h"

#include <QFile>
#include <QImageReader>

namespace ApplicationInfo {

namespace {

GDesktopAppInfo *loadEntry(const QString &entry)
{
    if (entry.isEmpty())
        return nullptr;
    // An empty name answers null without asking GIO.
    return g_desktop_app_info_new_from_filename(QFile::encodeName(entry).constData());
}

} // namespace

QString desktopEntryName(const QString &entry)
{
    g_autoptr(GDesktopAppInfo) info = loadEntry(entry);
    return info ? fromGlibText(g_app_info_get_name(G_APP_INFO(info))) : QString();
}

QIcon desktopEntryIcon(const QString &entry, const QIcon &fallback)
{
    g_autoptr(GDesktopAppInfo) info = loadEntry(entry);
    if (!info)
        return QIcon();
    GIcon *icon = g_app_info_get_icon(G_APP_INFO(info));
    // Themed icons are matched by name against the Qt theme, and file icons are used only when Qt
    // can read the image. Any other kind, no icon, or no match gives the fallback.
    if (icon && G_IS_THEMED_ICON(icon)) {
        // GIO lists the name and its more generic forms, best first.
        for (const gchar *const *name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
            // The fallback form answers a null icon when the theme has no such name.
            const QIcon themed = QIcon::fromTheme(fromGlibText(*name), QIcon());
            if (!themed.isNull())
                return themed;
        }
    } else if (icon && G_IS_FILE_ICON(icon)) {
        g_autofree char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        if (path) {
            const QString file = QFile::decodeName(path);
            // Checks that Qt has a reader for the file, so an unreadable image falls through to
            // the fallback instead of becoming a blank icon.
            if (QImageReader(file).canRead())
                return QIcon(file);
        }
    }
    return fallback;
}

QString defaultFor(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return QString();
    // FALSE: the application need not support URIs to count as the default.
    g_autoptr(GAppInfo) application = g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE);
    // Only a desktop entry has a file path to answer with; other kinds of app info give "".
    if (!application || !G_IS_DESKTOP_APP_INFO(application))
        return QString();
    const char *file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(application));
    return file ? QFile::decodeName(file) : QString();
}

} // namespace ApplicationInfo
