/*
 * Builds the benchmarks' synthetic inputs on disk below root(). Each public function hands a name
 * and a maker to made(), which skips the work when that name's stamp exists and otherwise clears
 * the path, runs the maker, flushes to disk and writes the stamp last. The makers share
 * writeFile(), which makes parent folders and aborts on any failed write, and themePlist() for
 * property lists. themeHome() makes largePreview() first so it can copy the preview into a theme,
 * and rapidWeaver() and photoTheme() go through themeHome(), so asking for either builds the whole
 * home.
 */
#include "benchinputs.h"

#include "app/prefsdictionary.h"
#include "platform/systemfolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <unistd.h>

namespace BenchInputs {

namespace {

constexpr int manyFileCount = 20000;
constexpr int wideThemeCount = 2000;
constexpr int largeThemeFiles = 5000;
constexpr qint64 largeThemeSize = 200ll * 1024 * 1024;
constexpr qint64 styleSheetSize = 20ll * 1024 * 1024;

// Extensions are cycled by index, so file i gets fileKinds[i % 8]: file 9 is a .html and file 42 a
// .js.
const char *const fileKinds[] = {"css", "html", "js", "png", "jpg", "gif", "txt", "plist"};

// Parent folders are made first, so callers can name files deep in trees that do not exist yet;
// with no bytes it writes an empty file, as the stamps and the many-files folder use. Any failure
// ends the run with qFatal rather than leaving a partial input.
void writeFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the benchmark input %s", qPrintable(path));
}

// A property list holding only the theme name key, used for the themes and for the application
// bundle's Info.plist.
QByteArray themePlist(const QString &name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>RWThemeName</key>\n\t<string>" +
           name.toUtf8() + "</string>\n</dict>\n</plist>\n";
}

// A small theme as people keep them: the property list, a style sheet and a page.
void writeTheme(const QString &bundle)
{
    const QString contents = bundle + QStringLiteral("/Contents/");
    // The name is the bundle's file name without its last suffix: "User Theme 001.rwtheme" gives
    // "User Theme 001".
    writeFile(contents + QStringLiteral("Theme.plist"), themePlist(QFileInfo(bundle).completeBaseName()));
    writeFile(contents + QStringLiteral("styles.css"), "body {\n\tmargin: 0;\n}\n");
    writeFile(contents + QStringLiteral("index.html"), "<html><body>%content%</body></html>\n");
}

// Made once per run: a stamp written after the input is complete tells the next program of the
// run that it can be used as it is; an input left half made by an interrupted program is redone.
QString made(const QString &name, const std::function<void(const QString &)> &make)
{
    const QString path = QDir(root()).filePath(name);
    const QString stamp = path + QStringLiteral(".complete");
    if (QFile::exists(stamp))
        return path;
    // The path is removed both as a folder and as a file, so whatever an interrupted maker left
    // behind is gone before it runs again.
    QDir(path).removeRecursively();
    QFile::remove(path);
    make(path);
    // Neither contender of a benchmark should pay for writing the generated data back to disk.
    ::sync();
    // The stamp is written only after the maker and the sync, so a run cut short before this point
    // leaves no stamp and the input is redone.
    writeFile(stamp);
    return path;
}

// The theme sits inside an application bundle's shipped theme folder; largeTheme() appends this
// path to the made folder.
const QString largeThemeBundle =
    QStringLiteral("RapidWeaver.app/Contents/Resources/Themes/5.0 Themes/Large.rwtheme");

void makeManyFiles(const QString &path)
{
    QDir().mkpath(path);
    for (int i = 0; i < manyFileCount; ++i) {
        // Names are zero-padded to five digits, so file 42 is "File 00042.js" and the listing
        // sorts by number.
        writeFile(QStringLiteral("%1/File %2.%3")
                      .arg(path)
                      .arg(i, 5, 10, QLatin1Char('0'))
                      .arg(QLatin1String(fileKinds[i % std::size(fileKinds)])));
    }
}

void makeWideTheme(const QString &path)
{
    const QString bundle = path + QStringLiteral("/Wide.rwtheme");
    writeFile(bundle + QStringLiteral("/Theme.plist"), themePlist(QStringLiteral("Wide")));
    // Counting from 1 gives 1,999 items plus Theme.plist, 2,000 entries in all; the nine multiples
    // of 200 (200 to 1800) become empty folders and the rest empty files.
    for (int i = 1; i < wideThemeCount; ++i) {
        if (i % 200 == 0) {
            QDir().mkpath(QStringLiteral("%1/folder %2").arg(bundle).arg(i));
        } else {
            writeFile(QStringLiteral("%1/item %2.%3")
                          .arg(bundle)
                          .arg(i, 4, 10, QLatin1Char('0'))
                          .arg(QLatin1String(fileKinds[i % std::size(fileKinds)])));
        }
    }
}

void makeLargeTheme(const QString &path)
{
    const QString contents = path + QLatin1Char('/') + largeThemeBundle + QStringLiteral("/Contents");
    writeFile(contents + QStringLiteral("/Theme.plist"), themePlist(QStringLiteral("Large")));
    // A fixed seed gives the same bytes on every run, and refilling the chunk per file keeps every
    // file different.
    QRandomGenerator random(42);
    QByteArray chunk(largeThemeSize / largeThemeFiles, Qt::Uninitialized);
    for (int i = 0; i < largeThemeFiles; ++i) {
        // Four levels of ten folders: nested the way real themes keep their assets.
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        // The folder comes from the last three digits of the index, reversed: file 1234 goes to
        // d4/d3/d2/asset1234.bin, giving 1,000 leaf folders of five files each.
        writeFile(QStringLiteral("%1/d%2/d%3/d%4/asset%5.bin")
                      .arg(contents)
                      .arg(i % 10)
                      .arg((i / 10) % 10)
                      .arg((i / 100) % 10)
                      .arg(i),
                  chunk);
    }
}

// Lines made by `line(0)`, `line(1)`, ... until the text holds `size` bytes or more.
QByteArray linesUpTo(qint64 size, const std::function<QByteArray(int)> &line)
{
    QByteArray text;
    // The loop stops only once the size is reached, so the text may pass it by part of one line;
    // the extra 128 bytes of reserve cover that last line without a regrow.
    text.reserve(size + 128);
    for (int i = 0; text.size() < size; ++i)
        text += line(i);
    return text;
}

void makeStyleSheet(const QString &path)
{
    // CRLF line ends and a tab in each rule, matching what the header promises for this sheet.
    writeFile(path + QStringLiteral("/styles.css"), linesUpTo(styleSheetSize, [](int i) {
                  return "#block" + QByteArray::number(i) +
                         " .nav li a:hover {\r\n\tmargin: 0 auto;\r\n}\r\n";
              }));
}

void makeColourSheet(const QString &path)
{
    // Each line is 30 bytes, so 20 MB (20,971,520 bytes) takes 699,051 lines, each with one
    // "color" in one of the three cases in turn.
    static const char *const lines[] = {"  .nav li { color: #336699; }\n", "  .nav li { Color: #993366; }\n",
                                        "  .nav li { COLOR: #669933; }\n"};
    writeFile(path + QStringLiteral("/colors.css"),
              linesUpTo(styleSheetSize, [](int i) { return QByteArray(lines[i % 3]); }));
}

void makePreview(const QString &path)
{
    // Gradients and noise, so the coder has the work a photograph gives it.
    QImage image(8000, 6000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 8000, 6000);
    gradient.setColorAt(0, QColor(20, 60, 140));
    gradient.setColorAt(1, QColor(230, 180, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    // Noise is XORed into every third pixel of each row after the gradient is painted; the fixed
    // seed keeps the picture the same across runs.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            line[x] ^= random.bounded(0x202020u);
    }
    QDir().mkpath(path);
    // Saved at quality 85; a failed save aborts, since later benchmarks copy and read this file.
    if (!image.save(path + QStringLiteral("/preview_large.jpg"), "JPEG", 85))
        qFatal("cannot write the benchmark preview");
}

void makeHome(const QString &home, const QString &preview)
{
    const SystemFolders folders = SystemFolders::under(home);
    // Starting at 1 gives 499 numbered themes; with Photo.rwtheme that makes userThemeCount, 500.
    for (int i = 1; i < userThemeCount; ++i)
        writeTheme(QStringLiteral("%1/User Theme %2.rwtheme")
                       .arg(folders.userThemes)
                       .arg(i, 3, 10, QLatin1Char('0')));
    const QString photo = folders.userThemes + QStringLiteral("/Photo.rwtheme");
    writeTheme(photo);
    if (!QFile::copy(preview, photo + QStringLiteral("/Contents/preview_large.jpg")))
        qFatal("cannot copy the preview into the benchmark theme");

    const QString app = folders.applications + QStringLiteral("/RapidWeaver.app");
    writeFile(app + QStringLiteral("/Contents/Info.plist"), themePlist(QStringLiteral("RapidWeaver")));
    // Shipped themes are numbered 0 to 199, shippedThemeCount of them, all in the bundle's "5.0
    // Themes" folder.
    for (int i = 0; i < shippedThemeCount; ++i) {
        writeTheme(QStringLiteral("%1/Contents/Resources/Themes/5.0 Themes/Shipped %2.rwtheme")
                       .arg(app)
                       .arg(i, 3, 10, QLatin1Char('0')));
    }

    const QString viewer = folders.applications + QStringLiteral("/viewer.desktop");
    // The editor applications point at a desktop entry whose command is `true`, so anything opened
    // with it exits at once.
    writeFile(viewer, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
    PrefsDictionary prefs;
    prefs.setText(PrefKeys::rapidWeaverLocation, app);
    prefs.setText(PrefKeys::imageAppPath, viewer);
    prefs.setText(PrefKeys::textEditorPath, viewer);
    if (!prefs.savePreferences(folders.preferences))
        qFatal("cannot write the benchmark preferences");
    // The temporary folder is made too, so the program finds every system folder it expects.
    QDir().mkpath(folders.temporary);
}

} // namespace

QString root()
{
    // Both statics keep the first call's answer: the environment's folder if set, otherwise a
    // temporary folder held until the program ends and removed with its QTemporaryDir.
    static QString folder;
    static std::unique_ptr<QTemporaryDir> own;
    if (folder.isEmpty()) {
        folder = qEnvironmentVariable("LUMBROOK_BENCH_INPUTS");
        if (folder.isEmpty()) {
            own = std::make_unique<QTemporaryDir>();
            if (!own->isValid())
                qFatal("cannot make a temporary folder for the benchmark inputs");
            folder = own->path();
        } else if (!QDir().mkpath(folder)) {
            qFatal("cannot make the benchmark input folder %s", qPrintable(folder));
        }
    }
    return folder;
}

QString manyFiles()
{
    return made(QStringLiteral("many-files"), makeManyFiles);
}

QString wideTheme()
{
    // made() returns the holding folder; the bundle is one level inside it.
    return made(QStringLiteral("wide"), makeWideTheme) + QStringLiteral("/Wide.rwtheme");
}

QString largeTheme()
{
    return made(QStringLiteral("large"), makeLargeTheme) + QLatin1Char('/') + largeThemeBundle;
}

qint64 largeThemeBytes()
{
    // The per-file size is rounded down, 209,715,200 / 5,000 = 41,943 bytes, so the total written
    // is 209,715,000 bytes, not the nominal 200 MB.
    return largeThemeSize / largeThemeFiles * largeThemeFiles;
}

QString styleSheet()
{
    return made(QStringLiteral("stylesheet"), makeStyleSheet) + QStringLiteral("/styles.css");
}

QString colourSheet()
{
    return made(QStringLiteral("colours"), makeColourSheet) + QStringLiteral("/colors.css");
}

QString largePreview()
{
    return made(QStringLiteral("preview"), makePreview) + QStringLiteral("/preview_large.jpg");
}

QString themeHome()
{
    // The preview has its own stamp and is made before the home, so the copy into Photo.rwtheme
    // always finds it.
    const QString preview = largePreview();
    return made(QStringLiteral("home"), [&preview](const QString &home) { makeHome(home, preview); });
}

QString rapidWeaver()
{
    return SystemFolders::under(themeHome()).applications + QStringLiteral("/RapidWeaver.app");
}

QString photoTheme()
{
    return SystemFolders::under(themeHome()).userThemes + QStringLiteral("/Photo.rwtheme");
}

QString scratchFolder(const QString &name)
{
    const QString path = QDir(root()).filePath(QStringLiteral("scratch/") + name);
    // Unlike the stamped inputs, a scratch folder is emptied on every call.
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        qFatal("cannot make the scratch folder %s", qPrintable(path));
    return path;
}

} // namespace BenchInputs
