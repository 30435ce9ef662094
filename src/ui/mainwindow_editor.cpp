// MainWindow's side of the built-in text editor: the window's editor steps, the commit at
// closing, and the Edit menu commands that act on the text.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "browser/toolbarenabling.h"
#include "themes/themelinks.h"
#include "ui/backdropcanvas.h"
#include "ui/findreplacedialog.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

void MainWindow::connectEditor()
{
    // The edited file and its state, in the bottom bar beside the Install button.
    m_editorStatus = new QLabel(m_bottomBar);
    m_editorStatus->setObjectName(QStringLiteral("editorStatus"));
    m_editorStatus->setTextFormat(Qt::PlainText);
    m_editorStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont statusFont = m_editorStatus->font();
    statusFont.setPixelSize(11);
    m_editorStatus->setFont(statusFont);
    auto *statusLayout = new QHBoxLayout(m_bottomBar);
    statusLayout->setContentsMargins(340, 0, 10, 0);
    statusLayout->addWidget(m_editorStatus);

    m_menuBar->setHandler(QStringLiteral("EditFind"), [this] { showFindDialog(); });
    // Chosen from the menu, these act on the editor only while it is the window's focus
    // widget; its own keys do the same by themselves. None of them moves the focus: taken
    // into the editor, it would make the next click elsewhere a commit point.
    const auto onText = [this](auto command) {
        return [this, command] {
            if (editorHasFocus())
                std::invoke(command, m_textArea);
        };
    };
    m_menuBar->setHandler(QStringLiteral("EditSelectAll"), onText([](TextArea *text) { text->selectAll(); }));
    m_menuBar->setHandler(QStringLiteral("EditPaste"), onText(&TextArea::paste));
    m_menuBar->setHandler(QStringLiteral("EditCopy"), onText(&TextArea::copy));
    m_menuBar->setHandler(QStringLiteral("EditCut"), onText(&TextArea::cut));
    m_menuBar->setHandler(QStringLiteral("EditUndo"), onText(&TextArea::undo));
    m_menuBar->setHandler(QStringLiteral("EditRedo"), onText(&TextArea::redo));
    // One more commit point, for those whose fingers save by habit.
    m_menuBar->setHandler(QStringLiteral("FileSave"), [this] { commitText(); });
}

void MainWindow::makeEditor()
{
    if (m_editor)
        return;
    // Lies over the preview. Coloured from the desktop palette by the editor, light or dark.
    m_textArea = new TextArea(m_preview->parentWidget());
    m_textArea->setObjectName(QStringLiteral("textArea"));
    m_textArea->setAccessibleName(QStringLiteral("Editor"));
    m_textArea->setFrameShape(QFrame::StyledPanel);
    m_textArea->hide();
    m_rightLayout->addWidget(m_textArea, 0, 0);
    // Made last, it would come last in the Tab order: it goes back between the widgets that
    // take the focus before and after the preview, as in a window built with it.
    QWidget *before = m_installButton->previousInFocusChain();
    while (before != this && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != this)
        setTabOrder(before, m_textArea);

    // Installed before the editor's own filter, so it sees a focus loss after the editor's
    // commit has run.
    m_textArea->installEventFilter(this);
    // Deleted by disconnectSelection() while m_textArea still exists: it watches its events.
    m_editor = new TextEditor(m_textArea, *m_context.prompts, *m_context.platform);
    connect(m_editor, &TextEditor::statusChanged, m_editorStatus, &QLabel::setText);
}

TextArea *MainWindow::textArea()
{
    makeEditor();
    return m_textArea;
}

TextEditor *MainWindow::textEditor()
{
    makeEditor();
    return m_editor;
}

QString MainWindow::editedFile() const
{
    return m_editor ? m_editor->currentTextFile() : QString();
}

bool MainWindow::editorHasFocus() const
{
    return m_textArea && m_textArea->isVisible() && focusWidget() == m_textArea;
}

void MainWindow::commitText()
{
    if (!m_editor)
        return;
    m_editor->commitText();
    hideEditorLeftEmpty();
}

