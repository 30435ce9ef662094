/*
 * Paints a sample theme's pictures with QPainter from its ThemePalette: a browser-window mock-up
 * of the themed page for the preview, a header banner, a tiling stripe pattern and a round logo
 * holding the name's first letter. Each function creates its own image at the size the caller
 * passes, paints it and returns it, and shares no state with the others. Layout is worked out as
 * fractions of the width and height, so the same drawing scales to the 640 by 480 and 480 by 360
 * previews. Text asks for DejaVu Sans by family name.
 */
#include "samplepictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws `lines` translucent bars that stand for text, spaced two bar heights apart. Every third
// bar (i % 3 == 2) is 60% wide and the others are 92% wide. For an area 180 high with 9 lines,
// lineHeight is 180 / 18 = 10 and the bars start at offsets 0, 20, ..., 160. `lines` must be above
// zero because it is a divisor; the callers pass 9 and 4.
void drawTextLines(QPainter &painter, const QRect &area, const QColor &color, int lines)
{
    painter.setPen(Qt::NoPen);
    QColor shade = color;
    shade.setAlpha(70);
    painter.setBrush(shade);
    const int lineHeight = qMax(4, area.height() / (lines * 2));
    for (int i = 0; i < lines; ++i) {
        const int width = area.width() * (i % 3 == 2 ? 60 : 92) / 100;
        painter.drawRoundedRect(QRect(area.left(), area.top() + i * lineHeight * 2, width, lineHeight), 2, 2);
    }
}

} // namespace

QImage drawPreview(const QString &themeName, const ThemePalette &palette, const QSize &size)
{
    // RGB32 has no alpha channel. The first fillRect below covers every pixel, so no uninitialised
    // image data shows.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();

    // Browser window frame.
    painter.fillRect(image.rect(), QColor(0xe9, 0xec, 0xef));
    // For 480 by 360: the title bar is 25 high and the dot radius is 9. The dots are centred at y
    // 12 and at x 18, 45 and 72.
    painter.fillRect(QRect(0, 0, w, h / 14), QColor(0xd5, 0xd9, 0xde));
    const int dot = h / 40;
    const QColor dots[] = {QColor(0xff, 0x5f, 0x57), QColor(0xfe, 0xbc, 0x2e), QColor(0x28, 0xc8, 0x40)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(dots[i]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(dot * 2 + i * dot * 3, h / 28), dot, dot);
    }

    // The page: header band with the theme's name, navigation, content and sidebar.
    const QRect page(w / 20, h / 14 + h / 30, w - w / 10, h - h / 14 - h / 15);
    painter.fillRect(page, palette.background);
    const QRect header(page.left(), page.top(), page.width(), page.height() / 4);
    QLinearGradient gradient(header.topLeft(), header.bottomRight());
    gradient.setColorAt(0, palette.accent);
    gradient.setColorAt(1, palette.accent.darker(140));
    painter.fillRect(header, gradient);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(qMax(10, header.height() / 3));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The name is indented by a twentieth of the header width.
    painter.drawText(header.adjusted(header.width() / 20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, themeName);

    // QRect::bottom() is top + height - 1, so the + 1 puts the navigation directly below the
    // header with no overlap.
    const QRect nav(page.left(), header.bottom() + 1, page.width(), page.height() / 14);
    painter.fillRect(nav, palette.accent.lighter(170));
    QFont navFont(QStringLiteral("DejaVu Sans"));
    navFont.setPixelSize(qMax(8, nav.height() / 2));
    painter.setFont(navFont);
    painter.setPen(palette.text);
    const QStringList items = {QStringLiteral("Home"), QStringLiteral("About"), QStringLiteral("Work"),
                               QStringLiteral("Contact")};
    // The four labels sit in columns an eighth of the bar wide, starting a twentieth of the way
    // in.
    for (int i = 0; i < items.size(); ++i)
        painter.drawText(QRect(nav.left() + nav.width() / 20 + i * nav.width() / 8, nav.top(), nav.width() / 8,
                               nav.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, items.at(i));

    const int margin = page.width() / 20;
    // The body is 62% of the page wide. It runs from one margin below the navigation down to one
    // margin above the page bottom.
    const QRect body(page.left() + margin, nav.bottom() + margin, page.width() * 62 / 100, page.bottom() - nav.bottom() - 2 * margin);
    drawTextLines(painter, body, palette.text, 9);
    // The sidebar takes the width right of the body, minus a margin on each side, and is half the
    // body's height.
    const QRect sidebar(body.right() + margin, body.top(), page.right() - body.right() - 2 * margin, body.height() / 2);
    painter.setBrush(palette.accent.lighter(150));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(sidebar, 6, 6);
    drawTextLines(painter, sidebar.adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2), palette.text, 4);
    return image;
}

// Draws the banner that the generated style sheet sets behind #header. It is a diagonal accent
// gradient with translucent hills and the name in white.
QImage drawHeader(const QString &themeName, const ThemePalette &palette, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, palette.accent.lighter(120));
    gradient.setColorAt(1, palette.accent.darker(150));
    painter.fillRect(image.rect(), gradient);
    // Soft hills along the bottom edge.
    QPainterPath hills;
    // The path starts at the bottom-left corner and curves to 55% of the height at the right edge;
    // its second control point lies below the image. It is closed along the bottom edge.
    hills.moveTo(0, size.height());
    hills.cubicTo(size.width() * 0.3, size.height() * 0.4, size.width() * 0.6, size.height() * 1.1, size.width(),
                  size.height() * 0.55);
    hills.lineTo(size.width(), size.height());
    hills.closeSubpath();
    QColor hill = palette.background;
    hill.setAlpha(120);
    painter.fillPath(hills, hill);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A quarter of the height: 45 pixels for the 900 by 180 header.
    font.setPixelSize(size.height() / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(size.width() / 16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, themeName);
    return image;
}

// Draws a transparent image so that the style sheet's background colour shows between the stripes.
// Diagonal lines run every 8 pixels, starting at x = -height so that lines entering from the left
// also cover the lower-left corner. For 64 by 64 that gives 16 lines, from x -64 to 56.
QImage drawPattern(const ThemePalette &palette, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor stripe = palette.accent;
    stripe.setAlpha(60);
    painter.setPen(QPen(stripe, 2));
    for (int x = -size.height(); x < size.width(); x += 8)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    return image;
}

// The circle is inset by 5% on each side. Its outline is side / 24 wide, which is 4 pixels for 96.
// An empty name leaves the circle with no letter.
QImage drawLogo(const QString &themeName, const ThemePalette &palette, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette.accent);
    painter.setPen(QPen(palette.accent.darker(150), side / 24.0));
    painter.drawEllipse(QRectF(side * 0.05, side * 0.05, side * 0.9, side * 0.9));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(side / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, themeName.left(1).toUpper());
    return image;
}
