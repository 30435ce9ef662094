/*
 * Checks the theme window's selection, focus and menu rules as plain functions, without widgets.
 * SelectionRules turns a SelectedRow from one of three theme lists into a SelectionOutcome naming
 * the picture to show, the size label, editor steps and a set of toolbar switches; focusChange
 * decides which list is current and what to clear. ToolbarModel replays switch sets in order from
 * the creation state, as the window would, so tests can see what buttons end up as after several
 * events. SelectedRow::probe runs against files written to temporary folders, covering its preview
 * choice and scaled JPEG decoding.
 */
#include "browser/menuenabling.h"
#include "browser/menustate.h"
#include "browser/previewdecoding.h"
#include "browser/selectionrules.h"
#include "browser/toolbarenabling.h"
#include "browser/toolbaritem.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using Image = SelectionOutcome::Image;

// Stands for a size label the outcome leaves unset, kept apart from a label set to the empty
// string.
const QString unset = QStringLiteral("<unset>");
// Never created on disk; the rows built from it say through their flags what the item is.
const QString themePath = QStringLiteral("/data/RapidWeaver/Ocean.rwtheme");

// Builds a selected row with its flags given directly; a valid picture size adds a blank picture
// of that size and records the same size, while the default invalid size leaves no picture.
SelectedRow row(const QString &name, const QString &path, bool exists, bool folder, QSize picture = QSize())
{
    SelectedRow r;
    r.selected = true;
    r.name = name;
    r.path = path;
    r.exists = exists;
    r.isFolder = folder;
    if (picture.isValid()) {
        r.picture = QImage(picture, QImage::Format_RGB32);
        r.pictureSize = picture;
    }
    return r;
}

// Names the state of the three item-editing buttons an outcome leaves.
QString editButtons(const ToolSwitches &t)
{
    // Each switch is optional: absent means the outcome leaves that button as it was.
    const auto text = t.value(ToolItems::editText), image = t.value(ToolItems::editPicture),
               replace = t.value(ToolItems::replacePicture);
    if (!text && !image && !replace)
        return QStringLiteral("unchanged");
    // Some switches present but not all, or the two picture buttons disagreeing, count as mixed.
    if (!text || !image || !replace || *image != *replace)
        return QStringLiteral("mixed");
    // Text on with both picture buttons off names the text state; text and both picture buttons on
    // falls through to mixed.
    if (*text && !*image)
        return QStringLiteral("text");
    if (!*text && *image)
        return QStringLiteral("image");
    if (!*text && !*image)
        return QStringLiteral("other");
    return QStringLiteral("mixed");
}

QString labelOf(const SelectionOutcome &out)
{
    return out.sizeLabel ? *out.sizeLabel : unset;
}

// The toolbar as the window would hold it: every event's switches applied in turn.
struct ToolbarModel
{
    // Starts from the toolbar's state at creation; each apply merges a later switch set over it.
    ToolSwitches state = ToolbarEnabling::atCreation();
    void apply(const ToolSwitches &switches) { state.merge(switches); }
    // An item that no switch set has named reads as off.
    bool on(const QString &item) const { return state.value(item).value_or(false); }
};

} // namespace

class TestSelectionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userThemesSelection_data();
    void userThemesSelection();
    void openedFolderSelection_data();
    void openedFolderSelection();
    void shippedThemesSelection_data();
    void shippedThemesSelection();
    void duplicateFollowsListAndRow_data();
    void duplicateFollowsListAndRow();
    void focus_data();
    void focus();
    void focusOnShippedThemesClearsUserSelection();
    void clearingUserThemesKeepsImageButtons();
    void shippedRowSavesFromToolbarOnly();
    void menuRule_data();
    void menuRule();
    void probeReadsTheDisk();
    void probeDecodesForWhereItIsShown_data();
    void probeDecodesForWhereItIsShown();
};

