#pragma once

#include "app/themelist.h"
#include "browser/menustate.h"
#include "browser/selectedrow.h"
#include "browser/selectionoutcome.h"
#include "browser/themesearchmodel.h"
#include "editing/imagereplacement.h"
#include "editing/outsideapps.h"
#include "themes/themerefresh.h"
#include "ui/filelister.h"
#include "ui/geometrysavingwindow.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

struct AppContext;
class BackdropCanvas;
class DiskWatcher;
class FindReplaceDialog;
class MainMenuBar;
class MainToolBar;
class PreviewPane;
class ProgressCopyRunner;
class QGridLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class TextArea;
class TextEditor;
class ThemeListHeader;
class ThemeSearchWindow;
enum class ToolbarCommand;

// The main window: the shipped and the user's theme lists (or an opened folder of themes) on the
// left, the preview or the text editor on the right, the bar with the install button below.
class MainWindow : public GeometrySavingWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() const { return m_context; }

    // The window's parts, for the tests and the benchmarks.
    FileLister *shippedList() const { return m_shippedList; }
    FileLister *userList() const { return m_userList; }
    FileLister *openedFolderList() const { return m_openedFolderList; }
    QSplitter *listSplitter() const { return m_listSplitter; }
    ThemeListHeader *shippedHeader() const { return m_shippedHeader; }
    ThemeListHeader *userHeader() const { return m_userHeader; }
    ThemeListHeader *openedFolderHeader() const { return m_openedFolderHeader; }
    PreviewPane *preview() const { return m_preview; }
    QPushButton *installButton() const { return m_installButton; }
    // The text area and its editor are made when the first text file is shown; asking for
    // either makes them.
    TextArea *textArea();
    MainToolBar *toolBar() const { return m_toolBar; }
    MainMenuBar *menus() const { return m_menuBar; }
    // The built-in editor of the text area.
    TextEditor *textEditor();

    // The list that last got the keyboard focus, which the commands act on.
    ThemeList currentList() const { return m_currentList; }
    // The folder of themes the third list shows; "" while none is open.
    QString openedFolder() const { return m_openedFolder; }
    // The list current and its selected row when the folder of themes was opened: closing it
    // goes back to them.
    struct ListBeforeFolder
    {
        FileLister *list = nullptr;
        int row = -1;
        QString path; // the item of that row
    };
    const ListBeforeFolder &listBeforeFolder() const { return m_beforeFolder; }
    // The item of the last selection that showed no picture; empty for none. Nothing in the
    // window reads it: it says what the selection attached, for the tests.
    QString lastItemWithoutPicture() const { return m_lastItemWithoutPicture; }
    // The editor's text differs from its file's.
    bool textEdited() const;
    // Tells the window about themes and files changed outside it.
    DiskWatcher *diskWatcher() const { return m_diskWatcher; }

    // Filling the theme lists.
    void getThemes();
    void fillShippedList();
    void refreshUserThemes();
    // Drops the top-level rows that are neither themes nor folders, and add-on bundles.
    static void keepThemesAndFolders(FileLister *list);

    // The item of the current list's selected row, or nothing when no row is selected.
    std::optional<QString> selectedItemPath() const;
    // The item type code of the current list's selected row; "" when there is none.
    QString selectedItemType() const;

    // Expands the user's list along a stored path (split at "/") and selects the first row
    // named like its last part.
    void restoreLastSelection(const QString &storedPath);

    // Asks for the RapidWeaver location while none is set (ensureRapidWeaverLocation).
    void setRapidWeaverLocator(std::function<void()> locator) { m_locateRapidWeaver = std::move(locator); }
    // Makes the row pictures of all three lists (getIcon).
    void setIconProvider(const FileLister::IconProvider &provider);

    // Starts the check for a newer version unless it already ran in this start.
    void checkForNewVersionOnce();
    // Fills the lists before the window is first shown (while the splash is up), so its opening
    // finds them filled. Does nothing while RapidWeaver is not located: the opening asks for it.
    void fillListsBeforeOpening();

    // Shows the file's text in the editor; false (editor hidden) when it cannot be read.
    bool loadText(const QString &path);
    // For a deletion: forgets the attached file and empties the editor without writing
    // anything, so nothing is ever written into the item that goes.
    void detachEditorForDeletion();
    void showFindDialog();

    // Find in Theme (mainwindow_themesearch.cpp). The theme it searches: the one selected, or
    // holding the selected item, in the user's list or the opened folder; "" for none.
    QString themeToSearch() const;
    // Opens the search window for that theme, or brings it to the front with that theme.
    void showThemeSearch();
    ThemeSearchWindow *themeSearchWindow() const;
    // Selects the file in its list, expanding the rows on the way, as a click on its row would,
    // then selects the match in the editor. Beeps when the file or the match cannot be shown.
    void showSearchTarget(ThemeList list, const ThemeSearchModel::Target &target);

    // The commands of the toolbar and the menus; each acts on the current list's selected row.
    void duplicateSelectedItem();
    void revealSelectedItem();
    void renameSelectedItem();
    void deleteSelectedItem();
    void saveCopyOfSelectedItem();
    void editTextOutside();
    void editPictureOutside();
    void replacePicture();
    void toggleOpenedFolder();
    void showResourceLinks();
    void showColorPicker();
    void launchRapidWeaver();
    void installSelectedTheme();
    // ".rwtheme" folders dropped on the user's list are installed as by the Install button.
    void installDroppedThemes(const QStringList &themes);
    // Runs the theme operations' copies away from the window's thread, with progress and Cancel.
    ProgressCopyRunner &copyRunner() const { return *m_copies; }
    // A double-click: the item goes to the application for its kind, a theme or folder is revealed.
    void openRowItem(FileLister *list);
    // Files dropped on the preview replace the selected picture of the user's themes.
    void replacePictureFromDrop(const QList<QUrl> &urls);
    // Lists the image folder's row afresh and selects the row named `name` again.
    void reselectReplacedPicture(const QString &folder, const QString &name);

