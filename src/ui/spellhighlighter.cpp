#include "ui/spellhighlighter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTextBlock>

#ifdef LUMBROOK_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include <string>

namespace {

// Blocks checked above and below the visible ones, so a short scroll shows marks at once.
constexpr int nearBlocks = 20;

bool isWordChar(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

// Tokens glued to digits or underscores ("h1", "col_2") are names in code, not words.
bool isCodeNeighbour(QChar c)
{
    return c.isDigit() || c == u'_';
}

} // namespace

struct SpellHighlighter::Dictionary
{
#ifdef LUMBROOK_HAVE_HUNSPELL
    std::unique_ptr<Hunspell> hunspell;
    QStringEncoder encoder;
#endif
};

SpellHighlighter::SpellHighlighter(QPlainTextEdit *edit, const QString &dictionaryFolder)
    : QSyntaxHighlighter(static_cast<QObject *>(edit))
    , m_edit(edit)
{
    m_misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    m_misspelled.setUnderlineColor(Qt::red);

#ifdef LUMBROOK_HAVE_HUNSPELL
    const QDir folder(dictionaryFolder);
    QStringList names = {QStringLiteral("en_US"), QLocale::system().name()};
    for (const QString &aff : folder.entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name))
        names.append(QFileInfo(aff).completeBaseName());
    for (const QString &name : std::as_const(names)) {
        const QString aff = folder.filePath(name + QStringLiteral(".aff"));
        const QString dic = folder.filePath(name + QStringLiteral(".dic"));
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
            m_candidates.append({name, aff, dic});
    }
#else
    Q_UNUSED(dictionaryFolder);
#endif
    if (m_candidates.isEmpty())
        return;

    setDocument(m_edit->document());
    // Scrolling, resizing and typing all end in an update request of the area.
    connect(m_edit, &QPlainTextEdit::updateRequest, this, &SpellHighlighter::scheduleCheck);
}

SpellHighlighter::~SpellHighlighter()
{
    // QSyntaxHighlighter's destructor wipes the marks from the document, which has the text
    // area request an update; by then this object is no longer a SpellHighlighter.
    disconnect(m_edit, &QPlainTextEdit::updateRequest, this, &SpellHighlighter::scheduleCheck);
}

QString SpellHighlighter::defaultDictionaryFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

SpellHighlighter::Dictionary *SpellHighlighter::dictionary() const
{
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
    dictionary();
    return m_dictionaryName;
}

bool SpellHighlighter::isKnownWord(const QString &word) const
{
#ifdef LUMBROOK_HAVE_HUNSPELL
    Dictionary *found = dictionary();
    if (!found)
        return true;
    QStringEncoder &encoder = found->encoder;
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

void SpellHighlighter::highlightBlock(const QString &text)
{
    const int number = currentBlock().blockNumber();
    if (number < m_firstNear || number > m_lastNear) {
        // Checked once it comes near the screen; an edit elsewhere drops its marks.
        setCurrentBlockState(Unchecked);
        return;
    }
    setCurrentBlockState(Checked);

    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size
               && (isWordChar(text.at(i))
                   || (isApostrophe(text.at(i)) && i + 1 < size && isWordChar(text.at(i + 1)))))
            ++i;
        const bool code = (start > 0 && isCodeNeighbour(text.at(start - 1))) || (i < size && isCodeNeighbour(text.at(i)));
        if (!code && !isKnownWord(text.mid(start, i - start)))
            setFormat(int(start), int(i - start), m_misspelled);
    }
}

void SpellHighlighter::scheduleCheck()
{
    if (m_checkScheduled || m_checking)
        return;
    m_checkScheduled = true;
    QMetaObject::invokeMethod(this, &SpellHighlighter::checkVisibleBlocks, Qt::QueuedConnection);
}

void SpellHighlighter::checkVisibleBlocks()
{
    m_checkScheduled = false;
    QTextDocument *doc = document();
    if (!doc || !m_edit->isVisible())
        return;
    const QRect area = m_edit->viewport()->rect();
    const int first = m_edit->cursorForPosition(area.topLeft()).blockNumber();
    const int last = m_edit->cursorForPosition(area.bottomRight()).blockNumber();
    m_firstNear = qMax(first - nearBlocks, 0);
    m_lastNear = last + nearBlocks;

    m_checking = true;
    for (QTextBlock block = doc->findBlockByNumber(m_firstNear);
         block.isValid() && block.blockNumber() <= m_lastNear; block = block.next()) {
        if (block.userState() != Checked)
            rehighlightBlock(block);
    }
    m_checking = false;
}
