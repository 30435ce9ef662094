#include "app/selectedrow.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

QImage decode(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // A name says nothing: a ".png" holding text is not a picture, a picture with a
    // wrong suffix still is.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

bool SelectedRow::isTheme() const
{
    return name.endsWith(QLatin1String(".rwtheme"), Qt::CaseInsensitive);
}

QString SelectedRow::previewFile(const QString &themePath)
{
    const QDir contents(QDir(themePath).filePath(QStringLiteral("Contents")));
    // A large preview that exists but is unreadable is not replaced by the small one.
    for (const char *name : {"preview_large.jpg", "preview.png"}) {
        const QString candidate = contents.filePath(QLatin1String(name));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

SelectedRow SelectedRow::probe(ThemeListId list, const QString &name, const QString &path)
{
    SelectedRow row;
    row.selected = true;
    row.name = name;
    row.path = path;
    const QFileInfo info(path);
    row.exists = !path.isEmpty() && info.exists();
    row.isFolder = row.exists && info.isDir();
    if (!row.exists)
        return row;
    if (row.isTheme())
        row.picture = decode(previewFile(path));
    else if (list != ThemeListId::ListBox1 && !row.isFolder)
        row.picture = decode(path);
    return row;
}
