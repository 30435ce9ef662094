/*
 * Watches a set of wanted paths on disk and turns the change signals of a QFileSystemWatcher into
 * batched reports. updateWatches maps each wanted path to itself when it exists, or otherwise to
 * its nearest existing ancestor folder (its lookout), and brings the watcher's own list into line.
 * noteChange maps a changed watched path back to the wanted paths it stands for and hands them to
 * postpone. postpone collects them in m_pending and starts the timers. Whichever timer fires first
 * calls report, which refreshes the watches and emits the sorted batch.
 */
#include "browser/diskwatcher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

DiskWatcher::DiskWatcher(QObject *parent, int quietMs, int longestMs)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    m_longest.setSingleShot(true);
    m_longest.setInterval(longestMs);
    // Both timers lead to report, and report stops both, so one burst ends in a single report,
    // whichever timer fires first.
    connect(&m_quiet, &QTimer::timeout, this, &DiskWatcher::report);
    connect(&m_longest, &QTimer::timeout, this, &DiskWatcher::report);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatcher::noteChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatcher::noteChange);
}

void DiskWatcher::watch(const QStringList &paths)
{
    QSet<QString> wanted(paths.cbegin(), paths.cend());
    wanted.remove(QString());
    // A folder is listed before it is watched, and may change in between: each new path is
    // reported once, so its listing is checked against the disk.
    QStringList added;
    for (const QString &path : std::as_const(wanted)) {
        if (!m_wanted.contains(path))
            added.append(path);
    }
    // m_wanted must hold the new set before updateWatches runs, because that method reads it.
    m_wanted = std::move(wanted);
    updateWatches();
    postpone(added);
}

QStringList DiskWatcher::watchedPaths() const
{
    QStringList paths(m_wanted.cbegin(), m_wanted.cend());
    std::sort(paths.begin(), paths.end());
    return paths;
}

QString DiskWatcher::nearestExistingFolder(const QString &path)
{
    // The search starts at the path's parent, since it is only called for a path that does not
    // exist. For "/a/b/c", "/a/b" is tried first, then "/a".
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        // At the root, absolutePath gives back the same folder, so nothing on the way exists.
        if (up == folder)
            return QString();
        folder = up;
    }
    return folder;
}

void DiskWatcher::updateWatches()
{
    // Lookouts are rebuilt from scratch on each call, so a path that has appeared loses its
    // lookout here.
    m_lookouts.clear();
    QSet<QString> physical;
    for (const QString &path : std::as_const(m_wanted)) {
        if (QFileInfo::exists(path)) {
            physical.insert(path);
            continue;
        }
        const QString lookout = nearestExistingFolder(path);
        // A path with no existing ancestor is neither watched nor looked out for until the next
        // update.
        if (lookout.isEmpty())
            continue;
        m_lookouts.insert(path, lookout);
        physical.insert(lookout);
    }

    // The watcher drops a path by itself once it is deleted, so what it watches is asked afresh.
    QStringList stale;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString &path : watched) {
        // remove returns true when the path is already watched. What is left in physical still has
        // to be added, and paths watched but no longer needed are dropped. Several missing paths
        // with one lookout share a single watch through the set.
        if (!physical.remove(path))
            stale.append(path);
    }
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    if (!physical.isEmpty())
        m_watcher.addPaths(QStringList(physical.cbegin(), physical.cend()));
}

void DiskWatcher::noteChange(const QString &path)
{
    QStringList reported;
    if (m_wanted.contains(path))
        reported.append(path);
    // A change in a lookout folder reports every missing path looked out for from it, because any
    // one of them may have appeared.
    for (auto it = m_lookouts.cbegin(); it != m_lookouts.cend(); ++it) {
        if (it.value() == path)
            reported.append(it.key());
    }
    postpone(reported);
}

void DiskWatcher::postpone(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    for (const QString &path : paths)
        m_pending.insert(path);
    // The quiet timer restarts with every change. With 150 and 600 ms and a change every 100 ms,
    // the quiet timer never fires, and the longest timer reports 600 ms after the first change.
    m_quiet.start();
    if (!m_longest.isActive())
        m_longest.start();
}

void DiskWatcher::report()
{
    m_quiet.stop();
    m_longest.stop();
    // A folder that vanished is looked out for from then on, and one that appeared is watched.
    updateWatches();
    if (m_pending.isEmpty())
        return;
    QStringList paths(m_pending.cbegin(), m_pending.cend());
    m_pending.clear();
    std::sort(paths.begin(), paths.end());
    Q_EMIT changed(paths);
}
