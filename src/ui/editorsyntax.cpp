/*
 * Makes QScintilla lexers for the editor's text kinds and colours them and the editing area from a
 * Qt palette, so the text reads on both light and dark pages. makeLexer creates the lexer and
 * hands it to colourLexer, which gives every used style one fixed-width font and passes each
 * designed colour through fitted. colourArea sets margin, caret, selection and brace colours, and
 * sets the area's own font and colours only when no lexer is attached at the time of the call.
 * isProseStyle tells which styles of each syntax hold comments, strings or plain text.
 */
#include "ui/editorsyntax.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QPalette>

#include <algorithm>

namespace {

// Lexers can have up to this many styles; those without a description are unused.
constexpr int styleCount = 128;

bool isDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255; a base colour below the middle counts as a dark page.
    return palette.color(QPalette::Base).lightness() < 128;
}

// The lexers' own colours are made for a white page. On a dark page each keeps its hue
// and is made light enough to read; near-black ones become the palette's text colour.
QColor fitted(const QColor &designed, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    // Near-black, greyish colours such as black default text take the palette's text colour on
    // light pages too, so plain text always follows the palette.
    if (designed.lightness() < 40 && designed.hslSaturation() < 60)
        return text;
    if (!isDark(palette))
        return designed;
    // Lightness is mirrored with a floor of 160: a dark blue of lightness 50 becomes 205, while
    // one of 200 would mirror to 55 and is raised to 160. Saturation is capped at 200 of 255.
    const int lightness = std::max(255 - designed.lightness(), 160);
    return QColor::fromHsl(designed.hslHue(), std::min(designed.hslSaturation(), 200), lightness);
}

QColor blend(const QColor &a, const QColor &b, qreal share)
{
    // Mixes channel by channel in RGB: a share of 0 gives `a`, 1 gives `b`, 0.45 lies just short
    // of halfway.
    return QColor::fromRgbF(a.redF() * (1 - share) + b.redF() * share,
                            a.greenF() * (1 - share) + b.greenF() * share,
                            a.blueF() * (1 - share) + b.blueF() * share);
}

} // namespace

namespace EditorSyntax {

QsciLexer *makeLexer(TextSyntax syntax, const QPalette &palette, QObject *parent)
{
    QsciLexer *lexer = nullptr;
    switch (syntax) {
    case TextSyntax::Plain:
        // Plain text gets no lexer; colourArea then styles the area itself.
        return nullptr;
    case TextSyntax::Css:
        lexer = new QsciLexerCSS(parent);
        break;
    case TextSyntax::Html:
        lexer = new QsciLexerHTML(parent);
        break;
    case TextSyntax::JavaScript:
        lexer = new QsciLexerJavaScript(parent);
        break;
    case TextSyntax::Xml:
        lexer = new QsciLexerXML(parent);
        break;
    }
    // colourLexer returns at once if no case above set the lexer.
    colourLexer(lexer, palette);
    return lexer;
}

void colourLexer(QsciLexer *lexer, const QPalette &palette)
{
    if (!lexer)
        return;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QColor page = palette.color(QPalette::Base);
    lexer->setDefaultFont(fixed);
    lexer->setDefaultPaper(page);
    // The defaults go first; the loop below then sets each used style explicitly.
    lexer->setDefaultColor(palette.color(QPalette::Text));
    for (int style = 0; style < styleCount; ++style) {
        // An empty description marks a style number the lexer does not use.
        if (lexer->description(style).isEmpty())
            continue;
        // Every style in the same font, so columns line up; bold and italic stay.
        QFont font = fixed;
        const QFont designed = lexer->defaultFont(style);
        font.setBold(designed.bold());
        font.setItalic(designed.italic());
        lexer->setFont(font, style);
        lexer->setColor(fitted(lexer->defaultColor(style), palette), style);
        // Every style gets the page colour, so no token shows a background of its own.
        lexer->setPaper(page, style);
        lexer->setEolFill(false, style);
    }
}

void colourArea(QsciScintilla *area, const QPalette &palette)
{
    const QColor page = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // With a lexer attached, its styles decide the text font and colours, so these are set only
    // without one.
    if (!area->lexer()) {
        area->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        area->setPaper(page);
        area->setColor(text);
    }
    area->setMarginsFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    area->setMarginsBackgroundColor(palette.color(QPalette::Window));
    // Margin numbers are drawn 45% of the way from the window text colour to the window colour, so
    // they look dimmed.
    area->setMarginsForegroundColor(
        blend(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.45));
    area->setCaretForegroundColor(text);
    area->setCaretLineBackgroundColor(
        blend(page, palette.color(QPalette::Highlight), isDark(palette) ? 0.18 : 0.08));
    area->setSelectionBackgroundColor(palette.color(QPalette::Active, QPalette::Highlight));
    area->setSelectionForegroundColor(palette.color(QPalette::Active, QPalette::HighlightedText));
    area->setMatchedBraceBackgroundColor(blend(page, palette.color(QPalette::Highlight), 0.35));
    area->setMatchedBraceForegroundColor(text);
    // A lighter red on dark pages and a deeper red on light pages for an unmatched brace.
    area->setUnmatchedBraceForegroundColor(isDark(palette) ? QColor(0xFF, 0x80, 0x80) : QColor(0xC0, 0, 0));
    area->setUnmatchedBraceBackgroundColor(page);
}

bool isProseStyle(TextSyntax syntax, int style)
{
    switch (syntax) {
    case TextSyntax::Plain:
        // With no lexer, all of the text counts as prose.
        return true;
    case TextSyntax::Css:
        return style == QsciLexerCSS::Comment || style == QsciLexerCSS::DoubleQuotedString ||
               style == QsciLexerCSS::SingleQuotedString;
    case TextSyntax::JavaScript:
        switch (style) {
        case QsciLexerJavaScript::Comment:
        case QsciLexerJavaScript::CommentLine:
        case QsciLexerJavaScript::CommentDoc:
        case QsciLexerJavaScript::CommentLineDoc:
        case QsciLexerJavaScript::DoubleQuotedString:
        case QsciLexerJavaScript::SingleQuotedString:
        case QsciLexerJavaScript::RawString:
            return true;
        default:
            return false;
        }
    case TextSyntax::Html:
    // QsciLexerXML derives from QsciLexerHTML and uses its style numbers, so XML shares the HTML
    // cases.
    case TextSyntax::Xml:
        switch (style) {
        case QsciLexerHTML::Default:
        case QsciLexerHTML::HTMLComment:
        case QsciLexerHTML::JavaScriptComment:
        case QsciLexerHTML::JavaScriptCommentLine:
        case QsciLexerHTML::JavaScriptCommentDoc:
        case QsciLexerHTML::JavaScriptDoubleQuotedString:
        case QsciLexerHTML::JavaScriptSingleQuotedString:
            return true;
        default:
            return false;
        }
    }
    // Reached only for a syntax value that no case names.
    return false;
}

} // namespace EditorSyntax
