#pragma once

#include "editing/textsyntax.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QsciScintilla;

// Underlines the words of the editor's text that the spelling dictionary does not
// know, as the user types, where the text is prose: comments and strings, element text,
// all of a plain text file (the styles of the area's lexer tell). Only the lines on screen
// and a few around them are checked, so a style sheet of many megabytes loads as fast as
// without it. The dictionary itself (several megabytes) is read when the first word is
// checked, not when the editor is made, so the program starts without paying for it.
// Without a dictionary it does nothing.
class SpellHighlighter : public QObject
{
    Q_OBJECT

public:
    // Looks for a Hunspell dictionary in `dictionaryFolder`: American English first,
    // then the system's language, then any.
    explicit SpellHighlighter(QsciScintilla *edit,
                              const QString &dictionaryFolder = defaultDictionaryFolder());
    ~SpellHighlighter() override;

    static QString defaultDictionaryFolder();

    // A dictionary was found and the text is being checked (reads the dictionary if need be).
    bool isActive() const;
    // The dictionary's name ("en_US"), empty when none.
    QString dictionaryName() const;
    bool isKnownWord(const QString &word) const;
    // The dictionary has been read (or found unusable); false until a word needed it.
    bool dictionaryLoaded() const { return m_loadTried; }

    QsciScintilla *area() const { return m_edit; }
    // Where prose is, by the styles of this kind of text. Marks are made again.
    void setSyntax(TextSyntax syntax);

    // The Scintilla indicator that marks misspelt words.
    static constexpr int indicator = 8;
    // The marked words of line `line` as (column, length) in bytes from the line's start;
    // empty for a line not checked yet.
    QList<QPair<int, int>> marksOnLine(int line) const;

private:
    void onModified(int position, int type, int linesAdded);
    void scheduleCheck();
    void checkVisibleLines();
    void checkLine(int line);
    bool isProseAt(qsizetype position, int style) const;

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
    QsciScintilla *m_edit;
    TextSyntax m_syntax = TextSyntax::Plain;
    std::vector<bool> m_checked; // by line; cleared when lines come or go
    bool m_checkScheduled = false;
};
