#include "ui/texteditor.h"

#include "app/itempath.h"
#include "editing/tabrule.h"
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "editing/textsearch.h"
#include "editing/vanishedfile.h"
#include "fileops/linkonpath.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "ui/spellhighlighter.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString sixSpaces = QString(TabRule::spacesPerTab, QLatin1Char(' '));

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString linkNotice(const LinkOnPath &link)
{
    return QStringLiteral("This file is reached through a link (to %1), so it is shown read-only.")
        .arg(QDir::toNativeSeparators(link.target));
}

} // namespace

TextEditor::TextEditor(QPlainTextEdit *editField, Prompts &prompts, PlatformServices &platform,
                       QObject *parent)
    : QObject(parent)
    , m_edit(editField)
    , m_prompts(prompts)
    , m_platform(platform)
{
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setTabChangesFocus(false);
    m_edit->setMaximumBlockCount(0);
    m_edit->setUndoRedoEnabled(true);
    // The selection shows only while the text has the focus; without it, selected text is
    // drawn in the area's own colours, which the window fixes before handing the area over.
    QPalette colours = m_edit->palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    m_edit->setPalette(colours);
    m_edit->installEventFilter(this);

    // A badge over the text rather than a line above it: the area belongs to the
    // window's layout, and the notice must be seen wherever the window puts it.
    m_noticeLabel = new QLabel(m_edit);
    m_noticeLabel->setObjectName(QStringLiteral("EditorNotice"));
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->setAutoFillBackground(true);
    m_noticeLabel->setBackgroundRole(QPalette::ToolTipBase);
    m_noticeLabel->setForegroundRole(QPalette::ToolTipText);
    m_noticeLabel->setFrameShape(QFrame::StyledPanel);
    m_noticeLabel->setMargin(3);
    m_noticeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noticeLabel->hide();

    m_spell = new SpellHighlighter(m_edit);

    connect(document(), &QTextDocument::modificationChanged, this, &TextEditor::textEditedChanged);
    // A new edit after a failed save is worth reporting again.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { m_failureReported = false; });
}

TextEditor::~TextEditor()
{
    if (m_edit)
        m_edit->removeEventFilter(this);
}

QTextDocument *TextEditor::document() const
{
    return m_edit->document();
}

bool TextEditor::textEdited() const
{
    // The document's own flag follows its undo history, so undoing back to the text as
    // loaded or saved counts as unedited, and the spell marks never count.
    return document()->isModified();
}

void TextEditor::showText(const QString &text)
{
    m_edit->setPlainText(text);
    document()->setModified(false);
}

bool TextEditor::loadText(const QString &path, const QString &linkRoot)
{
    const LinkOnPath link = LinkOnPath::find(linkRoot, path);
    const FileStamp stamp = FileStamp::of(path);
    if (m_shownAsLoaded && path == m_shownPath && stamp.exists && stamp == m_shownStamp &&
        !document()->isModified() && !link.found() && !m_throughLink) {
        m_currentTextFile = path;
        m_linkRoot = linkRoot;
        m_editable = true;
        applyReadOnly();
        m_failureReported = false;
        return true;
    }

    QByteArray bytes;
    if (!TextFileIO::readWhole(path, &bytes, &m_lastError)) {
        clear();
        return false;
    }
    DecodedText decoded = TextFileCodec::decode(bytes);
    bytes = QByteArray();
    const QString shown = TabRule::doTabs(std::move(decoded.text));
    showText(shown);

    // The document may still change characters of its own accord; a file whose text it
    // would not hand back unchanged must not be written from it.
    if (decoded.exact) {
        const QString raw = document()->toRawText();
        bool same = raw.size() == shown.size();
        for (qsizetype i = 0; same && i < raw.size(); ++i)
            same = raw.at(i) == shown.at(i) || (raw.at(i) == QChar::ParagraphSeparator && shown.at(i) == u'\n');
        if (!same) {
            decoded.exact = false;
            decoded.notice = TextFileCodec::inexactNotice();
        }
    }

    m_currentTextFile = path;
    m_linkRoot = linkRoot;
    m_format = decoded.format;
    m_throughLink = link.found();
    m_locked = !decoded.exact || m_throughLink;
    m_shownPath = path;
    m_shownStamp = stamp;
    m_shownAsLoaded = true;
    m_failureReported = false;
    m_editable = true;
    applyReadOnly();
    setNotice(m_throughLink ? linkNotice(link) : decoded.notice);
    return true;
}