void MainWindow::hideEditorLeftEmpty()
{
    // A commit can let go of the text (dropped with its file, which another program moved or
    // deleted): the pane goes back to the start picture rather than show an empty editor.
    if (!editedFile().isEmpty() || !m_textArea || m_textArea->isHidden())
        return;
    setEditorShown(false);
    m_preview->showStart();
    m_preview->canvas()->show();
}

bool MainWindow::commitEdits()
{
    commitText();
    if (!editsLeftUnsaved())
        return true;
    noteDeclinedCommit();
    return false;
}

bool MainWindow::textEdited() const
{
    return m_editor && m_editor->textEdited();
}

bool MainWindow::editsLeftUnsaved() const
{
    return textEdited() && !editedFile().isEmpty();
}

void MainWindow::noteDeclinedCommit()
{
    if (editsLeftUnsaved())
        m_declinedRevision = m_editor->revision();
}

void MainWindow::editorLostFocus(Qt::FocusReason reason)
{
    hideEditorLeftEmpty();
    // The editor has just committed; a selection change of the same click must not ask the
    // same question or report the same failure a second time.
    if (reason == Qt::PopupFocusReason || !editsLeftUnsaved())
        return;
    noteDeclinedCommit();
    m_declinedJustNow = true;
    QTimer::singleShot(0, this, [this] { m_declinedJustNow = false; });
}

void MainWindow::detachEditor()
{
    if (m_editor)
        m_editor->detach();
    m_lastItemWithoutPicture.clear();
}

void MainWindow::detachEditorForDeletion()
{
    if (m_editor)
        m_editor->clear();
    m_lastItemWithoutPicture.clear();
}

bool MainWindow::loadText(const QString &path)
{
    m_toolBar->apply(ToolbarEnabling::forTextFile());
    m_preview->sizeLabel()->setText(QString());
    makeEditor();
    // Edits of this very file that could not be written yet stay; reading it again would
    // drop them.
    const bool keep = m_editor->textEdited() && m_editor->currentTextFile() == path;
    // While the opened folder of themes is shown it covers the user's list: the file is one
    // of its rows.
    const FileLister *list = m_openedFolderList->isHidden() ? m_userList : m_openedFolderList;
    if (!keep && !m_editor->loadText(path, ThemeLinks::checkedFrom(listRootOf(list), path))) {
        setEditorShown(false);
        return false;
    }
    setEditorShown(true);
    m_preview->canvas()->hide();
    m_editor->setEditable(true);
    return true;
}

void MainWindow::setEditorShown(bool shown)
{
    if (!shown && m_selectionDepth > 0) {
        m_hideEditorLater = true;
        return;
    }
    m_hideEditorLater = false;
    if (shown)
        textArea()->show();
    else
        hideEditorNow();
    if (m_selectionDepth == 0)
        m_menuBar->refreshEnabling();
}

void MainWindow::hideEditorNow()
{
    if (!m_textArea || m_textArea->isHidden())
        return;
    if (m_textArea->hasFocus()) {
        // Qt would pass the focus on to the next widget in the chain, which may be the
        // shipped themes' list, and that clears the user's selection.
        FileLister *current = currentListWidget();
        if (current && current != m_shippedList && current->isVisible())
            current->setFocus(Qt::OtherFocusReason);
        else
            centralWidget()->setFocus(Qt::OtherFocusReason);
    }
    m_textArea->hide();
}

void MainWindow::showFindDialog()
{
    if (m_findDialog) {
        m_findDialog->raise();
        m_findDialog->activateWindow();
        return;
    }
    auto *window = new FindReplaceDialog(*textEditor(), *m_context.prefsDict, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_findDialog = window;
    window->show();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Edits that cannot be written (reported by the commit) keep the window open once, so
    // they can still be copied elsewhere; closing again with the same text lets them go.
    const int revision = m_editor ? m_editor->revision() : 0;
    if (!commitEdits() && std::exchange(m_closeRefusedRevision, revision) != revision) {
        event->ignore();
        return;
    }
    m_closeRefusedRevision = -1;
    GeometrySavingWindow::closeEvent(event);
    if (event->isAccepted())
        detachEditor();
}
