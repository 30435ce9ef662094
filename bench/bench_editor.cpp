// The editor's heavy paths against the bare Qt calls they are built on: loading a
// 20 MB style sheet, committing it, and Replace All with about 700,000 matches.
// Inputs are generated at start into a temporary folder.

#include "editing/tabrule.h"
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "editing/textsearch.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype targetSize = 20 * 1024 * 1024;

struct Inputs
{
    QTemporaryDir dir;
    QString styleSheet;  // a 20 MB CSS file with CRLF line ends and tabs
    QString replaceFile; // 20 MB with a "color" in every line, letter case mixed
    QString replaceText;

    Inputs()
    {
        QByteArray css;
        css.reserve(targetSize + 64);
        for (int i = 0; css.size() < targetSize; ++i)
            css += "#block" + QByteArray::number(i) + " .nav li a:hover {\r\n\tmargin: 0 auto;\r\n}\r\n";
        styleSheet = writeInput(QStringLiteral("styles.css"), css);

        QByteArray colors;
        colors.reserve(targetSize + 64);
        static const char *const lines[] = {"  .nav li { color: #336699; }\n", "  .nav li { Color: #993366; }\n",
                                            "  .nav li { COLOR: #669933; }\n"};
        for (int i = 0; colors.size() < targetSize; ++i)
            colors += lines[i % 3];
        replaceFile = writeInput(QStringLiteral("colors.css"), colors);
        replaceText = QString::fromUtf8(colors);
    }

    QString writeInput(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QString error;
        if (!TextFileIO::writeWhole(path, bytes, &error))
            qFatal("cannot write benchmark input %s: %s", qPrintable(path), qPrintable(error));
        return path;
    }
};

Inputs &inputs()
{
    static Inputs made;
    return made;
}

// Nothing is asked or started while measuring; a prompt would mean a failure.
class SilentPrompts : public Prompts
{
public:
    void message(const QString &text, const QString &) override { qFatal("unexpected message: %s", qPrintable(text)); }
    Answer ask(const Question &question) override
    {
        qFatal("unexpected question: %s", qPrintable(question.message));
    }
    QString chooseOpenFile(const FileRequest &) override { return {}; }
    QString chooseFolder(const FileRequest &) override { return {}; }
    QString chooseSaveFile(const FileRequest &) override { return {}; }
    QColor chooseColor(const QString &, const QColor &) override { return {}; }
};

class QuietPlatform : public PlatformServices
{
public:
    void revealInFinder2(const QString &) override {}
    QString DuplicateItem(const QString &) override { return {}; }
    QString trashItem(const QString &) override { return QStringLiteral("oops"); }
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
    SilentPrompts prompts;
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

BENCHMARK(BM_LoadIntoEditor)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSetPlainText)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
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
