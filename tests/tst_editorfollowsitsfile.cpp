#include "fulldisk.h"
#include "mainwindowfixture.h"
#include "typing.h"
#include "ui/texteditor.h"

#include <QPushButton>

#include <memory>

Q_DECLARE_METATYPE(Answer)

namespace {

// Latin-1, as older themes often are.
const QByteArray stylesBytes = "caf\xE9 { color: #333; }\n";

// Ocean.rwtheme with its style sheet in a folder of its own (Contents/css) and a folder of
// pictures beside it, in the user's themes or in a folder of themes opened in the window.
struct OceanHarness : MainWindowFixture
{
    std::unique_ptr<FullDisk> disk; // holds the folders of themes when a save is to fail
    QString folder; // the folder of themes that holds Ocean
    QString contents;
    QString css;
    QString styles;
    QString index;
    QString images;
    bool openedFolder;

    explicit OceanHarness(bool inOpenedFolder, bool onFullableDisk = false)
        : openedFolder(inOpenedFolder)
    {
        const QString base = onFullableDisk ? (disk = std::make_unique<FullDisk>())->path() : root.path();
        if (onFullableDisk)
            context.folders.userThemes = base + QStringLiteral("/RapidWeaver");
        QDir().mkpath(userThemes());
        folder = inOpenedFolder ? base + QStringLiteral("/Downloads") : userThemes();
        contents = Fixtures::makeTheme(folder, QStringLiteral("Ocean.rwtheme")) + "/Contents";
        QFile::remove(contents + "/styles.css");
        css = contents + "/css";
        styles = Fixtures::writeFile(css, QStringLiteral("styles.css"), stylesBytes);
        index = contents + "/index.html";
        images = contents + "/images";
        Fixtures::writeImage(images + "/logo.png", 8, 8);
    }

    FileLister *list() const { return openedFolder ? window->openedFolderList() : window->userList(); }

    void openWindow()
    {
        open();
        if (openedFolder) {
            prompts.answerPath(folder);
            window->toggleOpenedFolder();
        }
    }

    void typeAtEnd(const char *text)
    {
        Typing::moveToEnd(window->textArea());
        QTest::keyClicks(window->textArea(), text);
    }

    void trigger(const QString &item) { window->toolBar()->item(item)->trigger(); }

    // Types into the style sheet with the disk full, so its save fails (reported once), and
    // selects the folder row `folderRow`: the edits stay with the file, unsaved, behind the
    // folder.
    bool editsKeptBehindFolder(const QString &folderRow)
    {
        if (!clickRow(list(), styles) || !clickIntoEditor())
            return false;
        typeAtEnd("p {}");
        disk->fill();
        return clickRow(list(), folderRow) && prompts.messages().size() == 1 && window->textEdited() &&
               window->textEditor()->currentTextFile() == styles;
    }

    // Room again, and back on the file, now at `path`: the edits are saved when the next
    // row is selected.
    bool finishEdits(const QString &path)
    {
        disk->release();
        if (!clickRow(list(), path) || !clickIntoEditor())
            return false;
        return clickRow(list(), index);
    }
};

} // namespace

// The editor's file follows renames made in the window, deleting another row leaves it
// alone, and commands that hand an item on write the editor's pending edits first.
class TestEditorFollowsItsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamingTheShownFile_data();
    void renamingTheShownFile();
    void renamingAFolderAboveTheShownFile_data();
    void renamingAFolderAboveTheShownFile();
    void deletingAnotherRow_data();
    void deletingAnotherRow();
    void commandsWritePendingEditsFirst_data();
    void commandsWritePendingEditsFirst();
};

void TestEditorFollowsItsFile::renamingTheShownFile_data()
{
    QTest::addColumn<bool>("openedFolder");
    QTest::newRow("user's list") << false;
    QTest::newRow("opened folder") << true;
}

void TestEditorFollowsItsFile::renamingTheShownFile()
{
    QFETCH(bool, openedFolder);
    OceanHarness h(openedFolder);
    h.openWindow();
    QVERIFY(MainWindowFixture::clickRow(h.list(), h.index));
    QVERIFY(h.clickIntoEditor());
    QVERIFY(MainWindowFixture::clickRow(h.list(), h.styles));
    QVERIFY(h.clickIntoEditor());
    h.typeAtEnd("A");

    QVERIFY(h.renameSelectedTo("main.css"));
    const QString main = h.css + "/main.css";
    QCOMPARE(h.window->textEditor()->currentTextFile(), main);
    QVERIFY(h.window->textArea()->isVisible());
    QVERIFY(h.clickIntoEditor());
    h.typeAtEnd("B");
    QVERIFY(MainWindowFixture::clickRow(h.list(), h.index));

    QCOMPARE(Fixtures::readFile(main), stylesBytes + "AB");
    QVERIFY(!QFileInfo::exists(h.styles));
    QVERIFY(h.prompts.messages().isEmpty());
}

