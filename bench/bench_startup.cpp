// Start-up: from starting the program to its splash painted, and to its main window painted with
// the splash's fixed three seconds taken out, with the peak memory of the run. Each is measured
// against a floor made with bare Qt and linked like the program: a window with the splash's
// picture and texts, and the main window's menus, toolbar, two filled lists and start picture
// (bench/programs). An empty QMainWindow of the same size is kept for reading the older figures.
// All are separate processes, started the same way, on the offscreen platform, in the generated
// home with its 500 user and 200 shipped themes.
#include "benchinputs.h"
#include "childrun.h"

#include "platform/systemfolders.h"
#include "themes/themelocations.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

QProcessEnvironment environmentIn(const QString &home)
{
    const SystemFolders folders = SystemFolders::under(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.preferences);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.applicationData);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("TMPDIR"), folders.temporary);
    const QString runtime = BenchInputs::scratchFolder(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Neither program needs the session bus to start; neither may find a different one.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

void startUp(benchmark::State &state, const char *program, const QStringList &arguments = {})
{
    const QProcessEnvironment environment = environmentIn(BenchInputs::themeHome());
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = ChildRun::run(QString::fromLocal8Bit(program), environment, arguments);
        if (!run.shown) {
            state.SkipWithError(("no main window painted: " + run.output.right(400)).constData());
            break;
        }
        state.SetIterationTime(double(run.startToShown) / 1e9);
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peakKiB"] = double(peak);
}

void BM_StartUp_Lumbrook(benchmark::State &state)
{
    startUp(state, LUMBROOK_STARTUP_PROGRAM);
}

void BM_StartUp_BareQt(benchmark::State &state)
{
    startUp(state, BARE_MAINWINDOW_PROGRAM);
}

// The folders the program's two lists show, for the floor to list with QDir.
QStringList listedFolders()
{
    QStringList folders;
    const QStringList shipped = ThemeLocations::shippedThemeFolders(BenchInputs::rapidWeaver());
    for (const QString &folder : shipped) {
        if (QFileInfo(folder).isDir())
            folders.append(folder);
    }
    folders << QStringLiteral("--user") << SystemFolders::under(BenchInputs::themeHome()).userThemes;
    return folders;
}

void BM_StartUp_WindowFloor(benchmark::State &state)
{
    startUp(state, FLOOR_MAINWINDOW_PROGRAM, listedFolders());
}

void BM_StartUpToSplash_Lumbrook(benchmark::State &state)
{
    startUp(state, LUMBROOK_STARTUP_PROGRAM, {QStringLiteral("--until-splash")});
}

void BM_StartUpToSplash_Floor(benchmark::State &state)
{
    startUp(state, FLOOR_SPLASH_PROGRAM);
}

// Each process start moves with the machine's load, so each figure is the time of many starts; the
// splash's, a few tens of milliseconds each, of more of them. The machine also drifts over the
// minute a run takes: many short repetitions, interleaved with the floor's, see the same drift
// as the floor does, where three long ones need not.
constexpr int starts = 10;
constexpr int splashStarts = 30;
void interleavedStarts(benchmark::internal::Benchmark *row)
{
    row->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(7);
}

} // namespace

BENCHMARK(BM_StartUp_Lumbrook)->Iterations(starts)->Apply(interleavedStarts);
BENCHMARK(BM_StartUp_WindowFloor)->Iterations(starts)->Apply(interleavedStarts);
BENCHMARK(BM_StartUp_BareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(starts);
BENCHMARK(BM_StartUpToSplash_Lumbrook)->Iterations(splashStarts)->Apply(interleavedStarts);
BENCHMARK(BM_StartUpToSplash_Floor)->Iterations(splashStarts)->Apply(interleavedStarts);

BENCHMARK_MAIN();
