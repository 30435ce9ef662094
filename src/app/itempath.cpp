/*
 * Path checks made on text alone: which stored paths may name an item, whether that item exists,
 * and how a rename moves paths at or below it.
 */
#include "app/itempath.h"

#include <QDir>
#include <QFileInfo>

bool canNameItem(const QString &path)
{
    return !path.isEmpty() && !path.contains(QChar(0)) && QDir::isAbsolutePath(path);
}

bool itemExists(const QString &path)
{
    return canNameItem(path) && QFileInfo::exists(path);
}

bool isWithinItem(const QString &path, const QString &item)
{
    if (path.isEmpty() || item.isEmpty())
        return false;
    // Adding the slash keeps "/a/bc" from counting as inside "/a/b".
    return path == item || path.startsWith(item.endsWith(QLatin1Char('/')) ? item : item + QLatin1Char('/'));
}

QString pathAfterRename(const QString &path, const QString &oldPath, const QString &newPath)
{
    if (!isWithinItem(path, oldPath))
        return path;
    return newPath + path.mid(oldPath.size());
}
