#include "browser/diskwatcher.h"
#include "fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool reported(const QSignalSpy &spy, const QString &path)
{
    for (const QList<QVariant> &report : spy) {
        if (report.at(0).toStringList().contains(path))
            return true;
    }
    return false;
}

// Watches `paths` and lets the first report go by: each new path is reported once.
bool watchSettled(DiskWatcher &watcher, const QStringList &paths)
{
    QSignalSpy first(&watcher, &DiskWatcher::changed);
    watcher.watch(paths);
    return first.wait() && first.size() == 1 && first.first().at(0).toStringList().size() == paths.size();
}

} // namespace

// Reports of changes on disk: one per burst, and folders followed while they vanish and appear.
class TestDiskWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBurstIsReportedOnce();
    void aLongBurstIsReportedBeforeItEnds();
    void aFolderIsFollowedThroughVanishingAndComingBack();
    void aFolderNotYetMadeIsReportedWhenItAppears();
    void aFileReplacedByRenameStaysWatched();
};

void TestDiskWatcher::aBurstIsReportedOnce()
{
    QTemporaryDir root;
    const QString quiet = root.filePath("quiet");
    QVERIFY(QDir().mkpath(quiet));
    DiskWatcher watcher;
    QVERIFY(watchSettled(watcher, {root.path(), quiet}));
    QSignalSpy reports(&watcher, &DiskWatcher::changed);

    // A copy of a big theme: thousands of items land before the program looks again.
    for (int i = 0; i < 3000; ++i)
        Fixtures::writeFile(root.path(), QStringLiteral("file%1.css").arg(i), "p {}\n");

    QVERIFY(reports.wait());
    QCOMPARE(reports.first().at(0).toStringList(), QStringList{root.path()});
    QVERIFY(!reports.wait(1000));
    QCOMPARE(reports.size(), 1);
}

void TestDiskWatcher::aLongBurstIsReportedBeforeItEnds()
{
    QTemporaryDir root;
    constexpr int longestMs = 400;
    // Never quiet long enough for the quiet wait to end: only the longest wait lets reports out.
    DiskWatcher watcher(nullptr, 5000, longestMs);
    QVERIFY(watchSettled(watcher, {root.path()}));
    QSignalSpy reports(&watcher, &DiskWatcher::changed);

    // A slow copy: a file every 20 ms for two seconds.
    int changes = 0;
    QElapsedTimer copying;
    copying.start();
    while (copying.elapsed() < 2000) {
        Fixtures::writeFile(root.path(), QStringLiteral("file%1.css").arg(changes++));
        QTest::qWait(20);
    }
    const int duringCopy = int(reports.size());
    const qint64 took = copying.elapsed();
    // The copy's last changes, unless the last report already took them.
    reports.wait(3 * longestMs);

    QVERIFY2(duringCopy >= 2, qPrintable(QStringLiteral("%1 reports while the copy ran").arg(duringCopy)));
    QVERIFY2(
        reports.size() <= took / longestMs + 2,
        qPrintable(
            QStringLiteral("%1 reports for %2 changes in %3 ms").arg(reports.size()).arg(changes).arg(took)));
}

void TestDiskWatcher::aFolderIsFollowedThroughVanishingAndComingBack()
{
    QTemporaryDir root;
    const QString themes = root.filePath("Themes");
    Fixtures::writeFile(themes, "Ocean.rwtheme/Contents/styles.css");
    DiskWatcher watcher;
    QVERIFY(watchSettled(watcher, {themes}));
    QSignalSpy reports(&watcher, &DiskWatcher::changed);

    QVERIFY(QDir(themes).removeRecursively());
    QTRY_VERIFY(reported(reports, themes));

    reports.clear();
    QVERIFY(QDir().mkpath(themes));
    QTRY_VERIFY(reported(reports, themes));

    // Watched again itself, not only looked out for.
    reports.clear();
    Fixtures::writeFile(themes, "Forest.rwtheme");
    QTRY_VERIFY(reported(reports, themes));
    QCOMPARE(watcher.watchedPaths(), QStringList{themes});
}

void TestDiskWatcher::aFolderNotYetMadeIsReportedWhenItAppears()
{
    QTemporaryDir root;
    const QString themes = root.filePath("share/RapidWeaver");
    DiskWatcher watcher;
    QVERIFY(watchSettled(watcher, {themes}));
    QSignalSpy reports(&watcher, &DiskWatcher::changed);

    QVERIFY(QDir().mkpath(root.filePath("share")));
    QTRY_VERIFY(!reports.isEmpty());
    reports.clear();
    QVERIFY(QDir().mkpath(themes));
    QTRY_VERIFY(reported(reports, themes));

    reports.clear();
    Fixtures::writeFile(themes, "Ocean.rwtheme");
    QTRY_VERIFY(reported(reports, themes));
}

void TestDiskWatcher::aFileReplacedByRenameStaysWatched()
{
    QTemporaryDir root;
    const QString styles = Fixtures::writeFile(root.path(), "styles.css", "a {}\n");
    DiskWatcher watcher;
    QVERIFY(watchSettled(watcher, {styles}));
    QSignalSpy reports(&watcher, &DiskWatcher::changed);

    // Editors save by writing a new file and renaming it over the old one, again and again.
    for (const QByteArray &text : {QByteArray("b {}\n"), QByteArray("c {}\n")}) {
        reports.clear();
        const QString temporary = Fixtures::writeFile(root.path(), "styles.css.new", text);
        QVERIFY(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(styles).constData()) ==
                0);
        QTRY_VERIFY(reported(reports, styles));
    }
}

QTEST_MAIN(TestDiskWatcher)
#include "tst_diskwatcher.moc"