void TestSelectionRules::userThemesSelection_data()
{
    QTest::addColumn<SelectedRow>("selected");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("attach");
    QTest::addColumn<bool>("store");

    const QString css = themePath + QStringLiteral("/Contents/styles.css");
    const QString png = themePath + QStringLiteral("/Contents/images/bg.png");
    const QString dir = themePath + QStringLiteral("/Contents/images");

    // A cleared selection shows the start picture, leaves the label unset and switches the picture
    // buttons on; nothing is committed, loaded, attached or stored.
    QTest::newRow("nothing selected")
        << SelectedRow() << int(Image::StartPicture) << unset << "image" << false << false << false << false;
    // A theme folder with a preview shows it with an "Image Size" label and is committed and
    // stored but neither loaded nor attached.
    QTest::newRow("theme with preview") << row("Ocean.rwtheme", themePath, true, true, QSize(600, 450))
                                        << int(Image::SelectedPicture) << "Image Size: 600 x 450"
                                        << "other" << true << false << false << true;
    // Without a preview the canvas keeps its picture, the label is untouched, and the theme is
    // attached.
    QTest::newRow("theme without preview keeps the canvas")
        << row("Ocean.rwtheme", themePath, true, true) << int(Image::Keep) << unset << "other" << true
        << false << true << true;
    // A picture file's label reads "Actual Image Size" rather than "Image Size".
    QTest::newRow("picture file") << row("bg.png", png, true, false, QSize(40, 30))
                                  << int(Image::SelectedPicture) << "Actual Image Size: 40 x 30"
                                  << "image" << true << false << false << true;
    // A text file keeps the canvas, empties the label, and is committed, loaded, attached and
    // stored.
    QTest::newRow("text file") << row("styles.css", css, true, false) << int(Image::Keep) << ""
                               << "text" << true << true << true << true;
    // The name alone does not make a picture: a .png with no decoded picture is handled as text.
    QTest::newRow(".png that is no picture is text")
        << row("bg.png", png, true, false) << int(Image::Keep) << ""
        << "text" << true << true << true << true;
    // A plain folder shows the folder picture and commits nothing.
    QTest::newRow("plain folder") << row("images", dir, true, true) << int(Image::FolderPicture) << ""
                                  << "other" << false << false << false << true;
    // The theme suffix is recognised whatever its letter case.
    QTest::newRow("folder named like a theme, in capitals")
        << row("Ocean.RWTHEME", themePath, true, true, QSize(10, 20)) << int(Image::SelectedPicture)
        << "Image Size: 10 x 20"
        << "other" << true << false << false << true;
    // The previous file's edits are still committed before the vanished item is attached.
    QTest::newRow("vanished file") << row("gone.css", css, false, false) << int(Image::Keep) << unset
                                   << "image" << true << false << true << false;
}

void TestSelectionRules::userThemesSelection()
{
    QFETCH(SelectedRow, selected);
    QFETCH(int, image);
    QFETCH(QString, label);
    QFETCH(QString, buttons);
    QFETCH(bool, commit);
    QFETCH(bool, load);
    QFETCH(bool, attach);
    QFETCH(bool, store);

    const SelectionOutcome out = SelectionRules::userSelection(selected);
    QCOMPARE(int(out.image), image);
    QCOMPARE(labelOf(out), label);
    QCOMPARE(editButtons(out.toolbar), buttons);
    QCOMPARE(out.commitText, commit);
    // loadText holds the path to load, or stays empty when nothing is loaded.
    QCOMPARE(out.loadText, load ? selected.path : QString());
    QCOMPARE(out.attach.has_value(), attach);
    if (attach)
        QCOMPARE(*out.attach, selected.path);
    QCOMPARE(out.storeCurrentFile.has_value(), store);
    if (store)
        QCOMPARE(*out.storeCurrentFile, selected.path);
    // Every user-list selection, cleared ones included, hides the editor and leaves Install off.
    QVERIFY(out.hideEditor);
    QVERIFY(!out.installEnabled);
    // Only a cleared selection waits for the timer to repaint the start picture.
    QCOMPARE(out.startTimer, !selected.selected);
    // Reveal, Rename, Remove and Save As are switched to match whether anything is selected.
    for (const QString &item : {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::saveAs})
        QCOMPARE(out.toolbar.value(item), std::optional<bool>(selected.selected));
}

