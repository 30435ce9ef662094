/*
 * Walks the path below the list root one part at a time. For root "/r" and item "/r/x/y/z", with
 * only "y" named like a theme, the result is "/r/x/y".
 */
#include "browser/themeofitem.h"

#include "themes/themelocations.h"

#include <QStringList>

QString themeOfItem(const QString &listRoot, const QString &itemPath)
{
    if (listRoot.isEmpty() || itemPath.isEmpty())
        return QString();
    const QString root = listRoot.endsWith(QLatin1Char('/')) ? listRoot : listRoot + QLatin1Char('/');
    // The prefix test is case-sensitive, so the root must match exactly.
    if (!itemPath.startsWith(root))
        return QString();
    QString path = root.chopped(1);
    // SkipEmptyParts drops doubled slashes, so the path built here uses single slashes.
    const QStringList parts = itemPath.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        if (ThemeLocations::isThemeName(part))
            return path;
    }
    return QString();
}
