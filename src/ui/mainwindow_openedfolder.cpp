// MainWindow's folder of themes: a folder the user picks is listed in the third list, which
// covers the two others until the Themes toggle closes it again, and its themes can be
// installed from there.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "app/toolbarenabling.h"
#include "app/toolbaritem.h"
#include "platform/prompts.h"
#include "themes/installtheme.h"
#include "ui/backdropcanvas.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace {

const QString openHelpTag = QStringLiteral("Open folder of themes");
const QString closeHelpTag = QStringLiteral("Close folder of themes");

QString displayName(const QString &folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(QDir::cleanPath(folder)) : name;
}

} // namespace

void MainWindow::OpenCloseThemeFolder()
{
    // isHidden, not isVisible: the state must not depend on the window being on screen.
    if (!uninstalledList->isHidden())
        closeThemeFolder();
    else
        openThemeFolder();
}

void MainWindow::setThemesToggle(bool pushed, const QString &helpTag)
{
    if (QAction *themes = Toolbar11->item(ToolItems::themes)) {
        themes->setChecked(pushed);
        themes->setToolTip(helpTag);
    }
}

void MainWindow::openThemeFolder()
{
    FileRequest request;
    request.title = QStringLiteral("Select");
    request.actionButton = QStringLiteral("Select");
    request.prompt = QStringLiteral("Select a folder of themes");
    const QString folder = m_context.prompts->chooseFolder(request);
    if (folder.isEmpty()) {
        if (QAction *themes = Toolbar11->item(ToolItems::themes))
            themes->setChecked(false);
        return;
    }

    uninstalledThemesFolder = folder;
    Toolbar11->apply(ToolbarEnabling::afterThemeFolderOpened());
    prevBox = m_context.globals->theBox;
    if (prevBox == uninstalledList)
        prevBox = nullptr;
    selRow = prevBox ? prevBox->selectedRow() : -1;
    m_prevPath = prevBox && selRow >= 0 ? prevBox->rowPath(selRow) : QString();

    for (QWidget *widget : {static_cast<QWidget *>(StaticText1), static_cast<QWidget *>(StaticText5),
                            static_cast<QWidget *>(Canvas3), static_cast<QWidget *>(Canvas4)})
        widget->hide();

    uninstalledList->clear();
    uninstalledList->listfiles(folder, -1);
    uninstalledList->show();
    applyThemeFilter(uninstalledList);
    Canvas5->show();
    StaticText2->show();
    uninstalledList->setFocus(Qt::OtherFocusReason);
    // The covered lists leave the focus chain, so no key reaches a list nobody sees.
    WindowSplitter1->hide();
    Canvas1->setPicture(m_startPicture);
    InstallButton->show();
    uninstalledList->setHeading(displayName(folder) + QStringLiteral(" (browse/edit)"));
    setThemesToggle(true, closeHelpTag);
    uninstalledList->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeThemeFolder()
{
    // Each list runs its handler with nothing selected, also when it had nothing selected
    // (which clearing alone would not report), so the toolbar and the menus stop following
    // the folder's list.
    const auto clear = [this](FileLister *list, void (MainWindow::*handler)()) {
        if (list->selectedRowItem())
            list->setSelectedRow(-1);
        else
            (this->*handler)();
    };
    clear(ListBox1, &MainWindow::ListBox1_Change);
    clear(ListBox2, &MainWindow::ListBox2_Change);

    WindowSplitter1->show();
    for (QWidget *widget : {static_cast<QWidget *>(StaticText1), static_cast<QWidget *>(StaticText5),
                            static_cast<QWidget *>(Canvas3), static_cast<QWidget *>(Canvas4)})
        widget->show();
    // The focus moves before the list that has it goes, or Qt would pass it to any list.
    if (prevBox)
        prevBox->setFocus(Qt::OtherFocusReason);
    else
        centralWidget()->setFocus(Qt::OtherFocusReason);
    for (QWidget *widget : {static_cast<QWidget *>(InstallButton), static_cast<QWidget *>(uninstalledList),
                            static_cast<QWidget *>(Canvas5), static_cast<QWidget *>(StaticText2)})
        widget->hide();

    m_context.globals->theBox = prevBox;
    int row = -1;
    if (prevBox && selRow >= 0) {
        // The row number is taken only while it still holds the same item: installing a
        // theme rebuilds the user's list, and the number may then name another one.
        row = prevBox->rowPath(selRow) == m_prevPath ? selRow : prevBox->rowWithPath(m_prevPath);
        prevBox->setSelectedRow(row);
    }
    if (row < 0) {
        Canvas1->setPicture(m_startPicture);
        Canvas1->update();
        // No handler ran since the folder's list went out of sight.
        menuBar1->refreshEnabling();
    }
    setThemesToggle(false, openHelpTag);
}

void MainWindow::InstallButton_Action()
{
    // The installed copy must hold what the user has typed so far.
    commitText();
    const int row = uninstalledList->selectedRow();
    const std::optional<QString> selected =
        row < 0 ? std::nullopt : std::optional<QString>(uninstalledList->rowPath(row));
    refreshLists(installTheme(m_context, selected));
}