void TestSelectionRules::openedFolderSelection_data()
{
    QTest::addColumn<SelectedRow>("selected");
    QTest::addColumn<QString>("applicationData");
    QTest::addColumn<bool>("install");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("load");

    const QString downloads = QStringLiteral("/home/u/Downloads/Themes/Ocean.rwtheme");
    const QString appData = QStringLiteral("/home/u/.local/share");

    // Nothing selected also switches Install off and loads nothing.
    QTest::newRow("nothing selected leaves the canvas and the edit buttons")
        << SelectedRow() << appData << false << int(Image::Keep) << "unchanged" << false;
    // A theme outside the application's folders can be installed, and its preview is shown.
    QTest::newRow("downloaded theme") << row("Ocean.rwtheme", downloads, true, true, QSize(600, 450))
                                      << appData << true << int(Image::SelectedPicture) << "other" << false;
    // A path containing the support folder's name, in any letter case, counts as already
    // installed.
    QTest::newRow("path naming the support folder in mixed case")
        << row("Ocean.rwtheme",
               QStringLiteral("/Users/u/Library/aPPLICATION sUPPORT/RapidWeaver/Ocean.rwtheme"), true, true)
        << appData << false << int(Image::Keep) << "other" << false;
    // So does a path under the application-data folder passed in.
    QTest::newRow("theme inside the application-data folder")
        << row("Ocean.rwtheme", appData + QStringLiteral("/RapidWeaver/Ocean.rwtheme"), true, true) << appData
        << false << int(Image::Keep) << "other" << false;
    // "/home/u/.local/shared" begins with the same characters as "/home/u/.local/share" but is not
    // under it, so Install stays on: the prefix has to end at a folder boundary.
    QTest::newRow("a folder beside it is not inside it")
        << row("Ocean.rwtheme", QStringLiteral("/home/u/.local/shared/Ocean.rwtheme"), true, true) << appData
        << true << int(Image::Keep) << "other" << false;
    QTest::newRow("text file") << row("styles.css", downloads + QStringLiteral("/Contents/styles.css"), true,
                                      false)
                               << appData << true << int(Image::Keep) << "text" << true;
    // Only an existing item is judged by its path, and only an existing one sets the
    // picture buttons.
    QTest::newRow("vanished file in the support folder")
        << row("gone.css", QStringLiteral("/x/Application Support/gone.css"), false, false) << appData << true
        << int(Image::Keep) << "unchanged" << false;
}

void TestSelectionRules::openedFolderSelection()
{
    QFETCH(SelectedRow, selected);
    QFETCH(QString, applicationData);
    QFETCH(bool, install);
    QFETCH(int, image);
    QFETCH(QString, buttons);
    QFETCH(bool, load);

    const SelectionOutcome out = SelectionRules::openedFolderSelection(selected, applicationData);
    // Install is switched explicitly in every row, on or off.
    QCOMPARE(out.installEnabled, std::optional<bool>(install));
    QCOMPARE(int(out.image), image);
    QCOMPARE(editButtons(out.toolbar), buttons);
    QCOMPARE(out.loadText.isEmpty(), !load);
    QVERIFY(out.hideEditor);
    QVERIFY(!out.startTimer);
    QVERIFY(!out.storeCurrentFile);
    // Duplicate follows whether anything is selected.
    QCOMPARE(out.toolbar.value(ToolItems::duplicate), std::optional<bool>(selected.selected));
}

