#pragma once

#include <QString>
#include <QStringView>

// Where a search landed, in the editor's terms.
struct SearchResult
{
    bool found = false;
    int selectionStart = 0;  // counted from 0
    int selectionLength = 0;
    int startSearch = 0;     // the next search's start, counted from 1
    int topLine = 0;         // the line, counted from 0, to scroll to the top
    int topLineStart = 0;    // position of that line's first character
};

// Every occurrence replaced in one pass; `text` is the span [from, to) of the input
// with its occurrences replaced, or the whole output for ReplaceAllScope::WholeText.
struct ReplaceAllResult
{
    QString text;
    int count = 0;
    int from = 0;
    int to = 0;
};

enum class ReplaceAllScope { WholeText, ChangedSpan };

// The arithmetic of the editor's search and replace. Letter case is ignored
// throughout; texts separate lines with '\n' or U+2029 (the editor's block break).
class TextSearch
{
public:
    // Looks for `s` from `startSearch` on (counted from 1; 0 is the beginning too),
    // without wrapping round. The next search starts after the match, and the line
    // above the match's line goes to the top.
    static SearchResult searchText(QStringView text, QStringView s, int startSearch);

    // The first occurrence in the whole text, or -1.
    static int firstOccurrence(QStringView text, QStringView s);

    // Replaces every occurrence from the start in one pass; replacement text is not
    // searched again. Linear in the text's length.
    static ReplaceAllResult replaceAll(QStringView text, const QString &find, QStringView replacement,
                                       ReplaceAllScope scope = ReplaceAllScope::WholeText);
};
