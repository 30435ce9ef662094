// The editor's heavy paths against the bare Qt calls they are built on: loading a
// 20 MB style sheet, committing it, and Replace All with about 700,000 matches.
// The inputs come from the run's generator (bench/support).

#include "benchinputs.h"
#include "failingprompts.h"

#include "editing/tabrule.h"
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "editing/textsearch.h"
#include "platform/platformservices.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The run's generated 20 MB inputs, and a folder of its own for what the benchmarks write.
struct Inputs
{
    QString styleSheet = BenchInputs::styleSheet();   // CRLF line ends and tabs
    QString replaceFile = BenchInputs::colourSheet(); // a "color" in every line, letter case mixed
    QString replaceText;
    QDir dir{BenchInputs::scratchFolder(QStringLiteral("editor"))};

    Inputs()
    {
        QByteArray bytes;
        if (!TextFileIO::readWhole(replaceFile, &bytes))
            qFatal("cannot read the benchmark input %s", qPrintable(replaceFile));
        replaceText = QString::fromUtf8(bytes);
    }
};

Inputs &inputs()
{
    static Inputs made;
    return made;
}

class QuietPlatform : public PlatformServices
{
public:
    void revealInFileManager(const QString &) override {}
    QString duplicateBesideItself(const QString &, CopyProgress *) override { return {}; }
    bool moveToTrash(const QString &) override { return false; }
    bool openFileWith(const QString &, const QString &) override { return false; }
    bool launchApplication(const QString &) override { return false; }
    bool openDocument(const QString &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
    void beep() override {}
    QIcon itemIcon(const QString &) override { return {}; }
    QString applicationDisplayName(const QString &) override { return {}; }
    QIcon applicationIcon(const QString &) override { return {}; }
    QString defaultApplication(const QString &) override { return {}; }
};

// The editor as the window holds it: a shown text area of the window's size.
struct Editor
{
    QPlainTextEdit edit;
    FailingPrompts prompts;
    QuietPlatform platform;
    TextEditor editor{&edit, prompts, platform};

    Editor()
    {
        edit.resize(735, 610);
        edit.show();
        QCoreApplication::processEvents();
    }
};

QString decodedStyleSheet()
{
    QByteArray bytes;
    TextFileIO::readWhole(inputs().styleSheet, &bytes);
    return TabRule::doTabs(TextFileCodec::decode(bytes).text);
}

void BM_LoadIntoEditor(benchmark::State &state)
{
    Editor e;
    for (auto _ : state) {
        state.PauseTiming();
        e.editor.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!e.editor.loadText(inputs().styleSheet))
            state.SkipWithError("load failed");
        QCoreApplication::processEvents();
    }
}

void BM_BareSetPlainText(benchmark::State &state)
{
    Editor e;
    const QString text = decodedStyleSheet();
    for (auto _ : state) {
        state.PauseTiming();
        e.edit.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        e.edit.setPlainText(text);
        QCoreApplication::processEvents();
    }
}

void BM_CommitEdited(benchmark::State &state)
{
    Editor e;
    const QString path = inputs().dir.filePath(QStringLiteral("commit.css"));
    QFile::remove(path);
    QFile::copy(inputs().styleSheet, path);
    e.editor.loadText(path);
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor(e.edit.document()).insertText(QStringLiteral("x"));
        state.ResumeTiming();
        if (!e.editor.commitText())
            state.SkipWithError("commit failed");
    }
}

void BM_BareSaveFileWrite(benchmark::State &state)
{
    Editor e;
    e.editor.loadText(inputs().styleSheet);
    TextDocumentFormat crlf;
    crlf.lineEnding = TextDocumentFormat::LineEnding::CrLf;
    const QByteArray bytes = TextFileCodec::encode(e.edit.document()->toRawText(), crlf).bytes;
    const QString path = inputs().dir.filePath(QStringLiteral("bare.css"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("write failed");
    }
}

void BM_ReplaceAllText(benchmark::State &state)
{
    const QString &text = inputs().replaceText;
    const QString find = QStringLiteral("color");
    const QString replacement = QStringLiteral("colour");
    int count = 0;
    for (auto _ : state) {
        const ReplaceAllResult result = TextSearch::replaceAll(text, find, replacement);
        count = result.count;
        benchmark::DoNotOptimize(result.text.constData());
    }
    state.counters["matches"] = count;
}

// The same replacement by sed on the same file, measured in the same run.
void BM_SedReplaceAll(benchmark::State &state)
{
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty()) {
        state.SkipWithError("no sed");
        return;
    }
    const QString out = inputs().dir.filePath(QStringLiteral("sed-out.css"));
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(out);
        process.start(sed, {QStringLiteral("s/color/colour/gI"), inputs().replaceFile});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("sed failed");
    }
}

void BM_ReplaceAllInEditor(benchmark::State &state)
{
    Editor e;
    const QString path = inputs().replaceFile;
    for (auto _ : state) {
        state.PauseTiming();
        e.editor.clear();
        e.editor.loadText(path);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        e.editor.replaceAllText(QStringLiteral("color"), QStringLiteral("colour"));
        QCoreApplication::processEvents();
    }
}

void BM_BareSetPlainTextOfResult(benchmark::State &state)
{
    Editor e;
    const QString result =
        TextSearch::replaceAll(inputs().replaceText, QStringLiteral("color"), QStringLiteral("colour")).text;
    for (auto _ : state) {
        state.PauseTiming();
        e.edit.setPlainText(inputs().replaceText);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        e.edit.setPlainText(result);
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_LoadIntoEditor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSetPlainText)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitEdited)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSaveFileWrite)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAllText)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SedReplaceAll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAllInEditor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSetPlainTextOfResult)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
