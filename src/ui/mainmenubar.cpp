/*
 * Builds the File, Edit and Help menus from the MenuItem table and keeps their enabling in step
 * with a state supplied by the main window. The constructor makes a QAction for each item the bar
 * owns, keyed by lower-case name. Application-owned items arrive later through
 * setApplicationActions, and layOutMenus then rebuilds every menu in table order. A trigger goes
 * through run, which applies MenuEnabling again, sends EditCopy to copySelection and otherwise
 * calls the handler from setHandler. An application-wide event filter refreshes enabling just
 * before a key is matched against shortcuts.
 */
#include "ui/mainmenubar.h"

#include "browser/menuenabling.h"
#include "browser/menuitem.h"

#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Quit, Preferences and About get the roles that let Qt on macOS move them into the application
// menu.
QAction::MenuRole roleOf(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::Quit:
        return QAction::QuitRole;
    case MenuItem::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuItem::Kind::About:
        return QAction::AboutRole;
    default:
        // Qt would otherwise guess roles from the texts on macOS and move items.
        return QAction::NoRole;
    }
}

void configure(QAction *action, const MenuItem &item)
{
    action->setObjectName(item.name);
    // A separator's "-" names the line in the table; given to the action, styles draw it as a row
    // of text.
    if (item.kind != MenuItem::Kind::Separator)
        action->setText(item.text);
    action->setMenuRole(roleOf(item.kind));
    // An empty shortcut leaves any shortcut the action already has, which matters for the actions
    // passed to setApplicationActions.
    if (!item.shortcut.isEmpty())
        action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
}

} // namespace

MainMenuBar::MainMenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("mainMenuBar"));
    for (const MenuItem &entry : MenuItem::all()) {
        if (entry.kind == MenuItem::Kind::Menu) {
            QMenu *menu = addMenu(entry.text);
            menu->setObjectName(entry.name);
            menu->menuAction()->setObjectName(entry.name);
            m_menus.insert(entry.menu, menu);
            // Stored in m_own as well, so item() returns it for the menu's name, and
            // refreshEnabling applies the rule to it unless its entry has automaticEnabling.
            m_own.insert(entry.name.toLower(), menu->menuAction());
            connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::refreshEnabling);
            continue;
        }
        // Left for setApplicationActions, which supplies the application's own actions for these
        // entries.
        if (entry.ownedByApplication)
            continue;
        auto *action = new QAction(this);
        configure(action, entry);
        action->setSeparator(entry.kind == MenuItem::Kind::Separator);
        m_own.insert(entry.name.toLower(), action);
        if (entry.kind != MenuItem::Kind::Separator) {
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { run(name); });
        }
    }
    layOutMenus();
    refreshEnabling();
    // Shortcuts are matched right after the focus widget saw the key as a
    // ShortcutOverride; refreshing then keeps a stale enabled state from deciding.
    if (qApp)
        qApp->installEventFilter(this);
}

void MainMenuBar::layOutMenus()
{
    // Every action is removed first, so each call lays out the menus afresh in table order;
    // removeAction does not delete the actions.
    for (QMenu *menu : std::as_const(m_menus)) {
        const QList<QAction *> present = menu->actions();
        for (QAction *action : present)
            menu->removeAction(action);
    }
    for (const MenuItem &entry : MenuItem::all()) {
        if (entry.kind == MenuItem::Kind::Menu)
            continue;
        QAction *action = item(entry.name);
        // Null for an application item not given yet or already deleted (m_application holds
        // QPointers), so its place stays empty.
        if (action)
            m_menus.value(entry.menu)->addAction(action);
    }
}

