/*
 * Paints the preview picture into the rectangle that `previewRect` gives for the widget, filling
 * the whole widget black first when the picture is the start picture. It also announces each
 * resize and accepts drags only through the filter callback. Drag entering, moving and dropping
 * all use the same test, so a drag refused on entering is refused on dropping too.
 */
#include "ui/previewcanvas.h"

#include "themes/previewgeometry.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

PreviewCanvas::PreviewCanvas(QWidget *parent)
    : QWidget(parent)
{}

void PreviewCanvas::paintEvent(QPaintEvent *)
{
    const QImage &picture = m_picture;
    if (picture.isNull())
        return;
    QPainter painter(this);
    // Compared by `cacheKey`: a copy of the start picture matches, but an equal picture loaded
    // separately does not.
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

void PreviewCanvas::setDropFilter(std::function<bool(const QList<QUrl> &)> accepts)
{
    m_acceptsDrop = std::move(accepts);
    // An empty function turns drops off altogether, so none of the drag handlers is called.
    setAcceptDrops(bool(m_acceptsDrop));
}

namespace {

bool takeDrag(QDropEvent *event, const std::function<bool(const QList<QUrl> &)> &accepts)
{
    const QMimeData *data = event->mimeData();
    // A drag without URLs, or with URLs the filter refuses, is ignored, and no drop happens at
    // that position.
    if (!accepts || !data || !data->hasUrls() || !accepts(data->urls())) {
        event->ignore();
        return false;
    }
    // The dropped file is only read: a source offering a move must not delete it afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

void PreviewCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    takeDrag(event, m_acceptsDrop);
}

void PreviewCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    takeDrag(event, m_acceptsDrop);
}

void PreviewCanvas::dropEvent(QDropEvent *event)
{
    // `filesDropped` is sent only for a drop the filter accepted.
    if (takeDrag(event, m_acceptsDrop))
        Q_EMIT filesDropped(event->mimeData()->urls());
}
