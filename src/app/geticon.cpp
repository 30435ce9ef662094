#include "app/geticon.h"

#include "platform/platformservices.h"

#include <QPainter>
#include <QPixmap>

const QImage *RowIconCache::find(const Key &key) const
{
    const auto found = m_pictures.constFind(key);
    return found != m_pictures.constEnd() ? &*found : nullptr;
}

QImage getIcon(const QString &path, PlatformServices &platform, RowIconCache &cache, qreal devicePixelRatio)
{
    // The desktop picks an item's icon by what the item holds, not by its name, so the icon
    // itself is the key: two ".png" files, one a picture and one text, get pictures of their own.
    const QIcon icon = platform.itemIcon(path);
    const RowIconCache::Key key{icon.cacheKey(), devicePixelRatio};
    if (const QImage *cached = cache.find(key))
        return *cached;

    QImage picture(QSize(32, 32) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    if (!icon.isNull()) {
        const QPixmap small = icon.pixmap(QSize(16, 16), devicePixelRatio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(10, 7, 16, 16), small);
    }
    cache.insert(key, picture);
    return picture;
}
