#include "ui/texteditor.h"

#include "app/itempath.h"
#include "editing/bytesearch.h"
#include "editing/tabrule.h"
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "editing/textsearch.h"
#include "editing/vanishedfile.h"
#include "fileops/linkonpath.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "ui/editorsyntax.h"
#include "ui/spellhighlighter.h"

#include <Qsci/qscilexer.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>

namespace {

const QByteArray sixSpaces(TabRule::spacesPerTab, ' ');
constexpr char utf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype utf8BomLength = 3;

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString linkNotice(const LinkOnPath &link)
{
    return QStringLiteral("This file is reached through a link (to %1), so it is shown read-only.")
        .arg(QDir::toNativeSeparators(link.target));
}

// What Return types: the file's first line ending, so a new line matches its neighbours.
int eolModeOf(QByteArrayView bytes)
{
    const qsizetype at = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    if (cr >= 0 && (at < 0 || cr < at))
        return cr + 1 < bytes.size() && bytes.at(cr + 1) == '\n' ? QsciScintilla::SC_EOL_CRLF
                                                                 : QsciScintilla::SC_EOL_CR;
    return QsciScintilla::SC_EOL_LF;
}

// The bytes of one UTF-16 unit in UTF-8; a surrogate pair makes four, two for each half.
qsizetype utf8Length(QStringView text)
{
    qsizetype length = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        length += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return length;
}

} // namespace

TextEditor::TextEditor(TextArea *editField, Prompts &prompts, PlatformServices &platform, QObject *parent)
    : QObject(parent)
    , m_edit(editField)
    , m_prompts(prompts)
    , m_platform(platform)
{
    m_edit->setWrapMode(QsciScintilla::WrapNone);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setUtf8(true);
    m_edit->setIndentationsUseTabs(false);
    m_edit->setTabWidth(TabRule::spacesPerTab);
    m_edit->setAutoIndent(false);
    m_edit->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    m_edit->setCaretLineVisible(true);
    m_edit->setMarginType(0, QsciScintilla::NumberMargin);
    m_edit->setMarginWidth(1, 0);
    // The horizontal scroll bar fits the widest line seen rather than a fixed guess.
    m_edit->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1UL);
    m_edit->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // The window's Duplicate key, never a duplicated line.
    m_edit->SendScintilla(QsciScintilla::SCI_CLEARCMDKEY, ulong('D' + (QsciScintilla::SCMOD_CTRL << 16)));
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
    useSyntax(TextSyntax::Plain);

    connect(m_edit, &QsciScintilla::modificationChanged, this, [this](bool edited) {
        updateStatus();
        Q_EMIT textEditedChanged(edited);
    });
    connect(m_edit, &QsciScintilla::textChanged, this, [this] {
        ++m_revision;
        // A new edit after a failed save is worth reporting again.
        m_failureReported = false;
        fitLineNumbers();
    });
    connect(m_edit, &TextArea::textRefused, this, [this] { m_platform.beep(); });
    connect(m_edit, &QsciScintilla::SCN_MODIFIED, this, [this](int, int type, const char *text, int length) {
        if (!m_showingBytes && (type & QsciScintilla::SC_MOD_INSERTTEXT) && text &&
            std::memchr(text, '\t', size_t(length)))
            m_tabsTypedIn = true;
    });
}

TextEditor::~TextEditor()
{
    if (m_edit)
        m_edit->removeEventFilter(this);
}

QByteArrayView TextEditor::bytes() const
{
    const auto length = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETLENGTH));
    const auto *data =
        static_cast<const char *>(m_edit->SendScintillaPtrResult(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(data, length);
}

QString TextEditor::text() const
{
    const QByteArrayView shown = bytes();
    return isUtf8() ? QString::fromUtf8(shown) : QString::fromLatin1(shown);
}

bool TextEditor::isUtf8() const
{
    return m_edit->isUtf8();
}

bool TextEditor::textEdited() const
{
    return m_edit->isModified();
}

void TextEditor::showBytes(QByteArrayView shown, bool utf8)
{
    m_edit->setReadOnly(false);
    m_edit->setUtf8(utf8);
    m_edit->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0L);
    m_edit->SendScintilla(QsciScintilla::SCI_CLEARALL);
    // With a length, so NUL bytes go in too. The tab rule has made spaces of its tabs.
    m_showingBytes = true;
    if (!shown.isEmpty())
        m_edit->SendScintilla(QsciScintilla::SCI_APPENDTEXT, ulong(shown.size()), shown.data());
    m_showingBytes = false;
    m_tabsTypedIn = false;
    m_edit->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1L);
    m_edit->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    m_edit->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    m_edit->SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolModeOf(shown));
    m_edit->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0L);
    fitLineNumbers();
}

