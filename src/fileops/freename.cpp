#include "fileops/freename.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A dangling link still takes its name, so "exists" must not follow links.
bool isTaken(const QDir &folder, const QString &name)
{
    const QFileInfo info(folder.filePath(name));
    return info.exists() || info.isSymLink();
}

int suffixStart(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : fileName.size();
}

// The first of "<stem><first><suffix>", "<stem><more> 2<suffix>", "<stem><more> 3<suffix>", ...
// that is free.
QString firstFree(const QString &folder, const QString &fileName, const QString &first, const QString &more)
{
    const QDir dir(folder);
    const int split = suffixStart(fileName);
    const QString stem = fileName.left(split);
    const QString suffix = fileName.mid(split);
    QString name = stem + first + suffix;
    for (int number = 2; isTaken(dir, name); ++number)
        name = stem + more + QLatin1Char(' ') + QString::number(number) + suffix;
    return name;
}

} // namespace

QString freeCopyName(const QString &folder, const QString &fileName)
{
    return firstFree(folder, fileName, QStringLiteral(" copy"), QStringLiteral(" copy"));
}

QString freeNumberedName(const QString &folder, const QString &fileName)
{
    return firstFree(folder, fileName, QString(), QString());
}
