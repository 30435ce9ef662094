/*
 * Renames without replacing anything. The system's atomic no-replace rename is tried first; where
 * the file system lacks it, the code looks with lstat and then does a plain rename. If the new
 * name differs from the old one only in letter case and both reach one item, the refusal is
 * retried as a plain rename.
 */
#include "fileops/renamenoreplace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isSameItem(const QByteArray &a, const QByteArray &b)
{
    // Device and inode numbers from lstat match when two spellings reach one item; if either lstat
    // fails, the answer is false.
    struct stat first, second;
    return ::lstat(a.constData(), &first) == 0 && ::lstat(b.constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int renameExclusive(const QByteArray &from, const QByteArray &to)
{
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the call or its flag is not supported here, so control falls through
    // to look-then-rename; any other error is the answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Some network file systems cannot refuse atomically; look first, then rename.
#elif defined(__APPLE__) && defined(RENAME_EXCL)
    if (::renamex_np(from.constData(), to.constData(), RENAME_EXCL) == 0)
        return 0;
    // ENOTSUP means this volume cannot refuse atomically; other errors are final.
    if (errno != ENOTSUP)
        return errno;
#endif
    struct stat existing;
    // lstat, so a dangling link still counts as taken.
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // Holds an errno value; 0 means the rename succeeded.
    int failure = renameExclusive(source, target);
    // On a file system that ignores case, "ocean" already "exists" as "Ocean" itself.
    if (failure == EEXIST && from.compare(to, Qt::CaseInsensitive) == 0 && isSameItem(source, target))
        failure = ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    if (failure != 0 && error)
        *error = qt_error_string(failure);
    return failure == 0;
}
