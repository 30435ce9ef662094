#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder whose file system runs out of room on demand, so a test meets a full disk the
// way a user does. Where the process may mount (as root, as in CI) the folder is a small
// tmpfs of its own that fill() fills up: writes then fail with "No space left on device".
// Elsewhere the folder is plain and fill() lowers the process's file-size limit instead, so
// writes fail with "File too large" (SIGXFSZ is ignored meanwhile).
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    // True when the folder is a tmpfs of its own (the disk really fills).
    bool isRealDisk() const { return m_mounted; }

    // From here on no file in the folder can grow.
    void fill();
    // Room again.
    void release();

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    bool m_filled = false;
    bool m_limitLowered = false;
};
