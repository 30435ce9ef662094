/*
 * Tests how LinuxPlatform launches programs and what it reports about applications and items,
 * using a recording shell script as the only program ever started. initTestCase writes the script,
 * a desktop entry that runs it, and a default viewer for a private type under the wrapper's XDG
 * folders. init deletes the record before each test, so that polling for the record waits for that
 * test's own launch. Each launch test calls openFileWith or launchApplication, waits for the
 * record, and decodes it with recordedArguments to compare the exact argument list. The other
 * tests check names, icons and default applications, with hasOpaquePixels meaning "not blank".
 */
#include "fixtures.h"
#include "platform/linuxplatform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Launching through desktop entries and executables, with a small recording script
// of our own as the only program ever started, and what the desktop tells about
// applications and items.
class TestPlatformApplications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void documentArrivesAsOneArgument_data();
    void documentArrivesAsOneArgument();
    void launchPassesNoArgument_data();
    void launchPassesNoArgument();
    void unusableApplicationIsRefused_data();
    void unusableApplicationIsRefused();
    void applicationNameAndIcon();
    void itemIconsAreNeverBlank();
    void defaultApplicationOfType();

private:
    QString writeEntry(const QString &fileName, const QByteArray &body);
    // The arguments the script was started with, once it has written them.
    QStringList recordedArguments() const;

    // Lives for the whole run and holds the script, its record, the entries and the documents.
    QTemporaryDir m_dir;
    QString m_script;
    QString m_entry;
    // Lies next to the script, because the script writes to "$(dirname "$0")/arguments.out".
    QString m_record;
    // Built with a callback that does nothing.
    LinuxPlatform m_platform{[] {}};
};

// Renders the icon at 32x32 and stops at the first pixel whose alpha is above 200. An icon that
// yields an empty image runs no loop iteration and counts as blank.
static bool hasOpaquePixels(const QIcon &icon)
{
    const QImage image = icon.pixmap(32, 32).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 200)
                return true;
        }
    }
    return false;
}

void TestPlatformApplications::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_record = m_dir.filePath(QStringLiteral("bin/arguments.out"));
    // Writes the count, then each argument ended by NUL; the rename makes the record appear whole.
    m_script = Fixtures::writeFile(m_dir.path(), QStringLiteral("bin/record.sh"),
                                   "#!/bin/sh\n"
                                   "out=\"$(dirname \"$0\")/arguments.out\"\n"
                                   "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$out.part\"\n"
                                   "mv \"$out.part\" \"$out\"\n");
    // The script needs the owner execute bit, or the rows that start it by path could not run it
    // at all.
    QVERIFY(QFile::setPermissions(m_script, QFile::permissions(m_script) | QFile::ExeOwner | QFile::ReadOwner));
    // The quotes keep the script path as one word whatever it contains, and %f is where the
    // document goes.
    m_entry = writeEntry(QStringLiteral("recorder.desktop"),
                         "Name=Recorder\nExec=\"" + QFile::encodeName(m_script) + "\" %f\n");

    // The default viewer of a type of our own, set the way the desktop sets it.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Both folders must come from the wrapper, so the entry and mimeapps.list land in throwaway
    // folders and never in the user's own configuration.
    QVERIFY2(!data.isEmpty() && !config.isEmpty(), "run through the test wrapper");
    Fixtures::writeFile(data, QStringLiteral("applications/lumbrook-viewer.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" + QFile::encodeName(m_script)
                            + "\" %f\nMimeType=image/x-lumbrook-sample;\n");
    // Maps the private type to the entry written just above; defaultApplicationOfType expects this
    // entry's absolute path back.
    Fixtures::writeFile(config, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nimage/x-lumbrook-sample=lumbrook-viewer.desktop\n");
}

void TestPlatformApplications::init()
{
    // Without this, a record left by an earlier test would satisfy the wait at once and its
    // arguments would be compared instead.
    QFile::remove(m_record);
}

QString TestPlatformApplications::writeEntry(const QString &fileName, const QByteArray &body)
{
    // Every entry gets the group header and Type=Application in front of the given body and is
    // stored under entries/.
    return Fixtures::writeFile(m_dir.path(), QStringLiteral("entries/") + fileName,
                               "[Desktop Entry]\nType=Application\n" + body);
}

// Decodes the record. For example, "2\nab\0c\0" gives count 2 and parts ["ab", "c", ""], and the
// loop keeps ["ab", "c"]. The count drops the empty part after the last NUL, and "0\n" yields an
// empty list, which is how "no argument" is told apart from "one empty argument".
QStringList TestPlatformApplications::recordedArguments() const
{
    const QByteArray record = Fixtures::readFile(m_record);
    const int newline = record.indexOf('\n');
    const int count = record.left(newline).toInt();
    QStringList arguments;
    const QList<QByteArray> parts = record.mid(newline + 1).split('\0');
    for (int i = 0; i < count && i < parts.size(); ++i)
        arguments.append(QFile::decodeName(parts.at(i)));
    return arguments;
}

void TestPlatformApplications::documentArrivesAsOneArgument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("viaDesktopEntry");

    // Spaces, a folder, shell expansions, quotes, separators and field codes must all reach the
    // script as one unchanged argument: no shell expansion, no field-code substitution, no
    // splitting.
    const QStringList names = {
        QStringLiteral("styles.css"),
        QStringLiteral("my theme/styles copy.css"),
        QStringLiteral("price $HOME `date`.css"),
        QStringLiteral("say \"hi\" it's.css"),
        QStringLiteral("a; b & c | %f %u.css"),
    };
    for (const QString &name : names) {
        // Each name is opened both through the desktop entry and by handing the script path
        // directly.
        QTest::addRow("entry: %s", qPrintable(name)) << name << true;
        QTest::addRow("program: %s", qPrintable(name)) << name << false;
    }
}

