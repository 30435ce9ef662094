/*
 * Finds Hunspell dictionary files when the editor is made, opens one lazily on first use, and
 * squiggles unknown prose words in the lines around the view. Edits and view updates go through
 * scheduleCheck, which queues one checkVisibleLines per event-loop turn. That pass brings the
 * lexer's styling up to date, then runs checkLine on each nearby line not yet flagged in
 * m_checked. checkLine splits a line into words, skips code-like tokens and non-prose styles
 * through isProseAt, and asks isKnownWord, which calls dictionary(). marksOnLine reads the
 * indicator back.
 */
#include "ui/spellhighlighter.h"

#include "ui/editorsyntax.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringEncoder>

#ifdef LUMBROOK_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include <string>

namespace {

// Lines checked above and below the visible ones, so a short scroll shows marks at once.
constexpr int nearLines = 20;
// How far back the tag around a piece of element text is looked for.
constexpr qsizetype tagLookBack = 4096;

// Letters plus combining marks, so a word written with combining accents stays whole.
bool isWordChar(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    // The ASCII apostrophe and U+2019, the typographic right single quote, both join the parts of
    // a word such as "don't".
    return c == u'\'' || c == QChar(0x2019);
}

// Tokens glued to digits or underscores ("h1", "col_2") are names in code, not words.
bool isCodeNeighbour(QChar c)
{
    return c.isDigit() || c == u'_';
}

} // namespace

// The open Hunspell and an encoder into the dictionary's own character set; empty when built
// without Hunspell.
struct SpellHighlighter::Dictionary
{
#ifdef LUMBROOK_HAVE_HUNSPELL
    std::unique_ptr<Hunspell> hunspell;
    QStringEncoder encoder;
#endif
};

SpellHighlighter::SpellHighlighter(QsciScintilla *edit, const QString &dictionaryFolder)
    : QObject(edit)
    , m_edit(edit)
{
#ifdef LUMBROOK_HAVE_HUNSPELL
    const QDir folder(dictionaryFolder);
    // A name can appear more than once; dictionary() stops at the first candidate that loads, so
    // list order alone decides the choice.
    QStringList names = {QStringLiteral("en_US"), QLocale::system().name()};
    for (const QString &aff : folder.entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name))
        names.append(QFileInfo(aff).completeBaseName());
    for (const QString &name : std::as_const(names)) {
        const QString aff = folder.filePath(name + QStringLiteral(".aff"));
        const QString dic = folder.filePath(name + QStringLiteral(".dic"));
        // Only names with both files present become candidates; nothing is read yet.
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
            m_candidates.append({name, aff, dic});
    }
#else
    Q_UNUSED(dictionaryFolder);
#endif
    // With no candidate the indicator is never set up and no signal is connected; scheduleCheck
    // also returns early, so nothing is ever checked.
    if (m_candidates.isEmpty())
        return;

    m_edit->SendScintilla(QsciScintilla::SCI_INDICSETSTYLE, indicator, QsciScintilla::INDIC_SQUIGGLE);
    m_edit->SendScintilla(QsciScintilla::SCI_INDICSETFORE, indicator, QColor(Qt::red));
    // Scrolling, resizing and showing end in an update of the area; typing in a change.
    connect(m_edit, &QsciScintilla::SCN_UPDATEUI, this, &SpellHighlighter::scheduleCheck);
    connect(m_edit, &QsciScintilla::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int linesAdded) {
                onModified(position, type, linesAdded);
            });
}

SpellHighlighter::~SpellHighlighter() = default;

QString SpellHighlighter::defaultDictionaryFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

SpellHighlighter::Dictionary *SpellHighlighter::dictionary() const
{
    // The outcome is kept after the first call, failure included, so later calls never retry the
    // candidates.
    if (m_loadTried)
        return m_dictionary.get();
    m_loadTried = true;
#ifdef LUMBROOK_HAVE_HUNSPELL
    for (const Candidate &candidate : m_candidates) {
        // Found when the editor was made; Hunspell would quietly open a vanished one as empty.
        if (!QFileInfo(candidate.affixFile).isFile() || !QFileInfo(candidate.wordFile).isFile())
            continue;
        auto dictionary = std::make_unique<Dictionary>();
        dictionary->hunspell = std::make_unique<Hunspell>(QFile::encodeName(candidate.affixFile).constData(),
                                                          QFile::encodeName(candidate.wordFile).constData());
        // An encoding name Qt does not know gives an invalid encoder, and that candidate is
        // skipped.
        dictionary->encoder = QStringEncoder(dictionary->hunspell->get_dict_encoding().c_str(),
                                             QStringConverter::Flag::Stateless);
        if (!dictionary->encoder.isValid())
            continue;
        m_dictionary = std::move(dictionary);
        m_dictionaryName = candidate.name;
        break;
    }
#endif
    return m_dictionary.get();
}

