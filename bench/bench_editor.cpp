// The editor's heavy paths against the bare calls they are built on: loading a 20 MB style
// sheet until painted (against a bare QsciScintilla, and QPlainTextEdit as the peer it
// replaced), committing it, Replace All with about 700,000 matches, typing at its end, and
// the memory it takes. The inputs come from the run's generator (bench/support).

#include "benchinputs.h"
#include "failingprompts.h"

#include "editing/tabrule.h"
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "editing/textsearch.h"
#include "fileops/durablewrite.h"
#include "platform/platformservices.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"

#include <Qsci/qscilexercss.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

// The run's generated 20 MB inputs, and a folder of its own for what the benchmarks write.
struct Inputs
{
    QString styleSheet = BenchInputs::styleSheet();   // CRLF line ends and tabs
    QString replaceFile = BenchInputs::colourSheet(); // a "color" in every line, letter case mixed
    QDir dir{BenchInputs::scratchFolder(QStringLiteral("editor"))};
};

Inputs &inputs()
{
    static Inputs made;
    return made;
}

QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    if (!TextFileIO::readWhole(path, &bytes))
        qFatal("cannot read the benchmark input %s", qPrintable(path));
    return bytes;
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
    TextArea edit;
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

// The floor: a bare QsciScintilla of the same size, shown.
struct BareScintilla
{
    QsciScintilla edit;

    BareScintilla()
    {
        edit.resize(735, 610);
        edit.show();
        QCoreApplication::processEvents();
    }
    void setBytes(const QByteArray &bytes)
    {
        edit.SendScintilla(QsciScintilla::SCI_SETTEXT, bytes.constData());
    }
};

void paint(QWidget &widget)
{
    widget.repaint();
    QCoreApplication::processEvents();
}

// One figure in KiB from /proc/self/status ("VmHWM", "VmRSS"); -1 when it cannot be read.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = field + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Peak resident memory since the last reset, and the reset (Linux: "5" to clear_refs).
qint64 peakKiB()
{
    return statusKiB("VmHWM");
}

qint64 residentKiB()
{
    return statusKiB("VmRSS");
}

void resetPeak()
{
    // Memory freed by what ran before goes back to the system first: it would otherwise take
    // the new buffers without counting.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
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
        paint(e.edit);
    }
}

void BM_BareScintillaLoad(benchmark::State &state)
{
    BareScintilla bare;
    for (auto _ : state) {
        state.PauseTiming();
        bare.edit.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        bare.setBytes(bytesOf(inputs().styleSheet));
        paint(bare.edit);
    }
}

// The peer the editor replaced: the same text through QPlainTextEdit.
void BM_BareSetPlainText(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.resize(735, 610);
    edit.show();
    const QString text = TabRule::doTabs(TextFileCodec::decode(bytesOf(inputs().styleSheet)).text);
    for (auto _ : state) {
        state.PauseTiming();
        edit.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        edit.setPlainText(text);
        paint(edit);
    }
}

// Growth of the peak resident memory while the file is loaded and shown.
void BM_MemoryEditorShown(benchmark::State &state)
{
    for (auto _ : state) {
        auto e = std::make_unique<Editor>();
        resetPeak();
        const qint64 before = residentKiB();
        e->editor.loadText(inputs().styleSheet);
        paint(e->edit);
        state.counters["peakKiB"] = double(peakKiB() - before);
    }
}

void BM_MemoryBareScintillaShown(benchmark::State &state)
{
    for (auto _ : state) {
        auto bare = std::make_unique<BareScintilla>();
        resetPeak();
        const qint64 before = residentKiB();
        bare->setBytes(bytesOf(inputs().styleSheet));
        paint(bare->edit);
        state.counters["peakKiB"] = double(peakKiB() - before);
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
        e.edit.SendScintilla(QsciScintilla::SCI_APPENDTEXT, 1UL, "x");
        state.ResumeTiming();
        if (!e.editor.commitText())
            state.SkipWithError("commit failed");
    }
}

void BM_BareDurableWrite(benchmark::State &state)
{
    Editor e;
    e.editor.loadText(inputs().styleSheet);
    const auto *data =
        static_cast<const char *>(e.edit.SendScintillaPtrResult(QsciScintilla::SCI_GETCHARACTERPOINTER));
    const QByteArray bytes(data, qsizetype(e.edit.SendScintilla(QsciScintilla::SCI_GETLENGTH)));
    const QString path = inputs().dir.filePath(QStringLiteral("bare.css"));
    for (auto _ : state) {
        if (!DurableWrite::writeFile(path, bytes))
            state.SkipWithError("write failed");
    }
}

