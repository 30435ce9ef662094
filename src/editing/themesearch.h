#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>

class QThread;

// One line of a file that holds the searched text. Line and column count from 0, in the text as
// the editor shows it: lines end at "\n", "\r\n" or a lone "\r", and each tab counts as the spaces
// the editor shows for it. Hits on one line share one copy of its text.
struct ThemeSearchHit
{
    int line = 0;
    int column = 0;
    int length = 0;
    QString lineText; // the line as the file has it, tabs included
};

// What searching one file gave.
struct ThemeSearchFile
{
    enum class Kind {
        Text,       // searched
        NotText,    // a NUL byte near its start, or a picture: not searched
        Unreadable, // `error` says why
    };

    QString path;         // absolute
    QString relativePath; // below the theme's folder, "/" between the parts
    Kind kind = Kind::Text;
    QString error;
    QList<ThemeSearchHit> hits;
};

// How a whole search ended.
struct ThemeSearchSummary
{
    int filesSearched = 0;
    int filesNotText = 0;
    int filesUnreadable = 0;
    int hits = 0;
    bool cancelled = false;
};

// Searches every text file of a theme for a text, letter case ignored as Find ignores it, away
// from the thread that starts it: the results come back in batches through found(), in the
// order of the theme lists, then finished() once. Starting again, cancelling or destroying the
// object stops a search under way; nothing of a stopped search is reported afterwards.
class ThemeSearch : public QObject
{
    Q_OBJECT

public:
    explicit ThemeSearch(QObject *parent = nullptr);
    ~ThemeSearch() override;

    void start(const QString &themeFolder, const QString &text);
    void cancel();
    bool isRunning() const { return m_worker != nullptr; }

    // The files a search of `themeFolder` reads, in the order of the theme lists: what the lists
    // show of the folder and of every folder below it, symbolic links to folders not followed.
    static QStringList filesOf(const QString &themeFolder);
    // Searches one file. A file is text when its first 64 KiB hold no NUL byte and it is not a
    // picture Qt can read; its bytes are read as UTF-8 when they are valid UTF-8, else as Latin-1,
    // as the editor reads them.
    static ThemeSearchFile searchFile(const QString &path, QStringView text);
    // The hits in one file's text.
    static QList<ThemeSearchHit> hitsIn(QStringView fileText, QStringView text);
    // The same for the file's bytes.
    static QList<ThemeSearchHit> hitsInBytes(const QByteArray &bytes, QStringView text);

Q_SIGNALS:
    void found(const QList<ThemeSearchFile> &files);
    void finished(const ThemeSearchSummary &summary);

private:
    struct Run;
    void stopWorker();
    void deliver(quint64 generation, QList<ThemeSearchFile> files);
    void deliverEnd(quint64 generation, ThemeSearchSummary summary);

    QThread *m_worker = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    quint64 m_generation = 0;
};

Q_DECLARE_METATYPE(ThemeSearchSummary)
