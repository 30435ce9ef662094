// Find in Theme over a theme of 2,000 text files, 50 MB in all, for a word it holds 100,000 times
// in mixed letter case: from Find until the hit list's model holds every hit and its first
// screen is painted, against `grep -rniI` of the same folder writing its lines to a file.
#include "benchinputs.h"
#include "benchmain.h"

#include "ui/themesearchwindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>

namespace {

constexpr int fileCount = 2000;
constexpr qint64 themeBytes = 50ll * 1024 * 1024;
constexpr int hitCount = 100000;
const QString word = QStringLiteral("lumen");

const char *const folders[] = {"Contents/css", "Contents/css/print", "Contents/js", "Contents/pages",
                               "Contents/pages/parts"};

// Every file the same size, with its share of the hits spread over it; the other lines are
// style rules of about the usual length.
QByteArray fileText(int index)
{
    const qint64 size = themeBytes / fileCount;
    const int hits = hitCount / fileCount;
    static const char *const spellings[] = {"lumen", "Lumen", "LUMEN"};
    QByteArray text;
    text.reserve(size + 128);
    int line = 0;
    int placed = 0;
    while (text.size() < size) {
        if (placed < hits && line % 8 == 3) {
            text += ".block" + QByteArray::number(line) + " { /* " + spellings[(index + placed) % 3] +
                    " */ margin: 0 auto; }\n";
            ++placed;
        } else {
            text += "#item" + QByteArray::number(index) + "-" + QByteArray::number(line) +
                    " .nav li a:hover {\n\tpadding: 4px 8px;\n}\n";
        }
        ++line;
    }
    if (placed != hits)
        qFatal("the benchmark theme's file %d holds %d hits, not %d", index, placed, hits);
    return text;
}

QString searchTheme()
{
    const QString path = QDir(BenchInputs::root()).filePath(QStringLiteral("search/Search.rwtheme"));
    const QString stamp = path + QStringLiteral(".complete");
    if (QFile::exists(stamp))
        return path;
    QDir(path).removeRecursively();
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = path + QLatin1Char('/') + QLatin1String(folders[i % std::size(folders)]);
        QDir().mkpath(folder);
        QFile file(QStringLiteral("%1/file%2.css").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        const QByteArray bytes = fileText(i);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark theme");
    }
    QFile done(stamp);
    if (!done.open(QIODevice::WriteOnly))
        qFatal("cannot write the benchmark theme's stamp");
    return path;
}

void BM_FindInTheme(benchmark::State &state)
{
    const QString theme = searchTheme();
    ThemeSearchWindow window;
    window.setTheme(ThemeList::User, theme);
    window.searchField()->setText(word);
    window.show();
    QCoreApplication::processEvents();
    QEventLoop wait;
    QObject::connect(&window, &ThemeSearchWindow::searchFinished, &wait, &QEventLoop::quit);
    for (auto _ : state) {
        state.PauseTiming();
        window.model()->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.startSearch();
        wait.exec();
        window.hitList()->viewport()->repaint();
    }
    state.counters["hits"] = window.model()->hitCount();
    if (window.model()->hitCount() != hitCount)
        state.SkipWithError("the search did not find every hit");
}

void BM_GrepThemeFolder(benchmark::State &state)
{
    const QString theme = searchTheme();
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty()) {
        state.SkipWithError("no grep");
        return;
    }
    // Not /dev/null: grep stops at the first match when it sees its output thrown away.
    const QString out = BenchInputs::scratchFolder(QStringLiteral("grep")) + QStringLiteral("/lines.txt");
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(out);
        process.start(grep, {QStringLiteral("-rniI"), word, theme});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("grep failed");
    }
}

} // namespace

BENCHMARK(BM_FindInTheme)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GrepThemeFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
