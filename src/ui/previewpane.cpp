/*
 * Lays out the preview canvas in a group box, with a size label under it. It keeps the start
 * picture and a folder picture that is loaded only when first needed. For a picture file it
 * records the path, the real size and the cache key. Each canvas resize restarts a single-shot
 * timer, and when the timer fires `decodeShownPicture` checks these records and decodes the file
 * again at the larger size if the shown picture is still that file's.
 */
#include "ui/previewpane.h"

#include "browser/previewdecoding.h"
#include "browser/selectedrow.h"
#include "themes/previewgeometry.h"
#include "ui/previewcanvas.h"
#include "ui/resourcepicture.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("previewPane"));
    // Decoded for the device pixel ratio at construction time and never reloaded afterwards.
    m_startPicture = resourcePicture(QStringLiteral("LMBKsplash25.jpg"), devicePixelRatioF());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 14, 20, 7);
    layout->setSpacing(8);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("previewFrame"));
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(6, 9, 8, 9);
    m_canvas = new PreviewCanvas(m_frame);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_canvas->setAccessibleName(QStringLiteral("Preview"));
    m_canvas->setStartPicture(m_startPicture);
    frameLayout->addWidget(m_canvas);
    layout->addWidget(m_frame, 1);

    // The placeholder text and the fixed 253 x 18 size give the label its room before any picture
    // is shown.
    m_sizeLabel = new QLabel(QStringLiteral("Actual Image Size: 000 x 000"), this);
    m_sizeLabel->setObjectName(QStringLiteral("pictureSizeLabel"));
    m_sizeLabel->setTextFormat(Qt::PlainText);
    m_sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sizeLabel->setFixedSize(253, 18);
    QFont sizeFont = m_sizeLabel->font();
    sizeFont.setPixelSize(12);
    m_sizeLabel->setFont(sizeFont);
    // Hidden, it still keeps its room, so the frame does not jump when it appears.
    QSizePolicy keepRoom = m_sizeLabel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_sizeLabel->setSizePolicy(keepRoom);
    m_sizeLabel->hide();
    layout->addWidget(m_sizeLabel, 0, Qt::AlignRight);

    m_redecodeTimer = new QTimer(this);
    m_redecodeTimer->setSingleShot(true);
    m_redecodeTimer->setInterval(120);
    // Every resize restarts the 120 ms timer, so a drag-resize causes one re-decode after its last
    // step instead of one per step.
    connect(m_canvas, &PreviewCanvas::resized, m_redecodeTimer, qOverload<>(&QTimer::start));
    connect(m_redecodeTimer, &QTimer::timeout, this, &PreviewPane::decodeShownPicture);
}

const QImage &PreviewPane::folderPicture() const
{
    // Loaded on the first call and kept. A failed load stays null and is tried again on the next
    // call.
    if (m_folderPicture.isNull())
        m_folderPicture = resourcePicture(QStringLiteral("genericFolder.tiff"), devicePixelRatioF());
    return m_folderPicture;
}

void PreviewPane::showStart()
{
    m_canvas->setPicture(m_startPicture);
}

void PreviewPane::showFolder()
{
    m_canvas->setPicture(folderPicture());
}

void PreviewPane::showSelected(const SelectedRow &row)
{
    m_canvas->setPicture(row.picture);
    // Records the file, its real size and the picture's key so that a later grow can decode it
    // again. The size label is left unchanged.
    m_shownPath = row.pictureFile;
    m_shownRealSize = row.pictureSize;
    m_shownKey = row.picture.cacheKey();
}

void PreviewPane::clear()
{
    m_canvas->setPicture(QImage());
}

QSize PreviewPane::canvasPixels() const
{
    // For example, 400 x 300 at a ratio of 1.5 gives 600 x 450.
    return m_canvas->size() * m_canvas->devicePixelRatioF();
}

bool PreviewPane::showPicture(const QString &path, const QString &prefix)
{
    const auto [picture, real] =
        PreviewDecoding::forCanvas(path, m_canvas->size(), m_canvas->devicePixelRatioF());
    // Returns before any member changes, so the previous picture stays shown.
    if (picture.isNull())
        return false;

    m_shownPath = path;
    m_shownRealSize = real;
    // The key ties a later re-decode to this exact picture. Once the start, folder or a cleared
    // picture replaces it, the keys differ and the re-decode is skipped.
    m_shownKey = picture.cacheKey();
    m_canvas->setPicture(picture);
    m_sizeLabel->setText(prefix + QString::number(real.width()) + QStringLiteral(" x ") +
                         QString::number(real.height()));
    m_canvas->show();
    m_canvas->update();
    return true;
}

void PreviewPane::decodeShownPicture()
{
    // A picture decoded for a smaller preview would stay small when the preview grows: decode it
    // again, once the resizing pauses.
    const QImage &shown = m_canvas->picture();
    // Skips when no file was recorded or the canvas now shows a picture other than the recorded
    // one.
    if (m_shownPath.isEmpty() || shown.isNull() || shown.cacheKey() != m_shownKey)
        return;
    // For example, a 1600 x 1200 file fitted to a 400 x 300 canvas at ratio 2 wants 800 x 600, so
    // an earlier 400 x 300 decode counts as too small. Each wanted side is capped by the real
    // size, so a file already decoded whole is never decoded again.
    const QSize wanted =
        previewRect(m_canvas->size(), m_shownRealSize).size() * m_canvas->devicePixelRatioF();
    const QSize have = shown.size();
    if (have.width() >= qMin(wanted.width(), m_shownRealSize.width()) &&
        have.height() >= qMin(wanted.height(), m_shownRealSize.height()))
        return;
    const auto [picture, real] =
        PreviewDecoding::forCanvas(m_shownPath, m_canvas->size(), m_canvas->devicePixelRatioF());
    // A different real size means the file is no longer the recorded one, so its new content is
    // not swapped in.
    if (picture.isNull() || real != m_shownRealSize)
        return;
    m_shownKey = picture.cacheKey();
    m_canvas->setPicture(picture);
    m_canvas->update();
}
