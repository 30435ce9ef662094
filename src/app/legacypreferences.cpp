#include "app/legacypreferences.h"

#include "app/prefsdictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool renameLegacyPreferences(const QString &preferencesFolder)
{
    if (preferencesFolder.isEmpty())
        return false;
    const QDir folder(preferencesFolder);
    const QString legacy = folder.filePath(legacyPreferencesFileName);
    const QString current = folder.filePath(PrefsDictionary::fileName);
    if (!QFileInfo::exists(legacy))
        return false;
    // A dangling symlink of the current name is an item that is there too.
    if (QFileInfo::exists(current) || QFileInfo(current).isSymLink())
        return false;
    // QFile::rename never replaces an existing destination, so a file that appears
    // between the test above and here is still kept.
    return QFile::rename(legacy, current);
}