// Replace All in the editor, text and document together, until painted.
void BM_ReplaceAllInEditor(benchmark::State &state)
{
    Editor e;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.editor.clear();
        e.editor.loadText(inputs().replaceFile);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        count = e.editor.replaceAllText(QStringLiteral("color"), QStringLiteral("colour"));
        paint(e.edit);
    }
    state.counters["matches"] = count;
}

// The floor: the same matches replaced on the bytes, then one undoable change of a bare
// QsciScintilla holding them.
void BM_BareScintillaReplaceAll(benchmark::State &state)
{
    BareScintilla bare;
    const QByteArray bytes = bytesOf(inputs().replaceFile);
    for (auto _ : state) {
        state.PauseTiming();
        bare.setBytes(bytes);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto *data = static_cast<const char *>(
            bare.edit.SendScintillaPtrResult(QsciScintilla::SCI_GETCHARACTERPOINTER));
        const QByteArrayView text(data, qsizetype(bare.edit.SendScintilla(QsciScintilla::SCI_GETLENGTH)));
        QByteArray out;
        out.reserve(text.size() + text.size() / 8);
        qsizetype done = 0;
        for (qsizetype at = 0; at + 5 <= text.size(); ++at) {
            if ((text[at] | 0x20) == 'c' && qstrnicmp(text.data() + at, "color", 5) == 0) {
                out.append(text.sliced(done, at - done)).append("colour");
                at += 4;
                done = at + 1;
            }
        }
        out.append(text.sliced(done));
        bare.edit.SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
        bare.edit.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, 0UL, long(text.size()));
        bare.edit.SendScintilla(QsciScintilla::SCI_REPLACETARGET, ulong(out.size()), out.constData());
        bare.edit.SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
        paint(bare.edit);
    }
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

// One character typed at the end of the 20 MB style sheet, until painted.
void BM_TypeAtEndInEditor(benchmark::State &state)
{
    Editor e;
    e.editor.loadText(inputs().styleSheet);
    e.edit.setFocus();
    e.edit.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    paint(e.edit);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&e.edit, &press);
        paint(e.edit);
    }
}

void BM_BareScintillaTypeAtEnd(benchmark::State &state)
{
    BareScintilla bare;
    QsciLexerCSS lexer;
    bare.edit.setLexer(&lexer);
    bare.setBytes(bytesOf(inputs().styleSheet));
    bare.edit.setFocus();
    bare.edit.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    paint(bare.edit);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&bare.edit, &press);
        paint(bare.edit);
    }
    bare.edit.setLexer(nullptr);
}

// A 20 MB buffer's page faults cost twice as much at one moment as at the next on this kind of
// machine: the rows that move with them take many short repetitions, interleaved with their
// floor's, rather than a few long ones.
constexpr int movingRepetitions = 9;
void movingRow(benchmark::internal::Benchmark *row)
{
    row->Repetitions(movingRepetitions)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_LoadIntoEditor)->Iterations(3)->Apply(movingRow);
BENCHMARK(BM_BareScintillaLoad)->Iterations(3)->Apply(movingRow);
BENCHMARK(BM_BareSetPlainText)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryEditorShown)->Iterations(1)->Apply(movingRow);
BENCHMARK(BM_MemoryBareScintillaShown)->Iterations(1)->Apply(movingRow);
BENCHMARK(BM_CommitEdited)->Iterations(5)->Apply(movingRow);
BENCHMARK(BM_BareDurableWrite)->Iterations(5)->Apply(movingRow);
BENCHMARK(BM_ReplaceAllInEditor)->Iterations(1)->Apply(movingRow);
BENCHMARK(BM_BareScintillaReplaceAll)->Iterations(1)->Apply(movingRow);
BENCHMARK(BM_SedReplaceAll)->Iterations(1)->Apply(movingRow);
BENCHMARK(BM_TypeAtEndInEditor)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareScintillaTypeAtEnd)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Blocks of 256 KiB and more always come from the system and go back to it when freed: the
    // 20 MB buffers of one benchmark are then never handed, already resident, to the next, and
    // each benchmark's page faults and peak memory do not depend on the order they run in.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
