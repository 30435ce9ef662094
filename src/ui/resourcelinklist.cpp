#include "ui/resourcelinklist.h"

#include <QDropEvent>
#include <QMouseEvent>

ResourceLinkList::ResourceLinkList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
}

// A drop from elsewhere is only ever taken as a copy: answering "moved" would let a
// file manager delete the original file.
static void acceptAsCopy(QDropEvent *event)
{
    event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
}

void ResourceLinkList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        QListWidget::dragEnterEvent(event);
    else
        acceptAsCopy(event);
}

void ResourceLinkList::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this)
        QListWidget::dragMoveEvent(event);
    else
        acceptAsCopy(event);
}

void ResourceLinkList::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        QListWidget::dropEvent(event);
        return;
    }
    acceptAsCopy(event);
    Q_EMIT objectDropped(event->mimeData());
}

void ResourceLinkList::mousePressEvent(QMouseEvent *event)
{
    QListWidgetItem *item = itemAt(event->position().toPoint());
    if (item && event->button() == Qt::LeftButton && event->modifiers() & Qt::ControlModifier) {
        // Select the row rather than toggle it, as the plain press would.
        setCurrentItem(item);
        Q_EMIT renameRequested(item);
        return;
    }
    QListWidget::mousePressEvent(event);
}
