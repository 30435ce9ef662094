#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class PreviewCanvas;
class QGroupBox;
class QLabel;
class QTimer;
struct SelectedRow;

// The main window's right-hand picture: the preview in its frame, with the picture's size under
// it. It shows the start picture, a folder's picture, the selected row's picture or nothing, and
// decodes a shown picture file again when the preview grows.
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget *parent = nullptr);

    PreviewCanvas *canvas() const { return m_canvas; }
    QLabel *sizeLabel() const { return m_sizeLabel; }

    const QImage &startPicture() const { return m_startPicture; }
    // Read when a folder is first selected: most sessions never show it.
    const QImage &folderPicture() const;

    // What the canvas paints from its next repaint on.
    void showStart();
    void showFolder();
    // The row's picture, already decoded; its file is decoded again should the preview grow.
    void showSelected(const SelectedRow &row);
    void clear();

    // Shows the picture file (decoded no larger than it is shown) and sets the size label to
    // `prefix` and its real size, e.g. "Image Size: 600 x 450". False, and nothing changed, when
    // the file does not decode as a picture.
    bool showPicture(const QString &path, const QString &prefix);

    // The preview's size in device pixels: a picture decoded larger would be shrunk to it.
    QSize canvasPixels() const;

private:
    void decodeShownPicture();

    QGroupBox *m_frame = nullptr;
    PreviewCanvas *m_canvas = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QImage m_startPicture;
    mutable QImage m_folderPicture;

    // The picture file last shown, so it can be decoded again when the preview grows.
    QString m_shownPath;
    QSize m_shownRealSize;
    qint64 m_shownKey = 0;
    QTimer *m_redecodeTimer = nullptr;
};
