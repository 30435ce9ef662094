// Selecting a theme whose preview is a large photograph: reading the row, decoding the
// preview and deciding what the window shows, all that happens before the first paint.
#include "app/selectedrow.h"
#include "app/selectionrules.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A photograph-like 8000 x 6000 JPEG: gradients and noise, so the coder has real work.
QString writeLargePreview(const QString &theme)
{
    QDir().mkpath(theme + QStringLiteral("/Contents"));
    QImage image(8000, 6000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 8000, 6000);
    gradient.setColorAt(0, QColor(20, 60, 140));
    gradient.setColorAt(1, QColor(230, 180, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            line[x] ^= random.bounded(0x202020u);
    }
    const QString path = theme + QStringLiteral("/Contents/preview_large.jpg");
    image.save(path, "JPEG", 85);
    return path;
}

void BM_selectThemeWithLargePreview(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString theme = dir.filePath(QStringLiteral("Big.rwtheme"));
    writeLargePreview(theme);
    for (auto _ : state) {
        const SelectedRow row =
            SelectedRow::probe(ThemeListId::ListBox2, QStringLiteral("Big.rwtheme"), theme);
        const SelectionOutcome out = SelectionRules::listBox2Change(row);
        benchmark::DoNotOptimize(out.sizeLabel);
        if (row.picture.isNull() || row.pictureSize != QSize(8000, 6000))
            state.SkipWithError("preview not decoded");
    }
}
BENCHMARK(BM_selectThemeWithLargePreview)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
