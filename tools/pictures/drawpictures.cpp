// Draws the theme browser's pictures: the start picture, the folder picture, the list header
// strip, the bottom bar and the two product icons, each at normal and double density ("@2x").
// Usage: drawpictures <resources folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// A picture of `size` logical pixels drawn at `scale`, transparent where nothing is drawn.
QImage render(QSize size, qreal scale, const Draw &draw,
              QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    // Multiplying the QSize by the scale makes 128 become 256 at scale 2. The fill is needed
    // because a new QImage holds uninitialised memory. Scaling the painter lets every draw
    // function work in logical units.
    QImage image(size * scale, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

// Box blur of every channel, three passes, for soft shadows.
QImage blurred(const QImage &source, int radius)
{
    // The work is done in premultiplied form, and each channel of the stored values is averaged as
    // it is.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // Each pass blurs rows from image into temp, then columns from temp back into image, so after
    // every pass the result is in image. Three box passes give a smoother falloff than one.
    QImage temp(image.size(), image.format());
    for (int pass = 0; pass < 3; ++pass) {
        for (int direction = 0; direction < 2; ++direction) {
            const QImage &from = direction == 0 ? image : temp;
            QImage &to = direction == 0 ? temp : image;
            const int lines = direction == 0 ? h : w, length = direction == 0 ? w : h;
            for (int line = 0; line < lines; ++line) {
                for (int i = 0; i < length; ++i) {
                    int sum[4] = {0, 0, 0, 0}, count = 0;
                    // The window is clipped at the edges and count holds only the pixels inside
                    // it, so edges are not darkened. For radius 2 at i = 0, k runs 0..2 and count
                    // is 3.
                    for (int k = i - radius; k <= i + radius; ++k) {
                        if (k < 0 || k >= length)
                            continue;
                        const QRgb p = direction == 0 ? from.pixel(k, line) : from.pixel(line, k);
                        sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
                        ++count;
                    }
                    // qRgba takes red, green, blue, alpha, while sum keeps alpha at index 0, hence
                    // the reordering.
                    const QRgb value = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
                    if (direction == 0)
                        to.setPixel(i, line, value);
                    else
                        to.setPixel(line, i, value);
                }
            }
        }
    }
    return image;
}

// A soft shadow of `shape` (logical units) under whatever is drawn next.
void dropShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, qreal blur, QColor colour)
{
    // Works in device pixels and takes m11 as the scale, so it expects a transform of scaling and
    // translation only; every call here is made outside any rotation.
    const QTransform transform = painter.transform();
    const qreal scale = transform.m11();
    // The mask is padded by 3 * blur on each side so the blur has room to spread. The extra 2
    // pixels absorb rounding of the scaled size.
    const QRectF bounds = shape.boundingRect().adjusted(-3 * blur, -3 * blur, 3 * blur, 3 * blur);
    QImage mask(bounds.size().toSize() * scale + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-bounds.topLeft());
        p.fillPath(shape, colour);
    }
    // The radius is half the blur in device pixels, at least 1. For the icon tile at scale 2 it is
    // int(3.5 * 2 / 2) = 3.
    mask = blurred(mask, qMax(1, int(blur * scale / 2)));
    painter.save();
    // The mask is already in device pixels, so it is drawn with no transform at the mapped corner;
    // the offset is added in logical units before mapping.
    painter.resetTransform();
    painter.drawImage(transform.map(bounds.topLeft() + offset), mask);
    painter.restore();
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The product icon, on a 128 by 128 grid: a deep-water tile holding a fan of theme cards, the
// front card showing a page whose picture is a brook under a sun.
void drawIcon(QPainter &painter, qreal size)
{
    // Scales to a 128 grid, so the 80-pixel icon uses factor 0.625; the save here pairs with the
    // final restore.
    painter.save();
    painter.scale(size / 128.0, size / 128.0);

    const QRectF tile(8, 7, 112, 112);
    const QPainterPath tileShape = roundedRect(tile, 25);
    // The shadow is painted before the tile so it lies underneath.
    dropShadow(painter, tileShape, QPointF(0, 2.5), 3.5, QColor(0, 20, 40, 120));

    QLinearGradient water(tile.topLeft(), tile.bottomRight());
    water.setColorAt(0.0, QColor(0x27, 0x4B, 0x8F));
    water.setColorAt(0.55, QColor(0x1F, 0x78, 0xA8));
    water.setColorAt(1.0, QColor(0x1C, 0xAE, 0xA6));
    painter.fillPath(tileShape, water);
    QRadialGradient glow(QPointF(36, 26), 70);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    // fillPath limits the radial highlight to the tile's rounded shape.
    painter.fillPath(tileShape, glow);
    painter.setPen(QPen(QColor(255, 255, 255, 46), 1.0));
    // The 1-pixel pen is inset by half a pixel, with radius 25 - 0.5, so the hairline lies inside
    // the tile's edge.
    painter.drawPath(roundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 24.5));

    const QRectF card(29, 31, 70, 66);
    const QPointF centre = card.center();
    // Turns the card about its own centre, shifted by dx across and 2 down: translate there,
    // rotate, translate back.
    const auto tilted = [&](qreal angle, qreal dx, QColor colour) {
        painter.save();
        painter.translate(centre + QPointF(dx, 2));
        painter.rotate(angle);
        painter.translate(-centre);
        painter.fillPath(roundedRect(card, 7), colour);
        painter.restore();
    };
    // The two back cards are drawn before the front one so it covers them; the left card is the
    // fainter.
    tilted(-13, -7, QColor(255, 255, 255, 70));
    tilted(9, 7, QColor(255, 255, 255, 110));

    const QPainterPath front = roundedRect(card, 7);
    dropShadow(painter, front, QPointF(0, 2), 2.5, QColor(0, 25, 50, 110));
    QLinearGradient paper(card.topLeft(), card.bottomLeft());
    paper.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    paper.setColorAt(1, QColor(0xE9, 0xF0, 0xF6));
    painter.fillPath(front, paper);

    // Title bar of the page.
    painter.save();
    // Clipping to the card keeps the square title bar inside the card's rounded top corners.
    painter.setClipPath(front);
    painter.fillRect(QRectF(card.left(), card.top(), card.width(), 10), QColor(0x1F, 0x5F, 0x9A));
    painter.setPen(Qt::NoPen);
    const QColor dots[] = {QColor(0xFF, 0x7B, 0x6B), QColor(0xFF, 0xCB, 0x5C), QColor(0x5E, 0xD3, 0x8A)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(dots[i]);
        painter.drawEllipse(QPointF(card.left() + 6 + i * 5.5, card.top() + 5), 1.7, 1.7);
    }
    painter.restore();

    // The page's picture: sky, sun, hills and the brook.
    const QRectF picture(card.left() + 6, card.top() + 15, card.width() - 12, 29);
    const QPainterPath pictureShape = roundedRect(picture, 3);
    painter.save();
    // The clip keeps sky, hill and brook inside the rounded picture; the brook strokes start 2
    // before its left edge and end 2 past its right.
    painter.setClipPath(pictureShape);
    QLinearGradient sky(picture.topLeft(), picture.bottomLeft());
    sky.setColorAt(0, QColor(0x8E, 0xD2, 0xF2));
    sky.setColorAt(1, QColor(0xE4, 0xF6, 0xFC));
    painter.fillRect(picture, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xD2, 0x5E));
    painter.drawEllipse(QPointF(picture.right() - 11, picture.top() + 8), 4.5, 4.5);
    QPainterPath hill;
    hill.moveTo(picture.left(), picture.bottom() - 9);
    hill.cubicTo(picture.left() + 16, picture.bottom() - 21, picture.left() + 30, picture.bottom() - 16,
                 picture.left() + 42, picture.bottom() - 10);
    hill.cubicTo(picture.left() + 50, picture.bottom() - 16, picture.right() - 4, picture.bottom() - 18,
                 picture.right(), picture.bottom() - 12);
    hill.lineTo(picture.bottomRight());
    hill.lineTo(picture.bottomLeft());
    hill.closeSubpath();
    painter.fillPath(hill, QColor(0x5C, 0xBE, 0x8C));
    // Strokes one wavy line at `lift` above the picture bottom. The three calls give a wide blue
    // band, a narrower darker one below, and a thin translucent white highlight.
    const auto brook = [&](qreal lift, qreal thickness, QColor colour) {
        QPainterPath wave;
        const qreal y = picture.bottom() - lift;
        wave.moveTo(picture.left() - 2, y);
        wave.cubicTo(picture.left() + 14, y - 5, picture.left() + 26, y + 5, picture.left() + 40, y);
        wave.cubicTo(picture.left() + 50, y - 4, picture.right() - 6, y + 4, picture.right() + 2, y - 1);
        painter.strokePath(wave, QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap));
    };
    brook(5.5, 4.0, QColor(0x2C, 0x86, 0xD6));
    brook(2.0, 2.4, QColor(0x1A, 0x5F, 0xB0));
    brook(6.2, 1.0, QColor(255, 255, 255, 170));
    painter.restore();

    // Lines of text.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA7, 0xB6, 0xC4));
    // Three grey bars 5.5 apart under the picture stand for text.
    const qreal widths[] = {48, 56, 36};
    for (int i = 0; i < 3; ++i)
        painter.drawRoundedRect(QRectF(card.left() + 6, picture.bottom() + 6 + i * 5.5, widths[i], 2.6), 1.3,
                                1.3);

    painter.restore();
}

