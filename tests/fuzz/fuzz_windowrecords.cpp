// Any window-data file: reading it and applying its record must be safe, and must leave the
// window on a screen, no smaller than its minimum and no larger than the screen allows; what
// is saved at closing is where the window stood.
#include "app/windowgeometrystore.h"
#include "fuzzcheck.h"
#include "ui/geometrysavingwindow.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>

namespace {

class Probe : public GeometrySavingWindow
{
public:
    explicit Probe(WindowGeometryStore *specs)
        : GeometrySavingWindow(specs)
    {
        setWindowTitle(QStringLiteral("Lumbrook"));
        setMinimumSize(850, 400);
        resize(1072, 639);
    }
    using GeometrySavingWindow::restoreSavedGeometry;
    using GeometrySavingWindow::saveGeometryRecord;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    WindowGeometryStore specs(folder.path());
    putBytes(specs.filePath(), reinterpret_cast<const char *>(data), size);
    specs.load();
    for (const WindowGeometryRecord &record : std::as_const(specs.records()))
        (void)record.rect();

    Probe window(&specs);
    const bool recorded = specs.find(window.windowTitle()) != nullptr;
    window.restoreSavedGeometry();
    const QRect placed = window.geometry();
    if (recorded) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        FUZZ_CHECK(placed.width() >= 850 && placed.height() >= 400);
        FUZZ_CHECK(placed.width() <= qMax(850, screen.width()) &&
                   placed.height() <= qMax(400, screen.height()));
        FUZZ_CHECK(placed.intersects(screen));
    }

    window.saveGeometryRecord();
    WindowGeometryStore reread(folder.path());
    reread.load();
    const WindowGeometryRecord *saved = reread.find(QStringLiteral("Lumbrook"));
    FUZZ_CHECK(saved && saved->rect() == placed);
    return 0;
}
