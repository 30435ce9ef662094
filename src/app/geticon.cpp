#include "app/geticon.h"

#include "platform/platformservices.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

// Items of one kind show one icon in the file manager, so the kind is the cache key.
// A folder with a suffix (".rwtheme", ".app") is a bundle and may have an icon of its own.
static QString iconKind(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (info.isDir())
        return suffix.isEmpty() ? QStringLiteral("folder") : QStringLiteral("bundle.") + suffix;
    return QStringLiteral("file.") + suffix;
}

QImage getIcon(const QString &path, PlatformServices &platform)
{
    const QString kind = iconKind(path);
    const auto cached = platform.rowIconsByKind.constFind(kind);
    if (cached != platform.rowIconsByKind.constEnd())
        return *cached;

    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QIcon icon = platform.itemIcon(path);
    if (!icon.isNull()) {
        // One device pixel per pixel whatever the screen's scale: the picture is 32 by 32.
        const QPixmap small = icon.pixmap(QSize(16, 16), 1.0);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(10, 7, 16, 16), small);
    }
    platform.rowIconsByKind.insert(kind, picture);
    return picture;
}