// The pixel size is truncated to an integer. PreferNoHinting keeps outline glyph shapes at both
// scales.
QFont font(const char *family, qreal pixelSize, int weight = QFont::Normal)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(int(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The start picture: the icon and the name on black, with a hint where to begin.
void drawStart(QPainter &painter)
{
    // Every pixel is filled black first, which lets main render this into an RGB32 image for JPEG.
    const QRectF area(0, 0, 560, 340);
    painter.fillRect(area, Qt::black);
    QRadialGradient glow(QPointF(280, 104), 190);
    glow.setColorAt(0, QColor(0x1D, 0x7E, 0xA6, 90));
    glow.setColorAt(0.5, QColor(0x1D, 0x5E, 0x86, 30));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(area, glow);

    painter.save();
    // 280 - 64 centres the 128-wide icon on the 560-wide picture.
    painter.translate(280 - 64, 36);
    drawIcon(painter, 128);
    painter.restore();

    QFont title = font("URW Gothic", 42, QFont::DemiBold);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    painter.setFont(title);
    painter.setPen(QColor(0xF3, 0xF7, 0xFA));
    painter.drawText(QRectF(0, 174, 560, 52), Qt::AlignCenter, QStringLiteral("Lumbrook"));

    painter.setFont(font("DejaVu Sans", 14));
    painter.setPen(QColor(0x9B, 0xB2, 0xC4));
    painter.drawText(QRectF(0, 228, 560, 22), Qt::AlignCenter,
                     QStringLiteral("Browse, preview and edit your RapidWeaver themes"));

    // The rule's gradient fades to transparent at both ends and is strongest in the middle.
    QLinearGradient rule(QPointF(170, 0), QPointF(390, 0));
    rule.setColorAt(0, QColor(255, 255, 255, 0));
    rule.setColorAt(0.5, QColor(255, 255, 255, 60));
    rule.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(170, 270, 220, 1), rule);

    painter.setFont(font("DejaVu Sans", 12));
    painter.setPen(QColor(0x6E, 0x7F, 0x8E));
    painter.drawText(QRectF(0, 284, 560, 20), Qt::AlignCenter,
                     QStringLiteral("Pick a theme or one of its files in the lists on the left"));
}

// The picture for a selected folder: a blue folder with a sheet inside, on a soft shadow.
void drawFolder(QPainter &painter)
{
    // The back outline is the body plus a tab that rises 16 above it near the left, with rounded
    // corners drawn by quadTo.
    const QRectF back(28, 50, 200, 160);
    QPainterPath backShape;
    backShape.moveTo(back.left() + 14, back.top() - 16);
    backShape.lineTo(back.left() + 70, back.top() - 16);
    backShape.quadTo(back.left() + 78, back.top() - 16, back.left() + 84, back.top() - 8);
    backShape.lineTo(back.left() + 90, back.top());
    backShape.lineTo(back.right() - 14, back.top());
    backShape.quadTo(back.right(), back.top(), back.right(), back.top() + 14);
    backShape.lineTo(back.right(), back.bottom() - 14);
    backShape.quadTo(back.right(), back.bottom(), back.right() - 14, back.bottom());
    backShape.lineTo(back.left() + 14, back.bottom());
    backShape.quadTo(back.left(), back.bottom(), back.left(), back.bottom() - 14);
    backShape.lineTo(back.left(), back.top() - 2);
    backShape.quadTo(back.left(), back.top() - 16, back.left() + 14, back.top() - 16);
    backShape.closeSubpath();

    const QRectF frontRect(28, 84, 200, 126);
    const QPainterPath front = roundedRect(frontRect, 14);
    // One shadow covers the union of back and front, so the overlap is not darkened twice.
    dropShadow(painter, backShape.united(front), QPointF(0, 6), 7, QColor(20, 40, 70, 90));

    QLinearGradient backFill(back.topLeft(), back.bottomLeft());
    backFill.setColorAt(0, QColor(0x4A, 0x8C, 0xD6));
    backFill.setColorAt(1, QColor(0x2F, 0x6C, 0xB8));
    painter.fillPath(backShape, backFill);

    // Sheets peeking out.
    painter.save();
    // The rotations add up: the first sheet is turned -3 degrees about (128, 100) and the second a
    // net +2.
    painter.translate(128, 100);
    painter.rotate(-3);
    painter.fillPath(roundedRect(QRectF(-84, -36, 168, 80), 5), QColor(0xE6, 0xEC, 0xF2));
    painter.rotate(5);
    painter.fillPath(roundedRect(QRectF(-86, -30, 172, 80), 5), QColor(0xFF, 0xFF, 0xFF));
    painter.restore();

    // The front is drawn after the sheets, so it hides their lower parts.
    QLinearGradient frontFill(frontRect.topLeft(), frontRect.bottomLeft());
    frontFill.setColorAt(0, QColor(0x86, 0xC2, 0xF6));
    frontFill.setColorAt(1, QColor(0x4E, 0x95, 0xE2));
    painter.fillPath(front, frontFill);
    painter.save();
    painter.setClipPath(front);
    painter.setPen(QPen(QColor(255, 255, 255, 140), 2));
    painter.drawLine(QPointF(frontRect.left(), frontRect.top() + 1),
                     QPointF(frontRect.right(), frontRect.top() + 1));
    painter.restore();
    // A faint groove, as pressed into the front.
    painter.setPen(QPen(QColor(0x2F, 0x6C, 0xB8, 70), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(96, 112), QPointF(160, 112));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(96, 114), QPointF(160, 114));
}

// The strip over each list's heading: a light bevel with a hairline below.
void drawHeaderStrip(QPainter &painter, QSizeF size)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0xFB, 0xFC, 0xFD));
    fill.setColorAt(1, QColor(0xE2, 0xE6, 0xEB));
    painter.fillRect(area, fill);
    // A half-unit white top line, which is one device pixel at scale 2.
    painter.fillRect(QRectF(0, 0, size.width(), 0.5), QColor(255, 255, 255));
    painter.fillRect(QRectF(0, size.height() - 1, size.width(), 1), QColor(0xB3, 0xBA, 0xC4));
}

