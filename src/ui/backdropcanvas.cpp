/*
 * Paints a named picture stretched over the whole widget, taking it from a cache shared by every
 * canvas and keyed by picture name and device pixel ratio. coverParent installs this canvas as an
 * event filter on its parent, so each parent resize sets the canvas back to the parent's full
 * rect.
 */
#include "ui/backdropcanvas.h"

#include "ui/resourcepicture.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

BackdropCanvas::BackdropCanvas(const QString &pictureName, QWidget *parent)
    : QWidget(parent)
    , m_pictureName(pictureName)
{}

void BackdropCanvas::coverParent()
{
    if (QWidget *target = parentWidget()) {
        target->installEventFilter(this);
        setGeometry(target->rect());
        // Puts the canvas above sibling widgets created before it, so it lies over them.
        raise();
    }
}

bool BackdropCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still gets its own resize.
    return QWidget::eventFilter(watched, event);
}

namespace {

// The three list headers show the same strip: it is read once for all of them.
QImage sharedPicture(const QString &name, qreal ratio)
{
    // Static, so entries live for the whole run; the ratio is part of the key because one name is
    // read once per density.
    static QHash<QPair<QString, qreal>, QImage> read;
    const QPair<QString, qreal> key(name, ratio);
    auto found = read.constFind(key);
    if (found == read.constEnd())
        found = read.insert(key, resourcePicture(name, ratio));
    return *found;
}

} // namespace

void BackdropCanvas::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Fetched again when the ratio changes, as when the window moves to a screen of another
    // density.
    if (m_picture.isNull() || ratio != m_pictureRatio) {
        m_picture = sharedPicture(m_pictureName, ratio);
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