void TextEditor::useSyntax(TextSyntax syntax)
{
    if (m_lexer && syntax == m_syntax)
        return;
    m_syntax = syntax;
    QsciLexer *previous = m_lexer;
    m_lexer = EditorSyntax::makeLexer(syntax, m_edit->palette(), this);
    m_edit->setLexer(m_lexer);
    EditorSyntax::colourArea(m_edit, m_edit->palette());
    delete previous;
    m_spell->setSyntax(syntax);
}

void TextEditor::fitLineNumbers()
{
    const int lines = m_edit->lines();
    int digits = 3;
    for (int n = lines; n >= 1000; n /= 10)
        ++digits;
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    m_edit->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

bool TextEditor::loadText(const QString &path, const QString &linkRoot)
{
    const LinkOnPath link = LinkOnPath::find(linkRoot, path);
    const FileStamp stamp = FileStamp::of(path);
    if (m_shownAsLoaded && path == m_shownPath && stamp.exists && stamp == m_shownStamp && !textEdited() &&
        !link.found() && !m_throughLink) {
        m_currentTextFile = path;
        m_linkRoot = linkRoot;
        m_editable = true;
        applyReadOnly();
        m_failureReported = false;
        return true;
    }

    QByteArray content;
    if (!TextFileIO::readWhole(path, &content, &m_lastError)) {
        clear();
        return false;
    }
    // A byte order mark is not text: it is kept aside and written back in front.
    const bool hasBom = content.startsWith(utf8Bom);
    const bool utf8 = TextFileCodec::isValidUtf8(QByteArrayView(content).sliced(hasBom ? utf8BomLength : 0));
    const bool bom = hasBom && utf8;
    if (bom)
        content.remove(0, utf8BomLength);
    // Set first: the lexer styles the text as it goes in.
    useSyntax(textSyntaxFor(path));
    content = TabRule::doTabs(std::move(content));
    showBytes(content, utf8);
    content = QByteArray();

    m_currentTextFile = path;
    m_linkRoot = linkRoot;
    m_byteOrderMark = bom;
    m_throughLink = link.found();
    m_locked = m_throughLink;
    m_shownPath = path;
    m_shownStamp = stamp;
    m_shownAsLoaded = true;
    m_failureReported = false;
    m_editable = true;
    applyReadOnly();
    m_savedAt = QDateTime();
    m_saveError.clear();
    setNotice(m_throughLink ? linkNotice(link) : QString());
    updateStatus();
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
    m_saveError = m_lastError;
    updateStatus();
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
    // The buffer's own bytes, written as they are: nothing is decoded or encoded again. They
    // are written from both sides of Scintilla's gap, which is left where the typing goes on.
    const auto length = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETLENGTH));
    const auto gap = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETGAPPOSITION));
    static_assert(sizeof(long) == sizeof(const char *), "Scintilla answers pointers as long");
    const auto *beforeGap = reinterpret_cast<const char *>(
        m_edit->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, 0UL, long(gap)));
    const auto *afterGap = reinterpret_cast<const char *>(
        m_edit->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, ulong(gap), long(length - gap)));
    const QByteArrayView mark = m_byteOrderMark ? QByteArrayView(utf8Bom) : QByteArrayView();
    if (!TextFileIO::writeWhole(path, {mark, {beforeGap, gap}, {afterGap, length - gap}}, &m_lastError))
        return false;
    m_edit->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    if (path == m_currentTextFile) {
        m_savedAt = QDateTime::currentDateTime();
        m_saveError.clear();
        updateStatus();
    }
    m_shownPath = path;
    m_shownStamp = FileStamp::of(path);
    m_shownAsLoaded = !m_tabsTypedIn;
    m_failureReported = false;
    return true;
}

void TextEditor::detach()
{
    m_currentTextFile.clear();
    updateStatus();
}

void TextEditor::clear()
{
    detach();
    showBytes(QByteArrayView(), true);
    m_shownPath.clear();
    m_shownAsLoaded = false;
    m_byteOrderMark = false;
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
    updateStatus();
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
    updateStatus();
}