bool TextEditor::commitText()
{
    // A prompt shown from here takes the focus from the editor, which lands here again.
    if (m_committing)
        return false;
    if (m_currentTextFile.isEmpty() || !textEdited())
        return true;
    QScopedValueRollback<bool> guard(m_committing, true);

    const QString path = m_currentTextFile;
    const FileStamp onDisk = FileStamp::of(path);
    if (onDisk.exists && onDisk != m_shownStamp && !askAboutChangeOnDisk(path))
        return !textEdited();

    // Edits of a file another program moved or deleted bring it back only when the user says so.
    if (VanishedFile::hasVanished(m_shownStamp, onDisk)) {
        switch (VanishedFile::ask(m_prompts, path)) {
        case VanishedFile::Choice::SaveAgain:
            // Asked once: until a save there succeeds, later commits try again without asking.
            m_shownStamp = FileStamp();
            break;
        case VanishedFile::Choice::Drop:
            clear();
            return true;
        case VanishedFile::Choice::NotNow:
            return false;
        }
    }

    if (!saveText(path)) {
        reportFailedSave(path);
        return false;
    }
    return true;
}

bool TextEditor::askAboutChangeOnDisk(const QString &path)
{
    Question question;
    question.message = QStringLiteral("“%1” was changed by another program since it was opened here.")
                           .arg(displayName(path));
    question.explanation = QStringLiteral("Keep the text in the editor and write it over the file, or show "
                                          "the file as it is on disk and drop the changes made here?");
    question.actionButton = QStringLiteral("Keep Editor Text");
    question.alternateButton = QStringLiteral("Use File on Disk");
    question.cancelButton = QStringLiteral("Cancel");
    switch (m_prompts.ask(question)) {
    case Answer::Action:
        return true;
    case Answer::Alternate:
        m_shownAsLoaded = false;
        if (!loadText(path, m_linkRoot))
            clear();
        return false;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TextEditor::reportFailedSave(const QString &path)
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    m_prompts.message(QStringLiteral("The changes to “%1” could not be saved.").arg(displayName(path)),
                      QStringLiteral("%1\n%2\nThe text stays in the editor; it is saved at the next chance.")
                          .arg(m_lastError, path));
}

bool TextEditor::saveText(const QString &path)
{
    if (m_locked) {
        m_lastError = m_notice;
        return false;
    }
    // A link may have been put on the way since the file was loaded.
    if (const LinkOnPath link = LinkOnPath::find(path == m_currentTextFile ? m_linkRoot : QString(), path);
        link.found()) {
        m_lastError = linkNotice(link);
        return false;
    }
    const QString raw = document()->toRawText();
    const EncodedText encoded = TextFileCodec::encode(raw, m_format);
    if (!encoded.ok()) {
        m_lastError = encoded.error;
        return false;
    }
    if (!TextFileIO::writeWhole(path, encoded.bytes, &m_lastError))
        return false;
    document()->setModified(false);
    m_shownPath = path;
    m_shownStamp = FileStamp::of(path);
    // A pasted tab is written as a tab, so reading the file again would show it as spaces.
    m_shownAsLoaded = !raw.contains(QLatin1Char('\t'));
    m_failureReported = false;
    return true;
}

void TextEditor::detach()
{
    m_currentTextFile.clear();
}

void TextEditor::clear()
{
    detach();
    showText(QString());
    m_shownPath.clear();
    m_shownAsLoaded = false;
    m_locked = false;
    m_throughLink = false;
    m_failureReported = false;
    applyReadOnly();
    setNotice(QString());
}

void TextEditor::itemRenamed(const QString &oldPath, const QString &newPath)
{
    m_currentTextFile = pathAfterRename(m_currentTextFile, oldPath, newPath);
    m_shownPath = pathAfterRename(m_shownPath, oldPath, newPath);
    m_linkRoot = pathAfterRename(m_linkRoot, oldPath, newPath);
}

bool TextEditor::reloadFromDisk()
{
    if (m_currentTextFile.isEmpty())
        return true;
    if (!commitText())
        return false;
    if (m_currentTextFile.isEmpty())
        return true;
    loadText(m_currentTextFile, m_linkRoot);
    return true;
}

bool TextEditor::changedOnDisk() const
{
    return !m_currentTextFile.isEmpty() && FileStamp::of(m_currentTextFile) != m_shownStamp;
}

void TextEditor::setEditable(bool editable)
{
    m_editable = editable;
    applyReadOnly();
}

void TextEditor::applyReadOnly()
{
    m_edit->setReadOnly(!m_editable || m_locked);
}

void TextEditor::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    m_noticeLabel->setText(notice);
    m_noticeLabel->setVisible(!notice.isEmpty());
    placeNotice();
    Q_EMIT noticeChanged(notice);
}

