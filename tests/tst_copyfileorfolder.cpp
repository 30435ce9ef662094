/*
 * Tests copyFileOrFolder, which copies a source into a destination folder and returns one message
 * per failure, with an empty list meaning success. It also tests freeCopyName and
 * freeNumberedName, which pick an unused name in a folder. Each test builds a tree in a
 * QTemporaryDir, often a theme from Fixtures::makeTheme, and compares the result with
 * describeTree. describeTree records each entry's kind, permission bits, modification seconds and
 * bytes, and records links by their own text without following them. Failure cases check that the
 * call returns exactly one message and that the tree under the destination is unchanged. Links,
 * FIFOs, modes and the file-size limit are set up through POSIX calls.
 */
#include "fileops/copyfileorfolder.h"
#include "fileops/freename.h"
#include "fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// readlink adds no terminating zero, so the returned length marks where the text ends. Any error,
// for example a path that is not a link, gives an empty array.
QByteArray linkText(const QString &path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return length < 0 ? QByteArray() : QByteArray(buffer, int(length));
}

// Every entry below `root` as "kind mode content", links as their own text, never followed.
QMap<QString, QString> describeTree(const QString &root)
{
    QMap<QString, QString> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        // lstat describes a link itself, not what it points to. Entries that cannot be read with
        // lstat are left out instead of failing the snapshot.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits. For example, st_mode 0100644 prints as "644".
        const QString mode = QString::number(info.st_mode & 07777, 8);
        QString description;
        // Only regular files carry a time, in whole seconds, plus their bytes in hex. A FIFO is
        // only recorded as "special" and is never opened, so a snapshot cannot block on one.
        if (S_ISLNK(info.st_mode))
            description = QStringLiteral("link ") + QString::fromUtf8(linkText(path));
        else if (S_ISDIR(info.st_mode))
            description = QStringLiteral("folder ") + mode;
        else if (S_ISREG(info.st_mode))
            description = QStringLiteral("file %1 %2 %3")
                              .arg(mode, QString::number(info.st_mtim.tv_sec),
                                   QString::fromLatin1(Fixtures::readFile(path).toHex()));
        else
            description = QStringLiteral("special");
        // Keys are relative to `root`, so the trees of a source and its copy at different places
        // compare equal when their contents match.
        tree.insert(base.relativeFilePath(path), description);
    }
    return tree;
}

// symlink stores `target` as given, without checking it. A relative target is resolved from the
// link's own folder, and a target that does not exist gives a dangling link.
bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool makeFifo(const QString &path)
{
    // Mode 0644 is applied after the process umask. Only the FIFO's existence matters to these
    // tests.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestCopyFileOrFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesLinksAsLinksAndSkipsSpecialFiles();
    void keepsPermissionsAndDates();
    void copiesSingleItemsUnderNewName();
    void refusesCopyIntoOwnSubtree_data();
    void refusesCopyIntoOwnSubtree();
    void neverReplacesOrMergesIntoExistingItem_data();
    void neverReplacesOrMergesIntoExistingItem();
    void reportsFailedEntriesAndCopiesTheRest();
    void reportsUnusableSourcesAndNames();
    void freeNames_data();
    void freeNames();
};

void TestCopyFileOrFolder::copiesLinksAsLinksAndSkipsSpecialFiles()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    const QString outside =
        Fixtures::writeFile(dir.path(), QStringLiteral("outside.txt"), "not part of the theme");
    QVERIFY(makeLink(QStringLiteral(".."), theme + QStringLiteral("/Contents/loop"))); // its own ancestor
    QVERIFY(makeLink(theme, theme + QStringLiteral("/Contents/absolute loop")));
    QVERIFY(makeLink(outside, theme + QStringLiteral("/Contents/outside link")));
    QVERIFY(
        makeLink(QStringLiteral("../../outside.txt"), theme + QStringLiteral("/Contents/relative outside")));
    QVERIFY(makeLink(QStringLiteral("gone.css"), theme + QStringLiteral("/Contents/dangling")));
    Fixtures::writeFile(theme, QStringLiteral("Contents/images/.hidden"), "dot file");
    // Nothing ever writes to the FIFO: a copy that opened it for reading would wait forever.
    QVERIFY(makeFifo(theme + QStringLiteral("/Contents/pipe")));

    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));
    // The FIFO makes no failure message: special files are skipped silently.
    QCOMPARE(copyFileOrFolder(theme, target), QStringList());

    QMap<QString, QString> expected = describeTree(theme);
    // The expected tree is the source's tree without the pipe. The copy must match it entry for
    // entry, with the same link text, modes, times and bytes, and no extra entries.
    QCOMPARE(expected.take(QStringLiteral("Contents/pipe")), QStringLiteral("special"));
    const QString copy = target + QStringLiteral("/Ocean.rwtheme");
    QCOMPARE(describeTree(copy), expected);
    QCOMPARE(linkText(copy + QStringLiteral("/Contents/loop")), QByteArray(".."));
    // The absolute link keeps pointing at the original file outside the theme, not at anything
    // inside the copy.
    QCOMPARE(linkText(copy + QStringLiteral("/Contents/outside link")), QFile::encodeName(outside));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/Contents/pipe")));
    QVERIFY(QFileInfo(copy + QStringLiteral("/Contents/images/.hidden")).isFile());
}