void TestSelectionRules::shippedThemesSelection_data()
{
    QTest::addColumn<SelectedRow>("selected");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("showLabel");

    const QString shipped = QStringLiteral("/Apps/RapidWeaver.app/Contents/Resources/Themes/Blue.rwtheme");
    // Nothing selected keeps the canvas and hides the size label.
    QTest::newRow("nothing selected") << SelectedRow() << int(Image::Keep) << unset << false;
    QTest::newRow("theme with preview") << row("Blue.rwtheme", shipped, true, true, QSize(300, 200))
                                        << int(Image::SelectedPicture) << "Image Size: 300 x 200" << true;
    // Unlike the user list, a theme without a preview blanks the canvas.
    QTest::newRow("theme without preview is blank")
        << row("Blue.rwtheme", shipped, true, true) << int(Image::Nothing) << unset << true;
    QTest::newRow("a file is never shown, not even a picture")
        << row("bg.png", shipped + QStringLiteral("/Contents/bg.png"), true, false, QSize(8, 8))
        << int(Image::Nothing) << unset << true;
    // A vanished item blanks the canvas and hides the label.
    QTest::newRow("vanished item") << row("Blue.rwtheme", shipped, false, true) << int(Image::Nothing)
                                   << unset << false;
}

void TestSelectionRules::shippedThemesSelection()
{
    QFETCH(SelectedRow, selected);
    QFETCH(int, image);
    QFETCH(QString, label);
    QFETCH(bool, showLabel);

    const SelectionOutcome out = SelectionRules::shippedSelection(selected);
    QCOMPARE(int(out.image), image);
    QCOMPARE(labelOf(out), label);
    QCOMPARE(out.showSizeLabel, showLabel);
    // The editor is hidden only when something is selected.
    QCOMPARE(out.hideEditor, selected.selected);
    // Browse only: the shipped themes never touch the editor's file or the editing buttons.
    QVERIFY(!out.commitText);
    QVERIFY(out.loadText.isEmpty());
    QVERIFY(!out.attach);
    QVERIFY(!out.storeCurrentFile);
    QCOMPARE(editButtons(out.toolbar), QStringLiteral("unchanged"));
    QCOMPARE(out.toolbar.value(ToolItems::duplicate), std::optional<bool>(selected.selected));
    QCOMPARE(out.toolbar.value(ToolItems::saveAs), std::optional<bool>(selected.selected));
}

void TestSelectionRules::duplicateFollowsListAndRow_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("duplicate");

    // Pairs each list with the tag used in its row names.
    const struct
    {
        ThemeList list;
        const char *tag;
    } lists[] = {{ThemeList::Shipped, "shipped"},
                 {ThemeList::User, "user"},
                 {ThemeList::OpenedFolder, "opened folder"}};
    for (const auto &l : lists) {
        // A theme, whatever the case of its suffix, can always be duplicated; files and folders
        // only from the shipped and opened-folder lists.
        const bool everyRow = l.list != ThemeList::User;
        QTest::addRow("%s theme", l.tag) << int(l.list) << "Ocean.rwtheme" << true << true;
        QTest::addRow("%s theme in capitals", l.tag) << int(l.list) << "Ocean.RwTheme" << true << true;
        QTest::addRow("%s file", l.tag) << int(l.list) << "styles.css" << false << everyRow;
        QTest::addRow("%s folder", l.tag) << int(l.list) << "images" << true << everyRow;
    }
}

void TestSelectionRules::duplicateFollowsListAndRow()
{
    QFETCH(int, list);
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, duplicate);

    // Each row exists under a made-up folder and has no picture, so only the list and the name
    // decide.
    const SelectedRow selected = row(name, QStringLiteral("/t/") + name, true, folder);
    SelectionOutcome out;
    switch (ThemeList(list)) {
    case ThemeList::Shipped:
        out = SelectionRules::shippedSelection(selected);
        break;
    case ThemeList::User:
        out = SelectionRules::userSelection(selected);
        break;
    default:
        // An empty application-data folder suffices, since only Duplicate is checked.
        out = SelectionRules::openedFolderSelection(selected, QString());
        break;
    }
    QCOMPARE(out.toolbar.value(ToolItems::duplicate), std::optional<bool>(duplicate));
}