// The window's bottom bar: a brushed gradient with an edge at the top.
void drawBottomBar(QPainter &painter, QSizeF size)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0xEA, 0xED, 0xF1));
    fill.setColorAt(1, QColor(0xC8, 0xCF, 0xD7));
    painter.fillRect(area, fill);
    // A dark edge line, with a translucent white line just under it.
    painter.fillRect(QRectF(0, 0, size.width(), 1), QColor(0x9A, 0xA3, 0xAE));
    painter.fillRect(QRectF(0, 1, size.width(), 1), QColor(255, 255, 255, 150));
}

// Quality is set only when given as 0 or more. A failure prints Qt's error string and returns
// false, so main can go on to the other pictures.
bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (QByteArray(format) == "tiff")
        writer.setCompression(1); // LZW
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

QString atScale(const QString &name, int scale)
{
    if (scale == 1)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

} // namespace

int main(int argc, char *argv[])
{
    // A GUI application is needed for font rendering; unlike makesample, this program leaves the
    // platform plugin to the environment.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    // Each picture is written once at scale 1 and once as "@2x" at scale 2.
    for (int scale : {1, 2}) {
        const auto path = [&](const char *name) {
            return out.filePath(atScale(QString::fromLatin1(name), scale));
        };
        // ok &= keeps going after a failure, so every picture is attempted and the exit status is
        // 1 if any failed.
        ok &= save(render({128, 128}, scale, [](QPainter &p) { drawIcon(p, 128); }), path("lmbkIcon128.png"),
                   "png");
        ok &= save(render({80, 80}, scale, [](QPainter &p) { drawIcon(p, 80); }), path("LMBKAppIcon80.png"),
                   "png");
        // RGB32 is used because JPEG has no alpha, and drawStart paints every pixel.
        ok &= save(render({560, 340}, scale, drawStart, QImage::Format_RGB32), path("LMBKsplash25.jpg"),
                   "jpeg", 92);
        ok &= save(render({256, 256}, scale, drawFolder), path("genericFolder.tiff"), "tiff");
        // The size given to render and the size passed to the draw function must be the same, or
        // the strip would not fill the image.
        ok &= save(render({337, 18}, scale,
                          [](QPainter &p) {
                              drawHeaderStrip(p, {337, 18});
                          }),
                   path("listboxHeadercopy2.tif"), "tiff");
        ok &= save(render({1072, 31}, scale,
                          [](QPainter &p) {
                              drawBottomBar(p, {1072, 31});
                          }),
                   path("bottomLeopard2.png"), "png");
    }
    return ok ? 0 : 1;
}
