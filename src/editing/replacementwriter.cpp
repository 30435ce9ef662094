#include "editing/replacementwriter.h"

#include "platform/prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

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
    const QFileInfo backupInfo(backupPath);
    if (backupInfo.isDir() && !backupInfo.isSymLink()) {
        report(backupFailedText, backupPath, QStringLiteral("a folder has this name"));
        return false;
    }
    // An older backup that is a link goes, as any older backup does; writing through it
    // would change whatever it points to.
    if (backupInfo.isSymLink() && !QFile::remove(backupPath)) {
        report(backupFailedText, backupPath, QStringLiteral("the old backup could not be removed"));
        return false;
    }

    QSaveFile backup(backupPath);
    if (!backup.open(QIODevice::WriteOnly) || backup.write(oldBytes) != oldBytes.size()) {
        report(backupFailedText, backupPath, backup.errorString());
        backup.cancelWriting();
        return false;
    }
    QSaveFile image(imagePath);
    if (!image.open(QIODevice::WriteOnly) || image.write(newBytes) != newBytes.size()) {
        report(writeFailedText, imagePath, image.errorString());
        image.cancelWriting();
        backup.cancelWriting();
        return false;
    }
    if (!backup.commit()) {
        report(backupFailedText, backupPath, backup.errorString());
        image.cancelWriting();
        return false;
    }
    // The backup stands for the old file, so it keeps the old file's access rights.
    QFile::setPermissions(backupPath, QFile::permissions(imagePath));
    if (!image.commit()) {
        report(writeFailedText, imagePath, image.errorString());
        return false;
    }
    return true;
}
