/*
 * Tests the main menu bar: its three menus, each item's name, text, shortcut and role, and how it
 * enables items from state it pulls through a provider callback. A small window wires a list, a
 * hidden editor and the menu bar together, so each test changes the list selection, the editor's
 * visibility or the current path and then opens a menu, presses a shortcut or runs an item by
 * name. Handlers installed with setHandler count how often an item really runs, which tells an
 * accepted run from a refused one. Further tests cover Copy's picture path, Quit's closing of
 * windows, the mnemonics and how the Edit separator is drawn.
 */
#include "fixtures.h"
#include "ui/mainmenubar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

// A stand-in for the main window: a list, the editor and the menu bar, with the
// menu state read from them the way the real window does.
class Window : public QMainWindow
{
public:
    // Child widgets are parented to the central widget and the menu bar to the window, so the
    // window owns and deletes all of them with itself.
    Window()
    {
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        list = new QListWidget(central);
        list->addItem(QStringLiteral("styles.css"));
        editor = new QsciScintilla(central);
        editor->setText(QStringLiteral("body { color: red; }"));
        // The editor starts hidden, so editorShown reads false until a test shows it.
        editor->hide();
        layout->addWidget(list);
        layout->addWidget(editor);
        setCentralWidget(central);
        menus = new MainMenuBar(this);
        setMenuBar(menus);
        // The provider reads list, editor and currentPath afresh on every call, so a test only
        // changes these members and the menu bar sees the change on its next query.
        menus->setStateProvider([this] {
            MenuState state;
            // currentRow() is -1 when no row is current, so clearing the selection reads as false.
            state.userListHasSelection = list->currentRow() >= 0;
            state.editorShown = !editor->isHidden();
            state.currentItemPath = currentPath;
            return state;
        });
    }

    QListWidget *list = nullptr;
    QsciScintilla *editor = nullptr;
    MainMenuBar *menus = nullptr;
    // Path the provider reports as the current item; left empty it means no current item.
    QString currentPath;
};

// Collects the objectName of every action in menu order, separators included, so one comparison
// checks both order and separator placement.
QStringList namesIn(const QMenu *menu)
{
    QStringList names;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions)
        names << action->objectName();
    return names;
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menusAndItemsInOrder();
    void enablingFollowsTheRuleWhenMenusOpen_data();
    void enablingFollowsTheRuleWhenMenusOpen();
    void disabledItemsShortcutDoesNotRun();
    void staleEnabledItemDoesNotRun();
    void copy_data();
    void copy();
    void copyShortcutInTheEditorIsTheEditors();
    void quitClosesTheWindowsFirst();
    void mnemonicsOpenTheirMenus_data();
    void mnemonicsOpenTheirMenus();
    void editMenuSeparatorIsALine();
};

