// Every writer of the program on a disk that is really full: the file keeps its old bytes,
// no temporary file is left behind, and the user hears of it once where the program speaks.

#include "app/prefsdictionary.h"
#include "app/resourcelinks.h"
#include "app/windowgeometrystore.h"
#include "editing/imagereplacement.h"
#include "editing/textfileio.h"
#include "fulldisk.h"
#include "mainwindowfixture.h"
#include "themes/renameitem.h"
#include "treesnapshot.h"
#include "typing.h"
#include "ui/texteditor.h"

#include <functional>
#include <memory>

namespace {

using Tree = QMap<QString, QByteArray>;

// One writer about to meet the full disk.
struct Scene
{
    explicit Scene(std::function<void()> step, QStringList told = {})
        : write(std::move(step))
        , messages(std::move(told))
    {}

    std::function<void()> write; // the user's step; checks what the writer answers
    QStringList messages;        // what the user is told, in order
    std::function<Tree(Tree)> expected = [](Tree before) {
        return before;
    }; // the disk afterwards
    // A file removed once the disk is full: its room, and no more, is free for the writer.
    QString room;
};

using Arrange = Scene (*)(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &platform);

const QString fillerName = QStringLiteral("filler");

Tree diskContents(const QString &disk)
{
    Tree tree = treeSnapshot(disk);
    tree.remove(fillerName);
    return tree;
}

QStringList temporaries(const Tree &tree)
{
    QStringList found;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString name = it.key().section(QLatin1Char('/'), -1);
        if (name.startsWith(QLatin1String(".lumbrook-")) && name.endsWith(QLatin1String(".tmp")))
            found.append(it.key());
    }
    return found;
}

Scene textFile(const QString &disk, ScriptedPrompts &, RecordingPlatform &)
{
    const QString styles =
        Fixtures::makeTheme(disk, QStringLiteral("Ocean.rwtheme")) + "/Contents/styles.css";
    return Scene([styles] {
        QString error;
        QVERIFY(!TextFileIO::writeWhole(styles, "body { color: red; }\n", &error));
        QVERIFY(!error.isEmpty());
    });
}

// bg.png in a theme's images, a picture of the same size to put in its place (outside the
// full disk, like a download), and, when asked, a backup from an earlier replacement.
Scene picture(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &platform, bool olderBackup,
              const QString &message)
{
    const QString images = disk + QStringLiteral("/Ocean.rwtheme/Contents/images");
    const QString image = Fixtures::writeImage(images + QStringLiteral("/bg.png"), 40, 10, "steelblue");
    if (olderBackup)
        Fixtures::writeImage(images + QStringLiteral("/bg_original.png"), 40, 10, "green");
    auto downloads = std::make_shared<QTemporaryDir>();
    prompts.answerPath(
        Fixtures::writeImage(downloads->filePath(QStringLiteral("new.png")), 40, 10, "orange"));
    return Scene([&prompts, &platform, image,
                  downloads] { QVERIFY(!ImageReplacement(prompts, platform).replaceImage(image).replaced); },
                 {message});
}

const QString backupFailed = QStringLiteral("The image could not be backed up, so it was not replaced.");
const QString imageFailed = QStringLiteral("The new image could not be written. The image was not replaced.");

Scene pictureWithBackup(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &platform)
{
    return picture(disk, prompts, platform, true, backupFailed);
}

Scene pictureWithoutBackup(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &platform)
{
    return picture(disk, prompts, platform, false, backupFailed);
}

// Room for the new backup and none for the new picture: the step between the two.
Scene pictureRoomForTheBackupOnly(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &platform)
{
    Scene scene = picture(disk, prompts, platform, true, imageFailed);
    const QString image = disk + QStringLiteral("/Ocean.rwtheme/Contents/images/bg.png");
    // The file system counts whole pages: the backup needs as many as the old picture fills.
    const qint64 page = 4096;
    const qint64 pages = (QFileInfo(image).size() + page - 1) / page;
    scene.room = Fixtures::writeFile(disk, QStringLiteral("room"), QByteArray(pages * page, 'r'));
    return scene;
}

Scene themeRename(const QString &disk, ScriptedPrompts &prompts, RecordingPlatform &)
{
    const QString bundle = Fixtures::makeTheme(disk, QStringLiteral("Ocean.rwtheme"));
    const QString renamed = disk + QStringLiteral("/Sea.rwtheme");
    Scene scene(
        [&prompts, bundle, renamed] {
            // The bundle's own rename needs no room; the name edit inside it does.
            QCOMPARE(renameItem(prompts, bundle, QStringLiteral("Sea")).newPath, renamed);
        },
        {QStringLiteral("The theme's name inside its property list could not be changed.")});
    scene.expected = [](const Tree &before) {
        Tree after;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QString path = it.key();
            if (path.startsWith(QLatin1String("Ocean.rwtheme")))
                path.replace(0, 5, QStringLiteral("Sea"));
            after.insert(path, it.value());
        }
        return after;
    };
    return scene;
}

