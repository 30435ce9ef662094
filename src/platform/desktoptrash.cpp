#include "platform/desktoptrash.h"

#include "platform/gioapi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DesktopTrash {

bool moveToTrash(const QString &path)
{
    const QFileInfo item(path);
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return false;
    // The home trash lives in the data folder, which GIO makes when it is missing; a
    // relative one would land in whatever folder the program was started from.
    if (!QDir::isAbsolutePath(QFile::decodeName(g_get_user_data_dir())))
        return false;

    g_autoptr(GFile) file = g_file_new_for_path(QFile::encodeName(item.absoluteFilePath()).constData());
    g_autoptr(GError) error = nullptr;
    return g_file_trash(file, nullptr, &error);
}

} // namespace DesktopTrash
