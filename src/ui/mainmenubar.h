#pragma once

#include "browser/menustate.h"

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <functional>

class QMenu;

// The menu bar with File, Edit and Help. Items whose enabling follows the main
// window's rule are re-evaluated when a menu opens, before a shortcut is looked up,
// and again when a command is about to run, so no stale state lets one through.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget *parent = nullptr);

    // Preferences, User's Guide and About belong to the application object, which
    // handles them whatever window is in front; they are placed in the menus here and
    // given their names, texts, shortcut and menu roles. Null leaves a place empty.
    void setApplicationActions(QAction *preferences, QAction *usersGuide, QAction *about);

    // Reads the main window's state for the enabling rule and for Copy. Without one,
    // the items that follow the rule stay disabled.
    void setStateProvider(std::function<MenuState()> provider);

    // The command of one of this menu bar's own items (any case): FileSaveAs, EditFind,
    // EditSelectAll, EditPaste; for EditCopy the copy used when no picture is selected;
    // for FileQuit a replacement of closing every window.
    void setHandler(const QString &itemName, std::function<void()> handler);

    // An item's action, or a menu's own action for FileMenu, EditMenu and HelpMenu,
    // ignoring case; nullptr for an unknown name or an application item not given yet.
    QAction *item(const QString &name) const;

    // Applies the rule to the items that follow it. Call it when the selection, the
    // focus or the editor's visibility changes, so the menu and shortcuts stay right.
    void refreshEnabling();

    // Runs the item's command if the rule allows it now; false when it does not or the
    // item is not one of this menu bar's own.
    bool run(const QString &itemName);

    // A picture selected in the current list goes to the clipboard; otherwise the
    // EditCopy handler (the editor's own copy) runs.
    void copySelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MenuState state() const;
    void layOutMenus();
    void quitApplication();

    QHash<QString, QMenu *> m_menus;                  // by menu title key: "File", "Edit", "Help"
    QHash<QString, QAction *> m_own;                  // by lower-case name
    QHash<QString, QPointer<QAction>> m_application;  // by lower-case name
    QHash<QString, std::function<void()>> m_handlers; // by lower-case name
    std::function<MenuState()> m_state;
};
