#pragma once

#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <memory>

class QPlainTextEdit;

// Underlines the words of the editor's text that the spelling dictionary does not
// know, as the user types. Only the blocks on screen and a few around them are
// checked, so a style sheet of many megabytes loads as fast as without it. The dictionary
// itself (several megabytes) is read when the first word is checked, not when the editor is
// made, so the program starts without paying for it. Without a dictionary it does nothing.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Looks for a Hunspell dictionary in `dictionaryFolder`: American English first,
    // then the system's language, then any.
    explicit SpellHighlighter(QPlainTextEdit *edit, const QString &dictionaryFolder = defaultDictionaryFolder());
    ~SpellHighlighter() override;

    static QString defaultDictionaryFolder();

    // A dictionary was found and the text is being checked (reads the dictionary if need be).
    bool isActive() const;
    // The dictionary's name ("en_US"), empty when none.
    QString dictionaryName() const;
    bool isKnownWord(const QString &word) const;
    // The dictionary has been read (or found unusable); false until a word needed it.
    bool dictionaryLoaded() const { return m_loadTried; }

protected:
    void highlightBlock(const QString &text) override;

private:
    enum BlockState { Unchecked = -1, Checked = 1 };

    void scheduleCheck();
    void checkVisibleBlocks();

    struct Dictionary;
    struct Candidate
    {
        QString name;
        QString affixFile;
        QString wordFile;
    };
    // Reads the first usable candidate, once.
    Dictionary *dictionary() const;

    QList<Candidate> m_candidates;
    mutable std::unique_ptr<Dictionary> m_dictionary;
    mutable QString m_dictionaryName;
    mutable bool m_loadTried = false;
    QPlainTextEdit *m_edit;
    QTextCharFormat m_misspelled;
    int m_firstNear = 0;
    int m_lastNear = 100;
    bool m_checkScheduled = false;
    bool m_checking = false;
};
