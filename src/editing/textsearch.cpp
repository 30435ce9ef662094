/*
 * Does the case-insensitive search and replace arithmetic on plain string views. `searchText`
 * turns the editor's 1-based start into an index, finds the next match and works out which line to
 * scroll to. `replaceAll` builds its output in one pass with a reused `QStringMatcher`.
 */
#include "editing/textsearch.h"

#include <QStringMatcher>

#include <algorithm>

namespace {

bool isLineFeed(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

} // namespace

SearchResult TextSearch::searchText(QStringView text, QStringView s, int startSearch)
{
    SearchResult result;
    if (s.isEmpty())
        return result;
    // Both 1 and 0 become index 0, and a negative start is clamped to 0; startSearch 5 searches
    // from index 4.
    const qsizetype from = std::max(startSearch - 1, 0);
    if (from > text.size())
        return result;
    const qsizetype at = text.indexOf(s, from, Qt::CaseInsensitive);
    if (at < 0)
        return result;

    result.found = true;
    result.selectionStart = int(at);
    result.selectionLength = int(s.size());
    // A match at index 4 of length 3 ends at index 6, so this gives 8, which is index 7 counted
    // from 1: the next search starts just after the match.
    result.startSearch = result.selectionStart + result.selectionLength + 1;

    // Lines in the first startSearch characters, less two: the line above the match,
    // or the match's own line when the character after it is a line feed.
    const QStringView head = text.left(std::min<qsizetype>(result.startSearch, text.size()));
    int lines = 1;
    for (QChar c : head)
        lines += isLineFeed(c);
    // For "a\nb\nfoo", searching "foo" gives a head of the whole text, so lines is 3, topLine is 1
    // and topLineStart becomes 2, the start of "b".
    result.topLine = std::max(lines - 2, 0);
    int line = 0;
    for (qsizetype i = 0; i < head.size() && line < result.topLine; ++i) {
        if (isLineFeed(head.at(i))) {
            ++line;
            result.topLineStart = int(i + 1);
        }
    }
    return result;
}

int TextSearch::firstOccurrence(QStringView text, QStringView s)
{
    if (s.isEmpty())
        return -1;
    return int(text.indexOf(s, 0, Qt::CaseInsensitive));
}

ReplaceAllResult TextSearch::replaceAll(QStringView text, const QString &find, QStringView replacement,
                                        ReplaceAllScope scope)
{
    ReplaceAllResult result;
    const bool whole = scope == ReplaceAllScope::WholeText;
    const QStringMatcher matcher(find, Qt::CaseInsensitive);
    // An empty `find` counts as no match, so the text comes back unchanged with a count of 0.
    qsizetype at = find.isEmpty() ? -1 : matcher.indexIn(text, 0);
    if (at < 0) {
        if (whole)
            result.text = text.toString();
        return result;
    }

    // One output string grown by appending: never a copy of the whole text per match.
    QString out;
    out.reserve(whole ? text.size() : text.size() - at);
    if (whole)
        out.append(text.left(at));
    // For "aXbXc", finding "x" and replacing with "yy" gives from 1 and to 4, the span "yybyy" and
    // a count of 2.
    result.from = int(at);
    qsizetype done = at;
    while (at >= 0) {
        out.append(text.sliced(done, at - done));
        out.append(replacement);
        ++result.count;
        done = at + find.size();
        // The search resumes after the whole match, so matches never overlap: "aaa" with "aa"
        // replaces once.
        at = matcher.indexIn(text, done);
    }
    result.to = int(done);
    if (whole)
        out.append(text.sliced(done));
    result.text = std::move(out);
    return result;
}
