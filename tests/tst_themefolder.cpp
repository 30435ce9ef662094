/*
 * Tests the themes toolbar toggle, which opens a chosen folder of themes in a list shown in place
 * of the shipped and user lists, and closes it again. Each test builds a home with
 * MainWindowFixture, opens a recording window and clicks the toggle with a scripted folder answer.
 * It then checks the chooser prompt, which widgets are visible, the toggle's checked state and
 * tooltip, the enabled commands, focus and the preview picture. Opening remembers the current list
 * and row (listBeforeFolder), and closing is expected to bring them back. Other tests install the
 * selected folder theme into the user list, or duplicate it inside the folder.
 */
#include "browser/toolswitches.h"
#include "mainwindowfixture.h"
#include "ui/backdropcanvas.h"
#include "ui/mainmenubar.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

// Opening a folder of themes over the two theme lists, closing it again, and installing
// from it.
class TestThemeFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensTheFolderOverTheLists();
    void cancelledChooserOnlyReleasesTheToggle();
    void closingRestoresThePreviousList_data();
    void closingRestoresThePreviousList();
    void installCopiesAndRefreshesTheUserList();
    void duplicateListsTheFolderAgainFiltered();
};

namespace {

// The widgets shown while a folder of themes is open, and those shown while none is.
QList<QWidget *> openFolderWidgets(const MainWindow &w)
{
    return {w.openedFolderList(), w.openedFolderHeader(), w.openedFolderHeader()->titleLabel(),
            w.installButton()};
}
QList<QWidget *> twoListWidgets(const MainWindow &w)
{
    return {w.shippedHeader()->titleLabel(),
            w.userHeader()->titleLabel(),
            w.shippedHeader(),
            w.userHeader(),
            w.shippedList(),
            w.userList()};
}

// Stops at the first widget whose visibility differs and warns with its objectName, so the output
// names the widget that failed.
bool allVisible(const QList<QWidget *> &widgets, bool visible)
{
    for (const QWidget *widget : widgets) {
        if (widget->isVisible() != visible) {
            qWarning("%s is %s", qPrintable(widget->objectName()), visible ? "hidden" : "shown");
            return false;
        }
    }
    return true;
}

QString themesHelpTag(const MainWindow &w)
{
    // The toggle's tooltip, which the tests expect to change between the open and closed states.
    return w.toolBar()->item(ToolItems::themes)->toolTip();
}

bool themesPushed(const MainWindow &w)
{
    // Checked while a folder of themes is open.
    return w.toolBar()->item(ToolItems::themes)->isChecked();
}

// The toolbar items a selected theme switches on.
const QStringList rowCommands = {"duplicate", "reveal", "rename", "delete", "saveAs"};

} // namespace

void TestThemeFolder::opensTheFolderOverTheLists()
{
    MainWindowFixture f;
    const QString downloads = f.folder("Downloads");
    // Three differently cased suffixes, all of which are expected in the listing.
    for (const char *name : {"Alpine.rwtheme", "Bold.RWTHEME", "Coast.RwTheme"})
        Fixtures::makeTheme(downloads, name);
    Fixtures::writeFile(downloads, "notes.txt", "x");
    Fixtures::writeFile(downloads, "ReadMe.PDF", "x");
    // Plugin folders, with or without Contents, must not be listed.
    QDir(downloads).mkpath("Gallery.rwplugin/Contents");
    QDir(downloads).mkpath("Tools.RWPlugin");
    // A theme one level down, so Extras is listed as a row that can be expanded.
    Fixtures::writeFile(downloads, "Extras/Spare.rwtheme/Contents/Theme.plist",
                        Fixtures::themePlist("Spare"));
    Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    // A selected user row with its commands on, to show that opening the folder turns them off.
    selectRow(window->userList(), 0);
    window->toolBar()->apply(ToolSwitches().set({"reveal", "rename", "delete"}, true));

    f.clickThemes(downloads);

    const ScriptedPrompts::Request &chooser = f.prompts.requests().first();
    QCOMPARE(chooser.kind, ScriptedPrompts::Kind::Folder);
    QCOMPARE(chooser.file.title, QString("Select"));
    QCOMPARE(chooser.file.actionButton, QString("Select"));
    QCOMPARE(chooser.file.prompt, QString("Select a folder of themes"));

    FileLister *list = window->openedFolderList();
    // The text file, the PDF and both plugin folders are absent. The folder holding a theme stays,
    // sorted by name.
    QCOMPARE(rowTexts(list), QStringList({"Alpine.rwtheme", "Bold.RWTHEME", "Coast.RwTheme", "Extras"}));
    // Expanding Extras at row 3 puts its child at row 4.
    list->setRowExpanded(3, true);
    QCOMPARE(list->rowText(4), QString("Spare.rwtheme"));
    QCOMPARE(window->openedFolder(), downloads);
    QVERIFY(allVisible(openFolderWidgets(*window), true));
    QVERIFY(allVisible(twoListWidgets(*window), false));
    QCOMPARE(list->heading(), QString("Downloads (browse/edit)"));
    QCOMPARE(window->openedFolderHeader()->titleLabel()->text(), QString("Unistalled Themes (Browse/Edit)"));
    QVERIFY(themesPushed(*window));
    QCOMPARE(themesHelpTag(*window), QString("Close folder of themes"));
    for (const char *item : {"reveal", "rename", "delete"})
        QVERIFY2(!f.toolEnabled(item), item);
    QCOMPARE(window->currentList(), ThemeList::OpenedFolder);
    QTRY_VERIFY(list->hasFocus());
    // The preview is reset to its start picture when the folder opens.
    QCOMPARE(window->preview()->canvas()->picture().cacheKey(), window->preview()->startPicture().cacheKey());
    // The user list and its row 0 are remembered for when the folder closes.
    QCOMPARE(window->listBeforeFolder().list, window->userList());
    QCOMPARE(window->listBeforeFolder().row, 0);

    // Closed and opened on another folder, the list shows only that one.
    const QString other = f.folder("Other");
    Fixtures::makeTheme(other, "Dune.rwtheme");
    // Triggering the pushed toggle closes the folder.
    window->toolBar()->item(ToolItems::themes)->trigger();
    QVERIFY(list->isHidden());
    f.clickThemes(other);
    // No rows from Downloads remain once the other folder is opened.
    QCOMPARE(rowTexts(list), QStringList({"Dune.rwtheme"}));
    QCOMPARE(list->heading(), QString("Other (browse/edit)"));
}