Scene preferences(const QString &disk, ScriptedPrompts &, RecordingPlatform &)
{
    const QString folder = disk + QStringLiteral("/config");
    auto prefs = std::make_shared<PrefsDictionary>();
    prefs->setText(PrefKeys::rapidWeaverLocation, QStringLiteral("/Applications/RapidWeaver.app"));
    if (!prefs->savePreferences(folder))
        qFatal("preferences not written");
    prefs->setText(PrefKeys::rapidWeaverLocation, QStringLiteral("/opt/RapidWeaver.app"));
    return Scene([prefs, folder] { QVERIFY(!prefs->savePreferences(folder)); });
}

Scene windowRecords(const QString &disk, ScriptedPrompts &, RecordingPlatform &)
{
    auto specs = std::make_shared<WindowGeometryStore>(disk + QStringLiteral("/config"));
    specs->add({QStringLiteral("Lumbrook"), 10, 20, 800, 600});
    if (!specs->save())
        qFatal("window records not written");
    specs->add({QStringLiteral("Files"), 30, 40, 520, 314});
    return Scene([specs] { QVERIFY(!specs->save()); });
}

Scene resourceLinks(const QString &disk, ScriptedPrompts &, RecordingPlatform &)
{
    auto links = std::make_shared<ResourceLinks>(disk + QStringLiteral("/data"));
    if (!links->write({{QStringLiteral("notes.txt"), QStringLiteral("/home/u/notes.txt")}}))
        qFatal("resource links not written");
    const QList<ResourceLink> longer{{QStringLiteral("notes.txt"), QStringLiteral("/home/u/notes.txt")},
                                     {QStringLiteral("www.example.org"), QStringLiteral("www.example.org")}};
    return Scene([links, longer] { QVERIFY(!links->write(longer)); });
}

} // namespace

Q_DECLARE_METATYPE(Arrange)

class TestFullDiskWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWriterKeepsTheOldFile_data();
    void everyWriterKeepsTheOldFile();
    void editorKeepsTheEditsAndSaysSoOnce();
};

void TestFullDiskWrites::everyWriterKeepsTheOldFile_data()
{
    QTest::addColumn<Arrange>("arrange");
    QTest::newRow("text file") << Arrange(textFile);
    QTest::newRow("picture with an older backup") << Arrange(pictureWithBackup);
    QTest::newRow("picture without a backup yet") << Arrange(pictureWithoutBackup);
    QTest::newRow("picture, room for the backup only") << Arrange(pictureRoomForTheBackupOnly);
    QTest::newRow("theme name, by rename") << Arrange(themeRename);
    QTest::newRow("preferences") << Arrange(preferences);
    QTest::newRow("window records") << Arrange(windowRecords);
    QTest::newRow("resource links") << Arrange(resourceLinks);
}

void TestFullDiskWrites::everyWriterKeepsTheOldFile()
{
    QFETCH(Arrange, arrange);
    FullDisk disk;
    QVERIFY(disk.isValid());
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    const Scene scene = arrange(disk.path(), prompts, platform);
    if (!scene.room.isEmpty() && !disk.isRealDisk())
        QSKIP("needs a file system of its own to leave an exact room on");

    disk.fill();
    if (!scene.room.isEmpty())
        QVERIFY(QFile::remove(scene.room));
    const Tree before = diskContents(disk.path());
    scene.write();
    disk.release();
    if (QTest::currentTestFailed())
        return;

    const Tree after = diskContents(disk.path());
    QCOMPARE(temporaries(after), QStringList());
    QCOMPARE(after, scene.expected(before));
    QCOMPARE(prompts.messages(), scene.messages);
}

void TestFullDiskWrites::editorKeepsTheEditsAndSaysSoOnce()
{
    FullDisk disk;
    QVERIFY(disk.isValid());
    MainWindowFixture h;
    h.context.folders.userThemes = disk.path() + QStringLiteral("/RapidWeaver");
    const QString contents =
        Fixtures::makeTheme(h.userThemes(), QStringLiteral("Ocean.rwtheme")) + "/Contents";
    const QString styles = contents + QStringLiteral("/styles.css");
    const QString index = contents + QStringLiteral("/index.html");
    const QByteArray old = Fixtures::readFile(styles);
    disk.fill();

    h.open();
    FileLister *list = h.window->userList();
    QVERIFY(MainWindowFixture::focusOn(list));
    QVERIFY(MainWindowFixture::clickRow(list, styles));
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "p");
    const QString edited = h.editorText();
    QCOMPARE(edited.toUtf8(), old + "p");

    // The click commits twice (the editor loses the focus, then the selection moves): one
    // message, and the selection stays on the file whose edits could not be written.
    QVERIFY(!MainWindowFixture::clickRow(list, index));
    QCOMPARE(Fixtures::readFile(styles), old);
    QCOMPARE(h.prompts.messages(),
             QStringList{QStringLiteral("The changes to “styles.css” could not be saved.")});
    QCOMPARE(temporaries(diskContents(disk.path())), QStringList());
    QCOMPARE(h.editorText(), edited);
    QVERIFY(h.window->textEdited());
    QCOMPARE(h.window->textEditor()->currentTextFile(), styles);

    // With room again the same edits are written at the next chance, without a word.
    disk.release();
    QVERIFY(MainWindowFixture::clickRow(list, index));
    QCOMPARE(Fixtures::readFile(styles), edited.toUtf8());
    QCOMPARE(h.prompts.messages().size(), 1);
}

QTEST_MAIN(TestFullDiskWrites)
#include "tst_fulldiskwrites.moc"
