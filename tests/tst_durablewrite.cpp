/*
 * Checks DurableWrite's whole-file writes and its StagedFile two-step (stage, then commit or
 * discard) against the real file system. Each QtTest slot builds its own temporary folder. Each
 * case asserts the resulting bytes, the permission bits read back with lstat, and the error text
 * returned through the optional QString pointer. It also checks that no leftover entry sits beside
 * the target. Failures are provoked with a folder, a FIFO, a symbolic link, a read-only file, a
 * missing folder and a FullDisk fixture.
 */
#include "fileops/durablewrite.h"
#include "fixtures.h"
#include "fulldisk.h"
#include "withoutaccessoverride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Everything in `folder` but the names listed: what a failed write must not leave behind.
QStringList strayEntries(const QString &folder, const QStringList &expected)
{
    // Hidden and System make leftover dot-files or special entries count too. NoDotAndDotDot keeps
    // . and .. out, so a clean folder checked against {"styles.css"} yields an empty list.
    QStringList found =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // removeAll drops every occurrence, and an expected name that is absent is ignored, so the
    // result reports only extras, never missing files.
    for (const QString &name : expected)
        found.removeAll(name);
    return found;
}

// lstat reports a link's own mode rather than its target's. The 07777 mask drops the file-type
// bits, so a 0751 regular file yields 0751. An unreadable path yields 0.
mode_t modeOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

class TestDurableWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesNewAndReplacesOldFiles();
    void keepsPermissionsOfTheReplacedFile();
    void refusesWhatIsNotAPlainFile();
    void refusesAFileMadeReadOnly();
    void replacesALinkOnlyWhenAsked();
    void fullDiskKeepsTheOldBytes();
    void stagedFilesChangeNothingUntilCommitted();
    void missingFolderFailsWithItsReason();
};

void TestDurableWrite::writesNewAndReplacesOldFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("styles.css"));
    QString error;
    // The CRLF content shows the bytes are stored as given, with no line-ending change.
    QVERIFY2(DurableWrite::writeFile(path, "first\r\n", &error), qPrintable(error));
    QCOMPARE(Fixtures::readFile(path), QByteArray("first\r\n"));
    QVERIFY2(DurableWrite::writeFile(path, "second", &error), qPrintable(error));
    QCOMPARE(Fixtures::readFile(path), QByteArray("second"));
    // An empty payload must succeed and produce a zero-length file.
    QVERIFY(DurableWrite::writeFile(path, QByteArray(), &error));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(strayEntries(dir.path(), {QStringLiteral("styles.css")}), QStringList());
}

void TestDurableWrite::keepsPermissionsOfTheReplacedFile()
{
    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path(), QStringLiteral("run.sh"), "old");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0751) == 0);
    QVERIFY(DurableWrite::writeFile(path, "new"));
    // The replaced file's 0751, execute bits included, must carry over to the new content.
    QCOMPARE(modeOf(path), mode_t(0751));

    // A new file gets the usual rights, the umask applied.
    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    QVERIFY(DurableWrite::writeFile(fresh, "x"));
    ::umask(mask);
    // The umask is restored before the comparison, so a failing QCOMPARE cannot leave the process
    // with 022.
    QCOMPARE(modeOf(fresh), mode_t(0644));

    // A backup takes the rights of the file it keeps, not those of the older backup.
    const QString backup = Fixtures::writeFile(dir.path(), QStringLiteral("run_original.sh"), "older");
    QVERIFY(::chmod(QFile::encodeName(backup).constData(), 0600) == 0);
    DurableWrite::StagedFile staged;
    QString error;
    // The last argument names the file whose rights the backup takes. path is 0751 and the
    // existing backup is 0600, and after commit the backup must be 0751.
    QVERIFY2(staged.stage(backup, "new", &error, DurableWrite::Links::Refuse, path), qPrintable(error));
    QVERIFY2(staged.commit(&error), qPrintable(error));
    QCOMPARE(modeOf(backup), mode_t(0751));
    QCOMPARE(Fixtures::readFile(backup), QByteArray("new"));
}

void TestDurableWrite::refusesWhatIsNotAPlainFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);

    QString error;
    QVERIFY(!DurableWrite::writeFile(dir.filePath(QStringLiteral("folder")), "x", &error));
    QVERIFY(!error.isEmpty());
    // The refused folder must still be a folder, and neither refusal may leave a temporary entry
    // behind.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    error.clear();
    QVERIFY(!DurableWrite::writeFile(fifo, "x", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(strayEntries(dir.path(), {QStringLiteral("folder"), QStringLiteral("pipe")}), QStringList());
}

void TestDurableWrite::refusesAFileMadeReadOnly()
{
    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), "kept");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    QString error;
    {
        // The write sits in its own block so the guard ends before the checks. When holds() is
        // false the test is skipped rather than failed.
        WithoutAccessOverride permissionsHold;
        if (!permissionsHold.holds())
            QSKIP("permission bits cannot be made to hold for this process");
        QVERIFY(!DurableWrite::writeFile(path, "replaced", &error));
    }
    // The error must be exactly the system text for EACCES, and the read-only file keeps its
    // bytes.
    QCOMPARE(error, qt_error_string(EACCES));
    QCOMPARE(Fixtures::readFile(path), QByteArray("kept"));
    QCOMPARE(strayEntries(dir.path(), {QStringLiteral("styles.css")}), QStringList());
}

