#include "ui/previewcanvas.h"

#include "app/globals.h"
#include "themes/previewgeometry.h"

#include <QPainter>

PreviewCanvas::PreviewCanvas(Globals &globals, QWidget *parent)
    : QWidget(parent)
    , m_globals(globals)
{}

void PreviewCanvas::paintEvent(QPaintEvent *)
{
    const QImage &picture = m_globals.theImage;
    if (picture.isNull())
        return;
    QPainter painter(this);
    if (!m_startPicture.isNull() && picture.cacheKey() == m_startPicture.cacheKey())
        painter.fillRect(rect(), Qt::black);
    // A picture decoded for a dense screen carries its ratio; its size in widget pixels counts.
    const QRect target = previewRect(size(), picture.deviceIndependentSize().toSize());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

void PreviewCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}
