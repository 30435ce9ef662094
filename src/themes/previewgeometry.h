#pragma once

#include <QRect>
#include <QSize>

// Where the preview draws a picture on a canvas: centred at its natural size when it fits,
// otherwise shrunk to fit keeping its proportions; never enlarged. Empty for an empty picture.
QRect previewRect(const QSize &canvas, const QSize &picture);
