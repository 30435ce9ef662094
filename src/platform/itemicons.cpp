/*
 * Picks an item's icon by its MIME type from the icon theme, with a painted folder or page as the
 * fallback. The chosen icon is cached per type name, so every later row of that type reuses one
 * QIcon.
 */
#include "platform/itemicons.h"

#include "platform/drawnicon.h"

#include <QFileInfo>

QIcon ItemIcons::iconFor(const QString &path)
{
    const QFileInfo info(path);
    // Folders skip the content sniffing and share the cache key "inode/directory".
    if (info.isDir()) {
        return themed(QStringLiteral("inode/directory"), QStringLiteral("folder"), QString(),
                      DrawnIcon::icon(DrawnIcon::Kind::Folder));
    }
    // Only regular files are looked into; reading a FIFO or a device to guess its
    // type could wait forever.
    const QMimeType type =
        m_types.mimeTypeForFile(info, info.isFile() ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
    return themed(type.name(), type.iconName(), type.genericIconName(), DrawnIcon::icon(DrawnIcon::Kind::Page));
}

QIcon ItemIcons::themed(const QString &typeName, const QString &iconName, const QString &genericName,
                        const QIcon &fallback)
{
    const auto known = m_byType.constFind(typeName);
    if (known != m_byType.constEnd())
        return *known;
    // Lookup order is the type's own icon name, then its generic name, then the painted fallback.
    // Each step is the fallback of the one before.
    QIcon icon = genericName.isEmpty() ? fallback : QIcon::fromTheme(genericName, fallback);
    icon = QIcon::fromTheme(iconName, icon);
    // The icon is cached even when only the painted fallback was found, so the theme is asked once
    // per type.
    m_byType.insert(typeName, icon);
    return icon;
}