void TestEditorFollowsItsFile::renamingAFolderAboveTheShownFile_data()
{
    renamingTheShownFile_data();
}

void TestEditorFollowsItsFile::renamingAFolderAboveTheShownFile()
{
    QFETCH(bool, openedFolder);
    OceanHarness h(openedFolder, true);
    h.openWindow();
    QVERIFY(h.editsKeptBehindFolder(h.css));

    QVERIFY(h.renameSelectedTo("style"));
    const QString moved = h.contents + "/style/styles.css";
    QCOMPARE(h.window->textEditor()->currentTextFile(), moved);
    QVERIFY(h.finishEdits(moved));

    QCOMPARE(Fixtures::readFile(moved), stylesBytes + "p {}");
    QVERIFY(!QFileInfo::exists(h.css));
    QCOMPARE(h.prompts.messages().size(), 1);
    QCOMPARE(h.window->textEditor()->currentTextFile(), h.index);
}

void TestEditorFollowsItsFile::deletingAnotherRow_data()
{
    QTest::addColumn<bool>("holdsTheFile");
    QTest::newRow("a folder beside the file") << false;
    QTest::newRow("the folder that holds the file") << true;
}

void TestEditorFollowsItsFile::deletingAnotherRow()
{
    QFETCH(bool, holdsTheFile);
    OceanHarness h(false, true);
    h.openWindow();
    const QString deleted = holdsTheFile ? h.css : h.images;
    QVERIFY(h.editsKeptBehindFolder(deleted));

    h.prompts.answerQuestion(Answer::Action);
    h.trigger(ToolItems::remove);
    QVERIFY(!QFileInfo::exists(deleted));
    QVERIFY(!MainWindowFixture::rowFor(h.list(), deleted));

    if (holdsTheFile) {
        // The edits went with their file; nothing brings either back.
        QVERIFY(h.window->textEditor()->currentTextFile().isEmpty());
        QVERIFY(MainWindowFixture::clickRow(h.list(), h.index));
        QVERIFY(!QFileInfo::exists(h.css));
    } else {
        QCOMPARE(h.window->textEditor()->currentTextFile(), h.styles);
        QVERIFY(h.window->textEdited());
        QVERIFY(h.finishEdits(h.styles));
        QCOMPARE(Fixtures::readFile(h.styles), stylesBytes + "p {}");
    }
    QCOMPARE(h.prompts.messages().size(), 1);
}

void TestEditorFollowsItsFile::commandsWritePendingEditsFirst_data()
{
    QTest::addColumn<QString>("command"); // a toolbar item, or "Install" for the button
    QTest::addColumn<QString>("result");  // the file that must hold the edits, relative to the test's folder

    QTest::newRow("Duplicate") << "duplicate"
                               << "Downloads/Ocean.rwtheme/Contents/css/styles copy.css";
    QTest::newRow("Save As") << "saveAs"
                             << "Saved/untitled.css";
    QTest::newRow("Install") << "Install"
                             << ".local/share/RapidWeaver/styles.css";
    QTest::newRow("Open RW") << "openRapidWeaver"
                             << "Downloads/Ocean.rwtheme/Contents/css/styles.css";
}

void TestEditorFollowsItsFile::commandsWritePendingEditsFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, result);

    OceanHarness h(true);
    QVERIFY(QDir().mkpath(h.root.filePath("Saved")));
    h.openWindow();
    QVERIFY(MainWindowFixture::clickRow(h.list(), h.styles));
    QVERIFY(h.clickIntoEditor());
    h.typeAtEnd("p {}");

    // Neither a toolbar item nor a click() on the button takes the focus from the text: only
    // the command itself can write the edits before it copies.
    if (command == QLatin1String("Install")) {
        QVERIFY(h.window->installButton()->isEnabled());
        h.window->installButton()->click();
    } else {
        QVERIFY(h.toolEnabled(command));
        h.prompts.answerPath(h.root.filePath("Saved/untitled"));
        h.trigger(command);
    }

    QCOMPARE(Fixtures::readFile(h.root.filePath(result)), stylesBytes + "p {}");
    QCOMPARE(Fixtures::readFile(h.styles), stylesBytes + "p {}");
}

QTEST_MAIN(TestEditorFollowsItsFile)
#include "tst_editorfollowsitsfile.moc"
