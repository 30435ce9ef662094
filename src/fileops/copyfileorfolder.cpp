#include "fileops/copyfileorfolder.h"

#include "fileops/copyprogress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Walks the source with descriptors relative to their folders, so deep trees need no
// long paths and an entry swapped for a link during the walk is never followed.
class TreeCopier
{
public:
    TreeCopier(std::string sourcePath, std::string targetPath, CopyProgress *progress)
        : m_sourcePath(std::move(sourcePath))
        , m_targetPath(std::move(targetPath))
        , m_progress(progress)
    {
    }

    void copyEntry(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                   const char *targetName);

    QStringList failures;

private:
    void copyFile(int sourceFolder, const char *sourceName, int targetFolder, const char *targetName);
    void copyLink(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                  const char *targetName);
    void copyFolder(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                    const char *targetName);
    bool copyData(int from, int to, off_t size);
    bool copyDataByReading(int from, int to);

    void failReading(int error);
    void failWriting(int error);
    bool cancelled() const { return m_progress && m_progress->isCancelled(); }
    void fileDone()
    {
        if (m_progress)
            m_progress->fileDone();
    }
    void bytesDone(qint64 bytes)
    {
        if (m_progress)
            m_progress->addBytes(bytes);
    }

    // The paths being worked on, kept only for the failure messages.
    std::string m_sourcePath;
    std::string m_targetPath;
    CopyProgress *m_progress;
    std::vector<char> m_buffer;
};

QString shown(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

void TreeCopier::failReading(int error)
{
    failures.append(QStringLiteral("Could not copy \"%1\": %2").arg(shown(m_sourcePath), qt_error_string(error)));
}

void TreeCopier::failWriting(int error)
{
    failures.append(QStringLiteral("Could not copy \"%1\" to \"%2\": %3")
                        .arg(shown(m_sourcePath), shown(m_targetPath), qt_error_string(error)));
}

void TreeCopier::copyEntry(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                           const char *targetName)
{
    if (cancelled())
        return;
    // The link test comes first: a link to a folder is copied as a link, never walked.
    if (S_ISLNK(info.st_mode))
        copyLink(sourceFolder, sourceName, info, targetFolder, targetName);
    else if (S_ISDIR(info.st_mode))
        copyFolder(sourceFolder, sourceName, info, targetFolder, targetName);
    else if (S_ISREG(info.st_mode))
        copyFile(sourceFolder, sourceName, targetFolder, targetName);
    // FIFOs, sockets and devices are left out: opening a FIFO would wait for a writer
    // forever, and a device's contents are no part of a theme.
}

void TreeCopier::copyFile(int sourceFolder, const char *sourceName, int targetFolder, const char *targetName)
{
    // O_NONBLOCK: should the entry have become a FIFO since it was looked at, opening it
    // must not wait for a writer.
    const int from = ::openat(sourceFolder, sourceName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (from < 0) {
        // A link or special file put in its place since the listing is not ours to copy.
        if (errno != ELOOP)
            failReading(errno);
        return;
    }
    struct stat info;
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return;
    }
    const int to = ::openat(targetFolder, targetName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0) {
        failWriting(errno);
        ::close(from);
        return;
    }

    bool complete = copyData(from, to, info.st_size);
    if (complete && ::fchmod(to, info.st_mode & 07777) != 0) {
        failWriting(errno);
        complete = false;
    }
    if (complete) {
        // A date that cannot be set leaves the copy whole; it is not worth a failure.
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        ::futimens(to, times);
    }
    if (::close(to) != 0 && complete) {
        failWriting(errno);
        complete = false;
    }
    ::close(from);
    // A half-written file must not pass for a copy.
    if (!complete)
        ::unlinkat(targetFolder, targetName, 0);
    else
        fileDone();
}

bool TreeCopier::copyData(int from, int to, off_t size)
{
    off_t copied = 0;
    while (copied < size) {
        if (cancelled())
            return false;
        // The kernel copies in place (or shares the blocks) without passing the data
        // through this process. Chunks of a few megabytes let a cancel stop a big file soon.
        const size_t chunk = static_cast<size_t>(std::min<off_t>(size - copied, off_t(8) << 20));
        const ssize_t done = ::copy_file_range(from, nullptr, to, nullptr, chunk, 0);
        if (done > 0) {
            copied += done;
            bytesDone(done);
            continue;
        }
        if (done == 0) // the file got shorter while we copied it
            return true;
        if (errno == EINTR)
            continue;
        // Both descriptors' offsets have moved by what was copied, so reading and
        // writing carries on where the kernel stopped.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM
            || errno == ETXTBSY)
            return copyDataByReading(from, to);
        failWriting(errno);
        return false;
    }
    return true;
}

