// Showing a big preview: the picture is decoded at the size it is shown, so a 6000 by 4000
// photograph costs about what the preview's own pixels cost, not 96 megabytes.
#include "app/appcontext.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "platform/platformservices.h"
#include "ui/window1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// At 4 bytes per RGB32 pixel, 6000 by 4000 gives the 96,000,000 bytes a whole decode takes. The
// picture is written once per benchmark, outside the timed loop, and a failed save stops the
// program.
QString bigJpeg(const QTemporaryDir &dir)
{
    QImage picture(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 6000, 4000);
    shade.setColorAt(0, Qt::darkBlue);
    shade.setColorAt(1, Qt::darkCyan);
    painter.fillRect(picture.rect(), shade);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("preview_large.jpg"));
    if (!picture.save(path, "JPEG", 90))
        qFatal("cannot write the benchmark picture");
    return path;
}

// Decodes at full size each round: the figure showInPreview is set against. Passing sizeInBytes to
// DoNotOptimize keeps the decode from being dropped.
void decodeWhole(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigJpeg(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(QImageReader(path).read().sizeInBytes());
}

void showInPreview(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigJpeg(dir);
    PrefsDictionary prefs;
    Globals globals;
    // The context's folders are derived from the temporary folder that also holds the picture.
    AppContext context{SpecialFolders::under(dir.path()), nullptr, nullptr, &prefs, &globals, QUrl()};
    Window1 window(context);
    window.resize(1072, 639);
    window.show();
    // Layout and first paint happen here, before the loop, so they are not timed.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!window.showPicture(path, QStringLiteral("Image Size: ")))
            state.SkipWithError("picture did not decode");
    }
    // Reports the size of globals.theImage after the last round, to be read beside decodeWhole's
    // 96,000,000 bytes.
    state.counters["decodedBytes"] = double(globals.theImage.sizeInBytes());
}

} // namespace

BENCHMARK(decodeWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(showInPreview)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is set, so a run can still choose a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
