#pragma once

#include <QImage>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

struct Globals;

// The preview: paints the shared picture `theImage` centred, shrunk to fit and never enlarged;
// behind the start picture the whole canvas is black.
class PreviewCanvas : public QWidget
{
    Q_OBJECT

public:
    PreviewCanvas(Globals &globals, QWidget *parent = nullptr);

    // The picture that is painted on black (compared by identity, not by content).
    void setStartPicture(const QImage &picture) { m_startPicture = picture; }

    // Which dragged files the preview takes; with none set it takes no drops at all.
    void setDropFilter(std::function<bool(const QList<QUrl> &urls)> accepts);

Q_SIGNALS:
    void resized();
    // Files were dropped that the drop filter accepted.
    void DropObject(const QList<QUrl> &urls);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Globals &m_globals;
    QImage m_startPicture;
    std::function<bool(const QList<QUrl> &)> m_acceptsDrop;
};
