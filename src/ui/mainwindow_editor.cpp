// MainWindow's side of the built-in text editor: the window's editor steps, the commit at
// closing, and the Edit menu commands that act on the text.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "editing/tabrule.h"
#include "themes/themelinks.h"
#include "ui/findreplacedialog.h"
#include "ui/mainmenubar.h"
#include "ui/previewcanvas.h"
#include "ui/texteditor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <utility>

void MainWindow::connectEditor()
{
    // Installed before the editor's own filter, so it sees a focus loss after the editor's
    // commit has run.
    EditField1->installEventFilter(this);
    // Deleted by disconnectSelection() while EditField1 still exists: it watches its events.
    m_editor = new TextEditor(EditField1, *m_context.prompts, *m_context.platform);
    connect(m_editor, &TextEditor::textEditedChanged, this, [this](bool edited) { textEdited = edited; });

    menuBar1->setHandler(QStringLiteral("EditFind"), [this] { EditFind(); });
    // Chosen from the menu, these act on the editor only while it is the window's focus
    // widget; its own keys do the same by themselves. None of them moves the focus: taken
    // into the editor, it would make the next click elsewhere a commit point.
    menuBar1->setHandler(QStringLiteral("EditSelectAll"), [this] {
        if (EditField1->isVisible() && focusWidget() == EditField1)
            EditField1->selectAll();
    });
    menuBar1->setHandler(QStringLiteral("EditPaste"), [this] {
        if (EditField1->isVisible() && focusWidget() == EditField1)
            EditField1->paste();
    });
    menuBar1->setHandler(QStringLiteral("EditCopy"), [this] {
        if (EditField1->isVisible() && focusWidget() == EditField1)
            EditField1->copy();
    });
}

void MainWindow::commitText()
{
    m_editor->commitText();
}

bool MainWindow::commitEdits()
{
    commitText();
    if (!editsLeftUnsaved())
        return true;
    noteDeclinedCommit();
    return false;
}

bool MainWindow::editsLeftUnsaved() const
{
    return m_editor->textEdited() && !m_editor->currentTextFile().isEmpty();
}

void MainWindow::noteDeclinedCommit()
{
    if (editsLeftUnsaved())
        m_declinedRevision = EditField1->document()->revision();
}

void MainWindow::editorLostFocus(Qt::FocusReason reason)
{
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
    m_editor->detach();
    currentTextFile.clear();
}

void MainWindow::detachEditorForDeletion()
{
    m_editor->clear();
    currentTextFile.clear();
}

bool MainWindow::loadText(const QString &path)
{
    doTextButtons();
    StaticText3->setText(QString());
    // Edits of this very file that could not be written yet stay; reading it again would
    // drop them.
    const bool keep = m_editor->textEdited() && m_editor->currentTextFile() == path;
    // While the opened folder of themes is shown it covers the user's list: the file is one
    // of its rows.
    const FileLister *list = uninstalledList->isHidden() ? ListBox2 : uninstalledList;
    if (!keep && !m_editor->loadText(path, ThemeLinks::checkedFrom(listRootOf(list), path))) {
        setEditorShown(false);
        return false;
    }
    setEditorShown(true);
    Canvas1->hide();
    m_editor->setEditable(true);
    return true;
}

bool MainWindow::saveText(const QString &path)
{
    return m_editor->saveText(path);
}

void MainWindow::doTabs()
{
    // Tab by tab, so every other character (a no-break space, a line separator) stays as it is.
    QTextDocument *document = EditField1->document();
    const QString tab(QLatin1Char('\t'));
    const QString spaces(TabRule::spacesPerTab, QLatin1Char(' '));
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (QTextCursor found = document->find(tab); !found.isNull(); found = document->find(tab, found))
        found.insertText(spaces);
    edit.endEditBlock();
}

void MainWindow::setEditorShown(bool shown)
{
    if (!shown && m_selectionDepth > 0) {
        m_hideEditorLater = true;
        return;
    }
    m_hideEditorLater = false;
    if (shown)
        EditField1->show();
    else
        hideEditorNow();
    if (m_selectionDepth == 0)
        menuBar1->refreshEnabling();
}

void MainWindow::hideEditorNow()
{
    if (EditField1->isHidden())
        return;
    if (EditField1->hasFocus()) {
        // Qt would pass the focus on to the next widget in the chain, which may be the
        // shipped themes' list, and that clears the user's selection.
        FileLister *box = m_context.globals->theBox;
        if (box && box != ListBox1 && box->isVisible())
            box->setFocus(Qt::OtherFocusReason);
        else
            centralWidget()->setFocus(Qt::OtherFocusReason);
    }
    EditField1->hide();
}

void MainWindow::EditFind()
{
    if (m_findDialog) {
        m_findDialog->raise();
        m_findDialog->activateWindow();
        return;
    }
    auto *window = new FindReplaceDialog(*m_editor, *m_context.prefsDict, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_findDialog = window;
    window->show();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Edits that cannot be written (reported by the commit) keep the window open once, so
    // they can still be copied elsewhere; closing again with the same text lets them go.
    const int revision = EditField1->document()->revision();
    if (!commitEdits() && std::exchange(m_closeRefusedRevision, revision) != revision) {
        event->ignore();
        return;
    }
    m_closeRefusedRevision = -1;
    GeometrySavingWindow::closeEvent(event);
    if (event->isAccepted())
        detachEditor();
}