void TextEditor::placeNotice()
{
    if (m_notice.isEmpty())
        return;
    const QRect area = m_edit->viewport()->geometry();
    m_noticeLabel->setMaximumWidth(qMax(area.width() - 8, 0));
    m_noticeLabel->adjustSize();
    m_noticeLabel->move(area.right() - m_noticeLabel->width() - 4, area.top() + 4);
    m_noticeLabel->raise();
}

bool TextEditor::searchText(const QString &s)
{
    const QString text = document()->toRawText();
    const SearchResult found = TextSearch::searchText(text, s, m_startSearch);
    if (!found.found) {
        m_platform.beep();
        return false;
    }
    m_edit->setFocus();
    QTextCursor cursor(document());
    cursor.setPosition(found.selectionStart);
    cursor.setPosition(found.selectionStart + found.selectionLength, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_startSearch = found.startSearch;

    // The plain-text area scrolls by visual lines, wrapped ones included.
    const QTextBlock top = document()->findBlock(found.topLineStart);
    int line = top.firstLineNumber();
    if (const QTextLayout *layout = top.layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(found.topLineStart - top.position()).lineNumber();
    m_edit->verticalScrollBar()->setValue(line);
    return true;
}

bool TextEditor::findText(const QString &s)
{
    m_startSearch = 0;
    m_searchString = s;
    return searchText(s);
}

bool TextEditor::replaceText(const QString &find, const QString &replacement)
{
    if (find.isEmpty() || replacement.isEmpty())
        return false;
    if (m_edit->isReadOnly()) {
        m_platform.beep();
        return false;
    }
    const int at = TextSearch::firstOccurrence(document()->toRawText(), find);
    if (at >= 0) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.setPosition(at);
        cursor.setPosition(at + int(find.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        cursor.endEditBlock();
    }
    searchText(replacement);
    m_searchString = replacement;
    return at >= 0;
}

int TextEditor::replaceAllText(const QString &find, const QString &replacement)
{
    if (find.isEmpty() || replacement.isEmpty())
        return 0;
    if (m_edit->isReadOnly()) {
        m_platform.beep();
        return 0;
    }
    const QString text = document()->toRawText();
    const ReplaceAllResult replaced =
        TextSearch::replaceAll(text, find, replacement, ReplaceAllScope::ChangedSpan);
    if (replaced.count == 0)
        return 0;
    // One insertion over the span from the first to the last match: a single step to
    // undo, and far cheaper for many matches than an edit per match.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(replaced.from);
    cursor.setPosition(replaced.to, QTextCursor::KeepAnchor);
    cursor.insertText(replaced.text);
    cursor.endEditBlock();
    return replaced.count;
}

bool TextEditor::handleKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Consumed either way, so the focus never moves on; a selection is left alone.
        if (!m_edit->textCursor().hasSelection() && !m_edit->isReadOnly())
            m_edit->insertPlainText(sixSpaces);
        return true;
    }
    if (event->key() == Qt::Key_G && (modifiers & Qt::ControlModifier))
        findAgain();
    return false;
}

void TextEditor::commitOnFocusLoss()
{
    commitText();
}

bool TextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // While the area is being destroyed its QWidget destructor still sends it a focus
    // loss; by then it is no longer a QPlainTextEdit, and there is no text to commit.
    // Comparing with m_edit casts to QPlainTextEdit, so it must come second.
    if (qobject_cast<QPlainTextEdit *>(watched) && watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusOut:
            // A context menu taking the focus for a moment is not leaving the text.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                commitOnFocusLoss();
            break;
        case QEvent::FocusIn:
            m_failureReported = false;
            break;
        case QEvent::Resize:
            placeNotice();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
