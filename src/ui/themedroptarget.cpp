/*
 * Makes a list view's viewport a drop target for themes. The filter on the viewport answers every
 * drag event itself. take() asks the supplied filter which dropped URLs are themes, then accepts
 * the drag as a copy or refuses it. A finished drop hands the themes on through a queued signal.
 */
#include "ui/themedroptarget.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>

ThemeDropTarget::ThemeDropTarget(QAbstractItemView *list, ThemeFilter themesIn)
    : QObject(list)
    , m_themesIn(std::move(themesIn))
{
    list->viewport()->setAcceptDrops(true);
    list->viewport()->installEventFilter(this);
}

QStringList ThemeDropTarget::take(QDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    // Missing MIME data or data without URLs counts as no themes, so the drag is refused without
    // calling the filter.
    const QStringList themes = data && data->hasUrls() ? m_themesIn(data->urls()) : QStringList();
    if (themes.isEmpty()) {
        event->ignore();
        return themes;
    }
    // The themes are only read: a source offering a move must not delete them afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return themes;
}

bool ThemeDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        take(static_cast<QDropEvent *>(event));
        // Returning true keeps the view's own drag handling out, so only take()'s accept or ignore
        // shapes the cursor.
        return true;
    case QEvent::Drop: {
        const QStringList themes = take(static_cast<QDropEvent *>(event));
        if (!themes.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, themes] { Q_EMIT themesDropped(themes); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
