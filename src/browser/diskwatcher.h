#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

// Tells when folders and files change on disk, one report per burst of changes: a copy of
// thousands of files into a watched folder reports it a few times at most, and never later
// than the longest wait after its first change.
//
// A path that does not exist yet is looked out for from its nearest existing folder, so it is
// reported when it appears; a watched folder that vanishes is reported, then looked out for
// the same way until it comes back.
class DiskWatcher : public QObject
{
    Q_OBJECT

public:
    // After a change, the report waits until nothing has changed for `quietMs`, but never
    // longer than `longestMs` after the burst's first change.
    explicit DiskWatcher(QObject *parent = nullptr, int quietMs = 150, int longestMs = 600);

    // Watches exactly these folders and files from now on (absolute paths). Paths not watched
    // before are reported with the next burst, whether or not they changed.
    void watch(const QStringList &paths);
    QStringList watchedPaths() const;

    // Reports `paths` again with the next burst, for a report that came at a bad moment.
    void postpone(const QStringList &paths);

Q_SIGNALS:
    // Every watched path that changed, appeared or vanished since the last report.
    void changed(const QStringList &paths);

private:
    void noteChange(const QString &path);
    void report();
    void updateWatches();
    static QString nearestExistingFolder(const QString &path);

    QFileSystemWatcher m_watcher;
    QSet<QString> m_wanted;
    // The existing folder each missing path is looked out for from.
    QHash<QString, QString> m_lookouts;
    QSet<QString> m_pending;
    QTimer m_quiet;
    QTimer m_longest;
};
