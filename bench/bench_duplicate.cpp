// Duplicating a large shipped theme (5,000 files, 200 MB in nested folders) into the
// user theme folder, against `cp -a` of the same folder in the same run.
#include "app/appcontext.h"
#include "platform/prompts.h"
#include "themes/duplicatetheme.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int fileCount = 5000;
constexpr qint64 totalBytes = 200ll * 1024 * 1024;

// Any message means the duplicate failed, which would make its time meaningless.
class FailingPrompts : public Prompts
{
public:
    void message(const QString &text, const QString &explanation) override
    {
        std::fprintf(stderr, "unexpected message: %s\n%s\n", qPrintable(text), qPrintable(explanation));
        std::abort();
    }
    Answer ask(const Question &) override { return Answer::Cancel; }
    QString chooseOpenFile(const FileRequest &) override { return {}; }
    QString chooseFolder(const FileRequest &) override { return {}; }
    QString chooseSaveFile(const FileRequest &) override { return {}; }
    QColor chooseColor(const QString &, const QColor &) override { return {}; }
};

// The generated theme, made once per run below a temporary folder that goes with it.
struct LargeTheme
{
    QTemporaryDir root;
    QString bundle;

    LargeTheme()
    {
        bundle = root.filePath(QStringLiteral("RapidWeaver.app/Contents/Resources/Themes/5.0 Themes/Large.rwtheme"));
        const QDir contents(bundle + QStringLiteral("/Contents"));
        QDir().mkpath(contents.path());
        QFile plist(contents.filePath(QStringLiteral("Theme.plist")));
        if (!plist.open(QIODevice::WriteOnly))
            std::abort();
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                    "\t<key>RWThemeName</key>\n\t<string>Large</string>\n</dict>\n</plist>\n");
        plist.close();

        QRandomGenerator random(42);
        QByteArray chunk(totalBytes / fileCount, Qt::Uninitialized);
        for (int i = 0; i < fileCount; ++i) {
            // Four levels of 10 folders each: nested the way real themes keep their assets.
            const QString folder = QStringLiteral("%1/d%2/d%3/d%4")
                                       .arg(contents.path())
                                       .arg(i % 10)
                                       .arg((i / 10) % 10)
                                       .arg((i / 100) % 10);
            QDir().mkpath(folder);
            random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
            QFile file(QStringLiteral("%1/asset%2.bin").arg(folder).arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(chunk) != chunk.size())
                std::abort();
        }
        // Neither contender should pay for writing the generated data back to disk.
        ::sync();
    }
};

LargeTheme &largeTheme()
{
    static LargeTheme theme;
    return theme;
}

void removeTree(const QString &path)
{
    if (!QDir(path).removeRecursively())
        std::abort();
}

void BM_DuplicateShippedTheme(benchmark::State &state)
{
    LargeTheme &theme = largeTheme();
    FailingPrompts prompts;
    AppContext context;
    context.folders = SpecialFolders::under(theme.root.filePath(QStringLiteral("home")));
    context.prompts = &prompts;
    const QString copy = QDir(context.folders.userThemes).filePath(QStringLiteral("Large copy.rwtheme"));
    for (auto _ : state) {
        duplicateTheme(context, ThemeListId::ListBox1, theme.bundle);
        state.PauseTiming();
        if (!QFile::exists(copy))
            std::abort();
        removeTree(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * totalBytes);
}

void BM_CpArchive(benchmark::State &state)
{
    LargeTheme &theme = largeTheme();
    const QString copy = theme.root.filePath(QStringLiteral("cp-a copy.rwtheme"));
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), theme.bundle, copy}) != 0)
            std::abort();
        state.PauseTiming();
        removeTree(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * totalBytes);
}

} // namespace

// A few rounds each keep the run short; compare the medians.
BENCHMARK(BM_CpArchive)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DuplicateShippedTheme)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
