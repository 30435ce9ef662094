#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <memory>

class QPlainTextEdit;

// Underlines the words of the editor's text that the spelling dictionary does not
// know, as the user types. Only the blocks on screen and a few around them are
// checked, so a style sheet of many megabytes loads as fast as without it. Without a
// dictionary it does nothing at all.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Looks for a Hunspell dictionary in `dictionaryFolder`: American English first,
    // then the system's language, then any.
    explicit SpellHighlighter(QPlainTextEdit *edit, const QString &dictionaryFolder = defaultDictionaryFolder());
    ~SpellHighlighter() override;

    static QString defaultDictionaryFolder();

    // A dictionary was found and the text is being checked.
    bool isActive() const;
    // The dictionary's name ("en_US"), empty when none.
    QString dictionaryName() const { return m_dictionaryName; }
    bool isKnownWord(const QString &word) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    enum BlockState { Unchecked = -1, Checked = 1 };

    void scheduleCheck();
    void checkVisibleBlocks();

    struct Dictionary;
    std::unique_ptr<Dictionary> m_dictionary;
    QString m_dictionaryName;
    QPlainTextEdit *m_edit;
    QTextCharFormat m_misspelled;
    int m_firstNear = 0;
    int m_lastNear = 100;
    bool m_checkScheduled = false;
    bool m_checking = false;
};
