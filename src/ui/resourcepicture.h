#pragma once

#include <QImage>
#include <QString>

// A picture shipped in the resources. On a high-density screen (ratio above 1) the "@2x"
// version is taken when there is one, marked with its ratio so it paints at the same size.
QImage resourcePicture(const QString &name, qreal devicePixelRatio = 1.0);
