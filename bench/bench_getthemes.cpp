// Filling both theme lists (MainWindow::getThemes) from 500 user themes and 200 shipped ones, against
// a bare listing of the same two folders (QDir::entryList of each).
#include "benchinputs.h"
#include "benchmain.h"
#include "themewindow.h"

#include "themes/themelocations.h"
#include "ui/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QDir>

namespace {

// Each round refills both lists through getThemes; the row-count check runs with timing paused, so
// only the refill is timed. A list holding more or fewer rows than the generated theme counts ends
// the run with an error rather than report a time for incomplete work.
void BM_GetThemes(benchmark::State &state)
{
    ThemeWindow opened;
    MainWindow &window = opened.window();
    for (auto _ : state) {
        window.getThemes();
        state.PauseTiming();
        if (window.shippedList()->topLevelItemCount() != BenchInputs::shippedThemeCount ||
            window.userList()->topLevelItemCount() != BenchInputs::userThemeCount) {
            state.SkipWithError("the lists do not hold every theme");
            break;
        }
        state.ResumeTiming();
    }
}

// The floor reads the same two folders the lists show: the user themes under the generated home,
// and the "5.0 Themes" folder in the shipped themes folder.
void BM_BareListingOfThemeFolders(benchmark::State &state)
{
    const QString user = SystemFolders::under(BenchInputs::themeHome()).userThemes;
    const QString shipped =
        ThemeLocations::themesFolder(BenchInputs::rapidWeaver()) + QStringLiteral("/5.0 Themes");
    qsizetype count = 0;
    for (auto _ : state) {
        const QStringList users = QDir(user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList shippeds = QDir(shipped).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        count = users.size() + shippeds.size();
        // Keeps the listing from being optimised away, since count is otherwise used only after
        // the loop.
        benchmark::DoNotOptimize(count);
    }
    // This checks only the last round's total against the generated counts.
    if (count != BenchInputs::userThemeCount + BenchInputs::shippedThemeCount)
        state.SkipWithError("the folders do not hold every theme");
}

} // namespace

BENCHMARK(BM_GetThemes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_BareListingOfThemeFolders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