void TestCopyFileOrFolder::keepsPermissionsAndDates()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    const QString script = Fixtures::writeFile(theme, QStringLiteral("Contents/build.sh"), "#!/bin/sh\n");
    const QString locked =
        Fixtures::writeFile(theme, QStringLiteral("Contents/locked/Theme.plist"), "<plist/>");
    QVERIFY(setMode(script, 0750));
    QVERIFY(setMode(theme + QStringLiteral("/Contents/styles.css"), 0444));
    QVERIFY(setMode(locked, 0600));
    QVERIFY(setMode(theme + QStringLiteral("/Contents/locked"), 0555)); // filled before it is made read-only
    QFile file(theme + QStringLiteral("/Contents/index.html"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The date is set in UTC. The tree comparison checks the seconds, and the check below also
    // checks the calendar date.
    QVERIFY(file.setFileTime(QDateTime(QDate(2009, 3, 1), QTime(12, 0), Qt::UTC),
                             QFileDevice::FileModificationTime));
    file.close();

    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));
    QCOMPARE(copyFileOrFolder(theme, target), QStringList());
    // The copied "locked" folder must end up 0555 while still holding Theme.plist. Unless the test
    // runs as root, the copy can only do this by filling the folder before setting its mode.
    QCOMPARE(describeTree(target + QStringLiteral("/Ocean.rwtheme")), describeTree(theme));
    QCOMPARE(QFileInfo(target + QStringLiteral("/Ocean.rwtheme/Contents/index.html")).lastModified().date(),
             QDate(2009, 3, 1));
    // Let the temporary folder be removed when the test does not run as root.
    setMode(theme + QStringLiteral("/Contents/locked"), 0755);
    setMode(target + QStringLiteral("/Ocean.rwtheme/Contents/locked"), 0755);
}

void TestCopyFileOrFolder::copiesSingleItemsUnderNewName()
{
    QTemporaryDir dir;
    const QString file =
        Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), QByteArray(300000, 'x'));
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(makeLink(QStringLiteral("styles.css"), link));

    // The third argument names the new item inside the destination folder. Here the destination is
    // the source's own folder, so the copy sits next to the original.
    QCOMPARE(copyFileOrFolder(file, dir.path(), QStringLiteral("styles copy.css")), QStringList());
    QCOMPARE(Fixtures::readFile(dir.filePath(QStringLiteral("styles copy.css"))), QByteArray(300000, 'x'));
    // A link given as the source is copied as the link, not as what it points to.
    QCOMPARE(copyFileOrFolder(link, dir.path(), QStringLiteral("link copy")), QStringList());
    // The copy's text is the same relative "styles.css" the original link holds.
    QCOMPARE(linkText(dir.filePath(QStringLiteral("link copy"))), QByteArray("styles.css"));
}

void TestCopyFileOrFolder::refusesCopyIntoOwnSubtree_data()
{
    // Each value is joined to the temporary folder. "shortcut" is a link to the theme's Contents
    // folder, which the test creates.
    QTest::addColumn<QString>("destination"); // below the temporary folder

    QTest::newRow("itself") << QStringLiteral("Ocean.rwtheme");
    QTest::newRow("its subfolder") << QStringLiteral("Ocean.rwtheme/Contents");
    QTest::newRow("through a link to its subfolder") << QStringLiteral("shortcut");
    QTest::newRow("written with a trailing slash") << QStringLiteral("Ocean.rwtheme/Contents/");
}

