#include "themes/caselesspath.h"

#include <QDir>
#include <QFileInfo>

namespace CaselessPath {

QString child(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    // The usual spelling costs one look-up; the folder is read only when it is missing. No folder
    // at all is not the current one.
    const QFileInfo info(exact);
    if (folder.isEmpty() || info.exists() || info.isSymLink())
        return exact;
    QString found;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isNull() || entry < found))
            found = entry;
    }
    return found.isNull() ? exact : dir.filePath(found);
}

QString resolve(const QString &folder, const QString &relativePath)
{
    QString path = folder;
    const QStringList steps = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps)
        path = child(path, step);
    return path;
}

} // namespace CaselessPath
