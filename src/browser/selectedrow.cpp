/*
 * Gathers what the selection rules need about one row. probe fills the existence and folder flags
 * from QFileInfo and picks a file to decode: a theme's preview, or the item itself for a file
 * outside the shipped list. It then decodes that file through PreviewDecoding.
 */
#include "browser/selectedrow.h"

#include "browser/previewdecoding.h"
#include "themes/caselesspath.h"
#include "themes/themelocations.h"

#include <QFileInfo>

bool SelectedRow::isTheme() const
{
    return ThemeLocations::isThemeName(name);
}

QString SelectedRow::previewFile(const QString &themePath)
{
    const QString contents = CaselessPath::child(themePath, QStringLiteral("Contents"));
    // A large preview that exists but is unreadable is not replaced by the small one.
    for (const char *name : {"preview_large.jpg", "preview.png"}) {
        const QString candidate = CaselessPath::child(contents, QLatin1String(name));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

SelectedRow SelectedRow::probe(ThemeList list, const QString &name, const QString &path, const QSize &shownIn)
{
    SelectedRow row;
    row.selected = true;
    row.name = name;
    row.path = path;
    const QFileInfo info(path);
    // An empty path counts as a missing item, so the row returns early with no picture.
    row.exists = !path.isEmpty() && info.exists();
    row.isFolder = row.exists && info.isDir();
    if (!row.exists)
        return row;
    QString pictureFile;
    if (row.isTheme())
        pictureFile = previewFile(path);
    else if (list != ThemeList::Shipped && !row.isFolder)
        pictureFile = path;
    // pictureFile stays empty for a folder or a non-theme shipped row. forSelectedRow then returns
    // a null picture and an invalid size.
    const PreviewDecoding::Decoded decoded = PreviewDecoding::forSelectedRow(pictureFile, shownIn);
    row.picture = decoded.picture;
    row.pictureSize = decoded.realSize;
    // pictureFile is set only when decoding succeeded, so it always names a file that opened as a
    // picture.
    if (!row.picture.isNull())
        row.pictureFile = pictureFile;
    return row;
}
