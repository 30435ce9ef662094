/*
 * Tests moveToTrash against the desktop trash, with XDG_DATA_HOME pointed into a temporary root,
 * so the trash is $XDG_DATA_HOME/Trash with files/ and info/ inside. QtTest runs the slots in
 * declaration order, and all of them share this trash. The first slot expects the data folder to
 * be missing, and the last one replaces info/ to force a failure. infosFor finds an item's
 * .trashinfo records by their Path= line.
 */
#include "fixtures.h"
#include "platform/linuxplatform.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

// The desktop's trash with the user's data folder inside the test's own temporary
// folder. The data folder does not exist at first: the first trash must make it.
class TestPlatformTrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void missingDataFolderIsMadeAndNothingLandsInCurrentFolder();
    void sameNameTrashedTwiceKeepsBoth();
    void originalPathIsPercentEncoded();
    void failureLeavesTheItem();

private:
    QString trashFolder() const { return m_data + QStringLiteral("/Trash"); }
    // The .trashinfo texts whose Path= names `path`.
    QList<QByteArray> infosFor(const QString &path) const;

    QTemporaryDir m_root;
    QString m_data;
    QString m_items;
    LinuxPlatform m_platform{[] {}};
};

void TestPlatformTrash::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Deliberately not created here; the first trash must make it.
    m_data = m_root.filePath(QStringLiteral("home/.local/share"));
    m_items = m_root.filePath(QStringLiteral("items"));
    QVERIFY(QDir().mkpath(m_items));
    // GLib reads this once, on first use, which is still to come.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data));
}

QList<QByteArray> TestPlatformTrash::infosFor(const QString &path) const
{
    QList<QByteArray> found;
    // Keeps "/" and percent-encodes the rest, for example "/a b" becomes "Path=/a%20b".
    const QByteArray pathLine = "Path=" + QUrl::toPercentEncoding(path, "/");
    QDirIterator it(trashFolder() + QStringLiteral("/info"), {QStringLiteral("*.trashinfo")}, QDir::Files);
    while (it.hasNext()) {
        const QByteArray info = Fixtures::readFile(it.next());
        // Only a whole line matches, so a longer path that starts with the same text is not
        // counted.
        if (info.split('\n').contains(pathLine))
            found.append(info);
    }
    return found;
}

void TestPlatformTrash::missingDataFolderIsMadeAndNothingLandsInCurrentFolder()
{
    QVERIFY(!QFileInfo::exists(m_data));
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    // An empty current folder shows any relative path used by the trash; it is restored before the
    // checks, so a failure does not leave the test run there.
    QVERIFY(QDir::setCurrent(current.path()));
    const QString theme = Fixtures::makeTheme(m_items, QStringLiteral("Ocean.rwtheme"));

    const bool trashed = m_platform.moveToTrash(theme);
    QDir::setCurrent(previous);
    QVERIFY(trashed);
    QVERIFY(!QFileInfo::exists(theme));
    QCOMPARE(Fixtures::readFile(trashFolder() + QStringLiteral("/files/Ocean.rwtheme/Contents/Theme.plist")),
             Fixtures::themePlist(QStringLiteral("Ocean")));
    QCOMPARE(infosFor(theme).size(), 1);
    // Even hidden entries count, so any stray file in the current folder fails the test.
    QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestPlatformTrash::sameNameTrashedTwiceKeepsBoth()
{
    const QString path = m_items + QStringLiteral("/styles.css");
    Fixtures::writeFile(m_items, QStringLiteral("styles.css"), "first");
    QVERIFY(m_platform.moveToTrash(path));
    Fixtures::writeFile(m_items, QStringLiteral("styles.css"), "second");
    // The second item must be stored under a different name in files/, with its own info record.
    QVERIFY(m_platform.moveToTrash(path));

    QCOMPARE(infosFor(path).size(), 2);
    QStringList contents;
    // The pattern also matches the renamed copy; the sorted contents prove neither item was
    // overwritten.
    QDirIterator it(trashFolder() + QStringLiteral("/files"), {QStringLiteral("styles*.css")}, QDir::Files);
    while (it.hasNext())
        contents.append(QString::fromUtf8(Fixtures::readFile(it.next())));
    contents.sort();
    QCOMPARE(contents, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestPlatformTrash::originalPathIsPercentEncoded()
{
    const QString name = QStringLiteral("50% off #1 ü.rwtheme");
    const QString theme = Fixtures::makeTheme(m_items, name);
    QVERIFY(m_platform.moveToTrash(theme));

    const QList<QByteArray> infos = infosFor(theme);
    QCOMPARE(infos.size(), 1);
    // The space, the % and the # are encoded, as is the ü as its UTF-8 bytes.
    QVERIFY2(infos.first().contains("/50%25%20off%20%231%20%C3%BC.rwtheme\n"), infos.first().constData());
    QVERIFY2(infos.first().contains("\nDeletionDate="), infos.first().constData());
    QVERIFY(QFileInfo(trashFolder() + QStringLiteral("/files/") + name).isDir());
}

void TestPlatformTrash::failureLeavesTheItem()
{
    QVERIFY(!m_platform.moveToTrash(m_items + QStringLiteral("/missing.css")));
    QVERIFY(!m_platform.moveToTrash(QString()));

    // A trash whose info folder cannot take the record must not take the item either.
    const QString info = trashFolder() + QStringLiteral("/info");
    QVERIFY(QDir(info).removeRecursively());
    // A plain file where info/ should be means the record cannot be written.
    Fixtures::writeFile(trashFolder(), QStringLiteral("info"), "not a folder");
    const QString theme = Fixtures::makeTheme(m_items, QStringLiteral("Kept.rwtheme"));
    const bool trashed = m_platform.moveToTrash(theme);
    // Removed before the checks so that no failure leaves the broken trash behind.
    QFile::remove(info);
    QVERIFY(!trashed);
    QCOMPARE(Fixtures::readFile(theme + QStringLiteral("/Contents/Theme.plist")), Fixtures::themePlist(QStringLiteral("Kept")));
    // The record failed, so the item must stay where it was and not appear in files/.
    QVERIFY(!QFileInfo::exists(trashFolder() + QStringLiteral("/files/Kept.rwtheme")));
}

QTEST_GUILESS_MAIN(TestPlatformTrash)
#include "tst_platform_trash.moc"
