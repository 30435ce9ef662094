#pragma once

// A real main window over themes in a temporary folder, for the tests that drive its
// lists, pane and editor the way a user does.

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "themes/themelocations.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/mainwindow.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/renamedialog.h"
#include "ui/themelistheader.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

struct Window1Harness
{
    QTemporaryDir dir;
    SystemFolders folders;
    QString rapidWeaver;
    PrefsDictionary prefs;
    EditorApps editorApps;
    RecordingPlatform platform;
    ScriptedPrompts prompts;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> window;

    Window1Harness()
    {
        folders = SystemFolders::under(dir.path());
        rapidWeaver = dir.filePath(QStringLiteral("Applications/RapidWeaver.app"));
        prefs.setText(PrefKeys::rapidWeaverLocation, rapidWeaver);
        prefs.setText(PrefKeys::lastSelectedItem, QString());
        prefs.setFlag(PrefKeys::allowReplaceAll, true);
        context.reset(new AppContext{folders, &prompts, &platform, &prefs, &editorApps, QUrl()});
    }

    QString shippedThemes() const
    {
        return ThemeLocations::themesFolder(rapidWeaver) + QStringLiteral("/5.0 Themes");
    }
    QString user(const QString &relative) const { return folders.userThemes + QLatin1Char('/') + relative; }

    MainWindow *open()
    {
        window = std::make_unique<MainWindow>(*context);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not activate");
        return window.get();
    }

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
        QPlainTextEdit *edit = window->textArea();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(edit->viewport()->width() - 5, 5));
        return QTest::qWaitFor([edit] { return edit->hasFocus(); });
    }

    QString editorText() const
    {
        return window->textArea()->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                                   QLatin1Char('\n'));
    }

    // Renames the selected row through the toolbar's Rename and its dialog, as the user does.
    bool renameSelectedTo(const QString &name)
    {
        window->toolBar()->item(QStringLiteral("rename"))->trigger();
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
};

// What tells a rewrite apart from a file left alone: an atomic replace gives a new inode,
// a write in place a new modification time.
struct FileIdentity
{
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    QByteArray bytes;

    static FileIdentity of(const QString &path)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                Fixtures::readFile(path)};
    }
    bool operator==(const FileIdentity &o) const
    {
        return inode == o.inode && modifiedNs == o.modifiedNs && bytes == o.bytes;
    }
};

// Counts the writes that finish on the files of one folder, whether written in place or
// renamed over them, so a test sees how often a file was saved, not only what it holds.
class FileWrites
{
public:
    explicit FileWrites(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileWrites()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWrites(const FileWrites &) = delete;
    FileWrites &operator=(const FileWrites &) = delete;

    bool isValid() const { return m_fd >= 0; }

    int count(const QString &fileName)
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    m_counts[QFile::decodeName(event->name)] += 1;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_counts.value(fileName);
    }

private:
    int m_fd = -1;
    QHash<QString, int> m_counts;
};
