/*
 * Searches a theme's files for a text on a worker thread and reports back on the object's own
 * thread. start() stops any earlier worker, takes a new generation and a new cancel flag, then
 * lists the files with filesOf() and classifies and searches each one with searchFile(). Its
 * results are queued back in batches. deliver() and deliverEnd() drop anything from an older
 * generation, so a stopped worker's late results never reach found() or finished(). Searching one
 * file goes through hitsInBytes(), which either uses ByteSearch on the raw bytes or decodes them
 * for hitsIn().
 */
#include "editing/themesearch.h"

#include "editing/bytesearch.h"
#include "editing/tabrule.h"
#include "editing/textfileio.h"
#include "themes/folderlisting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QStringMatcher>
#include <QThread>

#include <cstring>

namespace {

// Only this many leading bytes are checked for a NUL, so a NUL later in a large file does not make
// it binary.
constexpr qsizetype textProbeBytes = 64 * 1024;
// The columns a tab adds beyond its own one character; were spacesPerTab 4, each tab adds 3.
constexpr int extraPerTab = TabRule::spacesPerTab - 1;
// Results go to the window in batches: often enough that the first hits show at once, seldom
// enough that its list takes each batch in one step.
constexpr int batchMilliseconds = 100;

const char utf8Bom[] = "\xEF\xBB\xBF";

bool looksBinary(const QByteArray &bytes)
{
    // A file shorter than the probe is checked whole; an empty file is not binary.
    return std::memchr(bytes.constData(), 0, size_t(std::min(bytes.size(), textProbeBytes))) != nullptr;
}

bool isPicture(const QByteArray &bytes)
{
    // The format is guessed from the bytes, not the suffix; an empty format means no reader
    // recognised them.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

QString decoded(const QByteArray &bytes, bool utf8)
{
    // Latin-1 gives one character per byte, so the decoding cannot fail.
    if (!utf8)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(QByteArrayView(bytes).sliced(bytes.startsWith(utf8Bom) ? 3 : 0));
}

void collectFiles(const QString &folder, const QString &relative, QStringList &files)
{
    for (const FolderEntry &entry : FolderListing::children(folder)) {
        // Depth first: a folder's files follow at its place in the listing, named like
        // "css/main.css".
        const QString name = relative.isEmpty() ? entry.name : relative + QLatin1Char('/') + entry.name;
        if (entry.isFolder)
            collectFiles(entry.path, name, files);
        else
            files.append(name);
    }
}

} // namespace

struct ThemeSearch::Run
{
    QString folder;
    QString text;
    // Shared with the object, so stopWorker() can set the flag of the run it stops while a later
    // start() makes a fresh one.
    std::shared_ptr<std::atomic_bool> cancelled;
};

ThemeSearch::ThemeSearch(QObject *parent)
    : QObject(parent)
{
    // Registered so that finished() can carry the summary over queued connections.
    qRegisterMetaType<ThemeSearchSummary>();
}

ThemeSearch::~ThemeSearch()
{
    // Waits for the thread, so a running worker never outlives the object it calls back.
    stopWorker();
}

QStringList ThemeSearch::filesOf(const QString &themeFolder)
{
    QStringList files;
    collectFiles(themeFolder, QString(), files);
    return files;
}

QList<ThemeSearchHit> ThemeSearch::hitsIn(QStringView fileText, QStringView text)
{
    QList<ThemeSearchHit> hits;
    // An empty text finds nothing.
    if (text.isEmpty())
        return hits;
    const QStringMatcher matcher(text.data(), text.size(), Qt::CaseInsensitive);
    const char16_t *chars = fileText.utf16();
    const qsizetype size = fileText.size();

    // One pass from the start: the scan keeps the line, where it starts and how many tabs lie
    // between its start and the scan, up to each match in turn.
    qsizetype scan = 0;
    qsizetype lineStart = 0;
    int line = 0;
    int tabs = 0;
    // -1 matches no line start, so the first hit always builds its line text.
    qsizetype sharedLineStart = -1;
    QString sharedLine;
    for (qsizetype at = matcher.indexIn(fileText, 0); at >= 0;
         at = matcher.indexIn(fileText, at + text.size())) {
        // Matches come in increasing order, so the scan only moves forward and the whole file is
        // walked once.
        for (; scan < at; ++scan) {
            const char16_t c = chars[scan];
            if (c == u'\t') {
                ++tabs;
            } else if (c == u'\n' || (c == u'\r' && (scan + 1 == size || chars[scan + 1] != u'\n'))) {
                ++line;
                lineStart = scan + 1;
                tabs = 0;
            }
        }
        // The line text is cut once per line, and every hit on that line shares that one copy.
        if (sharedLineStart != lineStart) {
            // No break lies between the line start and the match, so the end is looked for from
            // the match on.
            qsizetype end = at;
            while (end < size && chars[end] != u'\n' && chars[end] != u'\r')
                ++end;
            sharedLine = fileText.sliced(lineStart, end - lineStart).toString();
            sharedLineStart = lineStart;
        }
        ThemeSearchHit hit;
        hit.line = line;
        // For "\tfoo", a search for "foo" gives at - lineStart = 1 and tabs = 1, so the column is
        // 1 + extraPerTab.
        hit.column = int(at - lineStart) + tabs * extraPerTab;
        // Tabs inside the searched text widen the hit just as tabs before it move it.
        hit.length = int(text.size()) + int(text.count(u'\t')) * extraPerTab;
        hit.lineText = sharedLine;
        hits.append(std::move(hit));
    }
    return hits;
}

QList<ThemeSearchHit> ThemeSearch::hitsInBytes(const QByteArray &bytes, QStringView text)
{
    const bool utf8 = bytes.isValidUtf8();
    if (ByteSearch::applies(bytes, utf8, text))
        return ByteSearch::hits(bytes, utf8, text);
    return hitsIn(decoded(bytes, utf8), text);
}

ThemeSearchFile ThemeSearch::searchFile(const QString &path, QStringView text)
{
    ThemeSearchFile result;
    result.path = path;
    QByteArray bytes;
    // A FIFO or a device would never end a read, and a link to a folder has no text of its own;
    // a link to nothing, though, is a file that cannot be read.
    const QFileInfo info(path);
    // A link to nothing does not exist, so it goes on to the read and ends as Unreadable.
    if (info.exists() && !info.isFile()) {
        result.kind = ThemeSearchFile::Kind::NotText;
        return result;
    }
    if (!TextFileIO::readWhole(path, &bytes, &result.error)) {
        result.kind = ThemeSearchFile::Kind::Unreadable;
        return result;
    }
    if (looksBinary(bytes) || isPicture(bytes)) {
        result.kind = ThemeSearchFile::Kind::NotText;
        return result;
    }
    // A text file always ends up as Kind::Text, hits or none.
    result.hits = hitsInBytes(bytes, text);
    return result;
}

void ThemeSearch::start(const QString &themeFolder, const QString &text)
{
    stopWorker();
    // The worker's results carry this generation, and deliver() checks it against the current one.
    const quint64 generation = ++m_generation;
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    const Run run{themeFolder, text, m_cancelled};
    // The worker calls only static members and queued invocations; deliver() runs on the object's
    // thread.
    m_worker = QThread::create([this, run, generation] {
        ThemeSearchSummary summary;
        QList<ThemeSearchFile> batch;
        QElapsedTimer sinceSent;
        sinceSent.start();
        const QString root = run.folder + QLatin1Char('/');
        for (const QString &relative : filesOf(run.folder)) {
            if (*run.cancelled)
                break;
            ThemeSearchFile file = searchFile(root + relative, run.text);
            file.relativePath = relative;
            switch (file.kind) {
            case ThemeSearchFile::Kind::Text:
                ++summary.filesSearched;
                summary.hits += int(file.hits.size());
                break;
            case ThemeSearchFile::Kind::NotText:
                ++summary.filesNotText;
                // A file that is not text is counted but never sent to found().
                continue; // nothing to show for it
            case ThemeSearchFile::Kind::Unreadable:
                ++summary.filesUnreadable;
                break;
            }
            // Text files without hits are left out, but unreadable ones are sent with their error.
            if (file.kind == ThemeSearchFile::Kind::Text && file.hits.isEmpty())
                continue;
            batch.append(std::move(file));
            // Time is checked only after a file is added; whatever is left goes with the final
            // call.
            if (sinceSent.hasExpired(batchMilliseconds)) {
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, files = std::exchange(batch, {})] { deliver(generation, files); },
                    Qt::QueuedConnection);
                sinceSent.restart();
            }
        }
        // Also true when the flag was set after the last file was searched.
        summary.cancelled = *run.cancelled;
        QMetaObject::invokeMethod(
            this,
            [this, generation, files = std::move(batch), summary] {
                deliver(generation, files);
                deliverEnd(generation, summary);
            },
            Qt::QueuedConnection);
    });
    m_worker->start();
}

void ThemeSearch::cancel()
{
    // With no search running, no finished() is emitted.
    if (!m_worker)
        return;
    stopWorker();
    // The worker's own end is dropped with its generation; this one stands for it.
    ThemeSearchSummary summary;
    // Its counts are all zero; the stopped worker's counts are dropped.
    summary.cancelled = true;
    Q_EMIT finished(summary);
}

void ThemeSearch::stopWorker()
{
    if (!m_worker)
        return;
    *m_cancelled = true;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // What the stopped worker has queued already is for a generation no longer wanted.
    ++m_generation;
}

void ThemeSearch::deliver(quint64 generation, QList<ThemeSearchFile> files)
{
    // The final call often brings an empty batch; that is not sent.
    if (generation != m_generation || files.isEmpty())
        return;
    Q_EMIT found(files);
}

void ThemeSearch::deliverEnd(quint64 generation, ThemeSearchSummary summary)
{
    if (generation != m_generation)
        return;
    // The worker ends right after queuing this call. Clearing m_worker first lets a slot on
    // finished() see isRunning() false and start again.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    Q_EMIT finished(summary);
}
