#include "editing/replacementwriter.h"

#include "fileops/durablewrite.h"
#include "platform/prompts.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace {

const QString encodeFailedText = QStringLiteral("The resized image could not be made. Nothing was changed.");
const QString backupFailedText = QStringLiteral("The image could not be backed up, so it was not replaced.");
const QString writeFailedText =
    QStringLiteral("The new image could not be written. The image was not replaced.");

// Formats whose Qt writers keep an alpha channel; the rest get the picture laid on white,
// since their writers would turn transparent pixels black.
bool keepsTransparency(const QByteArray &format)
{
    return format == "png" || format == "tiff" || format == "tif" || format == "webp";
}

} // namespace

ReplacementWriter::ReplacementWriter(Prompts &prompts)
    : m_prompts(prompts)
{}

void ReplacementWriter::report(const QString &text, const QString &path, const QString &error)
{
    m_prompts.message(text, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error));
}

QByteArray ReplacementWriter::scaledPicture(const QImage &picture, QSize size, const QByteArray &format)
{
    QByteArray target = format.toLower();
    if (target.isEmpty() || !QImageWriter::supportedImageFormats().contains(target))
        target = "jpeg";

    QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!keepsTransparency(target) && scaled.hasAlphaChannel()) {
        QImage flat(size, QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, scaled);
        painter.end();
        scaled = flat;
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, target);
    if (target == "jpeg")
        writer.setQuality(90);
    if (scaled.size() != size || !writer.write(scaled)) {
        m_prompts.message(encodeFailedText, writer.errorString());
        return QByteArray();
    }
    return bytes;
}

bool ReplacementWriter::write(const QString &imagePath, const QString &backupPath, const QByteArray &oldBytes,
                              const QByteArray &newBytes)
{
    // A full disk or a folder that takes no new files stops the replacement while nothing
    // has changed yet. The backup stands for the old picture, so it takes that file's
    // access rights; an older backup that is a link is replaced, never written through.
    DurableWrite::StagedFile backup;
    QString error;
    if (!backup.stage(backupPath, oldBytes, &error, DurableWrite::Links::ReplaceLink, imagePath)) {
        report(backupFailedText, backupPath, error);
        return false;
    }
    DurableWrite::StagedFile image;
    if (!image.stage(imagePath, newBytes, &error)) {
        report(writeFailedText, imagePath, error);
        return false;
    }
    if (!backup.commit(&error)) {
        report(backupFailedText, backupPath, error);
        return false;
    }
    if (!image.commit(&error)) {
        report(writeFailedText, imagePath, error);
        return false;
    }
    return true;
}