void TestCopyFileOrFolder::refusesCopyIntoOwnSubtree()
{
    QFETCH(QString, destination);
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    QVERIFY(makeLink(theme + QStringLiteral("/Contents"), dir.filePath(QStringLiteral("shortcut"))));
    const QMap<QString, QString> before = describeTree(dir.path());

    // Each form of the destination resolves to the theme or a folder inside it, so every row must
    // be refused the same way.
    const QStringList failures = copyFileOrFolder(theme, dir.filePath(destination), QStringLiteral("Copy"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QLatin1String("into itself")), qPrintable(failures.first()));
    // The whole temporary folder is compared, including the theme and the link, so writing
    // anything anywhere before refusing fails the test.
    QCOMPARE(describeTree(dir.path()), before);
}

void TestCopyFileOrFolder::neverReplacesOrMergesIntoExistingItem_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("existingKind");

    QTest::newRow("folder onto folder") << QStringLiteral("Ocean.rwtheme") << QStringLiteral("folder");
    QTest::newRow("folder onto file") << QStringLiteral("Ocean.rwtheme") << QStringLiteral("file");
    QTest::newRow("file onto dangling link") << QStringLiteral("notes.txt") << QStringLiteral("link");
    QTest::newRow("file onto file") << QStringLiteral("notes.txt") << QStringLiteral("file");
}

void TestCopyFileOrFolder::neverReplacesOrMergesIntoExistingItem()
{
    QFETCH(QString, source);
    QFETCH(QString, existingKind);
    QTemporaryDir dir;
    Fixtures::makeTheme(dir.filePath(QStringLiteral("from")), QStringLiteral("Ocean.rwtheme"));
    Fixtures::writeFile(dir.filePath(QStringLiteral("from")), QStringLiteral("notes.txt"), "new");
    const QString taken = dir.filePath(QStringLiteral("to/") + source);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("to"))));
    // For the "folder" row, `taken` becomes a folder holding the user's own file; for "file", a
    // plain file; otherwise, a dangling link to "nowhere".
    if (existingKind == QLatin1String("folder"))
        Fixtures::writeFile(taken, QStringLiteral("mine.txt"), "the user's own");
    else if (existingKind == QLatin1String("file"))
        Fixtures::writeFile(dir.filePath(QStringLiteral("to")), source, "the user's own");
    else
        QVERIFY(makeLink(QStringLiteral("nowhere"), taken));
    const QMap<QString, QString> before = describeTree(dir.filePath(QStringLiteral("to")));

    const QStringList failures =
        copyFileOrFolder(dir.filePath(QStringLiteral("from/") + source), dir.filePath(QStringLiteral("to")));
    QCOMPARE(failures.size(), 1);
    // The unchanged tree shows that an existing folder was not merged into: mine.txt survives
    // alone. It also shows the dangling link was not followed, since doing so would create
    // "to/nowhere".
    QVERIFY2(failures.first().contains(QLatin1String("already exists")), qPrintable(failures.first()));
    QCOMPARE(describeTree(dir.filePath(QStringLiteral("to"))), before);
}

void TestCopyFileOrFolder::reportsFailedEntriesAndCopiesTheRest()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    Fixtures::writeFile(theme, QStringLiteral("Contents/images/big.jpg"), QByteArray(256 * 1024, 'j'));
    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));

    // A file-size limit makes writing the big picture fail half way, even for root.
    struct rlimit saved;
    // The old limits are saved so they can be restored exactly as they were.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered, to 64 KiB. Writing a 256 KiB file then fails a quarter of
    // the way through.
    small.rlim_cur = 64 * 1024;
    // Going past RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. Ignoring it makes
    // the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and signal handler are restored before any QCOMPARE, because a failing check
    // returns at once and would leave them in place for the rest of the run.
    const QStringList failures = copyFileOrFolder(theme, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // Only big.jpg fails. The remaining files are still copied, as checked below.
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QLatin1String("big.jpg")), qPrintable(failures.first()));
    const QString copy = target + QStringLiteral("/Ocean.rwtheme/Contents");
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/images/big.jpg"))); // no half file left
    QVERIFY(QFileInfo(copy + QStringLiteral("/images")).isDir());
    for (const char *name : {"Theme.plist", "styles.css", "index.html"})
        QCOMPARE(Fixtures::readFile(copy + QLatin1Char('/') + QLatin1String(name)),
                 Fixtures::readFile(theme + QStringLiteral("/Contents/") + QLatin1String(name)));
}

