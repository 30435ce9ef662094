#pragma once

#include <QImage>
#include <QString>

class PlatformServices;

// `getIcon`: a new 32 by 32 picture, transparent but for the item's small (16 by 16)
// icon drawn with its top-left corner at x = 10, y = 7; the row picture of every list.
// Icons are looked up once per kind of item (folder, bundle by suffix, file by suffix).
QImage getIcon(const QString &path, PlatformServices &platform);
