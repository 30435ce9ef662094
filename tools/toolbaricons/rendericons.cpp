// Renders every SVG of a folder to "<name>.png" at 32 pixels and "<name>@2x.png" at
// 64 pixels, the two resolutions the toolbar loads.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rendericons SVG-FOLDER PNG-FOLDER\n");
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    // Only regular files matching the SVG pattern are taken, sorted by name; an empty list exits
    // with status 1, while a wrong argument count exits with 2.
    const QStringList names = sources.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no SVG files in %s\n", argv[1]);
        return 1;
    }
    for (const QString &name : names) {
        // The first unreadable SVG stops the whole run, and PNGs already written for earlier names
        // are kept.
        QSvgRenderer renderer(sources.filePath(name));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        // Dropping four characters removes the ".svg" suffix, so "save.svg" becomes "save".
        const QString stem = name.chopped(4);
        for (const int scale : {1, 2}) {
            // Scale 1 gives a 32×32 image and scale 2 gives 64×64.
            QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32_Premultiplied);
            // Clearing to transparent keeps areas the SVG leaves unpainted from holding
            // uninitialised pixel data.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            // Painting is ended before saving so the image is no longer held by the painter.
            painter.end();
            const QString file = stem + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            // The target folder is not created here, so saving fails if it does not exist.
            if (!image.save(target.filePath(file), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