bool TreeCopier::copyDataByReading(int from, int to)
{
    if (m_buffer.empty())
        m_buffer.resize(256 * 1024);
    for (;;) {
        if (cancelled())
            return false;
        const ssize_t got = ::read(from, m_buffer.data(), m_buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failReading(errno);
            return false;
        }
        ssize_t written = 0;
        while (written < got) {
            const ssize_t put = ::write(to, m_buffer.data() + written, size_t(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failWriting(errno);
                return false;
            }
            written += put;
        }
        bytesDone(got);
    }
}

void TreeCopier::copyLink(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                          const char *targetName)
{
    // st_size is the target's length on most file systems, but not all: grow until it fits.
    std::vector<char> target(std::max<size_t>(size_t(info.st_size) + 1, 256));
    for (;;) {
        const ssize_t length = ::readlinkat(sourceFolder, sourceName, target.data(), target.size());
        if (length < 0) {
            failReading(errno);
            return;
        }
        if (size_t(length) < target.size()) {
            target[size_t(length)] = '\0';
            break;
        }
        target.resize(target.size() * 2);
    }
    if (::symlinkat(target.data(), targetFolder, targetName) != 0) {
        failWriting(errno);
        return;
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::utimensat(targetFolder, targetName, times, AT_SYMLINK_NOFOLLOW);
    fileDone();
}

void TreeCopier::copyFolder(int sourceFolder, const char *sourceName, const struct stat &info, int targetFolder,
                            const char *targetName)
{
    const int from = ::openat(sourceFolder, sourceName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0) {
        failReading(errno);
        return;
    }
    // Private until it is filled; the folder's own permissions are set last, so a
    // read-only folder can still receive its contents.
    if (::mkdirat(targetFolder, targetName, 0700) != 0) {
        failWriting(errno);
        ::close(from);
        return;
    }
    const int to = ::openat(targetFolder, targetName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (to < 0) {
        failWriting(errno);
        ::close(from);
        return;
    }
    DIR *entries = ::fdopendir(from);
    if (!entries) {
        failReading(errno);
        ::close(from);
        ::close(to);
        return;
    }

    const size_t sourceLength = m_sourcePath.size();
    const size_t targetLength = m_targetPath.size();
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(entries);
        if (!entry) {
            if (errno != 0)
                failReading(errno);
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        m_sourcePath.append(1, '/').append(name);
        m_targetPath.append(1, '/').append(name);
        struct stat entryInfo;
        if (::fstatat(from, name, &entryInfo, AT_SYMLINK_NOFOLLOW) != 0)
            failReading(errno);
        else
            copyEntry(from, name, entryInfo, to, name);
        m_sourcePath.resize(sourceLength);
        m_targetPath.resize(targetLength);
    }
    ::closedir(entries);

    if (::fchmod(to, info.st_mode & 07777) != 0)
        failWriting(errno);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::futimens(to, times);
    ::close(to);
}

// What copyEntry() would copy: files and links, and the bytes of the files.
void measure(int folder, const char *name, const struct stat &info, CopyProgress &progress,
             CopyProgress::Amount &amount)
{
    if (progress.isCancelled())
        return;
    if (S_ISLNK(info.st_mode) || S_ISREG(info.st_mode)) {
        ++amount.files;
        if (S_ISREG(info.st_mode))
            amount.bytes += info.st_size;
        return;
    }
    if (!S_ISDIR(info.st_mode))
        return;
    const int opened = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return;
    DIR *entries = ::fdopendir(opened);
    if (!entries) {
        ::close(opened);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const char *entryName = entry->d_name;
        if (entryName[0] == '.' && (entryName[1] == '\0' || (entryName[1] == '.' && entryName[2] == '\0')))
            continue;
        struct stat entryInfo;
        if (::fstatat(opened, entryName, &entryInfo, AT_SYMLINK_NOFOLLOW) == 0)
            measure(opened, entryName, entryInfo, progress, amount);
    }
    ::closedir(entries);
}

bool isUsableName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// True when `folder` is `tree` itself or lies anywhere below it, links resolved.
bool isWithin(const QString &folder, const QString &tree)
{
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    const QString resolvedTree = QFileInfo(tree).canonicalFilePath();
    if (resolvedFolder.isEmpty() || resolvedTree.isEmpty())
        return false;
    if (resolvedTree == QLatin1String("/"))
        return true;
    return resolvedFolder == resolvedTree || resolvedFolder.startsWith(resolvedTree + QLatin1Char('/'));
}

} // namespace

QStringList copyFileOrFolder(const QString &source, const QString &destinationFolder, const QString &newName,
                             CopyProgress *progress)
{
    if (source.isEmpty())
        return {QStringLiteral("There is no item to copy.")};
    const QString cleanSource = QDir::cleanPath(source);
    const QString name = newName.isEmpty() ? QFileInfo(cleanSource).fileName() : newName;
    if (!isUsableName(name))
        return {QStringLiteral("\"%1\" cannot be copied under the name \"%2\".").arg(source, name)};

    const QByteArray sourcePath = QFile::encodeName(cleanSource);
    struct stat info;
    if (::lstat(sourcePath.constData(), &info) != 0)
        return {QStringLiteral("Could not copy \"%1\": %2").arg(source, qt_error_string(errno))};
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode))
        return {QStringLiteral("\"%1\" is not a file, folder or link, so it was not copied.").arg(source)};

    const QByteArray folderPath = QFile::encodeName(destinationFolder);
    const int folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {QStringLiteral("Could not open the folder \"%1\": %2").arg(destinationFolder, qt_error_string(errno))};

    const QByteArray targetName = QFile::encodeName(name);
    QStringList failures;
    struct stat existing;
    if (::fstatat(folder, targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        failures.append(QStringLiteral("An item named \"%1\" already exists in \"%2\".").arg(name, destinationFolder));
    } else if (S_ISDIR(info.st_mode) && isWithin(destinationFolder, cleanSource)) {
        failures.append(QStringLiteral("The folder \"%1\" cannot be copied into itself.").arg(source));
    } else {
        if (progress) {
            CopyProgress::Amount total;
            measure(AT_FDCWD, sourcePath.constData(), info, *progress, total);
            progress->setTotal(total);
        }
        TreeCopier copier(sourcePath.toStdString(),
                          QFile::encodeName(QDir(destinationFolder).filePath(name)).toStdString(), progress);
        copier.copyEntry(AT_FDCWD, sourcePath.constData(), info, folder, targetName.constData());
        failures = copier.failures;
    }
    ::close(folder);
    return failures;
}