void MainMenuBar::setApplicationActions(QAction *preferences, QAction *usersGuide, QAction *about)
{
    const std::pair<const char *, QAction *> given[] = {
        {"FilePreferences", preferences}, {"HelpUsersGuide", usersGuide}, {"FileAboutLumbrook", about}};
    for (const auto &[name, action] : given) {
        const MenuItem *entry = MenuItem::find(QLatin1String(name));
        if (action)
            configure(action, *entry);
        // A null action is still stored, so item() returns nullptr for that name and layOutMenus
        // leaves the place empty.
        m_application.insert(entry->name.toLower(), action);
    }
    // They work from every window, not only from the one that shows this menu bar.
    if (preferences)
        preferences->setShortcutContext(Qt::ApplicationShortcut);
    layOutMenus();
}

void MainMenuBar::setStateProvider(std::function<MenuState()> provider)
{
    m_state = std::move(provider);
    refreshEnabling();
}

void MainMenuBar::setHandler(const QString &itemName, std::function<void()> handler)
{
    m_handlers.insert(itemName.toLower(), std::move(handler));
}

QAction *MainMenuBar::item(const QString &name) const
{
    const QString key = name.toLower();
    if (QAction *own = m_own.value(key, nullptr))
        return own;
    return m_application.value(key);
}

MenuState MainMenuBar::state() const
{
    return m_state ? m_state() : MenuState();
}

void MainMenuBar::refreshEnabling()
{
    const MenuState now = state();
    for (const MenuItem &entry : MenuItem::all()) {
        if (entry.automaticEnabling)
            continue;
        if (QAction *action = m_own.value(entry.name.toLower(), nullptr))
            action->setEnabled(MenuEnabling::isEnabled(entry.name, now));
    }
}

bool MainMenuBar::run(const QString &itemName)
{
    const MenuItem *entry = MenuItem::find(itemName);
    if (!entry || entry->ownedByApplication || entry->kind == MenuItem::Kind::Menu ||
        entry->kind == MenuItem::Kind::Separator)
        return false;
    // Refused when the rule says no; the refresh brings the menu in line with the state that
    // refused it.
    if (!MenuEnabling::isEnabled(entry->name, state())) {
        refreshEnabling();
        return false;
    }
    // EditCopy bypasses the handler table here: copySelection tries the selected picture first and
    // uses the handler only as a fallback.
    if (entry->name == QLatin1String("EditCopy")) {
        copySelection();
        return true;
    }
    const std::function<void()> handler = m_handlers.value(entry->name.toLower());
    // Without a handler, Quit closes the windows itself; any other item does nothing yet still
    // reports true.
    if (handler)
        handler();
    else if (entry->kind == MenuItem::Kind::Quit)
        quitApplication();
    return true;
}

void MainMenuBar::copySelection()
{
    const QString path = state().currentItemPath;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // The format is read from the file's bytes, so a picture with a wrong or missing extension
        // still loads.
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            QGuiApplication::clipboard()->setImage(picture);
            return;
        }
    }
    // Reached for an empty path or a file that does not decode as an image; the key is lower case
    // because setHandler stores keys that way.
    if (const std::function<void()> copyText = m_handlers.value(QStringLiteral("editcopy")))
        copyText();
}

void MainMenuBar::quitApplication()
{
    // Closing the windows first lets the main window write the editor's pending edits;
    // a window that refuses to close keeps the application running.
    QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        const Qt::WindowType type = window->windowType();
        // A visible window that is not a popup or tooltip means a close was refused, so the quit
        // is dropped.
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            return;
    }
    QCoreApplication::quit();
}

bool MainMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        // Only own items that follow the rule and have a shortcut are compared; one refresh covers
        // all, so the loop stops at the first match.
        for (const MenuItem &entry : MenuItem::all()) {
            if (entry.automaticEnabling || entry.shortcut.isEmpty())
                continue;
            QAction *action = m_own.value(entry.name.toLower(), nullptr);
            if (action && action->shortcut() == pressed) {
                refreshEnabling();
                break;
            }
        }
    }
    // The event is never consumed here, so the shortcut is matched afterwards against the
    // refreshed state.
    return QMenuBar::eventFilter(watched, event);
}
