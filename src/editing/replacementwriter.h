#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class Prompts;
class QImage;

// Makes the bytes of a replaced picture and puts them in place with the old picture's
// backup; every failure is reported through the prompts and leaves the image as it was.
class ReplacementWriter
{
public:
    explicit ReplacementWriter(Prompts &prompts);

    // `picture` stretched to exactly `size` and encoded as `format` when Qt can write that
    // format, else as JPEG; empty (after a message) when it cannot be encoded.
    QByteArray scaledPicture(const QImage &picture, QSize size, const QByteArray &format);

    // Keeps `oldBytes` as `backupPath` (replacing an older backup), then writes `newBytes`
    // as `imagePath`. Both are written beside their targets first and only then put in
    // place, the backup before the image, so the image is never replaced without its backup.
    bool write(const QString &imagePath, const QString &backupPath, const QByteArray &oldBytes,
               const QByteArray &newBytes);

private:
    void report(const QString &text, const QString &path, const QString &error);

    Prompts &m_prompts;
};
