#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decoding a picture file for the main window's preview, which only ever shrinks a picture to fit.
//
// There are two rules, and they differ: the selected row's picture is decoded at whole eighths
// of its size (JPEG only) under a raised allocation limit, while a picture shown on request or
// decoded again for a grown preview is read at exactly the size shown, any format, under Qt's
// default limit. Both are kept as they are; making them one rule changes which pictures open
// and how sharp they look, so that waits for a test that pins the result down.
namespace PreviewDecoding {

// Pictures wider or taller than this are decoded smaller where the format allows it.
constexpr int largestDecodedSide = 4096;

struct Decoded
{
    QImage picture; // null when the file does not open as a picture
    QSize realSize; // the picture's own size, which `picture` may be smaller than
};

// The selected row's picture. `shownIn`, when given, is the preview's size in device pixels: a
// JPEG is then decoded at the fewest eighths of its size that still fill it, and a very large one
// at no more than largestDecodedSide. Nothing (a null picture, an invalid size) for a path that
// is empty or not a file.
Decoded forSelectedRow(const QString &path, const QSize &shownIn);

// The picture at the size it fills `canvasSize` (in device-independent pixels) at
// `devicePixelRatio`, never larger than it is; a shrunk picture carries that ratio.
Decoded forCanvas(const QString &path, const QSize &canvasSize, qreal devicePixelRatio);

} // namespace PreviewDecoding
