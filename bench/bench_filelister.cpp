// Listing big folders into the theme lists: a top-level listing and a row expansion must stay
// linear in the number of entries (20,000 files in a fraction of a second).
#include "themes/folderlisting.h"
#include "ui/filelister.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

// A folder of `count` small files, made once per size for the whole run.
QString folderOf(int count)
{
    static QTemporaryDir root;
    static QHash<int, QString> made;
    if (!made.contains(count)) {
        const QString folder = root.filePath(QStringLiteral("files-%1").arg(count));
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QFile file(QDir(folder).filePath(QStringLiteral("File %1.css").arg(i, 6, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot make the benchmark folder");
        }
        made.insert(count, folder);
    }
    return made.value(count);
}

void enumerate(benchmark::State &state)
{
    const QString folder = folderOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderListing::children(folder).size());
    state.SetComplexityN(state.range(0));
}

void listTopLevel(benchmark::State &state)
{
    const QString folder = folderOf(int(state.range(0)));
    FileLister list;
    for (auto _ : state) {
        list.clear();
        list.listfiles(folder, -1);
        benchmark::DoNotOptimize(list.topLevelItemCount());
    }
    state.SetComplexityN(state.range(0));
}

void expandRow(benchmark::State &state)
{
    // A list with a row above and below the big folder, as in a theme list.
    QTemporaryDir parent;
    const QString folder = folderOf(int(state.range(0)));
    QDir().mkpath(parent.filePath(QStringLiteral("A")));
    QFile::link(folder, parent.filePath(QStringLiteral("B")));
    QDir().mkpath(parent.filePath(QStringLiteral("C")));
    FileLister list;
    list.addRows({{QStringLiteral("A"), parent.filePath(QStringLiteral("A")), true},
                  {QStringLiteral("B"), folder, true},
                  {QStringLiteral("C"), parent.filePath(QStringLiteral("C")), true}});
    QTreeWidgetItem *row = list.topLevelItem(1);
    for (auto _ : state) {
        row->setExpanded(true);
        benchmark::DoNotOptimize(row->childCount());
        row->setExpanded(false);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(enumerate)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(listTopLevel)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(expandRow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