void TestSelectionRules::focus_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("gained");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("newCurrent"); // -1: the current list unchanged
    QTest::addColumn<int>("readOnly");   // -1 unchanged, 0 editable, 1 read-only
    QTest::addColumn<int>("cleared");

    // -1 stands for an absent optional in the expected columns.
    const int keep = -1;
    const int none = int(ThemeList::None), l1 = int(ThemeList::Shipped), l2 = int(ThemeList::User),
              un = int(ThemeList::OpenedFolder);
    // Clicking the shipped list while the user list is current makes it current, sets the editor
    // read-only and clears the user list.
    QTest::newRow("shipped list clicked") << l1 << true << int(Qt::MouseFocusReason) << l2 << l1 << 1 << l2;
    // When the shipped list loses to another list, its own selection is cleared.
    QTest::newRow("shipped list loses to another list")
        << l1 << false << int(Qt::MouseFocusReason) << l1 << keep << keep << l1;
    // Gaining the user list makes the editor editable and clears nothing.
    QTest::newRow("user list clicked") << l2 << true << int(Qt::MouseFocusReason) << l1 << l2 << 0 << none;
    QTest::newRow("user list loses") << l2 << false << int(Qt::TabFocusReason) << l2 << keep << keep << none;
    QTest::newRow("opened folder list focused")
        << un << true << int(Qt::OtherFocusReason) << l2 << un << 0 << none;
    QTest::newRow("opened folder list loses")
        << un << false << int(Qt::MouseFocusReason) << un << keep << keep << none;
    // A dialog, a menu or another window in front takes the focus from the window
    // and gives it back; the lists keep their selection through that.
    QTest::newRow("dialog opens over shipped list")
        << l1 << false << int(Qt::ActiveWindowFocusReason) << l1 << keep << keep << none;
    QTest::newRow("menu opens over shipped list")
        << l1 << false << int(Qt::PopupFocusReason) << l1 << keep << keep << none;
    QTest::newRow("shipped list gets the focus back")
        << l1 << true << int(Qt::ActiveWindowFocusReason) << l1 << keep << keep << none;
    // The window's first activation focuses a list that is not yet the current one.
    QTest::newRow("first activation focuses the shipped list")
        << l1 << true << int(Qt::ActiveWindowFocusReason) << none << l1 << 1 << l2;
    // The folder chooser was in front when the focus moved on from the shipped list: that
    // loss is real, and shows only when the window comes back.
    QTest::newRow("folder list focused as the window comes back from the chooser")
        << un << true << int(Qt::ActiveWindowFocusReason) << l1 << un << 0 << l1;
}

void TestSelectionRules::focus()
{
    QFETCH(int, list);
    QFETCH(bool, gained);
    QFETCH(int, reason);
    QFETCH(int, current);
    QFETCH(int, newCurrent);
    QFETCH(int, readOnly);
    QFETCH(int, cleared);

    const FocusOutcome out =
        SelectionRules::focusChange(ThemeList(list), gained, Qt::FocusReason(reason), ThemeList(current));
    // Absent optionals become -1 so they compare with the data columns.
    QCOMPARE(out.currentList ? int(*out.currentList) : -1, newCurrent);
    QCOMPARE(out.editorReadOnly ? int(*out.editorReadOnly) : -1, readOnly);
    QCOMPARE(int(out.clearSelection), cleared);
    // Only the shipped list's gain switches buttons off, after the user list was cleared.
    const bool disables = list == int(ThemeList::Shipped) && newCurrent == list;
    QCOMPARE(!out.toolbarAfterwards.isEmpty(), disables);
}