void TestCopyFileOrFolder::reportsUnusableSourcesAndNames()
{
    QTemporaryDir dir;
    const QString file = Fixtures::writeFile(dir.path(), QStringLiteral("a.css"), "a");
    QVERIFY(makeFifo(dir.filePath(QStringLiteral("pipe"))));
    // The listing includes System, so the FIFO is part of the "before" picture.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    // A missing source, a FIFO given as the source, a destination folder that does not exist, and
    // names ".." or containing a slash each give exactly one failure.
    QCOMPARE(
        copyFileOrFolder(dir.filePath(QStringLiteral("missing")), dir.path(), QStringLiteral("m")).size(), 1);
    QCOMPARE(copyFileOrFolder(dir.filePath(QStringLiteral("pipe")), dir.path(), QStringLiteral("p")).size(),
             1);
    QCOMPARE(copyFileOrFolder(file, dir.filePath(QStringLiteral("no folder"))).size(), 1);
    for (const char *name : {"..", "sub/b.css"})
        QCOMPARE(copyFileOrFolder(file, dir.path(), QLatin1String(name)).size(), 1);
    // None of the refused calls may leave any entry behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
}

void TestCopyFileOrFolder::freeNames_data()
{
    // freeCopyName never returns the name itself: "styles.css" gives "styles copy.css", then
    // "styles copy 2.css", and so on. freeNumberedName returns the name unchanged when it is free,
    // otherwise "base 2", "base 3" and so on. Both split at the last dot, and a name whose only
    // dot is the leading one has no suffix. For example, in "second copy", "Ocean copy.rwtheme" is
    // taken so the copy name is "Ocean copy 2.rwtheme". Because "Ocean 2.rwtheme" is also taken,
    // the numbered name is "Ocean 3.rwtheme".
    QTest::addColumn<QStringList>("existing"); // "@name" is a dangling link
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QString>("numberedName");

    QTest::newRow("theme") << QStringList{QStringLiteral("Ocean.rwtheme")} << QStringLiteral("Ocean.rwtheme")
                           << QStringLiteral("Ocean copy.rwtheme") << QStringLiteral("Ocean 2.rwtheme");
    QTest::newRow("second copy") << QStringList{QStringLiteral("Ocean.rwtheme"),
                                                QStringLiteral("Ocean copy.rwtheme"),
                                                QStringLiteral("Ocean 2.rwtheme")}
                                 << QStringLiteral("Ocean.rwtheme") << QStringLiteral("Ocean copy 2.rwtheme")
                                 << QStringLiteral("Ocean 3.rwtheme");
    QTest::newRow("free name") << QStringList() << QStringLiteral("styles.css")
                               << QStringLiteral("styles copy.css") << QStringLiteral("styles.css");
    QTest::newRow("gap is not filled before copy 2")
        << QStringList{QStringLiteral("styles copy.css"), QStringLiteral("styles copy 2.css")}
        << QStringLiteral("styles.css") << QStringLiteral("styles copy 3.css")
        << QStringLiteral("styles.css");
    QTest::newRow("no suffix") << QStringList{QStringLiteral("notes"), QStringLiteral("notes copy")}
                               << QStringLiteral("notes") << QStringLiteral("notes copy 2")
                               << QStringLiteral("notes 2");
    QTest::newRow("only the last dot")
        << QStringList() << QStringLiteral("My.Theme.rwtheme") << QStringLiteral("My.Theme copy.rwtheme")
        << QStringLiteral("My.Theme.rwtheme");
    QTest::newRow("leading dot") << QStringList{QStringLiteral(".htaccess")} << QStringLiteral(".htaccess")
                                 << QStringLiteral(".htaccess copy") << QStringLiteral(".htaccess 2");
    QTest::newRow("dangling link takes its name")
        << QStringList{QStringLiteral("@Ocean copy.rwtheme"), QStringLiteral("@Ocean.rwtheme")}
        << QStringLiteral("Ocean.rwtheme") << QStringLiteral("Ocean copy 2.rwtheme")
        << QStringLiteral("Ocean 2.rwtheme");
}

void TestCopyFileOrFolder::freeNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QTemporaryDir dir;
    for (const QString &entry : existing) {
        // "@name" becomes a dangling link, which must still count as a taken name. Any other entry
        // becomes a file.
        if (entry.startsWith(QLatin1Char('@')))
            QVERIFY(makeLink(QStringLiteral("nowhere"), dir.filePath(entry.mid(1))));
        else
            Fixtures::writeFile(dir.path(), entry);
    }
    // QTEST compares the result with the current row's value in the named column.
    QTEST(freeCopyName(dir.path(), name), "copyName");
    QTEST(freeNumberedName(dir.path(), name), "numberedName");
}

// No widgets are used, so the test runs with QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestCopyFileOrFolder)
#include "tst_copyfileorfolder.moc"
