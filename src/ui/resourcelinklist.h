#pragma once

#include <QListWidget>

class QMimeData;

// The resource links list: reorders its own rows by dragging, hands every drop that
// comes from elsewhere to its window, and turns a Control-click (Command on macOS)
// on a row into a request to rename it.
class ResourceLinkList : public QListWidget
{
    Q_OBJECT

public:
    explicit ResourceLinkList(QWidget *parent = nullptr);

Q_SIGNALS:
    void objectDropped(const QMimeData *data);
    void renameRequested(QListWidgetItem *item);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
