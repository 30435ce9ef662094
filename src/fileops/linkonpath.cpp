/*
 * Walks a path one part at a time and reports the first part that is a symbolic link. Both paths
 * are made absolute and cleaned first, so the prefix test compares like with like, and each step
 * uses lstat, so a link is seen rather than followed.
 */
#include "fileops/linkonpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

LinkOnPath LinkOnPath::find(const QString &root, const QString &item)
{
    const QString cleanItem = QDir::cleanPath(QDir(item).absolutePath());
    const QString cleanRoot = root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
    // The item is the root itself, so there are no parts below it to check.
    if (cleanItem == cleanRoot)
        return {};

    // The walk starts at the root, or right above the item when it lies elsewhere.
    QString walked;
    QStringList parts;
    // A root of "/" already ends in a slash; others get one so "/a/bc" is not taken as lying under
    // "/a/b". Example: root "/a/b" and item "/a/b/c/d" give walked "/a/b" and parts "c", "d".
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
    if (!cleanRoot.isEmpty() && cleanItem.startsWith(prefix)) {
        walked = prefix.chopped(1);
        parts = cleanItem.mid(prefix.size()).split(QLatin1Char('/'));
    } else {
        const qsizetype slash = cleanItem.lastIndexOf(QLatin1Char('/'));
        walked = cleanItem.left(slash);
        parts = QStringList{cleanItem.mid(slash + 1)};
    }

    for (const QString &part : std::as_const(parts)) {
        walked += QLatin1Char('/') + part;
        struct stat info;
        if (::lstat(QFile::encodeName(walked).constData(), &info) != 0)
            break;
        if (S_ISLNK(info.st_mode))
            return {walked, QFileInfo(walked).symLinkTarget()};
    }
    return {};
}