void TestSelectionRules::focusOnShippedThemesClearsUserSelection()
{
    ToolbarModel toolbar;
    // A user theme's picture is selected: picture buttons on.
    toolbar.apply(
        SelectionRules::userSelection(row("bg.png", QStringLiteral("/u/bg.png"), true, false, QSize(4, 4)))
            .toolbar);
    QVERIFY(toolbar.on(ToolItems::editPicture) && toolbar.on(ToolItems::reveal));

    // The shipped list is clicked: the user list is cleared, its handler runs, then the
    // focus rule switches off what the cleared handler had switched on.
    const FocusOutcome focus =
        SelectionRules::focusChange(ThemeList::Shipped, true, Qt::MouseFocusReason, ThemeList::User);
    QCOMPARE(focus.clearSelection, ThemeList::User);
    // The cleared handler's own switches, applied before the focus rule's.
    const SelectionOutcome cleared = SelectionRules::userSelection(SelectedRow());
    QCOMPARE(cleared.image, Image::StartPicture);
    toolbar.apply(cleared.toolbar);
    // Order matters: the cleared user list leaves the picture buttons on, as
    // clearingUserThemesKeepsImageButtons shows, so the focus rule's switches must come last for
    // all eight to end off.
    toolbar.apply(focus.toolbarAfterwards);
    for (const QString &item :
         {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::editText,
          ToolItems::editPicture, ToolItems::replacePicture, ToolItems::duplicate, ToolItems::saveAs})
        QVERIFY2(!toolbar.on(item), qPrintable(item));

    // A shipped theme then switches Duplicate and Save As on and leaves the user-list buttons off.
    toolbar.apply(SelectionRules::shippedSelection(
                      row("Blue.rwtheme", QStringLiteral("/rw/Blue.rwtheme"), true, true, QSize(5, 5)))
                      .toolbar);
    QVERIFY(toolbar.on(ToolItems::duplicate));
    QVERIFY(toolbar.on(ToolItems::saveAs));
    QVERIFY(!toolbar.on(ToolItems::editPicture));
    QVERIFY(!toolbar.on(ToolItems::reveal));
}

void TestSelectionRules::clearingUserThemesKeepsImageButtons()
{
    ToolbarModel toolbar;
    toolbar.apply(
        SelectionRules::userSelection(row("styles.css", QStringLiteral("/u/styles.css"), true, false))
            .toolbar);
    QVERIFY(toolbar.on(ToolItems::editText));

    // Clearing switches the selection buttons and Edit Text off but leaves both picture buttons
    // on, in line with the start picture it shows.
    toolbar.apply(SelectionRules::userSelection(SelectedRow()).toolbar);
    for (const QString &item : {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::duplicate,
                                ToolItems::saveAs, ToolItems::editText})
        QVERIFY2(!toolbar.on(item), qPrintable(item));
    QVERIFY(toolbar.on(ToolItems::editPicture));
    QVERIFY(toolbar.on(ToolItems::replacePicture));
}

void TestSelectionRules::shippedRowSavesFromToolbarOnly()
{
    ToolbarModel toolbar;
    toolbar.apply(
        SelectionRules::shippedSelection(row("Blue.rwtheme", QStringLiteral("/rw/Blue.rwtheme"), true, true))
            .toolbar);
    QVERIFY(toolbar.on(ToolItems::saveAs));
    // Save As on the toolbar does not enable the menu's Save As: the menu looks at the editable
    // lists' selection flags, and the item path alone enables nothing.
    MenuState state; // the shipped list's selection is not part of the menu's state
    state.currentItemPath = QStringLiteral("/rw/Blue.rwtheme");
    QVERIFY(!MenuEnabling::isEnabled(QStringLiteral("FileSaveAs"), state));
}

void TestSelectionRules::menuRule_data()
{
    QTest::addColumn<bool>("userList");
    QTest::addColumn<bool>("openedFolder");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("find");

    // Also what a row of the shipped themes leaves: they never enable the menu's Save As.
    QTest::newRow("nothing selected in the editable lists") << false << false << false << false << false;
    // Find and select all need the editor shown; Save As needs a selection in either editable
    // list.
    QTest::newRow("user row, text shown") << true << false << true << true << true;
    QTest::newRow("user row, picture shown") << true << false << false << true << false;
    QTest::newRow("opened folder row") << false << true << false << true << false;
}

void TestSelectionRules::menuRule()
{
    QFETCH(bool, userList);
    QFETCH(bool, openedFolder);
    QFETCH(bool, editor);
    QFETCH(bool, saveAs);
    QFETCH(bool, find);

    MenuState state;
    state.userListHasSelection = userList;
    state.openedFolderHasSelection = openedFolder;
    state.editorShown = editor;
    QCOMPARE(MenuEnabling::isEnabled(QStringLiteral("FileSaveAs"), state), saveAs);
    QCOMPARE(MenuEnabling::isEnabled(QStringLiteral("EditFind"), state), find);
    // Select all is asked for by a lowercase name and must give the same answer as Find.
    QCOMPARE(MenuEnabling::isEnabled(QStringLiteral("editselectall"), state), find);
    // These items are enabled in every state tested.
    for (const char *automatic : {"EditCopy", "EditPaste", "FileQuit", "FilePreferences", "HelpUsersGuide"})
        QVERIFY(MenuEnabling::isEnabled(QLatin1String(automatic), state));
    // An unknown item is disabled.
    QVERIFY(!MenuEnabling::isEnabled(QStringLiteral("NoSuchItem"), state));
}

