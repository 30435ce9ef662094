#pragma once

#include <QImage>
#include <QWidget>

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

Q_SIGNALS:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Globals &m_globals;
    QImage m_startPicture;
};
