// Selecting a theme whose preview is an 8000 by 6000 JPEG, until the preview canvas has painted
// it, against QImageReader decoding the same file at the size the canvas shows it. The window is
// the main window on the generated home; the theme is one of its 500 user themes.
//  - BM_SelectThemeUntilPainted: the user's click, through the user's list selection handler.
//  - BM_ShowPictureUntilPainted: the window's own picture display (MainWindow::showPicture).
#include "benchinputs.h"
#include "benchmain.h"
#include "themewindow.h"

#include "browser/selectionrules.h"
#include "themes/previewgeometry.h"
#include "ui/mainwindow.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

namespace {

// The generated preview's pixel size. BM_DecodeAtCanvasSize fits it to the canvas, and the
// size-label check expects "8000 x 6000" from the same picture.
const QSize previewSize(8000, 6000);

// Counts the canvas's paint events.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event still reach the canvas, so counting does not change
        // what gets painted.
        return false;
    }
};

// Delivers events until the canvas has been painted with a picture other than `before`.
bool paintedAnew(const ThemeWindow &opened, const PaintCounter &counter, int paintsBefore, qint64 before)
{
    // Succeeds only when there is both a new paint event and a changed cacheKey. A paint alone may
    // redraw the old picture, and a new picture alone may not be on screen yet. The run gives up
    // after 3000 ms.
    const QDeadlineTimer deadline(3000);
    const PreviewCanvas *canvas = opened.window().preview()->canvas();
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.paints > paintsBefore && canvas->picture().cacheKey() != before)
            return true;
    }
    return false;
}

int rowNamed(FileLister *list, const QString &name)
{
    // Linear scan. The first matching row wins, and the result is -1 when no row's text matches.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->rowText(row) == name)
            return row;
    }
    return -1;
}

void BM_SelectThemeUntilPainted(benchmark::State &state)
{
    ThemeWindow opened;
    MainWindow &window = opened.window();
    const int row = rowNamed(window.userList(), QFileInfo(BenchInputs::photoTheme()).fileName());
    if (row < 0) {
        state.SkipWithError("the theme is not listed");
        return;
    }
    PaintCounter counter(window.preview()->canvas());
    for (auto _ : state) {
        state.PauseTiming();
        // Deselecting and settling without timing makes the next selection a real change. The
        // paint count and picture key taken next are the baseline paintedAnew compares against.
        window.userList()->setSelectedRow(-1);
        ThemeWindow::settle(50);
        const int paints = counter.paints;
        const qint64 before = opened.window().preview()->canvas()->picture().cacheKey();
        state.ResumeTiming();
        // Timing covers from the selection to the canvas painting the new picture.
        window.userList()->setSelectedRow(row);
        if (!paintedAnew(opened, counter, paints, before)) {
            state.SkipWithError("selecting the theme did not paint its preview within 3 s");
            break;
        }
    }
}

void BM_ShowPictureUntilPainted(benchmark::State &state)
{
    ThemeWindow opened;
    MainWindow &window = opened.window();
    const QString preview = BenchInputs::largePreview();
    PaintCounter counter(window.preview()->canvas());
    for (auto _ : state) {
        state.PauseTiming();
        // There is no deselection here, so a round passes only if showPicture puts an image with a
        // new cacheKey on the canvas each time.
        ThemeWindow::settle(20);
        const int paints = counter.paints;
        const qint64 before = opened.window().preview()->canvas()->picture().cacheKey();
        state.ResumeTiming();
        if (!window.preview()->showPicture(preview, SelectionRules::imageSizePrefix) ||
            !paintedAnew(opened, counter, paints, before)) {
            state.SkipWithError("the preview was not painted");
            break;
        }
    }
    // The label must give the file's full size even though the canvas holds a picture decoded
    // smaller.
    if (window.preview()->sizeLabel()->text() !=
        SelectionRules::imageSizePrefix + QStringLiteral("8000 x 6000"))
        state.SkipWithError("the size label does not give the picture's real size");
}

void BM_DecodeAtCanvasSize(benchmark::State &state)
{
    QSize shown;
    {
        ThemeWindow opened;
        const PreviewCanvas *canvas = opened.window().preview()->canvas();
        // The fitted size is in device pixels: previewRect's size is scaled by the canvas's pixel
        // ratio.
        shown = previewRect(canvas->size(), previewSize).size() * canvas->devicePixelRatioF();
    }
    const QString preview = BenchInputs::largePreview();
    for (auto _ : state) {
        QImageReader reader(preview);
        reader.setScaledSize(shown);
        const QImage picture = reader.read();
        // A failed read gives a null image whose size cannot equal the fitted one, so that failure
        // is caught here too.
        if (picture.size() != shown) {
            state.SkipWithError("the preview did not decode");
            break;
        }
    }
    // Reports the decoded width so the run shows how far the picture was scaled down.
    state.counters["width"] = shown.width();
}

} // namespace

BENCHMARK(BM_SelectThemeUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ShowPictureUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DecodeAtCanvasSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
