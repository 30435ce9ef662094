#include "platform/duplicateinplace.h"

#include "themes/copyfileorfolder.h"
#include "themes/freename.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isTaken(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
}

// Gives the finished copy its name unless something took that name meanwhile.
bool renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: look first, as close to the rename as we can.
    return !isTaken(to) && ::rename(source.constData(), target.constData()) == 0;
}

// Removes a copy of ours; links inside it are removed, never followed. Folders copied
// read-only are opened up first, or their contents could not go.
void removeOurCopy(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink()) {
        QFile::remove(path);
        return;
    }
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(path, open);
    QDirIterator folders(path, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (!folders.fileInfo().isSymLink())
            QFile::setPermissions(folder, open);
    }
    QDir(path).removeRecursively();
}

} // namespace

QString duplicateInPlace(const QString &path)
{
    const QFileInfo item(QDir::cleanPath(path));
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return QString();
    const QString folder = item.absolutePath();
    const QString name = item.fileName();

    // The copy is made under a hidden working name and only then given its real one,
    // so no half-made copy ever bears the name the caller looks for.
    const QString working = QDir(folder).filePath(
        QStringLiteral(".lumbrook-copy-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    if (isTaken(working))
        return QString();
    if (!copyFileOrFolder(item.filePath(), folder, QFileInfo(working).fileName()).isEmpty()) {
        removeOurCopy(working);
        return QString();
    }
    // Another program may take the free name while we copy: try the next one then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString copy = QDir(folder).filePath(freeCopyName(folder, name));
        if (renameWithoutReplacing(working, copy))
            return copy;
    }
    removeOurCopy(working);
    return QString();
}
