#include "themes/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace FolderListing {

bool nameLessThan(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QSet<QString> hiddenNames(const QString &folder)
{
    QSet<QString> names;
    QFile file(QDir(folder).filePath(QStringLiteral(".hidden")));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(QString::fromUtf8(line));
    }
    return names;
}

QList<FolderEntry> children(const QString &folder)
{
    QList<FolderEntry> entries;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return entries;

    // System brings in broken links, sockets and pipes: they are items of the folder like any other.
    const QDir dir(folderInfo.absoluteFilePath());
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QSet<QString> hidden = hiddenNames(dir.path());

    entries.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')) || hidden.contains(name))
            continue;
        entries.append({name, info.absoluteFilePath(), info.isDir() && !info.isSymLink()});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return nameLessThan(a.name, b.name); });
    return entries;
}

} // namespace FolderListing
