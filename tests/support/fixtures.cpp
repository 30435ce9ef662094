/*
 * Builds real files for tests: plain files, theme bundles and solid-colour images. Every writer
 * makes the missing parent folders first and stops the test with qFatal when it cannot write.
 * makeTheme writes its three bundle files through writeFile, using the bundle's own path as the
 * root.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace Fixtures {

QString writeFile(const QString &root, const QString &relativePath, const QByteArray &bytes)
{
    const QString path = QDir(root).filePath(relativePath);
    // mkpath also succeeds when the folder already exists, so writing twice below one root works.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("fixture: cannot write %s", qPrintable(path));
    return path;
}

QByteArray themePlist(const QString &themeName)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                             "<plist version=\"1.0\">\n<dict>\n\t<key>RWThemeName</key>\n\t<string>")
           + themeName.toUtf8() + QByteArrayLiteral("</string>\n</dict>\n</plist>\n");
}

QString makeTheme(const QString &root, const QString &name, const QString &themeName)
{
    QString shown = themeName;
    // With no theme name given, the shown name comes from the bundle's file name. For example,
    // "Plain.rwtheme" becomes "Plain", since chopped(8) drops the eight characters of ".rwtheme"
    // in any letter case.
    if (shown.isEmpty())
        shown = name.endsWith(QLatin1String(".rwtheme"), Qt::CaseInsensitive) ? name.chopped(8) : name;
    const QString bundle = QDir(root).filePath(name);
    writeFile(bundle, QStringLiteral("Contents/Theme.plist"), themePlist(shown));
    writeFile(bundle, QStringLiteral("Contents/styles.css"), "body { color: #333; }\n");
    writeFile(bundle, QStringLiteral("Contents/index.html"), "<html><body>%content%</body></html>\n");
    return bundle;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array instead of stopping the test.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString writeImage(const QString &path, int width, int height, const char *colorName)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_ARGB32);
    // QColor parses the colour name, for example "steelblue".
    image.fill(QColor(QLatin1String(colorName)));
    // QImage::save picks the format from the path's suffix.
    if (!image.save(path))
        qFatal("fixture: cannot write image %s", qPrintable(path));
    return path;
}

} // namespace Fixtures