void TestPlatformApplications::documentArrivesAsOneArgument()
{
    QFETCH(QString, document);
    QFETCH(bool, viaDesktopEntry);
    const QString path = Fixtures::writeFile(m_dir.filePath(QStringLiteral("documents")), document, "body {}");

    QVERIFY(m_platform.openFileWith(path, viaDesktopEntry ? m_entry : m_script));
    // The launched script runs on its own, so the test polls until the rename makes the whole
    // record appear.
    QTRY_VERIFY(QFileInfo::exists(m_record));
    // Comparing the whole list catches a path that was split as well as any extra argument.
    QCOMPARE(recordedArguments(), QStringList{path});
}

void TestPlatformApplications::launchPassesNoArgument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("entry") << QStringLiteral("entry");
    QTest::newRow("program") << QStringLiteral("program");
    QTest::newRow("application bundle") << QStringLiteral("bundle");
}

void TestPlatformApplications::launchPassesNoArgument()
{
    QFETCH(QString, kind);
    QString application = kind == QLatin1String("entry") ? m_entry : m_script;
    // Builds a folder named "Tool 5.app" whose Contents/MacOS program forwards its arguments to
    // the script, so the record shows exactly what the bundle's program received.
    if (kind == QLatin1String("bundle")) {
        application = m_dir.filePath(QStringLiteral("Tool 5.app"));
        const QString program = Fixtures::writeFile(application, QStringLiteral("Contents/MacOS/Tool 5"),
                                                    "#!/bin/sh\nexec \"" + QFile::encodeName(m_script) + "\" \"$@\"\n");
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
    }
    QVERIFY(m_platform.launchApplication(application));
    QTRY_VERIFY(QFileInfo::exists(m_record));
    // For the entry, the %f in Exec must vanish when no document is given, rather than being
    // passed on or left empty.
    QCOMPARE(recordedArguments(), QStringList());
}

void TestPlatformApplications::unusableApplicationIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents"); // empty: the file is not made

    QTest::newRow("missing entry") << QStringLiteral("missing.desktop") << QByteArray();
    QTest::newRow("not an entry") << QStringLiteral("garbage.desktop") << QByteArray("just some text\n");
    QTest::newRow("no Exec line") << QStringLiteral("noexec.desktop") << QByteArray("[Desktop Entry]\nType=Application\nName=N\n");
    QTest::newRow("link, not application")
        << QStringLiteral("link.desktop") << QByteArray("[Desktop Entry]\nType=Link\nName=N\nURL=https://example.org/\n");
    QTest::newRow("TryExec missing") << QStringLiteral("tryexec.desktop")
                                     << QByteArray("[Desktop Entry]\nType=Application\nName=N\n"
                                                   "TryExec=/nonexistent/lumbrook-nothing\nExec=sh %f\n");
    QTest::newRow("Exec program missing") << QStringLiteral("gone.desktop")
                                          << QByteArray("[Desktop Entry]\nType=Application\nName=N\n"
                                                        "Exec=/nonexistent/lumbrook-nothing %f\n");
    QTest::newRow("not executable") << QStringLiteral("plain.sh") << QByteArray("#!/bin/sh\n");
    // Empty contents write no file; the test makes a directory of this name instead.
    QTest::newRow("folder") << QStringLiteral("folder") << QByteArray();
}

