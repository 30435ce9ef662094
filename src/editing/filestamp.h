#pragma once

#include <QString>
#include <QtGlobal>

// What a file looked like on disk at one moment, to tell later whether something
// else has written it since.
struct FileStamp
{
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 inode = 0;

    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs
               && inode == other.inode;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