void TextEditor::updateStatus()
{
    QString status;
    if (!m_currentTextFile.isEmpty()) {
        // The path from the theme's own folder on (the folder of themes for a loose file).
        const QString place = m_linkRoot.isEmpty() ? QFileInfo(m_currentTextFile).fileName()
                                                   : QFileInfo(m_linkRoot).fileName() + QLatin1Char('/') +
                                                         QDir(m_linkRoot).relativeFilePath(m_currentTextFile);
        QString state;
        if (m_locked)
            state = m_notice;
        else if (!m_editable)
            state = QStringLiteral("Read-only: RapidWeaver's own themes are shown, not edited.");
        else if (textEdited() && !m_saveError.isEmpty())
            state = QStringLiteral("Not saved: %1").arg(m_saveError);
        else if (textEdited())
            state = QStringLiteral("Edited");
        else if (m_savedAt.isValid())
            state =
                QStringLiteral("Saved at %1").arg(QLocale().toString(m_savedAt.time(), QLocale::ShortFormat));
        status = state.isEmpty() ? QDir::toNativeSeparators(place)
                                 : QStringLiteral("%1 — %2").arg(QDir::toNativeSeparators(place), state);
    }
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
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

bool TextEditor::canHold(const QString &text)
{
    if (isUtf8() || std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
        return true;
    m_platform.beep();
    return false;
}

qsizetype TextEditor::bytePosition(QStringView text, qsizetype index) const
{
    return isUtf8() ? utf8Length(text.left(index)) : index;
}

void TextEditor::selectBytes(qsizetype from, qsizetype to, int topLine)
{
    m_edit->setFocus();
    m_edit->SendScintilla(QsciScintilla::SCI_SETSEL, ulong(from), long(to));
    // Without wrapping every line of the text is one line on screen.
    m_edit->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, ulong(topLine));
}

bool TextEditor::searchText(const QString &s)
{
    const QString shown = text();
    const SearchResult found = TextSearch::searchText(shown, s, m_startSearch);
    if (!found.found) {
        m_platform.beep();
        return false;
    }
    const qsizetype from = bytePosition(shown, found.selectionStart);
    const qsizetype to =
        from + bytePosition(QStringView(shown).sliced(found.selectionStart), found.selectionLength);
    selectBytes(from, to, found.topLine);
    m_startSearch = found.startSearch;
    return true;
}

bool TextEditor::findText(const QString &s)
{
    m_startSearch = 0;
    m_searchString = s;
    return searchText(s);
}

bool TextEditor::selectMatch(int line, int column, int length)
{
    if (line < 0 || column < 0 || length < 0 || line >= m_edit->lines())
        return false;
    const auto lineStart = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, ulong(line)));
    const auto lineEnd = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, ulong(line)));
    const QByteArrayView lineBytes = bytes().sliced(lineStart, lineEnd - lineStart);
    const QString lineText = isUtf8() ? QString::fromUtf8(lineBytes) : QString::fromLatin1(lineBytes);
    if (qsizetype(column) + length > lineText.size())
        return false;
    const qsizetype from = lineStart + bytePosition(lineText, column);
    const qsizetype to = lineStart + bytePosition(lineText, column + length);
    selectBytes(from, to, std::max(line - 1, 0));
    return true;
}

void TextEditor::replaceBytes(qsizetype from, qsizetype to, const QString &replacement)
{
    replaceEncodedBytes(from, to, isUtf8() ? replacement.toUtf8() : replacement.toLatin1());
}

void TextEditor::replaceEncodedBytes(qsizetype from, qsizetype to, const QByteArray &encoded)
{
    // One undo step, whatever Scintilla would make of it otherwise.
    m_edit->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
    m_edit->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(from), long(to));
    m_edit->SendScintilla(QsciScintilla::SCI_REPLACETARGET, ulong(encoded.size()), encoded.constData());
    m_edit->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
}

