#pragma once

#include "editing/filestamp.h"
#include "editing/textsyntax.h"
#include "ui/textarea.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class PlatformServices;
class Prompts;
class QKeyEvent;
class QLabel;
class QsciLexer;
class SpellHighlighter;

// The built-in editor behind the main window's text area: which file the
// text belongs to, whether it was edited, loading and writing it back byte for byte,
// the editor's keys, and the search that the find window starts and Command-G goes on with.
// The area holds the file's own bytes (valid UTF-8 in UTF-8 mode, anything else in 8-bit
// mode), so line endings of every kind come back as they were; only a leading byte order
// mark is kept aside.
class TextEditor : public QObject
{
    Q_OBJECT

public:
    // `editField` stays the window's; this object sets it up, watches its keys and focus,
    // and must not outlive it.
    TextEditor(TextArea *editField, Prompts &prompts, PlatformServices &platform, QObject *parent = nullptr);
    ~TextEditor() override;

    TextArea *editField() const { return m_edit; }
    SpellHighlighter *spellHighlighter() const { return m_spell; }

    // The text as shown, and how it is coloured.
    QString text() const;
    TextSyntax syntax() const { return m_syntax; }
    // The buffer holds UTF-8 (else one byte per character, Latin-1).
    bool isUtf8() const;
    // Counts every change of the text, so a caller can tell whether it changed since.
    int revision() const { return m_revision; }

    // The attached file, empty when none: the file edits are written back to.
    QString currentTextFile() const { return m_currentTextFile; }
    // The text differs from what was last loaded or written.
    bool textEdited() const;
    // The one-line reason the current text is read-only, empty for an ordinary file.
    QString notice() const { return m_notice; }
    bool isLocked() const { return m_locked; }
    // One line for the window's bottom bar: the file's path inside its theme and whether
    // its text is edited, saved (and when), read-only (and why) or not saved (and why).
    QString status() const { return m_status; }

    // Load step: reads the file, shows its text (tabs as six spaces), attaches the file
    // and makes the text editable. Asking again for the file that is shown,
    // unedited and unchanged on disk, keeps the text, caret and scroll position as they
    // are. False when the file cannot be read: then nothing is attached and the text is
    // emptied.
    // `linkRoot` is the folder of the file's theme (or the opened folder, for a loose
    // file): when the file or a folder on the way to it from there is a symbolic link, the
    // text is shown read-only with a notice and never written. Without one, only the file
    // itself is looked at.
    bool loadText(const QString &path, const QString &linkRoot = QString());

    // Commit step: writes pending edits to the attached file and clears the edited mark;
    // the file stays attached. True when nothing is left unsaved. On a failed write the
    // edits stay, marked and attached, and the failure is reported once. When the file
    // changed on disk since it was loaded, asks whether to keep the editor's text or
    // the file's; when it was moved or deleted, whether to save the text under its old
    // name again or to drop it (which empties and detaches the editor).
    bool commitText();

    // Writes the whole text to `path`, with the attached file's byte order mark if it had
    // one. False with lastError() set when nothing could be written.
    bool saveText(const QString &path);
    QString lastError() const { return m_lastError; }

    // Forgets the attached file without writing anything. Typing afterwards is never
    // written anywhere.
    void detach();
    // Detaches, then empties the text (which is not an edit).
    void clear();

    // The item at `oldPath` now bears the path `newPath`. When it is the attached file or
    // a folder above it, the text stays and belongs to the file under its new path.
    void itemRenamed(const QString &oldPath, const QString &newPath);

    // Commits, then shows the attached file as it is on disk now. False when the
    // commit failed (the text then stays as it is).
    bool reloadFromDisk();

    // Another program has written, replaced, moved or deleted the attached file since its
    // text was shown or saved here.
    bool changedOnDisk() const;

    // The read-only rule of the lists: false while the browse-only list has the focus.
    // A file reached through a link stays read-only regardless.
    void setEditable(bool editable);