void TestSelectionRules::probeReadsTheDisk()
{
    QTemporaryDir dir;
    const QString root = dir.path();

    // Both previews, the large one broken: the small one is not used instead.
    const QString broken = Fixtures::makeTheme(root, QStringLiteral("Broken.rwtheme"));
    // A large preview that cannot be decoded; the small preview beside it must not be used
    // instead.
    Fixtures::writeFile(broken, QStringLiteral("Contents/preview_large.jpg"), "\xff\xd8 not really a JPEG");
    Fixtures::writeImage(broken + QStringLiteral("/Contents/preview.png"), 20, 10);
    // Only the small preview exists, under a suffix in capitals.
    const QString small = Fixtures::makeTheme(root, QStringLiteral("Small.RWTHEME"));
    Fixtures::writeImage(small + QStringLiteral("/Contents/preview.png"), 20, 10);
    // Both previews present: the large one is used, so 64x48 is expected rather than 20x10.
    const QString large = Fixtures::makeTheme(root, QStringLiteral("Large.rwtheme"));
    Fixtures::writeImage(large + QStringLiteral("/Contents/preview_large.jpg"), 64, 48);
    Fixtures::writeImage(large + QStringLiteral("/Contents/preview.png"), 20, 10);
    // Bundles from a case-insensitive disk.
    const QString upper = root + QStringLiteral("/Upper.rwtheme");
    Fixtures::writeImage(upper + QStringLiteral("/CONTENTS/Preview_Large.JPG"), 32, 24);
    Fixtures::writeImage(upper + QStringLiteral("/CONTENTS/preview.png"), 20, 10);
    const QString lower = root + QStringLiteral("/Lower.rwtheme");
    Fixtures::writeImage(lower + QStringLiteral("/contents/Preview.PNG"), 12, 6);
    // Text stored under a picture name.
    const QString textPng = Fixtures::writeFile(root, QStringLiteral("notes.png"), "just some notes\n");
    const QString picture = Fixtures::writeImage(root + QStringLiteral("/pic.png"), 7, 5);

    struct Case
    {
        ThemeList list;
        QString name;
        QString path;
        bool exists;
        bool folder;
        QSize picture;
    };
    // Each case names the list probed from and what the probe should find; the last is a plain
    // folder inside a theme, so it has no preview.
    const Case cases[] = {
        {ThemeList::User, "Broken.rwtheme", broken, true, true, QSize()},
        {ThemeList::User, "Small.RWTHEME", small, true, true, QSize(20, 10)},
        {ThemeList::Shipped, "Large.rwtheme", large, true, true, QSize(64, 48)},
        {ThemeList::User, "Upper.rwtheme", upper, true, true, QSize(32, 24)},
        {ThemeList::OpenedFolder, "Lower.rwtheme", lower, true, true, QSize(12, 6)},
        {ThemeList::User, "notes.png", textPng, true, false, QSize()},
        {ThemeList::OpenedFolder, "pic.png", picture, true, false, QSize(7, 5)},
        // The shipped list never shows a file, so it does not decode one.
        {ThemeList::Shipped, "pic.png", picture, true, false, QSize()},
        {ThemeList::User, "gone.css", root + "/gone.css", false, false, QSize()},
        {ThemeList::User, "Contents", large + "/Contents", true, true, QSize()},
    };
    for (const Case &c : cases) {
        // probe marks every row it returns as selected.
        const SelectedRow probed = SelectedRow::probe(c.list, c.name, c.path);
        QVERIFY2(probed.selected, qPrintable(c.name));
        QCOMPARE(probed.exists, c.exists);
        QCOMPARE(probed.isFolder, c.folder);
        // A picture is present exactly when a size is expected, and for these small files the
        // decoded size equals the recorded one.
        QCOMPARE(probed.picture.isNull(), !c.picture.isValid());
        QCOMPARE(probed.pictureSize, c.picture);
        if (c.picture.isValid())
            QCOMPARE(probed.picture.size(), c.picture);
    }

    // A very wide photograph is decoded smaller, but the label gives its real size.
    const QString wide = Fixtures::makeTheme(root, QStringLiteral("Wide.rwtheme"));
    Fixtures::writeImage(wide + QStringLiteral("/Contents/preview_large.jpg"), 4800, 40);
    const SelectedRow wideRow = SelectedRow::probe(ThemeList::User, "Wide.rwtheme", wide);
    // The decoded picture is bounded by PreviewDecoding::largestDecodedSide, while pictureSize
    // keeps the file's own 4800 x 40, which the label uses.
    QVERIFY(wideRow.picture.width() <= PreviewDecoding::largestDecodedSide);
    QVERIFY(!wideRow.picture.isNull());
    QCOMPARE(*SelectionRules::userSelection(wideRow).sizeLabel, QStringLiteral("Image Size: 4800 x 40"));

    // A ".png" holding text ends in the editor with Edit Text on.
    const SelectionOutcome out =
        SelectionRules::userSelection(SelectedRow::probe(ThemeList::User, "notes.png", textPng));
    QCOMPARE(out.loadText, textPng);
    QCOMPARE(editButtons(out.toolbar), QStringLiteral("text"));
}

