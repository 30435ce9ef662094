/*
 * Writes the sample setup's files to disk. Every write first creates the parent folder, and every
 * failure goes through fail, which prints a message and exits, so callers never receive an error.
 * writeTheme assembles one ".rwtheme" bundle: four text files built from templates (property list,
 * style sheet, page, script) and five pictures drawn by samplepictures, each passed through
 * writeFile or writeImage. makeExecutable is writeFile followed by adding execute permission.
 */
#include "samplewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

// Exits with status 1 at once; files already written stay in place.
void SampleWriter::fail(const QString &what)
{
    std::fprintf(stderr, "makesample: %s\n", qPrintable(what));
    std::exit(1);
}

void SampleWriter::makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so writing many files into one folder
    // is fine.
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create folder %1").arg(path));
}

void SampleWriter::writeFile(const QString &path, const QByteArray &bytes)
{
    // absolutePath of the file's info is its parent folder.
    makeFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates an existing file, so running again over the same sandbox replaces its
    // files. A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

void SampleWriter::writeImage(const QString &path, const QImage &image, const char *format, int quality)
{
    makeFolder(QFileInfo(path).absolutePath());
    // The format is passed explicitly ("JPG" or "PNG") rather than read from the suffix, with
    // quality defaulting to 90.
    if (!image.save(path, format, quality))
        fail(QStringLiteral("cannot write picture %1").arg(path));
}

void SampleWriter::makeExecutable(const QString &path, const QByteArray &script)
{
    writeFile(path, script);
    // Adds execute permission for owner, group and others on top of whatever bits the new file
    // got.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// arg replaces every %1, so the name appears both as RWThemeName and inside the description.
static QByteArray plist(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n"
                          "<dict>\n"
                          "\t<key>RWThemeName</key>\n"
                          "\t<string>%1</string>\n"
                          "\t<key>RWThemeAuthor</key>\n"
                          "\t<string>Lumbrook sample</string>\n"
                          "\t<key>RWThemeVersion</key>\n"
                          "\t<string>1.0</string>\n"
                          "\t<key>RWThemeDescription</key>\n"
                          "\t<string>%1 is a sample theme made for trying Lumbrook.</string>\n"
                          "</dict>\n"
                          "</plist>\n")
        .arg(name)
        .toUtf8();
}

// QColor::name() gives "#rrggbb" text. The "30%" is followed by a semicolon, not a digit, so arg
// leaves it alone. The two image URLs name files that writeTheme writes into images/.
static QByteArray styles(const QString &name, const ThemePalette &palette)
{
    return QStringLiteral("/* %1: main style sheet */\n\n"
                          "body {\n"
                          "    margin: 0;\n"
                          "    background: %2 url(images/pattern.png);\n"
                          "    color: %3;\n"
                          "    font: 15px/1.5 \"Helvetica Neue\", Arial, sans-serif;\n"
                          "}\n\n"
                          "#header {\n"
                          "    height: 180px;\n"
                          "    background: url(images/header.jpg) no-repeat;\n"
                          "}\n\n"
                          "#navigation a {\n"
                          "    color: %4;\n"
                          "    text-decoration: none;\n"
                          "}\n\n"
                          "#sidebar {\n"
                          "    float: right;\n"
                          "    width: 30%;\n"
                          "}\n")
        .arg(name, palette.background.name(), palette.text.name(), palette.accent.name())
        .toUtf8();
}

// Tokens such as %title% and %content% have no digit after the percent sign, so arg keeps them
// literally; only %1, the logo's alt text, becomes the name.
static QByteArray page(const QString &name)
{
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html>\n"
                          "<head>\n"
                          "  <meta charset=\"utf-8\">\n"
                          "  <title>%title%</title>\n"
                          "  <link rel=\"stylesheet\" href=\"styles.css\">\n"
                          "  <script src=\"js/theme.js\"></script>\n"
                          "</head>\n"
                          "<body>\n"
                          "  <div id=\"header\"><img src=\"images/logo.png\" alt=\"%1\"></div>\n"
                          "  <div id=\"navigation\">%toolbar%</div>\n"
                          "  <div id=\"sidebar\">%sidebar%</div>\n"
                          "  <div id=\"content\">%content%</div>\n"
                          "</body>\n"
                          "</html>\n")
        .arg(name)
        .toUtf8();
}

// Passed to writeFile through QByteArray's constructor from a C string, which ends at the
// terminating NUL.
static const char script[] = "// Highlights the navigation link of the page being shown.\n"
                             "document.addEventListener('DOMContentLoaded', function () {\n"
                             "    var links = document.querySelectorAll('#navigation a');\n"
                             "    for (var i = 0; i < links.length; i++) {\n"
                             "        if (links[i].href === window.location.href)\n"
                             "            links[i].className += ' current';\n"
                             "    }\n"
                             "});\n";

void SampleWriter::writeTheme(const QString &folder, const QString &name, const ThemePalette &palette,
                              bool jpegPreview)
{
    // Every file of the bundle goes under "<folder>/<name>.rwtheme/Contents". For example, Ocean
    // in the user folder gives ".../RapidWeaver/Ocean.rwtheme/Contents".
    const QDir contents(QDir(folder).filePath(name + QStringLiteral(".rwtheme/Contents")));
    writeFile(contents.filePath(QStringLiteral("Theme.plist")), plist(name));
    writeFile(contents.filePath(QStringLiteral("styles.css")), styles(name, palette));
    writeFile(contents.filePath(QStringLiteral("index.html")), page(name));
    writeFile(contents.filePath(QStringLiteral("js/theme.js")), script);
    // The JPEG preview is 640 by 480 and the PNG preview 480 by 360, and only one of the two is
    // written for each theme.
    if (jpegPreview)
        writeImage(contents.filePath(QStringLiteral("preview_large.jpg")), drawPreview(name, palette, QSize(640, 480)), "JPG");
    else
        writeImage(contents.filePath(QStringLiteral("preview.png")), drawPreview(name, palette, QSize(480, 360)), "PNG");
    // header.jpg, pattern.png and logo.png are the three files that styles.css and index.html
    // refer to.
    writeImage(contents.filePath(QStringLiteral("images/header.jpg")), drawHeader(name, palette, QSize(900, 180)), "JPG");
    writeImage(contents.filePath(QStringLiteral("images/pattern.png")), drawPattern(palette, QSize(64, 64)), "PNG");
    writeImage(contents.filePath(QStringLiteral("images/logo.png")), drawLogo(name, palette, 96), "PNG");
}
