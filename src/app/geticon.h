#pragma once

#include <QImage>
#include <QString>

class PlatformServices;

// `getIcon`: a new 32 by 32 picture, transparent but for the item's small (16 by 16)
// icon drawn with its top-left corner at x = 10, y = 7; the row picture of every list.
// It is drawn at `devicePixelRatio` (the screen's) so that it stays sharp on a HiDPI
// screen: 32 by 32 in device-independent pixels, more in real ones. Items that show the
// same icon share one picture.
QImage getIcon(const QString &path, PlatformServices &platform, qreal devicePixelRatio);
