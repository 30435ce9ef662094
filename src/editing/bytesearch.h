#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringView>

struct ThemeSearchHit;

// The search of one file run on its bytes, without turning the whole file into text first: for
// the common search of plain ASCII words it gives the very hits the search on the decoded text
// gives, several times faster.
namespace ByteSearch {

// Whether the bytes can be searched for `text` this way. Letter case is ignored the way QString
// ignores it, and two characters beyond ASCII fold onto ASCII letters (U+017F onto "s", U+212A
// onto "k"): a search holding those letters goes this way only through files of plain ASCII.
bool applies(QByteArrayView bytes, bool utf8, QStringView text);

// The first occurrence of `lowerAscii` (lower-case ASCII) at or after `from`, ASCII letter case
// ignored; -1 for none.
qsizetype findCaseless(QByteArrayView bytes, QByteArrayView lowerAscii, qsizetype from);

// The hits of `text` in the file's bytes, read as UTF-8 (a leading BOM not counted) or else as
// Latin-1, with lines and columns as ThemeSearch::hitsIn counts them. Only where applies().
QList<ThemeSearchHit> hits(QByteArrayView bytes, bool utf8, QStringView text);

} // namespace ByteSearch
