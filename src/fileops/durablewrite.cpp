#include "fileops/durablewrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace DurableWrite {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool failWithErrno(QString *error, int code)
{
    return fail(error, qt_error_string(code));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Hidden, so no list shows it while it exists; short, so a long target name still fits.
QByteArray temporaryName(const QByteArray &folder)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return folder + "/.lumbrook-" + QByteArray::number(random, 36) + ".tmp";
}

bool writeAll(int fd, QByteArrayView bytes, int *code)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *code = errno;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Makes a rename in `folder` last through a crash. File systems that cannot sync a
// folder say so with EINVAL; there is nothing more to do on them.
int syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int code = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        code = errno;
    ::close(fd);
    return code;
}

} // namespace

StagedFile::~StagedFile()
{
    discard();
}

StagedFile::StagedFile(StagedFile &&other) noexcept
    : m_target(std::move(other.m_target))
    , m_temporary(std::exchange(other.m_temporary, QByteArray()))
{}

StagedFile &StagedFile::operator=(StagedFile &&other) noexcept
{
    if (this != &other) {
        discard();
        m_target = std::move(other.m_target);
        m_temporary = std::exchange(other.m_temporary, QByteArray());
    }
    return *this;
}

void StagedFile::discard()
{
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool StagedFile::stage(const QString &target, QByteArrayView bytes, QString *error, Links links,
                       const QString &rightsFrom)
{
    return stage(target, {bytes}, error, links, rightsFrom);
}

bool StagedFile::stage(const QString &target, std::initializer_list<QByteArrayView> pieces, QString *error,
                       Links links, const QString &rightsFrom)
{
    discard();
    if (target.isEmpty())
        return fail(error, QStringLiteral("No file was named."));
    const QByteArray path = QFile::encodeName(target);

    struct stat found;
    struct stat rights = {}; // whose permission bits, owner and group the new file takes
    bool keepsRights = false;
    if (::lstat(path.constData(), &found) == 0) {
        if (S_ISLNK(found.st_mode)) {
            if (links == Links::Refuse)
                return fail(error, QStringLiteral("The file is a symbolic link."));
        } else if (S_ISDIR(found.st_mode)) {
            return fail(error, QStringLiteral("A folder has this name."));
        } else if (!S_ISREG(found.st_mode)) {
            return fail(error, QStringLiteral("The item is not a plain file."));
        } else if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0) {
            return failWithErrno(error, errno);
        } else {
            rights = found;
            keepsRights = true;
        }
    } else if (errno != ENOENT) {
        return failWithErrno(error, errno);
    }
    if (!rightsFrom.isEmpty()) {
        if (::stat(QFile::encodeName(rightsFrom).constData(), &rights) != 0)
            return failWithErrno(error, errno);
        keepsRights = true;
    }

    const QByteArray folder = folderOf(path);
    QByteArray temporary;
    int fd = -1;
    // A new file gets the usual rights (the umask applies); one that keeps rights gets
    // them below, so it is made private until then.
    const mode_t createMode = keepsRights ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            return failWithErrno(error, errno);
    }
    if (fd < 0)
        return failWithErrno(error, EEXIST);

    int code = 0;
    if (keepsRights) {
        // The owner can only be kept by a privileged process; the group often can. Neither
        // is worth failing the save for. The rights are set after, as a change of owner
        // clears the set-user bits.
        if (rights.st_uid != ::geteuid() || rights.st_gid != ::getegid()) {
            if (::fchown(fd, rights.st_uid, rights.st_gid) != 0)
                (void)::fchown(fd, uid_t(-1), rights.st_gid);
        }
        if (::fchmod(fd, rights.st_mode & 07777) != 0)
            code = errno;
    }
    for (const QByteArrayView piece : pieces) {
        if (code == 0)
            writeAll(fd, piece, &code);
    }
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    // Some file systems (NFS) report a failed write only when the file is closed.
    if (::close(fd) != 0 && code == 0 && errno != EINTR)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return failWithErrno(error, code);
    }
    m_target = path;
    m_temporary = temporary;
    return true;
}

bool StagedFile::commit(QString *error)
{
    if (m_temporary.isEmpty())
        return fail(error, QStringLiteral("Nothing was written."));
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int code = errno;
        discard();
        return failWithErrno(error, code);
    }
    m_temporary.clear();
    const int code = syncFolder(folderOf(m_target));
    if (code != 0)
        return failWithErrno(error, code);
    return true;
}

bool writeFile(const QString &target, QByteArrayView bytes, QString *error, Links links)
{
    return writeFile(target, {bytes}, error, links);
}

bool writeFile(const QString &target, std::initializer_list<QByteArrayView> pieces, QString *error,
               Links links)
{
    StagedFile file;
    return file.stage(target, pieces, error, links) && file.commit(error);
}

} // namespace DurableWrite