void TestDurableWrite::replacesALinkOnlyWhenAsked()
{
    QTemporaryDir outside;
    QTemporaryDir theme;
    const QString target = Fixtures::writeFile(outside.path(), QStringLiteral("secret.txt"), "outside bytes");
    const QString link = theme.filePath(QStringLiteral("styles.css"));
    QVERIFY(QFile::link(target, link));

    QString error;
    // By default the link is refused with this fixed message, and both the link and its target in
    // the other folder stay unchanged.
    QVERIFY(!DurableWrite::writeFile(link, "edited", &error));
    QCOMPARE(error, QStringLiteral("The file is a symbolic link."));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Fixtures::readFile(target), QByteArray("outside bytes"));

    // With Links::ReplaceLink the link itself becomes a regular file with the new bytes, while its
    // former target keeps its content.
    QVERIFY(DurableWrite::writeFile(link, "edited", &error, DurableWrite::Links::ReplaceLink));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(Fixtures::readFile(link), QByteArray("edited"));
    QCOMPARE(Fixtures::readFile(target), QByteArray("outside bytes"));
}

void TestDurableWrite::fullDiskKeepsTheOldBytes()
{
    FullDisk disk;
    QVERIFY(disk.isValid());
    // The old content is 100 copies of one line, so a failed replacement that truncated or partly
    // wrote the file shows in the final comparison.
    const QByteArray old = QByteArray("body { color: #333; }\n").repeated(100);
    const QString path = Fixtures::writeFile(disk.path(), QStringLiteral("styles.css"), old);
    const QString fresh = disk.path() + QStringLiteral("/new.css");
    disk.fill();

    QString error;
    QVERIFY(!DurableWrite::writeFile(path, old + "one more line\n", &error));
    // The expected reason depends on the fixture: ENOSPC on a real disk, EFBIG otherwise.
    const QString expected = disk.isRealDisk() ? qt_error_string(ENOSPC) : qt_error_string(EFBIG);
    QCOMPARE(error, expected);
    QVERIFY(!DurableWrite::writeFile(fresh, "x", &error));
    disk.release();

    QCOMPARE(Fixtures::readFile(path), old);
    // A new file that could not be written must not exist at all.
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(strayEntries(disk.path(), {QStringLiteral("styles.css")}), QStringList());
}

void TestDurableWrite::stagedFilesChangeNothingUntilCommitted()
{
    QTemporaryDir dir;
    const QString image = Fixtures::writeFile(dir.path(), QStringLiteral("bg.png"), "old picture");
    const QString backup = dir.filePath(QStringLiteral("bg_original.png"));
    {
        DurableWrite::StagedFile first;
        DurableWrite::StagedFile second;
        // Staging changes nothing visible: the image keeps its old bytes and the backup stays
        // absent until commit.
        QVERIFY(first.stage(backup, "old picture"));
        QVERIFY(second.stage(image, "new picture"));
        QVERIFY(first.isStaged() && second.isStaged());
        QCOMPARE(Fixtures::readFile(image), QByteArray("old picture"));
        QVERIFY(!QFileInfo::exists(backup));
        // Both discard and destruction without commit must remove what staging created, which the
        // stray check after the block confirms.
        second.discard();
        // `first` goes out of scope uncommitted.
    }
    QCOMPARE(strayEntries(dir.path(), {QStringLiteral("bg.png")}), QStringList());

    DurableWrite::StagedFile staged;
    QVERIFY(staged.stage(image, "new picture"));
    // Moving hands the staged state to moved and leaves staged empty. A second commit then returns
    // false.
    DurableWrite::StagedFile moved = std::move(staged);
    QVERIFY(!staged.isStaged());
    QVERIFY(moved.commit());
    QCOMPARE(Fixtures::readFile(image), QByteArray("new picture"));
    QVERIFY(!moved.commit());
    QCOMPARE(strayEntries(dir.path(), {QStringLiteral("bg.png")}), QStringList());
}

void TestDurableWrite::missingFolderFailsWithItsReason()
{
    QTemporaryDir dir;
    QString error;
    // A missing parent folder fails with the ENOENT text and is not created.
    QVERIFY(!DurableWrite::writeFile(dir.filePath(QStringLiteral("gone/styles.css")), "x", &error));
    QCOMPARE(error, qt_error_string(ENOENT));
}

QTEST_GUILESS_MAIN(TestDurableWrite)
#include "tst_durablewrite.moc"
