// Window1's commands: the toolbar items and menu items, each a few lines that hand the
// selected item to the operation that does the work.

#include "ui/window1.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "editing/outsideapps.h"
#include "themes/openrw.h"
#include "themes/revealitem.h"
#include "themes/savecopyas.h"
#include "ui/filewindow.h"
#include "ui/menubar1.h"
#include "ui/toolbar1.h"

// Ties each named toolbar item to a member function through a table; the File menu's Save As runs
// the same action as its toolbar item.
void Window1::connectCommands()
{
    const struct
    {
        const char *item;
        void (Window1::*command)();
    } toolbarCommands[] = {
        {"ToolItem2", &Window1::RevealTheme},  {"ToolItem17", &Window1::SaveCopyAs},
        {"ToolItem6", &Window1::EditText},     {"ToolItem7", &Window1::EditImage},
        {"ToolItem18", &Window1::showResourceLinks}, {"ToolItem12", &Window1::GetColor},
        {"ToolItem10", &Window1::OpenRW},
    };
    for (const auto &entry : toolbarCommands)
        Toolbar11->setCommand(QLatin1String(entry.item), [this, command = entry.command] { (this->*command)(); });

    menuBar1->setHandler(QStringLiteral("FileSaveAs"), [this] { SaveCopyAs(); });
}

// Compares the globals' current list by pointer: the shipped list box, the uninstalled list, and
// anything else, a null list included, counts as User.
ThemeListKind Window1::currentListKind() const
{
    const FileLister *list = m_context.globals->theBox;
    if (list == ListBox1)
        return ThemeListKind::Shipped;
    if (list == uninstalledList)
        return ThemeListKind::Uninstalled;
    return ThemeListKind::User;
}

// Empty when no list is current or its selected row is below zero; otherwise the path of that row.
std::optional<QString> Window1::selectedItem() const
{
    const FileLister *list = m_context.globals->theBox;
    if (!list || list->selectedRow() < 0)
        return std::nullopt;
    return list->rowPath(list->selectedRow());
}

void Window1::RevealTheme()
{
    revealItem(*m_context.platform, selectedPath());
}

void Window1::SaveCopyAs()
{
    // Unlike the other commands it receives the optional item and the list kind, so the
    // no-selection case is handed on rather than decided here.
    saveCopyAs(m_context, currentListKind(), selectedItem());
}

void Window1::EditText()
{
    // A fresh OutsideApps is built for each command from the context's globals, platform and
    // prompts; nothing is kept between calls.
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).EditText(selectedPath());
}

void Window1::EditImage()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).EditImage(selectedPath());
}

void Window1::GetColor()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).GetColor();
}

void Window1::OpenRW()
{
    openRW(m_context);
}

void Window1::showResourceLinks()
{
    // No parent: closing the main window must not take the links window down unsaved.
    fileWindow::showWindow(m_context);
}
