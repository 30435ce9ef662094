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
