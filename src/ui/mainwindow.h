#pragma once

#include "app/menustate.h"
#include "app/selectedrow.h"
#include "app/selectionoutcome.h"
#include "app/themelist.h"
#include "editing/imagereplacement.h"
#include "themes/themeplist.h"
#include "themes/themerefresh.h"
#include "ui/filelister.h"
#include "ui/geometrysavingwindow.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <optional>

struct AppContext;
class BackdropCanvas;
enum class ToolbarCommand;
class FindReplaceDialog;
class MainMenuBar;
class MainToolBar;
class PreviewCanvas;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class TextEditor;

// The main window: the shipped and the user's theme lists (or an opened folder of themes) on the
// left, the preview or the text editor on the right, the bar with the install button below.
class MainWindow : public GeometrySavingWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() const { return m_context; }

    // The controls, under the names (and object names) the rest of the program uses.
    FileLister *ListBox1 = nullptr;        // themes shipped with RapidWeaver, browse only
    FileLister *ListBox2 = nullptr;        // the user's installed themes
    FileLister *uninstalledList = nullptr; // an opened folder of themes; covers the other two
    QSplitter *WindowSplitter1 = nullptr;  // between ListBox1 and ListBox2
    BackdropCanvas *Canvas2 = nullptr;     // bottom bar
    BackdropCanvas *Canvas3 = nullptr;     // header strip of ListBox1
    BackdropCanvas *Canvas4 = nullptr;     // header strip of ListBox2
    BackdropCanvas *Canvas5 = nullptr;     // header strip of uninstalledList
    QLabel *StaticText1 = nullptr;         // ListBox1's title
    QLabel *StaticText5 = nullptr;         // ListBox2's title
    QLabel *StaticText2 = nullptr;         // uninstalledList's title
    QGroupBox *GroupBox1 = nullptr;        // frames the preview
    PreviewCanvas *Canvas1 = nullptr;      // the preview
    QLabel *StaticText3 = nullptr;         // picture size under the preview
    QPushButton *InstallButton = nullptr;
    QPlainTextEdit *EditField1 = nullptr; // the text editor, lying over the preview
    QTimer *Timer1 = nullptr;             // one 10 ms shot that repaints the preview and editor
    MainToolBar *Toolbar11 = nullptr;
    MainMenuBar *menuBar1 = nullptr;

    // Window state shared with the commands.
    QString currentTextFile; // the item of the last selection that showed no picture; empty for none
    bool textEdited = false; // follows the editor: its text differs from the file's
    QString selectedFile;    // what the rename dialog acts on
    QString currentCreator;
    QString currentType;
    // The remembered search (startSearch, searchString) lives in the editor: textEditor().
    qint32 selRow = -1;            // selected row of prevBox when a folder of themes was opened
    FileLister *prevBox = nullptr; // the current list then
    QString uninstalledThemesFolder;

    // Filling the theme lists.
    void getThemes();
    void getAllInstalledThemes();
    void refreshUserThemes();
    // Drops the top-level rows that are neither themes nor folders, and add-on bundles.
    static void applyThemeFilter(FileLister *list);

    // The item type code of the current list's selected row; "" when there is none.
    QString getType() const;
    // The item of the current list's selected row; "" when there is none.
    QString selectedPath() const;

    // Expands ListBox2 along a stored path (split at "/") and selects the first row named like
    // its last part.
    void restoreLastSelection(const QString &storedPath);

    // Shows the picture file in the preview (decoded no larger than it is shown) and sets the
    // size label to `prefix` and its real size, e.g. "Image Size: 600 x 450". False, and nothing
    // changed, when the file does not decode as a picture.
    bool showPicture(const QString &path, const QString &prefix);

    const QImage &startPicture() const { return m_startPicture; }
    // Read when a folder is first selected: most sessions never show it.
    const QImage &folderPicture() const;

    // Asks for the RapidWeaver location while none is set (getRWLocation).
    void setRapidWeaverLocator(std::function<void()> locator) { m_locateRapidWeaver = std::move(locator); }
    // Makes the row pictures of all three lists (getIcon).
    void setIconProvider(const FileLister::IconProvider &provider);

    // Starts the check for a newer version unless it already ran in this start.
    void checkForNewVersionOnce();

    // The item-editing toolbar buttons for a text file, a picture, anything else.
    void doTextButtons();
    void doImageButtons();
    void doOtherButtons();

    // The built-in editor of EditField1.
    TextEditor *textEditor() const { return m_editor; }
    // Shows the file's text in the editor; false (editor hidden) when it cannot be read.
    bool loadText(const QString &path);
    bool saveText(const QString &path);
    // Turns every tab of the editor's text into six spaces, as an edit.
    void doTabs();
    // For a deletion: forgets the attached file and empties the editor without writing
    // anything, so nothing is ever written into the item that goes.
    void detachEditorForDeletion();
    void EditFind();

    // The commands of the toolbar and the menus; each acts on the current list's selected row.
    void DuplicateTheme();
    void RevealTheme();
    void RenameTheme();
    void DeleteTheme();
    void SaveCopyAs();
    void EditText();
    void EditImage();
    void replaceImage();
    void OpenCloseThemeFolder();
    void showResourceLinks();
    void GetColor();
    void OpenRW();
    void InstallButton_Action();

