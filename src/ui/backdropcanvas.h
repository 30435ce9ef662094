#pragma once

#include <QImage>
#include <QWidget>

// A strip that paints a picture stretched over its whole area: the list header strips and the
// bottom bar. It can lie over another widget and keep that widget's size.
class BackdropCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit BackdropCanvas(const QString &pictureName, QWidget *parent = nullptr);

    // Lays this canvas over the whole of its parent and keeps it there as the parent resizes.
    void coverParent();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_pictureName;
    QImage m_picture;
    qreal m_pictureRatio = 0;
};