void TestThemeFolder::cancelledChooserOnlyReleasesTheToggle()
{
    MainWindowFixture f;
    Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    selectRow(window->userList(), 0);
    window->toolBar()->apply(ToolSwitches().set({"reveal", "rename", "delete"}, true));
    // A distinct picture, to show the cancelled chooser leaves the preview as it was.
    const QImage shown(8, 8, QImage::Format_RGB32);
    window->preview()->canvas()->setPicture(shown);

    // The chooser gives back no folder.
    f.clickThemes(QString());

    // Only the chooser was asked; no message followed it.
    QCOMPARE(f.prompts.requests().size(), 1);
    QVERIFY(!themesPushed(*window));
    QCOMPARE(themesHelpTag(*window), QString("Open a folder of themes"));
    QVERIFY(allVisible(openFolderWidgets(*window), false));
    QVERIFY(allVisible(twoListWidgets(*window), true));
    QCOMPARE(window->currentList(), ThemeList::User);
    QCOMPARE(window->userList()->selectedRow(), 0);
    QCOMPARE(window->preview()->canvas()->picture().cacheKey(), shown.cacheKey());
    QVERIFY(window->openedFolder().isEmpty());
    for (const char *item : {"reveal", "rename", "delete"})
        QVERIFY2(f.toolEnabled(item), item);
}

void TestThemeFolder::closingRestoresThePreviousList_data()
{
    QTest::addColumn<QString>("before"); // the user list row selected before opening; "" for none
    QTest::addColumn<bool>("install");   // a theme installed while the folder was open
    QTest::newRow("row of the user's list") << "Ocean.rwtheme" << false;
    QTest::newRow("nothing selected") << "" << false;
    // The install lists the user's themes again, with a new row above the one selected.
    QTest::newRow("row of the user's list, after an install") << "Ocean.rwtheme" << true;
}

