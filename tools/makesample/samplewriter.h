#pragma once

#include "samplepictures.h"

#include <QByteArray>
#include <QString>

// Writes the files of the sample setup; every failure ends the program with a message.
class SampleWriter
{
public:
    void writeFile(const QString &path, const QByteArray &bytes);
    void writeImage(const QString &path, const QImage &image, const char *format, int quality = 90);
    void makeFolder(const QString &path);
    void makeExecutable(const QString &path, const QByteArray &script);

    // A complete theme bundle "<name>.rwtheme" inside `folder`, its preview as
    // "preview_large.jpg" or "preview.png".
    void writeTheme(const QString &folder, const QString &name, const ThemePalette &palette, bool jpegPreview);

private:
    void fail(const QString &what);
};