    // The search. `startSearch` counts from 1 (0 is the beginning of the text).
    int startSearch() const { return m_startSearch; }
    QString searchString() const { return m_searchString; }
    // Finds and selects the next occurrence of `s` from startSearch on; beeps when there is none.
    bool searchText(const QString &s);
    // "Find": searches from the beginning and remembers `s` for Command-G.
    bool findText(const QString &s);
    // Command-G: goes on with the remembered string.
    bool findAgain() { return searchText(m_searchString); }
    // "Replace": replaces the first occurrence in the whole text, then searches for the
    // replacement from startSearch on and remembers it. One undoable edit.
    bool replaceText(const QString &find, const QString &replacement);
    // "Replace All": replaces every occurrence in one pass from the start; answers how
    // many. One undoable edit; the selection and the search state stay.
    int replaceAllText(const QString &find, const QString &replacement);
    // Selects `length` characters from `column` of `line` (both counted from 0, in
    // characters of the shown text) and scrolls to them as a find does. False when the
    // range is not in the text.
    bool selectMatch(int line, int column, int length);

Q_SIGNALS:
    void noticeChanged(const QString &notice);
    void textEditedChanged(bool edited);
    void statusChanged(const QString &status);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Tab types six spaces, Control-G finds again; true when the key was consumed.
    bool handleKey(QKeyEvent *event);
    void commitOnFocusLoss();
    QByteArrayView bytes() const;
    // Puts `bytes` into the area as they are; not an edit, and not undoable.
    void showBytes(QByteArrayView bytes, bool utf8);
    void useSyntax(TextSyntax syntax);
    void fitLineNumbers();
    // Byte position in the area of character `index` of the text `text` shows.
    qsizetype bytePosition(QStringView text, qsizetype index) const;
    void selectBytes(qsizetype from, qsizetype to, int topLine);
    // False (with a beep) when the buffer's character set cannot hold `text`.
    bool canHold(const QString &text);
    void replaceBytes(qsizetype from, qsizetype to, const QString &text);
    void replaceEncodedBytes(qsizetype from, qsizetype to, const QByteArray &encoded);
    // Replace All for a search the buffer's bytes can answer (see ByteSearch::applies).
    int replaceAllAsciiBytes(const QString &find, const QByteArray &replacement);
    // Puts `whole` in place of the buffer, in which the bytes [from, to) became [from, newTo).
    void replaceChangedSpan(const QByteArray &whole, qsizetype from, qsizetype to, qsizetype newTo);
    void applyReadOnly();
    void setNotice(const QString &notice);
    void updateStatus();
    void placeNotice();
    void reportFailedSave(const QString &path);
    bool askAboutChangeOnDisk(const QString &path);

    QPointer<TextArea> m_edit;
    Prompts &m_prompts;
    PlatformServices &m_platform;
    SpellHighlighter *m_spell = nullptr;
    QLabel *m_noticeLabel = nullptr;
    QsciLexer *m_lexer = nullptr;
    TextSyntax m_syntax = TextSyntax::Plain;
    int m_revision = 0;
    int m_lineNumberDigits = 0;

    QString m_currentTextFile;
    QString m_linkRoot; // where the attached file's path is looked at for links
    bool m_byteOrderMark = false;
    bool m_locked = false;
    bool m_throughLink = false; // the shown file is reached through a link: locked
    bool m_editable = true;
    QString m_notice;
    QString m_lastError;

    // The file whose text the document shows and its stamp at that time, so a reload of
    // an unchanged file can keep the document and a change by another program is seen.
    QString m_shownPath;
    FileStamp m_shownStamp;
    bool m_shownAsLoaded = false;
    // A tab went into the text since it was loaded (pasted, dropped, replaced in): written as
    // a tab, it would show as spaces when the file is read again.
    bool m_tabsTypedIn = false;
    bool m_showingBytes = false; // a load is putting the file's bytes in

    QString m_status;
    QDateTime m_savedAt; // of the last save of the attached file, null before one
    QString m_saveError; // why the last save of the attached file failed, empty after a success
    bool m_committing = false;
    bool m_forwardingKey = false;
    bool m_failureReported = false;

    int m_startSearch = 0;
    QString m_searchString;
};
