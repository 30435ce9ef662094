/*
 * Finds where link checks start for an item, and the first symbolic link from there down to it.
 */
#include "themes/themelinks.h"

#include "themes/themelocations.h"

#include <QDir>
#include <QStringList>

namespace ThemeLinks {

QString checkedFrom(const QString &listRoot, const QString &item)
{
    const QString cleanItem = QDir::cleanPath(QDir(item).absolutePath());
    QString base;
    if (!listRoot.isEmpty()) {
        const QString root = QDir::cleanPath(QDir(listRoot).absolutePath());
        // The trailing slash keeps /u/Themes from matching /u/Themes2, and an item equal to the
        // root gets no base.
        if (cleanItem.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
            base = root;
    }

    // A root of "/" starts the walk empty so the joined path does not begin with "//".
    QString walked = base == QLatin1String("/") ? QString() : base;
    const QStringList parts = cleanItem.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The item itself is never its own theme folder: a theme's links are looked for below it.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        walked += QLatin1Char('/') + parts.at(i);
        if (ThemeLocations::isThemeName(parts.at(i)))
            return walked;
    }
    if (!base.isEmpty())
        return base;
    return cleanItem.left(cleanItem.lastIndexOf(QLatin1Char('/')));
}

LinkOnPath linkTo(const QString &listRoot, const QString &item)
{
    return LinkOnPath::find(checkedFrom(listRoot, item), item);
}

} // namespace ThemeLinks
