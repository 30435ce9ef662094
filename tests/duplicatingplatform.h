#pragma once

#include "recordingplatform.h"
#include "themes/copyfileorfolder.h"
#include "themes/freename.h"

#include <QDir>
#include <QFileInfo>

// The recording platform with a working duplicate in place ("X copy.ext", "X copy 2.ext"),
// made with the program's own copy. `failDuplicate` makes it answer "" as a failed copy does.
class DuplicatingPlatform : public RecordingPlatform
{
public:
    bool failDuplicate = false;

    QString DuplicateItem(const QString &path) override
    {
        RecordingPlatform::DuplicateItem(path);
        if (failDuplicate)
            return QString();
        const QFileInfo item(path);
        const QString name = freeCopyName(item.absolutePath(), item.fileName());
        if (!copyFileOrFolder(path, item.absolutePath(), name).isEmpty())
            return QString();
        return QDir(item.absolutePath()).filePath(name);
    }
};