public Q_SLOTS:
    // Selection changes of the three lists.
    void ListBox1_Change();
    void ListBox2_Change();
    void uninstalledList_Change();
    void Timer1_Action();

protected:
    // Opening and closing steps; they run after the window's geometry is restored or saved.
    void afterFirstShow() override;
    void beforeClose() override;
    virtual void startVersionCheck();
    // The editor's steps that opening, closing and activation run.
    virtual void commitText();
    virtual void UpdateEdit();

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectControls();
    void buildToolbarAndMenus();
    // Delete, F2, Ctrl+D and Ctrl+Shift+R for the toolbar's commands while a theme list has the focus.
    void bindListKeys();
    // Routes the toolbar items and menu items to the commands.
    void connectCommands();
    void runCommand(ToolbarCommand command);
    MenuState menuState() const;
    // The selected row's item of the current list, or nothing when no row is selected.
    std::optional<QString> selectedItem() const;
    // Selection, focus and editor glue (mainwindow_selection.cpp, mainwindow_editor.cpp).
    class SelectionScope;
    void connectSelection();
    void connectEditor();
    void disconnectSelection();
    ThemeList idOf(const FileLister *list) const;
    // The folder whose items `list` shows; "" for the shipped themes.
    QString listRootOf(const FileLister *list) const;
    FileLister *listOf(ThemeList id) const;
    SelectedRow readSelection(const FileLister *list, ThemeList id) const;
    void listFocusChange(FileLister *list, bool gained, Qt::FocusReason reason);
    void focusMoved(QWidget *now);
    void themeFolderClosed();
    void editableListChange(FileLister *list, ThemeList id, bool commitDeclined = false);
    void keepUnsavedEdits(FileLister *list, ThemeList id);
    void applySelection(const SelectionOutcome &out, const SelectedRow &row);
    void detachEditor();
    // Runs commitText(); false when edits were left unsaved (reported, kept in the editor).
    bool commitEdits();
    bool editsLeftUnsaved() const;
    void noteDeclinedCommit();
    void editorLostFocus(Qt::FocusReason reason);
    void setEditorShown(bool shown);
    void hideEditorNow();
    void decodeShownPicture();
    QImage decodeForPreview(const QString &path, QSize *realSize) const;

    AppContext &m_context;
    std::function<void()> m_locateRapidWeaver;
    QImage m_startPicture;
    mutable QImage m_folderPicture;
    bool m_versionCheckStarted = false;

    // The picture file last shown by showPicture, so it can be decoded again when the preview grows.
    QString m_shownPath;
    QSize m_shownRealSize;
    qint64 m_shownKey = 0;
    QTimer *m_redecodeTimer = nullptr;

    TextEditor *m_editor = nullptr;
    QPointer<FindReplaceDialog> m_findDialog;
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

    // ---- Theme commands and the folder of themes (mainwindow_commands.cpp, mainwindow_openedfolder.cpp)
public:
    // Double-clicks: the item goes to the application for its kind, a theme or folder is revealed.
    void ListBox2_DoubleClick();
    void uninstalledList_DoubleClick();
    // Files dropped on the preview replace the selected picture of the user's themes.
    void Canvas1_DropObject(const QList<QUrl> &urls);
    // Lists the image folder's row afresh and selects the row named `name` again.
    void updateReplacement(const QString &folder, const QString &name);
    ThemePlist::Edit doPlist(const QString &bundle);
    ThemePlist::Edit doRenamePlist(const QString &bundle, const QString &oldName, const QString &newName);
    // One line per item that could not be copied; empty when everything was.
    QStringList copyFileOrFolder(const QString &source, const QString &destinationFolder);

private:
    void refreshLists(ThemeRefresh refresh);
    void followReplacement(const ImageReplacement::Outcome &outcome, FileLister *list, int row);
    void itemRenamed(FileLister *list, const QString &oldPath, const QString &newPath,
                     const QString &newName);
    void openThemeFolder();
    void closeThemeFolder();
    void setThemesToggle(bool pushed, const QString &helpTag);

    QString m_prevPath; // the item of prevBox's row selRow when the folder of themes was opened
    // ---- end of theme commands
};
