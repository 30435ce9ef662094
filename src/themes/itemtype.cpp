/*
 * Classifies an item for the lists: theme names first, then pictures decoded from their content,
 * then text kinds by suffix, else folder or empty.
 */
#include "themes/itemtype.h"

#include "themes/themelocations.h"

#include <QFileInfo>
#include <QImageReader>

bool opensAsPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;
    // canRead() only looks at the header; decode a tiny version to be sure the data is whole.
    const QSize size = reader.size();
    // Only pictures larger than 64 pixels are scaled, so a 640x320 picture decodes as 64x32;
    // expandedTo keeps an extreme ratio from reaching zero width or height.
    if (size.isValid() && (size.width() > 64 || size.height() > 64))
        reader.setScaledSize(size.scaled(64, 64, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return !reader.read().isNull();
}

QString itemType(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QString();
    const QString name = info.fileName();
    if (ThemeLocations::isThemeName(name))
        return ItemType::theme;

    // A folder whose name ends in a listed suffix takes that suffix's code instead of folder.
    QString code = info.isDir() ? ItemType::folder : QString();
    if (!info.isDir() && opensAsPicture(path))
        return ItemType::image;
    const struct
    {
        const char *suffix;
        const QString &code;
    } textKinds[] = {{".css", ItemType::css}, {".html", ItemType::html}, {".plist", ItemType::plist}, {".js", ItemType::java}};
    for (const auto &kind : textKinds) {
        if (name.endsWith(QLatin1String(kind.suffix), Qt::CaseInsensitive))
            code = kind.code;
    }
    return code;
}
