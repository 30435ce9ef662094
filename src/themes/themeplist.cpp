#include "themes/themeplist.h"

#include "fileops/durablewrite.h"
#include "fileops/linkonpath.h"
#include "themes/caselesspath.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace ThemePlist {

namespace {

// Decodes one strictly valid UTF-8 sequence at `pos`; answers its length in bytes, or
// 0 when the bytes there are not valid UTF-8 (a Latin-1 byte, a broken sequence).
int decodeUtf8(const QByteArray &bytes, int pos, char32_t *codePoint)
{
    const auto byte = [&](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    int length;
    char32_t value;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (pos + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    *codePoint = value;
    return length;
}

char32_t folded(char32_t codePoint)
{
    return QChar::toCaseFolded(codePoint);
}

// One character of the run looked for. A character of the name that XML escapes is found
// both as itself and as the entity we write for it, since a name we put in went in escaped.
struct PatternChar
{
    char32_t folded;
    QByteArray entity; // empty: the character only matches itself
};

QByteArray entityFor(char32_t codePoint)
{
    switch (codePoint) {
    case U'&':
        return QByteArrayLiteral("&amp;");
    case U'<':
        return QByteArrayLiteral("&lt;");
    case U'>':
        return QByteArrayLiteral("&gt;");
    default:
        return QByteArray();
    }
}

void appendPattern(std::vector<PatternChar> &pattern, const QString &text, bool escapable)
{
    for (const char32_t codePoint : text.toUcs4())
        pattern.push_back({folded(codePoint), escapable ? entityFor(codePoint) : QByteArray()});
}

// Length in bytes of a run at `pos` that equals `pattern` letter for letter without regard
// to case; 0 when there is none.
int matchAt(const QByteArray &content, int pos, const std::vector<PatternChar> &pattern)
{
    int at = pos;
    for (const PatternChar &wanted : pattern) {
        if (at >= content.size())
            return 0;
        if (!wanted.entity.isEmpty() && content.mid(at, wanted.entity.size()) == wanted.entity) {
            at += wanted.entity.size();
            continue;
        }
        char32_t codePoint;
        const int length = decodeUtf8(content, at, &codePoint);
        if (length == 0 || folded(codePoint) != wanted.folded)
            return 0;
        at += length;
    }
    return at - pos;
}

QByteArray xmlEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped.toUtf8();
}

} // namespace

QString themeName(const QString &bundleName)
{
    // Characters, not UTF-16 units: a name ending in an emoji loses the emoji whole.
    qsizetype end = bundleName.size();
    for (int dropped = 0; dropped < 8 && end > 0; ++dropped) {
        --end;
        if (end > 0 && bundleName.at(end).isLowSurrogate() && bundleName.at(end - 1).isHighSurrogate())
            --end;
    }
    return bundleName.left(end);
}

QString propertyListPath(const QString &bundle)
{
    return CaselessPath::resolve(bundle, QStringLiteral("Contents/Theme.plist"));
}

QByteArray replaceName(const QByteArray &content, const QString &oldName, const QString &newName, int *replaced)
{
    std::vector<PatternChar> pattern;
    appendPattern(pattern, QStringLiteral("<string>"), false);
    appendPattern(pattern, oldName, true);
    appendPattern(pattern, QStringLiteral("</string>"), false);
    const QByteArray replacement = "<string>" + xmlEscaped(newName) + "</string>";

    QByteArray result;
    result.reserve(content.size());
    int count = 0;
    int copiedUpTo = 0;
    int pos = content.indexOf('<');
    while (pos >= 0) {
        const int length = matchAt(content, pos, pattern);
        if (length > 0) {
            result.append(content.constData() + copiedUpTo, pos - copiedUpTo);
            result.append(replacement);
            copiedUpTo = pos + length;
            ++count;
            pos = content.indexOf('<', copiedUpTo);
        } else {
            pos = content.indexOf('<', pos + 1);
        }
    }
    result.append(content.constData() + copiedUpTo, content.size() - copiedUpTo);
    if (replaced)
        *replaced = count;
    return result;
}

Edit doRenamePlist(const QString &bundle, const QString &oldName, const QString &newName)
{
    const QString path = propertyListPath(bundle);
    if (LinkOnPath::find(bundle, path).found())
        return Edit::ThroughLink;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return Edit::NoPropertyList;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Edit::Failed;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Edit::Failed;
    file.close();

    const QByteArray edited = replaceName(content, oldName, newName);
    // Rewriting identical bytes would only break hard links and reset the file's owner.
    if (edited == content)
        return Edit::Unchanged;

    if (!DurableWrite::writeFile(path, edited))
        return Edit::Failed;
    return Edit::Written;
}

Edit doPlist(const QString &bundle)
{
    const QString name = themeName(QFileInfo(bundle).fileName());
    return doRenamePlist(bundle, name, name + QLatin1String(" copy"));
}

} // namespace ThemePlist
