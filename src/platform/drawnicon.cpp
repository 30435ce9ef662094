/*
 * An icon engine that paints one of three pictures with QPainter instead of loading image files,
 * so it stays sharp at every size. icon wraps a new engine in a QIcon, which takes ownership.
 * pixmap renders by calling paint on a transparent picture of the asked size. paint centres a
 * square, scales a 32 by 32 drawing grid to it and draws the shapes for the kind given at
 * construction.
 */
#include "platform/drawnicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon DrawnIcon::icon(Kind kind)
{
    return QIcon(new DrawnIcon(kind));
}

QList<QSize> DrawnIcon::availableSizes(QIcon::Mode, QIcon::State)
{
    // These sizes only tell Qt what to offer; paint draws at any size.
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
}

QPixmap DrawnIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap picture(size);
    // A new QPixmap holds undefined pixels, so it is cleared to transparent and only the drawn
    // shapes show.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return picture;
}

// The state is not used, so on and off look alike.
void DrawnIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    const qreal side = qMin(rect.width(), rect.height());
    // An empty rect has nothing to draw, and this also keeps the scale below from being zero.
    if (side < 1)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Example: a 48 by 32 rect gives side 32, so the origin moves 8 across and 0 down and the
    // square sits centred.
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->scale(side / 32.0, side / 32.0); // drawn on a 32 x 32 grid
    // Disabled icons are drawn at 45% opacity rather than in other colours.
    if (mode == QIcon::Disabled)
        painter->setOpacity(0.45);
    QPen outline(QColor(0x55, 0x5b, 0x63), 1.2);
    outline.setJoinStyle(Qt::RoundJoin);
    painter->setPen(outline);

    switch (m_kind) {
    case Kind::Page: {
        QPainterPath page;
        page.moveTo(7, 2.5);
        page.lineTo(19.5, 2.5);
        page.lineTo(26, 9);
        page.lineTo(26, 29.5);
        page.lineTo(7, 29.5);
        page.closeSubpath();
        painter->setBrush(QColor(0xfb, 0xfb, 0xf8));
        painter->drawPath(page);
        QPainterPath fold;
        fold.moveTo(19.5, 2.5);
        fold.lineTo(19.5, 9);
        fold.lineTo(26, 9);
        painter->setBrush(QColor(0xdc, 0xdf, 0xe3));
        painter->drawPath(fold);
        painter->setPen(QPen(QColor(0x9a, 0xa3, 0xad), 1.4));
        // Four text lines; the last stops at 17.5 instead of 22.5, like the short end of a
        // paragraph.
        for (qreal y : {14.0, 18.0, 22.0, 26.0})
            painter->drawLine(QPointF(10.5, y), QPointF(y == 26.0 ? 17.5 : 22.5, y));
        break;
    }
    case Kind::Folder: {
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(3, 5.5);
        back.lineTo(12, 5.5);
        back.lineTo(14.5, 8);
        back.lineTo(29, 8);
        back.lineTo(29, 26.5);
        back.lineTo(3, 26.5);
        back.closeSubpath();
        painter->setBrush(QColor(0x4f, 0x86, 0xc6));
        painter->drawPath(back);
        painter->setBrush(QColor(0x79, 0xa9, 0xe0));
        painter->drawRoundedRect(QRectF(3, 11, 26, 15.5), 1.5, 1.5);
        break;
    }
    case Kind::Application: {
        painter->setBrush(QColor(0x5d, 0x6d, 0x7e));
        painter->drawRoundedRect(QRectF(3, 4, 26, 24), 4, 4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xec, 0xf0, 0xf1));
        painter->drawRoundedRect(QRectF(6.5, 10, 19, 14.5), 1.5, 1.5);
        painter->setBrush(QColor(0xe6, 0x7e, 0x22));
        painter->drawEllipse(QRectF(6, 5.5, 3, 3));
        break;
    }
    }
    // Undoes the translate, scale, opacity, pen and brush, so the caller's painter is left as it
    // was.
    painter->restore();
}
