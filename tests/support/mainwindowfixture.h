#pragma once

#include "browser/toolbaritem.h"
#include "fixtures.h"
#include "testcontext.h"
#include "themes/themelocations.h"
#include "ui/filelister.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/mainwindow.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/renamedialog.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"
#include "ui/themelistheader.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

// The main window with its commit step done by a stand-in editor of its own: an attached,
// edited file gets the text area's whole text, then the stand-in lets go of it. Every write
// is recorded, so a test sees what a command let the editor write, and where.
class CommitRecordingWindow : public MainWindow
{
public:
    explicit CommitRecordingWindow(AppContext &context)
        : MainWindow(context)
    {
        connect(textArea(), &QsciScintilla::textChanged, this, [this] { m_edited = true; });
    }

    // The stand-in holds `text` for `file`, edited and not yet written.
    void attach(const QString &file, const QString &text)
    {
        textArea()->setText(text);
        textArea()->show();
        m_attached = file;
        m_edited = true;
    }
    // A commit point: the editor losing the focus, another selection, closing.
    void commit() { commitText(); }

    QStringList written;

protected:
    void commitText() override
    {
        if (!m_attached.isEmpty() && m_edited) {
            QFile file(m_attached);
            if (file.open(QIODevice::WriteOnly))
                file.write(textArea()->text().toUtf8());
            written.append(m_attached);
        }
        m_edited = false;
        m_attached.clear();
    }

private:
    QString m_attached;
    bool m_edited = false;
};

// The main window over themes in a fresh TestContext, for the tests that drive its lists, pane
// and editor the way a user does. The preferences name a RapidWeaver bundle in the home's
// Applications folder (its shipped themes in shippedThemes()), which a test makes when it needs
// it; no item was selected last.
class MainWindowFixture : public TestContext
{
public:
    MainWindowFixture()
    {
        prefs.setText(PrefKeys::rapidWeaverLocation, root.filePath(QStringLiteral("Applications/RapidWeaver.app")));
        prefs.setText(PrefKeys::lastSelectedItem, QString());
    }
    QString rapidWeaver() const { return prefs.text(PrefKeys::rapidWeaverLocation); }
    QString shippedThemes() const
    {
        return ThemeLocations::themesFolder(rapidWeaver()) + QStringLiteral("/5.0 Themes");
    }

    // Opens the window and waits until it is active; the fixture keeps it in `window`, which
    // goes before the context it uses.
    MainWindow *open() { return show(std::make_unique<MainWindow>(context)); }
    CommitRecordingWindow *openRecording() { return show(std::make_unique<CommitRecordingWindow>(context)); }

    std::unique_ptr<MainWindow> window;

    // The row of `path`, its ancestors expanded on the way; nullptr when it is not listed.
    static QTreeWidgetItem *rowFor(FileLister *list, const QString &path)
    {
        QTreeWidgetItem *found = nullptr;
        list->walkRows([&](QTreeWidgetItem *item) {
            const QString rowPath = FileLister::pathOf(item);
            if (found)
                return;
            if (rowPath == path)
                found = item;
            else if (path.startsWith(rowPath + QLatin1Char('/')) && !item->isExpanded())
                item->setExpanded(true);
        });
        return found;
    }

    // A click on the row, as the mouse gives it.
    static bool clickRow(FileLister *list, const QString &path)
    {
        QTreeWidgetItem *item = rowFor(list, path);
        if (!item)
            return false;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return list->selectedRowItem() == item;
    }

    static bool focusOn(QWidget *widget, Qt::FocusReason reason = Qt::MouseFocusReason)
    {
        widget->setFocus(reason);
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }

    // A click into the text, which gives it the focus as the mouse does.
    bool clickIntoEditor() const
    {
        TextArea *edit = window->textArea();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(edit->viewport()->width() - 5, 5));
        return QTest::qWaitFor([edit] { return edit->hasFocus(); });
    }

    QString editorText() const { return window->textEditor()->text(); }

    // Renames the selected row through the toolbar's Rename and its dialog, as the user does.
    bool renameSelectedTo(const QString &name)
    {
        window->toolBar()->item(ToolItems::rename)->trigger();
        auto *dialog = window->findChild<RenameDialog *>();
        if (!dialog)
            return false;
        dialog->nameField()->setText(name);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !window->findChild<RenameDialog *>(); }))
            return false;
        // Offscreen, the window is not made active again by itself once the dialog has gone.
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    bool toolEnabled(const QString &item) const { return window->toolBar()->item(item)->isEnabled(); }
    bool menuEnabled(const QString &item) const
    {
        window->menus()->refreshEnabling();
        return window->menus()->item(item)->isEnabled();
    }

    // Clicks a toolbar item. The selection handling is what switches the items on; the test
    // switches it on itself, so that the command is what is under test.
    void clickItem(const QString &item)
    {
        QAction *action = window->toolBar()->item(item);
        action->setEnabled(true);
        action->trigger();
    }

    // Clicks the Themes toggle with `folder` as the chooser's answer ("" cancels it).
    void clickThemes(const QString &folder)
    {
        prompts.answerPath(folder);
        window->toolBar()->item(ToolItems::themes)->trigger();
    }

    // Moves the activation away from the main window and back, as switching to another
    // application and back does.
    bool switchAwayAndBack()
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

private:
    template<class W>
    W *show(std::unique_ptr<W> made)
    {
        W *shown = made.get();
        window = std::move(made);
        shown->show();
        if (!QTest::qWaitForWindowActive(shown))
            qWarning("window did not activate");
        return shown;
    }
};

inline QStringList rowTexts(const FileLister *list)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts.append(list->rowText(row));
    return texts;
}

// The list gets the focus, which makes it the current list, and the row is selected, as a
// click does.
inline void selectRow(FileLister *list, int row)
{
    list->setFocus(Qt::MouseFocusReason);
    list->setSelectedRow(row);
}

// Clicks then double-clicks the row on the list's viewport, as the mouse does.
inline void doubleClickRow(FileLister *list, int row)
{
    const QPoint at = list->visualItemRect(list->itemAtRow(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
