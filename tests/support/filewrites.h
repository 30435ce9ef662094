#pragma once

#include "fixtures.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// What tells a rewrite apart from a file left alone: an atomic replace gives a new inode,
// a write in place a new modification time.
struct FileIdentity
{
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    QByteArray bytes;

    static FileIdentity of(const QString &path)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                Fixtures::readFile(path)};
    }
    bool operator==(const FileIdentity &o) const
    {
        return inode == o.inode && modifiedNs == o.modifiedNs && bytes == o.bytes;
    }
};

// Counts the writes that finish on the files of one folder, whether written in place or
// renamed over them, so a test sees how often a file was saved, not only what it holds.
class FileWrites
{
public:
    explicit FileWrites(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileWrites()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWrites(const FileWrites &) = delete;
    FileWrites &operator=(const FileWrites &) = delete;

    bool isValid() const { return m_fd >= 0; }

    int count(const QString &fileName)
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    m_counts[QFile::decodeName(event->name)] += 1;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_counts.value(fileName);
    }

private:
    int m_fd = -1;
    QHash<QString, int> m_counts;
};
