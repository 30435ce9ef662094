#pragma once

#include "app/prefsdictionary.h"
#include "fixtures.h"
#include "operationenvironment.h"
#include "themes/themelocations.h"
#include "ui/filelister.h"
#include "ui/maintoolbar.h"
#include "ui/mainwindow.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/themelistheader.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// The main window with the editor's commit step done as the editor does it: an attached,
// edited file gets the editor's whole text, then the editor lets go of it. Every write is
// recorded, so a test sees what a command let the editor write, and where.
class EditingWindow : public MainWindow
{
public:
    explicit EditingWindow(AppContext &context)
        : MainWindow(context)
    {
        connect(textArea(), &QPlainTextEdit::textChanged, this, [this] { m_edited = true; });
    }

    // The editor holds `text` for `file`, edited and not yet written.
    void attach(const QString &file, const QString &text)
    {
        textArea()->setPlainText(text);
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
                file.write(textArea()->toPlainText().toUtf8());
            written.append(m_attached);
        }
        m_edited = false;
        m_attached.clear();
    }

private:
    // The file this stand-in editor writes to, and whether its text was edited since.
    QString m_attached;
    bool m_edited = false;
};

// One main window on a fresh temporary home: RapidWeaver's bundle (its shipped themes in
// shippedThemes()), the user theme folder (not made until a test makes it), scripted
// prompts and a recording platform.
class WindowFixture
{
public:
    WindowFixture()
    {
        env.prefs.setText(PrefKeys::rapidWeaverLocation,
                          env.root.filePath(QStringLiteral("Applications/RapidWeaver.app")));
        env.prefs.setText(PrefKeys::lastSelectedItem, QString());
    }

    QString shippedThemes() const
    {
        return ThemeLocations::themesFolder(env.prefs.text(PrefKeys::rapidWeaverLocation)) +
               QStringLiteral("/5.0 Themes");
    }
    QString userThemes() const { return env.userThemes(); }

    std::unique_ptr<EditingWindow> open()
    {
        auto window = std::make_unique<EditingWindow>(env.context);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not activate");
        return window;
    }

    OperationEnvironment env;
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

inline bool isEnabled(const MainWindow &window, const QString &item)
{
    return window.toolBar()->item(item)->isEnabled();
}

// Clicks a toolbar item. The selection handling is what switches the items on; the test
// switches it on itself, so that the command is what is under test.
inline void clickItem(MainWindow &window, const QString &item)
{
    QAction *action = window.toolBar()->item(item);
    action->setEnabled(true);
    action->trigger();
}

// Clicks the Themes toggle with `folder` as the chooser's answer ("" cancels it).
inline void clickThemes(MainWindow &window, ScriptedPrompts &prompts, const QString &folder)
{
    prompts.answerPath(folder);
    window.toolBar()->item(QStringLiteral("themes"))->trigger();
}

inline void doubleClickRow(FileLister *list, int row)
{
    const QPoint at = list->visualItemRect(list->itemAtRow(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
