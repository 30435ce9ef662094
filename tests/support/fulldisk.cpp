/*
 * Gives tests a folder that can be made full on demand. The constructor mounts a 1 MiB tmpfs on
 * the temporary folder when running as root. fill() then writes a filler file until the space is
 * gone; without the mount it lowers the soft file-size limit instead. release() undoes whichever
 * fill() did, and the destructor releases before it unmounts.
 */
#include "fulldisk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char fillerName[] = "filler";
// The limit and handler saved by fill() live at file scope, not in the object.
struct rlimit savedLimit;
void (*savedHandler)(int) = SIG_DFL;

} // namespace

FullDisk::FullDisk()
{
    // Without a temporary folder there is nothing to mount, and fill() falls back to the file-size
    // limit.
    if (!m_folder.isValid())
        return;
    const QByteArray path = QFile::encodeName(m_folder.path());
    // 1 MiB holds a few small themes; mounting needs root, which CI has.
    m_mounted = ::geteuid() == 0 &&
                ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
}

FullDisk::~FullDisk()
{
    // The filler is removed and the limit restored before the unmount, while the folder is still
    // reachable.
    release();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    if (m_mounted) {
        const QByteArray filler =
            QFile::encodeName(QDir(m_folder.path()).filePath(QLatin1String(fillerName)));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            qFatal("FullDisk: cannot create the filler");
        const QByteArray block(4096, '\0');
        // Appends 4096-byte blocks until write returns 0 or fails with no space.
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        // The last partial page: tmpfs counts in pages, but be sure not a byte is left.
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
        m_filled = true;
        return;
    }
    // Lowering twice would overwrite savedLimit with the zero limit, and release() could then
    // never restore it.
    if (m_limitLowered)
        return;
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes such
    // writes fail with EFBIG instead.
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = savedLimit;
    // Only the soft limit drops to 0; the hard limit is kept, so release() can raise the soft
    // limit back.
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    m_limitLowered = true;
}

void FullDisk::release()
{
    if (m_filled) {
        QFile::remove(QDir(m_folder.path()).filePath(QLatin1String(fillerName)));
        m_filled = false;
    }
    if (m_limitLowered) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit);
        std::signal(SIGXFSZ, savedHandler);
        m_limitLowered = false;
    }
}
