#include "themes/previewgeometry.h"

#include <algorithm>

QRect previewRect(const QSize &canvas, const QSize &picture)
{
    if (picture.isEmpty() || canvas.isEmpty())
        return QRect();
    const int wc = canvas.width(), hc = canvas.height();
    const int wp = picture.width(), hp = picture.height();
    if (wp <= wc && hp <= hc)
        return QRect((wc - wp) / 2, (hc - hp) / 2, wp, hp);

    const double s = std::min(double(wc) / wp, double(hc) / hp);
    // Fractions are dropped; the small allowance keeps s * Wp from landing a hair under the
    // canvas width (682 / 702 * 702 is 681.99999...) and losing a whole pixel to rounding.
    const auto drop = [](double value) {
        return int(value + 1e-9);
    };
    return QRect(drop((wc - s * wp) / 2), drop((hc - s * hp) / 2), drop(s * wp), drop(s * hp));
}