bool TextEditor::replaceText(const QString &find, const QString &replacement)
{
    if (find.isEmpty() || replacement.isEmpty())
        return false;
    if (m_edit->isReadOnly()) {
        m_platform.beep();
        return false;
    }
    if (!canHold(replacement))
        return false;
    const QString shown = text();
    const int at = TextSearch::firstOccurrence(shown, find);
    if (at >= 0) {
        const qsizetype from = bytePosition(shown, at);
        replaceBytes(from, from + bytePosition(QStringView(shown).sliced(at), find.size()), replacement);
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
    if (!canHold(replacement))
        return 0;
    if (ByteSearch::applies(bytes(), isUtf8(), find))
        return replaceAllAsciiBytes(find, isUtf8() ? replacement.toUtf8() : replacement.toLatin1());
    const QString shown = text();
    const ReplaceAllResult replaced =
        TextSearch::replaceAll(shown, find, replacement, ReplaceAllScope::ChangedSpan);
    if (replaced.count == 0)
        return 0;
    const QByteArrayView buffer = bytes();
    const qsizetype from = bytePosition(shown, replaced.from);
    const qsizetype to =
        from + bytePosition(QStringView(shown).sliced(replaced.from), replaced.to - replaced.from);
    const QByteArray span = isUtf8() ? replaced.text.toUtf8() : replaced.text.toLatin1();
    QByteArray whole;
    whole.reserve(buffer.size() - (to - from) + span.size());
    whole.append(buffer.first(from)).append(span).append(buffer.sliced(to));
    replaceChangedSpan(whole, from, to, from + span.size());
    return replaced.count;
}

int TextEditor::replaceAllAsciiBytes(const QString &find, const QByteArray &replacement)
{
    // The same matches the search on the text finds (ByteSearch::applies says so), found on the
    // buffer's bytes without turning 20 MB into text and back.
    const QByteArrayView buffer = bytes();
    const QByteArray needle = find.toLatin1().toLower();
    QList<qsizetype> matches;
    for (qsizetype at = ByteSearch::findCaseless(buffer, needle, 0); at >= 0;
         at = ByteSearch::findCaseless(buffer, needle, at + needle.size()))
        matches.append(at);
    if (matches.isEmpty())
        return 0;
    QByteArray whole;
    whole.reserve(buffer.size() + matches.size() * (replacement.size() - needle.size()));
    qsizetype copiedTo = 0;
    for (qsizetype at : std::as_const(matches)) {
        whole.append(buffer.sliced(copiedTo, at - copiedTo)).append(replacement);
        copiedTo = at + needle.size();
    }
    const qsizetype newTo = whole.size();
    whole.append(buffer.sliced(copiedTo));
    replaceChangedSpan(whole, matches.first(), copiedTo, newTo);
    return int(matches.size());
}

void TextEditor::replaceChangedSpan(const QByteArray &whole, qsizetype from, qsizetype to, qsizetype newTo)
{
    // Scintilla renumbers its lines at once when the whole text goes, and byte by byte when a
    // part of it does; for a change that spans megabytes the whole text is far quicker. What
    // the user sees stays as a change of the span alone would leave it: the view, and the caret
    // and selection, which keep their place before the span, keep their distance from its end
    // after it, and fall to its start within it.
    const auto place = [&](qsizetype position) {
        return position <= from ? position : position >= to ? position + (newTo - to) : from;
    };
    const auto caret = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    const auto anchor = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETANCHOR));
    const long topLine = m_edit->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = m_edit->SendScintilla(QsciScintilla::SCI_GETXOFFSET);
    replaceEncodedBytes(0, bytes().size(), whole);
    m_edit->SendScintilla(QsciScintilla::SCI_SETANCHOR, ulong(place(anchor)));
    m_edit->SendScintilla(QsciScintilla::SCI_SETCURRENTPOS, ulong(place(caret)));
    m_edit->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, ulong(topLine));
    m_edit->SendScintilla(QsciScintilla::SCI_SETXOFFSET, ulong(xOffset));
}

bool TextEditor::handleKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Consumed either way, so the focus never moves on; a selection is left alone.
        if (!m_edit->hasSelectedText() && !m_edit->isReadOnly())
            m_edit->SendScintilla(QsciScintilla::SCI_ADDTEXT, ulong(sixSpaces.size()), sixSpaces.constData());
        return true;
    }
    if (event->key() == Qt::Key_G && (modifiers & Qt::ControlModifier)) {
        findAgain();
        return true;
    }
    // Scintilla types the text of any key it has no command for, and a synthesised key with
    // Control can carry a printable text; such a key is the window's, never typed.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && !event->text().isEmpty() &&
        event->text().at(0).isPrint() && !m_forwardingKey) {
        QKeyEvent withoutText(event->type(), event->key(), event->modifiers());
        QScopedValueRollback<bool> guard(m_forwardingKey, true);
        QCoreApplication::sendEvent(m_edit, &withoutText);
        event->setAccepted(withoutText.isAccepted());
        return true;
    }
    // In 8-bit mode Scintilla would type a character beyond Latin-1 as a question mark.
    if (!event->text().isEmpty() && !m_edit->isReadOnly() && !(modifiers & Qt::ControlModifier) &&
        !canHold(event->text()))
        return true;
    return false;
}

void TextEditor::commitOnFocusLoss()
{
    commitText();
}

bool TextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // While the area is being destroyed its QWidget destructor still sends it a focus
    // loss; by then it is no longer a TextArea, and there is no text to commit.
    // Comparing with m_edit casts to TextArea, so it must come second.
    if (qobject_cast<TextArea *>(watched) && watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusOut:
            // The selection shows only while the text has the focus.
            m_edit->SendScintilla(QsciScintilla::SCI_HIDESELECTION, 1L);
            // A context menu taking the focus for a moment is not leaving the text.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                commitOnFocusLoss();
            break;
        case QEvent::FocusIn:
            m_edit->SendScintilla(QsciScintilla::SCI_HIDESELECTION, 0L);
            m_failureReported = false;
            break;
        case QEvent::Resize:
            placeNotice();
            break;
        case QEvent::PaletteChange:
            EditorSyntax::colourLexer(m_lexer, m_edit->palette());
            EditorSyntax::colourArea(m_edit, m_edit->palette());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