void TestPlatformApplications::unusableApplicationIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    // A folder per row keeps these unusable names apart from the shared entries in m_dir.
    QTemporaryDir dir;
    const QString application = dir.filePath(fileName);
    if (!contents.isEmpty())
        Fixtures::writeFile(dir.path(), fileName, contents);
    if (fileName == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(application));
    const QString document = Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), "body {}");

    // Both calls must report the refusal in their return value.
    QVERIFY(!m_platform.openFileWith(document, application));
    QVERIFY(!m_platform.launchApplication(application));
}

void TestPlatformApplications::applicationNameAndIcon()
{
    const QString picture = Fixtures::writeImage(m_dir.filePath(QStringLiteral("icons/recorder.png")), 48, 48, "red");
    const QString withIcon = writeEntry(QStringLiteral("with-icon.desktop"),
                                        "Name=Picture Recorder\nExec=sh\nIcon=" + QFile::encodeName(picture) + "\n");
    const QString unknownIcon =
        writeEntry(QStringLiteral("unknown-icon.desktop"), "Name=Recorder\nExec=sh\nIcon=lumbrook-no-such-icon\n");
    // Has no [Desktop Entry] group, so it must be treated like any other file.
    const QString broken = Fixtures::writeFile(m_dir.path(), QStringLiteral("entries/broken.desktop"), "nothing\n");

    QCOMPARE(m_platform.applicationDisplayName(withIcon), QStringLiteral("Picture Recorder"));
    // The middle pixel being red shows that the file named by Icon= was used, not a fallback.
    QCOMPARE(m_platform.applicationIcon(withIcon).pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    // An icon the theme does not have: the generic application picture, never nothing.
    QCOMPARE(m_platform.applicationDisplayName(unknownIcon), QStringLiteral("Recorder"));
    QVERIFY(hasOpaquePixels(m_platform.applicationIcon(unknownIcon)));
    // Anything else is shown by its file name and item icon.
    QCOMPARE(m_platform.applicationDisplayName(m_script), QStringLiteral("record.sh"));
    QVERIFY(hasOpaquePixels(m_platform.applicationIcon(m_script)));
    QCOMPARE(m_platform.applicationDisplayName(broken), QStringLiteral("broken.desktop"));
    QVERIFY(hasOpaquePixels(m_platform.applicationIcon(broken)));
}

void TestPlatformApplications::itemIconsAreNeverBlank()
{
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Ocean.rwtheme"));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a FIFO for reading blocks until a writer comes, so its icon must be chosen without
    // reading from it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0); // its type is never read from it

    // Covers a theme folder, two files inside it, the FIFO and a path that does not exist.
    const QStringList items = {theme, theme + QStringLiteral("/Contents/styles.css"),
                               theme + QStringLiteral("/Contents/Theme.plist"), fifo,
                               dir.filePath(QStringLiteral("missing.txt"))};
    for (const QString &item : items)
        QVERIFY2(hasOpaquePixels(m_platform.itemIcon(item)), qPrintable(item));
    // The theme folder must render differently from a stylesheet inside it.
    QVERIFY(m_platform.itemIcon(theme).pixmap(32, 32).toImage()
            != m_platform.itemIcon(theme + QStringLiteral("/Contents/styles.css")).pixmap(32, 32).toImage());
}

void TestPlatformApplications::defaultApplicationOfType()
{
    QCOMPARE(m_platform.defaultApplication(QStringLiteral("image/x-lumbrook-sample")),
             qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/lumbrook-viewer.desktop"));
    // A type with no default application gives an empty string.
    QCOMPARE(m_platform.defaultApplication(QStringLiteral("application/x-lumbrook-nothing")), QString());
}

QTEST_MAIN(TestPlatformApplications)
#include "tst_platform_applications.moc"
