#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <utility>

class PlatformServices;

// The row pictures getIcon has made, by icon and device-pixel ratio, so that listing thousands
// of files paints each picture once. Each window keeps one for its lists.
class RowIconCache
{
public:
    using Key = std::pair<qint64, qreal>; // the icon's cache key, the device-pixel ratio

    const QImage *find(const Key &key) const;
    void insert(const Key &key, const QImage &picture) { m_pictures.insert(key, picture); }

private:
    QHash<Key, QImage> m_pictures;
};

// `getIcon`: a new 32 by 32 picture, transparent but for the item's small (16 by 16)
// icon drawn with its top-left corner at x = 10, y = 7; the row picture of every list.
// It is drawn at `devicePixelRatio` (the screen's) so that it stays sharp on a HiDPI
// screen: 32 by 32 in device-independent pixels, more in real ones. Items that show the
// same icon share one picture of `cache`.
QImage getIcon(const QString &path, PlatformServices &platform, RowIconCache &cache, qreal devicePixelRatio);