void TestThemeFolder::closingRestoresThePreviousList()
{
    QFETCH(QString, before);
    QFETCH(bool, install);
    MainWindowFixture f;
    Fixtures::makeTheme(f.userThemes(), "Harbour.rwtheme");
    Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    const QString downloads = f.folder("Downloads");
    Fixtures::makeTheme(downloads, "Anchor.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    FileLister *user = window->userList();
    if (!before.isEmpty())
        selectRow(user, user->rowWithPath(f.userThemes() + "/" + before));

    f.clickThemes(downloads);
    // Selecting a folder row turns on every row command.
    selectRow(window->openedFolderList(), 0);
    for (const QString &item : rowCommands)
        QVERIFY2(f.toolEnabled(item), qPrintable(item));
    if (install) {
        window->installSelectedTheme();
        QCOMPARE(rowTexts(user), QStringList({"Anchor.rwtheme", "Harbour.rwtheme", "Ocean.rwtheme"}));
    }
    window->preview()->canvas()->setPicture(
        QImage(8, 8, QImage::Format_RGB32)); // something shown from the folder
    // Closes the folder with the user list, whatever was selected in the folder.
    window->toolBar()->item(ToolItems::themes)->trigger();

    // The commands follow the list the user is back in, not the folder's row.
    for (const QString &item : rowCommands)
        QCOMPARE(f.toolEnabled(item), !before.isEmpty());
    // The Save As menu item follows the same rule as the toolbar commands.
    QCOMPARE(window->menus()->item("FileSaveAs")->isEnabled(), !before.isEmpty());

    QVERIFY(!themesPushed(*window));
    QCOMPARE(themesHelpTag(*window), QString("Open folder of themes"));
    QVERIFY(allVisible(openFolderWidgets(*window), false));
    QVERIFY(allVisible(twoListWidgets(*window), true));
    QVERIFY(window->listSplitter()->isVisible());
    QCOMPARE(window->shippedList()->selectedRow(), -1);
    if (before.isEmpty()) {
        QCOMPARE(window->currentList(), ThemeList::None);
        QCOMPARE(user->selectedRow(), -1);
        // Lets pending focus changes settle before checking that no list has focus.
        QCoreApplication::processEvents();
        for (const QWidget *list : {window->shippedList(), user, window->openedFolderList()})
            QVERIFY2(!list->hasFocus(), qPrintable(list->objectName()));
        // With nothing selected to go back to, the preview returns to its start picture.
        QCOMPARE(window->preview()->canvas()->picture().cacheKey(),
                 window->preview()->startPicture().cacheKey());
        return;
    }
    QCOMPARE(window->currentList(), ThemeList::User);
    // Focus may arrive through the event loop, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(user->hasFocus());
    // Compared by path rather than by row, since the install moves Ocean from row 1 to row 2.
    QCOMPARE(FileLister::pathOf(user->selectedRowItem()), f.userThemes() + "/" + before);
}

void TestThemeFolder::installCopiesAndRefreshesTheUserList()
{
    MainWindowFixture f;
    const QString downloads = f.folder("Downloads");
    const QString meadow = Fixtures::makeTheme(downloads, "Meadow.rwtheme");
    Fixtures::makeTheme(downloads, "Pebble.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    // The user theme folder does not exist yet, so installing must create it.
    QVERIFY(!QFileInfo::exists(f.userThemes()));
    QVERIFY(rowTexts(window->userList()).isEmpty());
    f.clickThemes(downloads);
    FileLister *list = window->openedFolderList();

    // No row selected yet.
    window->installButton()->setEnabled(true);
    // The button is enabled by hand so the click reaches the install with no row selected, which
    // must answer with this message.
    QTest::mouseClick(window->installButton(), Qt::LeftButton);
    QCOMPARE(f.prompts.messages(), QStringList({"Please select a theme in the list."}));

    selectRow(list, list->rowWithPath(meadow));
    const QStringList rowsBefore = rowTexts(list);
    QTest::mouseClick(window->installButton(), Qt::LeftButton);

    QCOMPARE(f.prompts.messages().last(), QString("Theme installed"));
    // The installed plist must match the source byte for byte.
    QCOMPARE(Fixtures::readFile(f.userThemes() + "/Meadow.rwtheme/Contents/Theme.plist"),
             Fixtures::readFile(meadow + "/Contents/Theme.plist"));
    // Installing copies, so the theme stays in Downloads.
    QVERIFY(QFileInfo::exists(meadow));
    QCOMPARE(rowTexts(window->userList()), QStringList({"Meadow.rwtheme"}));
    // The refreshed user list selects no row.
    QCOMPARE(window->userList()->selectedRow(), -1);
    // The folder list keeps its rows and its selection after the install.
    QCOMPARE(rowTexts(list), rowsBefore);
    QCOMPARE(list->rowPath(list->selectedRow()), meadow);
}

void TestThemeFolder::duplicateListsTheFolderAgainFiltered()
{
    MainWindowFixture f;
    const QString downloads = f.folder("Downloads");
    const QString meadow = Fixtures::makeTheme(downloads, "Meadow.rwtheme");
    Fixtures::writeFile(downloads, "notes.txt", "x");
    CommitRecordingWindow *window = f.openRecording();
    f.clickThemes(downloads);
    FileLister *list = window->openedFolderList();
    selectRow(list, list->rowWithPath(meadow));

    // Duplicating inside an opened folder adds the copy to that folder, not to the user's themes.
    f.clickItem(ToolItems::duplicate);

    // The folder is listed again with the same filter, so notes.txt stays hidden. The selection is
    // cleared.
    QCOMPARE(rowTexts(list), QStringList({"Meadow copy.rwtheme", "Meadow.rwtheme"}));
    QCOMPARE(list->selectedRow(), -1);
    // The copy's plist carries its new name rather than the original's.
    QCOMPARE(Fixtures::readFile(downloads + "/Meadow copy.rwtheme/Contents/Theme.plist"),
             Fixtures::themePlist("Meadow copy"));
    QVERIFY(rowTexts(window->userList()).isEmpty());
}

QTEST_MAIN(TestThemeFolder)
#include "tst_themefolder.moc"