bool SpellHighlighter::isActive() const
{
    return dictionary() != nullptr;
}

QString SpellHighlighter::dictionaryName() const
{
    // Called only for its side effect: loading is what fills in the name.
    dictionary();
    return m_dictionaryName;
}

bool SpellHighlighter::isKnownWord(const QString &word) const
{
#ifdef LUMBROOK_HAVE_HUNSPELL
    Dictionary *found = dictionary();
    // With no dictionary every word counts as known, so nothing gets marked.
    if (!found)
        return true;
    QStringEncoder &encoder = found->encoder;
    // Clears the error left by an earlier word, so hasError below speaks of this word only.
    encoder.resetState();
    const QByteArray bytes = encoder(word);
    // A word the dictionary's character set cannot spell is not the dictionary's to judge.
    if (encoder.hasError())
        return true;
    return found->hunspell->spell(std::string(bytes.constData(), size_t(bytes.size())));
#else
    Q_UNUSED(word);
    return true;
#endif
}

void SpellHighlighter::setSyntax(TextSyntax syntax)
{
    m_syntax = syntax;
    // Every line must be checked again under the new styles.
    m_checked.clear();
    scheduleCheck();
}

void SpellHighlighter::onModified(int position, int type, int linesAdded)
{
    // Notifications that insert or delete no text leave the marks as they are.
    if (!(type & (QsciScintilla::SC_MOD_INSERTTEXT | QsciScintilla::SC_MOD_DELETETEXT)))
        return;
    if (linesAdded != 0) {
        // Lines moved: which of them were checked is not worth tracking.
        m_checked.clear();
    } else {
        // A change inside one line invalidates only that line, found from the change's position.
        const auto line = size_t(m_edit->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, ulong(position)));
        if (line < m_checked.size())
            m_checked[line] = false;
    }
    scheduleCheck();
}

void SpellHighlighter::scheduleCheck()
{
    // Triggers within one event-loop turn collapse into one queued pass; the flag drops when the
    // pass starts.
    if (m_checkScheduled || m_candidates.isEmpty())
        return;
    m_checkScheduled = true;
    QMetaObject::invokeMethod(this, &SpellHighlighter::checkVisibleLines, Qt::QueuedConnection);
}

void SpellHighlighter::checkVisibleLines()
{
    m_checkScheduled = false;
    // A hidden editor is skipped; its next view update schedules again.
    if (!m_edit->isVisible())
        return;
    const int lines = m_edit->lines();
    // A count that differs means lines came or went, so every flag is reset.
    if (m_checked.size() != size_t(lines))
        m_checked.assign(size_t(lines), false);
    const auto firstShown =
        int(m_edit->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE,
                                  m_edit->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE)));
    const auto shown = int(m_edit->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    const int first = std::max(firstShown - nearLines, 0);
    const int last = std::min(firstShown + shown + nearLines, lines - 1);
    if (last < first)
        return;
    // The lexer styles lazily; the check goes by its styles.
    const long end = m_edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, ulong(last));
    // Styling from the start up to the last checked line lets SCI_GETSTYLEAT report real styles.
    if (m_edit->SendScintilla(QsciScintilla::SCI_GETENDSTYLED) < end)
        m_edit->SendScintilla(QsciScintilla::SCI_COLOURISE, 0UL, end);
    for (int line = first; line <= last; ++line) {
        if (!m_checked[size_t(line)])
            checkLine(line);
    }
}

