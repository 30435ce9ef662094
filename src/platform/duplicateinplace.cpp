/*
 * Makes a copy of an item beside itself in its own folder under a free copy name. If the copy
 * fails because another program took that name in the meantime, it tries again with a fresh name,
 * up to three times.
 */
#include "platform/duplicateinplace.h"

#include "fileops/copyprogress.h"
#include "fileops/freename.h"
#include "fileops/stagedcopy.h"

#include <QDir>
#include <QFileInfo>

QString duplicateInPlace(const QString &path, CopyProgress *progress)
{
    // cleanPath drops a trailing slash, so "/a/Ocean/" still gives the file name "Ocean". A
    // dangling link counts as an item even though exists() follows the link.
    const QFileInfo item(QDir::cleanPath(path));
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return QString();
    const QString folder = item.absolutePath();

    // Another program may take the free name while we copy: try the next one then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString name = freeCopyName(folder, item.fileName());
        QStringList failures;
        const QString copy = copyIntoPlace(item.filePath(), folder, name, &failures, progress);
        // A cancel also ends the loop, so a cancelled copy is never retried under another name.
        if (!copy.isEmpty() || (progress && progress->isCancelled()))
            return copy;
        const QFileInfo taken(QDir(folder).filePath(name));
        // The loop retries only when the chosen name now exists. If the name is still free, the
        // copy failed for another reason and the loop stops.
        if (!taken.exists() && !taken.isSymLink())
            break;
    }
    return QString();
}
