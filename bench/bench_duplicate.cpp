// Duplicating a large shipped theme (5,000 files, 200 MB in nested folders) into the user theme
// folder, against `cp -a` of the same folder onto the same file system, in the same run.
#include "benchinputs.h"
#include "failingprompts.h"

#include "fileops/copyrunner.h"
#include "platform/linuxplatform.h"
#include "platform/systemfolders.h"
#include "themes/duplicatetheme.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

void removeTree(benchmark::State &state, const QString &path)
{
    if (!QDir(path).removeRecursively())
        state.SkipWithError("cannot remove the copy");
}

void BM_DuplicateShippedTheme(benchmark::State &state)
{
    const QString theme = BenchInputs::largeTheme();
    FailingPrompts prompts;
    LinuxPlatform platform([] {}); // a shipped theme is copied by us, not by the desktop
    DirectCopyRunner copies;
    const QString userThemes =
        SystemFolders::under(BenchInputs::scratchFolder(QStringLiteral("duplicate-home"))).userThemes;
    const QString copy = QDir(userThemes).filePath(QStringLiteral("Large copy.rwtheme"));
    for (auto _ : state) {
        duplicateTheme(prompts, platform, copies, userThemes, ThemeList::Shipped, theme);
        state.PauseTiming();
        if (!QFile::exists(copy)) {
            state.SkipWithError("no copy was made");
            break;
        }
        removeTree(state, copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * BenchInputs::largeThemeBytes());
}

void BM_CpArchive(benchmark::State &state)
{
    const QString theme = BenchInputs::largeTheme();
    const QString copy =
        BenchInputs::scratchFolder(QStringLiteral("cp-a")) + QStringLiteral("/Large.rwtheme");
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), theme, copy}) != 0) {
            state.SkipWithError("cp -a failed");
            break;
        }
        state.PauseTiming();
        removeTree(state, copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * BenchInputs::largeThemeBytes());
}

} // namespace

BENCHMARK(BM_CpArchive)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DuplicateShippedTheme)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