void SpellHighlighter::checkLine(int line)
{
    // Flagged first, so an empty line or one whose bytes cannot be had is not retried until it
    // changes.
    m_checked[size_t(line)] = true;
    const auto start = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, ulong(line)));
    const auto end = qsizetype(m_edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, ulong(line)));
    m_edit->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, indicator);
    // Old marks go before the scan, so a corrected word loses its squiggle.
    m_edit->SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, ulong(start), long(end - start));
    if (end == start)
        return;
    // Scintilla hands the pointer back as its integer result.
    const auto *raw = reinterpret_cast<const char *>(
        m_edit->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, ulong(start), long(end - start)));
    if (!raw)
        return;
    const QByteArrayView bytes(raw, end - start);
    const bool utf8 = m_edit->isUtf8();
    const QString text = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);

    // Byte offsets follow the characters as the scan moves on.
    qsizetype charAt = 0, byteAt = 0;
    // Turns a character index into a byte offset incrementally; indexes must not decrease between
    // calls, as the scan's never do. In UTF-8 each surrogate half counts two bytes, four for the
    // pair; in Latin-1 every character is one byte.
    auto byteOffset = [&](qsizetype index) {
        for (; charAt < index; ++charAt) {
            const char16_t u = text.at(charAt).unicode();
            byteAt += !utf8 || u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
        }
        return byteAt;
    };

    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype wordStart = i;
        // An apostrophe stays in a word only when a letter follows it: "don't" is one word, a
        // closing quote is not part of one.
        while (i < size && (isWordChar(text.at(i)) ||
                            (isApostrophe(text.at(i)) && i + 1 < size && isWordChar(text.at(i + 1)))))
            ++i;
        // Example: in "col_2" the token "col" is followed by '_', and in "h1" the "h" is followed
        // by '1'; both are skipped.
        const bool code = (wordStart > 0 && isCodeNeighbour(text.at(wordStart - 1))) ||
                          (i < size && isCodeNeighbour(text.at(i)));
        if (code)
            continue;
        const qsizetype from = start + byteOffset(wordStart);
        const auto style = int(m_edit->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, ulong(from)));
        // The style at the word's first byte decides prose, so only prose words reach the
        // dictionary.
        if (!isProseAt(from, style) || isKnownWord(text.mid(wordStart, i - wordStart)))
            continue;
        const qsizetype to = start + byteOffset(i);
        m_edit->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, ulong(from), long(to - from));
    }
}

bool SpellHighlighter::isProseAt(qsizetype position, int style) const
{
    if (!EditorSyntax::isProseStyle(m_syntax, style))
        return false;
    // Element text: in a property list only a <string>'s is prose (keys and numbers are
    // names), and an HTML page's style sheet is no prose either.
    if ((m_syntax != TextSyntax::Xml && m_syntax != TextSyntax::Html) || style != 0)
        return true;
    const qsizetype stop = std::max<qsizetype>(position - tagLookBack, 0);
    // Walks back at most 4096 bytes to the nearest '<' and reads up to 8 letters or slashes after
    // it, lower-cased. Example: after "</string>" the name reads "/string", so in XML that text is
    // not prose; after "<style>" HTML text is not prose, after "</style>" it is.
    for (qsizetype at = position - 1; at >= stop; --at) {
        if (m_edit->SendScintilla(QsciScintilla::SCI_GETCHARAT, ulong(at)) != '<')
            continue;
        QByteArray tag;
        for (qsizetype c = at + 1; tag.size() < 8; ++c) {
            const auto ch = char(m_edit->SendScintilla(QsciScintilla::SCI_GETCHARAT, ulong(c)));
            if (!QChar::isLetter(uchar(ch)) && ch != '/')
                break;
            tag.append(char(QChar::toLower(uchar(ch))));
        }
        if (m_syntax == TextSyntax::Xml)
            return tag == "string";
        return tag != "style" && tag != "script";
    }
    // No '<' within reach: HTML text counts as prose, XML text does not.
    return m_syntax == TextSyntax::Html;
}

QList<QPair<int, int>> SpellHighlighter::marksOnLine(int line) const
{
    QList<QPair<int, int>> marks;
    const auto start = long(m_edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, ulong(line)));
    const auto end = long(m_edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, ulong(line)));
    // Steps run by run to where the indicator's value changes; the max forces progress of at least
    // one byte.
    for (long at = start; at < end;) {
        const long next =
            std::max(long(m_edit->SendScintilla(QsciScintilla::SCI_INDICATOREND, indicator, at)), at + 1);
        if (m_edit->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, indicator, at))
            marks.append(qMakePair(int(at - start), int(std::min(next, end) - at)));
        at = next;
    }
    return marks;
}
