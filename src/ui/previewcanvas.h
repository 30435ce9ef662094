#pragma once

#include <QImage>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

// The preview: paints its picture centred, shrunk to fit and never enlarged; behind the start
// picture the whole canvas is black.
class PreviewCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewCanvas(QWidget *parent = nullptr);

    // What is painted from the next repaint on; a null picture paints nothing.
    void setPicture(const QImage &picture) { m_picture = picture; }
    const QImage &picture() const { return m_picture; }

    // The picture that is painted on black (compared by identity, not by content).
    void setStartPicture(const QImage &picture) { m_startPicture = picture; }

    // Which dragged files the preview takes; with none set it takes no drops at all.
    void setDropFilter(std::function<bool(const QList<QUrl> &urls)> accepts);

Q_SIGNALS:
    void resized();
    // Files were dropped that the drop filter accepted.
    void filesDropped(const QList<QUrl> &urls);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QImage m_picture;
    QImage m_startPicture;
    std::function<bool(const QList<QUrl> &)> m_acceptsDrop;
};