void TestSelectionRules::probeDecodesForWhereItIsShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("shownIn");
    QTest::addColumn<QSize>("decoded");
    // A JPEG is decoded at the fewest eighths of its size that still fill the preview.
    QTest::newRow("a quarter fills it") << "preview_large.jpg" << QSize(400, 300) << QSize(400, 300);
    // 1/8 would give 200 x 150, short of 300 high, so 2/8 is used.
    QTest::newRow("an eighth falls short") << "preview_large.jpg" << QSize(300, 300) << QSize(400, 300);
    // 2/8 gives 400 x 300, one pixel short each way, so 3/8 gives 600 x 450.
    QTest::newRow("rounded up") << "preview_large.jpg" << QSize(401, 301) << QSize(600, 450);
    // Even 8/8 falls short of 2000 x 2000, so the picture is decoded whole and never enlarged.
    QTest::newRow("preview larger than the picture")
        << "preview_large.jpg" << QSize(2000, 2000) << QSize(1600, 1200);
    QTest::newRow("no size given") << "preview_large.jpg" << QSize() << QSize(1600, 1200);
    // Other formats have no cheap way to decode smaller: whole.
    QTest::newRow("png") << "preview.png" << QSize(400, 300) << QSize(1600, 1200);
}

void TestSelectionRules::probeDecodesForWhereItIsShown()
{
    QFETCH(QString, file);
    QFETCH(QSize, shownIn);
    QFETCH(QSize, decoded);
    QTemporaryDir dir;
    const QString theme = Fixtures::makeTheme(dir.path(), QStringLiteral("Photo.rwtheme"));
    const QString preview = Fixtures::writeImage(theme + QStringLiteral("/Contents/") + file, 1600, 1200);

    // The extra argument is the size the preview is shown in.
    const SelectedRow row =
        SelectedRow::probe(ThemeList::User, QStringLiteral("Photo.rwtheme"), theme, shownIn);
    QCOMPARE(row.picture.size(), decoded);
    // In every row pictureSize is the file's own size, whatever the decode scale.
    QCOMPARE(row.pictureSize, QSize(1600, 1200));
    // pictureFile names which preview was read.
    QCOMPARE(row.pictureFile, preview);
}

// A core application is enough, since these rules and decodes create no widgets or windows.
QTEST_GUILESS_MAIN(TestSelectionRules)
#include "tst_selectionrules.moc"