void TestMenuBar::menusAndItemsInOrder()
{
    // A bare menu bar with no window and no state provider; only the structure is checked here.
    MainMenuBar menus;
    QAction prefs, guide, about;
    prefs.setText(QStringLiteral("Settings"));
    menus.setApplicationActions(&prefs, &guide, &about);

    // The top-level actions are the menu titles, each carrying its QMenu.
    const QList<QAction *> top = menus.actions();
    QCOMPARE(top.size(), 3);
    const char *titles[] = {"&File", "&Edit", "&Help"};
    const char *menuNames[] = {"FileMenu", "EditMenu", "HelpMenu"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(top.at(i)->text(), QLatin1String(titles[i]));
        QCOMPARE(top.at(i)->menu()->objectName(), QLatin1String(menuNames[i]));
    }
    QCOMPARE(namesIn(top.at(0)->menu()),
             QStringList({"FileQuit", "FilePreferences", "FileAboutLumbrook", "FileSave", "FileSaveAs"}));
    QCOMPARE(namesIn(top.at(1)->menu()),
             QStringList({"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditSelectAll",
                          "UntitledSeparator", "EditFind", "EditFindInTheme"}));
    QCOMPARE(namesIn(top.at(2)->menu()), QStringList({"HelpUsersGuide"}));
    // The separator is an item like the others and can be looked up by its name.
    QVERIFY(menus.item(QStringLiteral("UntitledSeparator"))->isSeparator());

    // The application's own actions are used, given the menu's texts and roles.
    QCOMPARE(menus.item(QStringLiteral("filepreferences")), &prefs);
    // Help's first entry is the guide action object itself, not a copy.
    QCOMPARE(top.at(2)->menu()->actions().at(0), &guide);
    // The "Settings" text set above has been replaced by the menu's own text.
    QCOMPARE(prefs.text(), QStringLiteral("Preferences..."));
    QCOMPARE(prefs.menuRole(), QAction::PreferencesRole);
    QCOMPARE(about.menuRole(), QAction::AboutRole);

    // Expected name, text and shortcut for every item; an empty shortcut string gives an empty
    // QKeySequence, so items without a shortcut are checked too.
    const struct
    {
        const char *name;
        const char *text;
        const char *shortcut;
    } items[] = {{"FileQuit", "&Quit", "Ctrl+Q"},
                 {"FilePreferences", "Preferences...", "Ctrl+,"},
                 {"FileAboutLumbrook", "About Lumbrook", ""},
                 {"FileSave", "Save", "Ctrl+S"},
                 {"FileSaveAs", "Save As...", ""},
                 {"EditUndo", "Undo", "Ctrl+Z"},
                 {"EditRedo", "Redo", "Ctrl+Shift+Z"},
                 {"EditCut", "Cut", "Ctrl+X"},
                 {"EditCopy", "Copy", "Ctrl+C"},
                 {"EditPaste", "Paste", "Ctrl+V"},
                 {"EditSelectAll", "Select All", "Ctrl+A"},
                 {"EditFind", "Find", "Ctrl+F"},
                 {"EditFindInTheme", "Find in Theme...", "Ctrl+Shift+F"},
                 {"HelpUsersGuide", "User's Guide", ""}};
    for (const auto &item : items) {
        QAction *action = menus.item(QLatin1String(item.name));
        QVERIFY2(action, item.name);
        QCOMPARE(action->text(), QLatin1String(item.text));
        QCOMPARE(action->shortcut(), QKeySequence(QLatin1String(item.shortcut)));
    }
    QCOMPARE(menus.item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    // Save As keeps NoRole, so the platform has no reason to move it out of the File menu.
    QCOMPARE(menus.item(QStringLiteral("FileSaveAs"))->menuRole(), QAction::NoRole);
}

// Three rows; the editor shown with no row selected is not among them.
void TestMenuBar::enablingFollowsTheRuleWhenMenusOpen_data()
{
    QTest::addColumn<bool>("rowSelected");
    QTest::addColumn<bool>("editorShown");

    QTest::newRow("nothing") << false << false;
    QTest::newRow("picture of a user theme") << true << false;
    QTest::newRow("text of a user theme") << true << true;
}

void TestMenuBar::enablingFollowsTheRuleWhenMenusOpen()
{
    QFETCH(bool, rowSelected);
    QFETCH(bool, editorShown);

    Window window;
    QMenu *file = window.menus->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QMenu *edit = window.menus->findChild<QMenu *>(QStringLiteral("EditMenu"));
    // The opposite state first, so that a missed refresh shows.
    window.list->setCurrentRow(rowSelected ? -1 : 0);
    window.editor->setVisible(!editorShown);
    // This first refresh leaves every item in the wrong state for the row, so the asserts below
    // can pass only if the second aboutToShow queries the provider again.
    Q_EMIT file->aboutToShow();

    window.list->setCurrentRow(rowSelected ? 0 : -1);
    window.editor->setVisible(editorShown);
    Q_EMIT file->aboutToShow();
    // Save As follows the list selection alone, while Find, Select All and Save follow the
    // editor's visibility.
    QCOMPARE(window.menus->item(QStringLiteral("FileSaveAs"))->isEnabled(), rowSelected);
    Q_EMIT edit->aboutToShow();
    QCOMPARE(window.menus->item(QStringLiteral("EditFind"))->isEnabled(), editorShown);
    QCOMPARE(window.menus->item(QStringLiteral("EditSelectAll"))->isEnabled(), editorShown);
    QCOMPARE(window.menus->item(QStringLiteral("FileSave"))->isEnabled(), editorShown);
    // Copy and Paste stay enabled in every row, whatever the selection or editor state.
    QVERIFY(window.menus->item(QStringLiteral("EditCopy"))->isEnabled());
    QVERIFY(window.menus->item(QStringLiteral("EditPaste"))->isEnabled());
}

void TestMenuBar::disabledItemsShortcutDoesNotRun()
{
    Window window;
    int finds = 0;
    window.menus->setHandler(QStringLiteral("EditFind"), [&] { ++finds; });
    window.show();
    // Shortcuts are only delivered to an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.list->setFocus();

    // With the editor hidden, Find is disabled and its shortcut does not reach the handler.
    QTest::keyClick(window.list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(finds, 0);

    // Nobody told the menu bar the editor appeared: the shortcut still finds it enabled.
    window.editor->show();
    // No refresh or aboutToShow happens here, so the count rising to one shows the shortcut checks
    // the provider's state at the moment of the key press.
    QTest::keyClick(window.list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(finds, 1);

    // ... and gone again.
    window.editor->hide();
    QTest::keyClick(window.list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(finds, 1);
}

void TestMenuBar::staleEnabledItemDoesNotRun()
{
    Window window;
    int saves = 0;
    window.menus->setHandler(QStringLiteral("FileSaveAs"), [&] { ++saves; });
    window.list->setCurrentRow(0);
    // An explicit refresh, with no menu opened, enables Save As from the selected row.
    window.menus->refreshEnabling();
    QAction *saveAs = window.menus->item(QStringLiteral("FileSaveAs"));
    QVERIFY(saveAs->isEnabled());

    window.list->setCurrentRow(-1); // the selection went without a refresh
    // Triggering asks the provider again before running: with no row selected the handler is
    // skipped and the action ends up disabled.
    saveAs->trigger();
    QCOMPARE(saves, 0);
    QVERIFY(!saveAs->isEnabled());

    window.list->setCurrentRow(0);
    window.menus->refreshEnabling();
    // After a refresh with a selected row the same trigger runs the handler once.
    saveAs->trigger();
    QCOMPARE(saves, 1);
}

// Whether an item counts as a picture comes from its contents, not its suffix: notes.png holds
// text and is treated as text, and the folder and the empty path are not pictures either.
void TestMenuBar::copy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("picture");

    QTest::newRow("picture") << "bg.png" << true;
    QTest::newRow("picture with another suffix") << "bg.jpg" << true;
    QTest::newRow("text file") << "styles.css" << false;
    QTest::newRow("text named like a picture") << "notes.png" << false;
    QTest::newRow("folder") << "images" << false;
    QTest::newRow("no selected row") << "" << false;
}

void TestMenuBar::copy()
{
    QFETCH(QString, file);
    QFETCH(bool, picture);

    QTemporaryDir dir;
    Fixtures::writeImage(dir.filePath(QStringLiteral("bg.png")), 12, 7, "tomato");
    Fixtures::writeImage(dir.filePath(QStringLiteral("bg.jpg")), 12, 7, "tomato");
    Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), "body {}\n");
    Fixtures::writeFile(dir.path(), QStringLiteral("notes.png"), "not a picture\n");
    // Writing a.css under images creates the images folder the folder row points at.
    Fixtures::writeFile(dir.path(), QStringLiteral("images/a.css"), "a {}\n");

    Window window;
    // The empty row leaves currentPath null, as when no row is selected.
    window.currentPath = file.isEmpty() ? QString() : dir.filePath(file);
    int textCopies = 0;
    window.menus->setHandler(QStringLiteral("EditCopy"), [&] { ++textCopies; });
    // The clipboard is seeded so the text rows can show the menu bar left it alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));

    // run reports true in every row, whether Copy takes the picture path or the handler.
    QVERIFY(window.menus->run(QStringLiteral("EditCopy")));
    if (picture) {
        // For a picture the image itself, 12 by 7 as written above, goes to the clipboard and the
        // text handler is skipped.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(12, 7));
        QCOMPARE(textCopies, 0);
    } else {
        // For anything else the clipboard keeps "earlier" and the registered handler runs exactly
        // once.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
        QCOMPARE(textCopies, 1);
    }
}

void TestMenuBar::copyShortcutInTheEditorIsTheEditors()
{
    QTemporaryDir dir;
    Window window;
    // writeImage returns the path it wrote, which becomes the current item.
    window.currentPath = Fixtures::writeImage(dir.filePath(QStringLiteral("bg.png")), 12, 7);
    int menuCopies = 0;
    window.menus->setHandler(QStringLiteral("EditCopy"), [&] { ++menuCopies; });
    window.editor->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.editor->setFocus();
    window.editor->selectAll();

    // With the editor focused, Ctrl+C is handled by the editor, copying its selected text, and the
    // menu's handler is not called.
    QTest::keyClick(window.editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body { color: red; }"));
    QCOMPARE(menuCopies, 0);

    // From the list the same keys are the menu's Copy: the picture goes to the clipboard.
    window.list->setFocus();
    QTest::keyClick(window.list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(12, 7));
}

void TestMenuBar::quitClosesTheWindowsFirst()
{
    // A window that counts close requests and refuses every one of them.
    struct Refusing : QWidget
    {
        int closeEvents = 0;
        void closeEvent(QCloseEvent *event) override
        {
            ++closeEvents;
            event->ignore();
        }
    };
    // Keeps the application running when the test's windows close.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Refusing refusing;
    refusing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&refusing));
    MainMenuBar menus;
    // run returns true even though the open window refuses to close.
    QVERIFY(menus.run(QStringLiteral("FileQuit")));
    // Quit asks the window exactly once, and the refusal leaves it visible.
    QCOMPARE(refusing.closeEvents, 1);
    QVERIFY(refusing.isVisible());
    // Hidden so it plays no part in the rest of the test.
    refusing.hide();

    // The main window hears of the quit as a close, where it writes pending edits.
    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.menus->run(QStringLiteral("FileQuit")));
    // The window accepts the close, so after Quit it is no longer visible.
    QVERIFY(!window.isVisible());
}