protected:
    // Opening and closing steps; they run after the window's geometry is restored or saved.
    void afterFirstShow() override;
    void beforeClose() override;

    // Seams for the tests, which replace them to watch or stub these steps.
    virtual void startVersionCheck();
    // The editor's steps that opening, closing and activation run.
    virtual void commitText();
    virtual void reloadSelectedUserRow();

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (mainwindow.cpp).
    void buildControls();
    void connectControls();
    void buildToolbarAndMenus();
    // Delete, F2, Ctrl+D and Ctrl+Shift+R for the toolbar's commands while a theme list has the focus.
    void bindListKeys();
    MenuState menuState() const;
    void repaintPreviewAndEditor();

    // Selection, focus and editor glue (mainwindow_selection.cpp, mainwindow_editor.cpp).
    class SelectionScope;
    void connectSelection();
    void connectEditor();
    // Makes the text area and its editor unless they are made already.
    void makeEditor();
    // The file the editor holds; "" for none.
    QString editedFile() const;
    bool editorHasFocus() const;
    void disconnectSelection();
    ThemeList listId(const FileLister *list) const;
    FileLister *listFor(ThemeList id) const;
    FileLister *currentListWidget() const { return listFor(m_currentList); }
    // The folder whose items `list` shows; "" for the shipped themes.
    QString listRootOf(const FileLister *list) const;
    SelectedRow readSelection(const FileLister *list, ThemeList id) const;
    void onShippedSelectionChanged();
    void onUserSelectionChanged();
    void onOpenedFolderSelectionChanged();
    void listFocusChange(FileLister *list, bool gained, Qt::FocusReason reason);
    void focusMoved(QWidget *now);
    void onOpenedFolderHidden();
    void onEditableSelectionChanged(FileLister *list, ThemeList id, bool commitDeclined = false);
    void keepUnsavedEdits(FileLister *list, ThemeList id);
    void showUnsavedTextWithoutRow(ThemeList id);
    void applySelection(const SelectionOutcome &out, const SelectedRow &row);
    void detachEditor();
    // Runs commitText(); false when edits were left unsaved (reported, kept in the editor).
    bool commitEdits();
    bool editsLeftUnsaved() const;
    void noteDeclinedCommit();
    void editorLostFocus(Qt::FocusReason reason);
    void hideEditorLeftEmpty();
    void setEditorShown(bool shown);
    void hideEditorNow();

    // Theme commands and the folder of themes (mainwindow_commands.cpp, mainwindow_openedfolder.cpp).
    // Routes the toolbar items and menu items to the commands.
    void connectCommands();
    void runCommand(ToolbarCommand command);
    void refreshLists(ThemeRefresh refresh);
    void followReplacement(const ImageReplacement::Outcome &outcome, FileLister *list, int row);
    void itemRenamed(FileLister *list, const QString &oldPath, const QString &newPath,
                     const QString &newName);
    void openFolderOfThemes();
    void closeFolderOfThemes();
    void setThemesToggle(bool pushed, const QString &helpTag);
    void connectThemeSearch();
    QTreeWidgetItem *expandRowsTo(FileLister *list, const QString &path);

    // Following changes made outside (mainwindow_diskwatch.cpp).
    void connectDiskWatch();
    void watchDisk();
    void followDisk(const QStringList &paths);
    void followEditorsFile();

    AppContext &m_context;
    OutsideApps m_outsideApps;
    std::unique_ptr<ProgressCopyRunner> m_copies;
    std::function<void()> m_locateRapidWeaver;
    bool m_versionCheckStarted = false;
    bool m_listsFilledBeforeOpening = false;

    FileLister *m_shippedList = nullptr;      // themes shipped with RapidWeaver, browse only
    FileLister *m_userList = nullptr;         // the user's installed themes
    FileLister *m_openedFolderList = nullptr; // an opened folder of themes; covers the other two
    QSplitter *m_listSplitter = nullptr;      // between the shipped and the user's list
    ThemeListHeader *m_shippedHeader = nullptr;
    ThemeListHeader *m_userHeader = nullptr;
    ThemeListHeader *m_openedFolderHeader = nullptr;
    PreviewPane *m_preview = nullptr;
    QGridLayout *m_rightLayout = nullptr; // the preview's, where the text area lies over it
    TextArea *m_textArea = nullptr;       // the text editor; made when first needed
    QLabel *m_editorStatus = nullptr;     // the edited file and its state, in the bottom bar
    BackdropCanvas *m_bottomBar = nullptr;
    QPushButton *m_installButton = nullptr;
    QTimer *m_repaintTimer = nullptr; // one 10 ms shot that repaints the preview and the text area
    MainToolBar *m_toolBar = nullptr;
    MainMenuBar *m_menuBar = nullptr;

    ThemeList m_currentList = ThemeList::None;
    QString m_openedFolder;
    ListBeforeFolder m_beforeFolder;
    QString m_lastItemWithoutPicture;

    DiskWatcher *m_diskWatcher = nullptr;
    QTimer *m_rewatchTimer = nullptr; // one shot: what to watch is gathered once per change of the lists
    bool m_followingDisk = false;     // rows are being brought in line with the disk

    TextEditor *m_editor = nullptr;
    QPointer<FindReplaceDialog> m_findDialog;
    QPointer<ThemeSearchWindow> m_themeSearchWindow;
    int m_selectionDepth = 0;       // selection handlers running, nested ones counted
    bool m_hideEditorLater = false; // hidden once the outermost handler is done
    bool m_activatedBefore = false;
    int m_closeRefusedRevision = -1; // the text a close was refused for, by document revision
    // The editor's text whose commit was last declined (a failed save, or the question about
    // a change on disk answered Cancel), by document revision; -1 for none.
    int m_declinedRevision = -1;
    bool m_declinedJustNow = false; // at the editor's focus loss, in the gesture still running
    // The shipped list lost the focus to a toolbar button: its selection stays for the
    // button's command, and is cleared once the focus moves on elsewhere.
    bool m_shippedFocusOnToolbar = false;
};
