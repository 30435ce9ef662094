/*
 * Tests duplicateBesideItself, which copies an item into its own folder under a free "copy" name
 * and returns the new path, or an empty string on failure. LinuxPlatform and the RecordingPlatform
 * fake must both really make the copy. The helpers inspect the result without following links:
 * entriesOf lists everything in a folder, hidden entries included, and linkText returns a
 * symlink's stored text.
 */
#include "fixtures.h"
#include "platform/linuxplatform.h"
#include "recordingplatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are included, so a leftover working copy with a dot name would
    // still break the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray linkText(const QString &path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    // readlink does not add a NUL, so only length bytes are taken. On failure it returns an empty
    // array, which matches none of the expected texts.
    return length < 0 ? QByteArray() : QByteArray(buffer, int(length));
}

} // namespace

class TestPlatformDuplicate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesBesideUnderFreeNames();
    void failedCopyLeavesNothing();
    void recordingFakeMakesTheCopyToo();

private:
    LinuxPlatform m_platform{[] {}};
};

void TestPlatformDuplicate::copiesBesideUnderFreeNames()
{
    QTemporaryDir dir;
    const QString themes = dir.filePath(QStringLiteral("themes"));
    const QString theme = Fixtures::makeTheme(themes, QStringLiteral("Ocean.rwtheme"));
    const QString outside = Fixtures::writeFile(dir.path(), QStringLiteral("outside.css"), "shared");
    // Points to "..", so a copy that followed links would descend into the theme again and again.
    QCOMPARE(::symlink("..", QFile::encodeName(theme + QStringLiteral("/Contents/loop")).constData()), 0);
    QCOMPARE(::symlink(QFile::encodeName(outside).constData(),
                       QFile::encodeName(theme + QStringLiteral("/Contents/shared.css")).constData()), 0);
    // The copy is expected to skip the FIFO, because reading from it would block.
    QCOMPARE(::mkfifo(QFile::encodeName(theme + QStringLiteral("/Contents/pipe")).constData(), 0644), 0);
    const QString styles = Fixtures::writeFile(themes, QStringLiteral("styles.css"), "body {}");

    const QString copy = m_platform.duplicateBesideItself(theme);
    // " copy" goes before the extension: "Ocean.rwtheme" becomes "Ocean copy.rwtheme".
    QCOMPARE(copy, themes + QStringLiteral("/Ocean copy.rwtheme"));
    QCOMPARE(Fixtures::readFile(copy + QStringLiteral("/Contents/Theme.plist")), Fixtures::themePlist(QStringLiteral("Ocean")));
    QCOMPARE(linkText(copy + QStringLiteral("/Contents/loop")), QByteArray(".."));
    QCOMPARE(linkText(copy + QStringLiteral("/Contents/shared.css")), QFile::encodeName(outside));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/Contents/pipe")));

    // With "Ocean copy" taken, the next free name is "Ocean copy 2".
    QCOMPARE(m_platform.duplicateBesideItself(theme), themes + QStringLiteral("/Ocean copy 2.rwtheme"));
    QCOMPARE(m_platform.duplicateBesideItself(styles), themes + QStringLiteral("/styles copy.css"));
    QCOMPARE(Fixtures::readFile(themes + QStringLiteral("/styles copy.css")), QByteArray("body {}"));
    // Nothing else appears beside them, no working copy either.
    QCOMPARE(entriesOf(themes), (QStringList{QStringLiteral("Ocean copy 2.rwtheme"), QStringLiteral("Ocean copy.rwtheme"),
                                             QStringLiteral("Ocean.rwtheme"), QStringLiteral("styles copy.css"),
                                             QStringLiteral("styles.css")}));
}

void TestPlatformDuplicate::failedCopyLeavesNothing()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    // The file is 256 KiB against the 64 KiB limit set below, so the copy fails partway through
    // this file.
    Fixtures::writeFile(theme, QStringLiteral("Contents/images/big.jpg"), QByteArray(256 * 1024, 'j'));
    const QStringList before = entriesOf(dir.path());

    QCOMPARE(m_platform.duplicateBesideItself(dir.filePath(QStringLiteral("Missing.rwtheme"))), QString());
    QCOMPARE(m_platform.duplicateBesideItself(QString()), QString());

    // The big picture cannot be written whole: the rest of the copy must go as well.
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    // When a process passes RLIMIT_FSIZE it gets SIGXFSZ, which terminates it by default; ignoring
    // the signal makes the write fail instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString copy = m_platform.duplicateBesideItself(theme);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(copy, QString());
    // The folder must be exactly as before: no partial copy and no working folder.
    QCOMPARE(entriesOf(dir.path()), before);
    QCOMPARE(QFileInfo(theme + QStringLiteral("/Contents/images/big.jpg")).size(), 256 * 1024);
}

void TestPlatformDuplicate::recordingFakeMakesTheCopyToo()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    RecordingPlatform platform;
    QCOMPARE(platform.duplicateBesideItself(theme), dir.filePath(QStringLiteral("Ocean copy.rwtheme")));
    // The fake records each call's arguments by method name and still has to produce the copy that
    // is read below.
    QCOMPARE(platform.argumentsOf(QStringLiteral("duplicateBesideItself")), QStringList{theme});
    QCOMPARE(Fixtures::readFile(dir.filePath(QStringLiteral("Ocean copy.rwtheme/Contents/styles.css"))),
             Fixtures::readFile(theme + QStringLiteral("/Contents/styles.css")));
}

QTEST_GUILESS_MAIN(TestPlatformDuplicate)
#include "tst_platform_duplicate.moc"