void TestMenuBar::mnemonicsOpenTheirMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "FileMenu";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "EditMenu";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "HelpMenu";
}

void TestMenuBar::mnemonicsOpenTheirMenus()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.list->setFocus();

    // Alt plus the letter marked by & in a menu title opens that menu; QTRY_VERIFY waits because
    // the popup can appear after the key event returns.
    QTest::keyClick(window.list, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    // Closing the popup keeps it from leaking into the next row.
    QApplication::activePopupWidget()->close();
}

void TestMenuBar::editMenuSeparatorIsALine()
{
    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = window.menus->findChild<QMenu *>(QStringLiteral("EditMenu"));
    edit->popup(window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    // The grab is taken while the menu is still shown.
    const QImage shot = edit->grab().toImage();
    edit->close();

    // Between Select All and Find the menu draws a line across, and nothing else: every mark
    // in the separator's place belongs to a line of marks over most of the menu's width.
    const qreal ratio = shot.devicePixelRatio();
    const QRect place = edit->actionGeometry(window.menus->item(QStringLiteral("UntitledSeparator")));
    // The panel frame plus one pixel is cut from each side; with a panel width of 1 and a ratio of
    // 2, four device pixels go from each end.
    const int frame = edit->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, edit) + 1;
    const QRect pixels = QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio)
                             .toRect()
                             .adjusted(frame * ratio, 0, -frame * ratio, 0);
    // The menu's ground is the colour most of its pixels have.
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    // Starts at the key 0, whose count is 0 unless black occurs, so the first colour seen replaces
    // it.
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    const QColor ground = QColor::fromRgb(most);
    // A pixel is marked when its red, green and blue differences from the ground add up to more
    // than 30; on a ground of 240,240,240 a pixel of 200,200,200 differs by 120 and is marked.
    const auto marked = [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) +
                   qAbs(c.blue() - ground.blue()) >
               30;
    };
    int lines = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        int marks = 0;
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            marks += marked(x, y);
        // A pixel row counts as a line when more than three quarters of it is marked, 150 of 200
        // pixels for example; every other row must have no marks at all.
        if (marks > pixels.width() * 3 / 4)
            ++lines;
        else
            QVERIFY2(marks == 0,
                     qPrintable(QStringLiteral("%1 stray marks in pixel row %2").arg(marks).arg(y)));
    }
    // At least one line row must exist, so an empty gap alone fails.
    QVERIFY(lines > 0);
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
