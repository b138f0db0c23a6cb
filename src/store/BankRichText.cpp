/*
 * Builds the bank's stored rich text by joining strings. Plain lines become escaped paragraphs,
 * HTML keeps only what is inside its body, and options follow the stem as lettered paragraphs, all
 * inside one fixed head and tail. lines() goes the other way: it scans stored markup once with a
 * small tag reader and hands each line's words to PlainText. Text with no tag in it skips the
 * scanner and is split on newlines.
 */
#include "BankRichText.h"

#include "PlainText.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace BankRichText {

namespace {

const QString Head =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    u"\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    u"<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" />"
    u"<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head><body>\n"_s;
const QString Tail = u"</body></html>"_s;
const QString ParagraphOpen = u"<p style=\" margin-top:0px; margin-bottom:0px;\">"_s;

QString paragraph(const QString& escapedLine)
{
    // An empty line becomes a lone <br /> so the paragraph keeps a line's height instead of
    // collapsing to nothing.
    return ParagraphOpen + (escapedLine.isEmpty() ? u"<br />"_s : escapedLine) + u"</p>\n"_s;
}

// A line without its tags: references decoded, white space collapsed.
QString wordsOf(const QString& line)
{
    // Only a line holding an '&' goes through PlainText to decode references; any other just has
    // its white space collapsed, e.g. "  a   b " gives "a b".
    return line.contains(u'&') ? PlainText::ofMarkup(line) : line.simplified();
}

bool looksLikeMarkup(const QString& stored)
{
    // A '<' followed by a letter, '!' or '/' and later a '>' counts as a tag, so "a < b" stays
    // plain while "<p>" or "< /div>" is markup.
    static const QRegularExpression tag(u"<\\s*/?\\s*[a-zA-Z!][^>]*>"_s);
    return stored.contains(tag);
}

} // namespace

QString document(const QString& body)
{
    return Head + body + Tail;
}

QString paragraphs(const QString& plain)
{
    QString body;
    QString text = plain;
    // Both "\r\n" and a lone '\r' become '\n' first, so "a\r\nb\rc" gives three paragraphs with no
    // empty ones between.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QString& line : text.split(u'\n'))
        body += paragraph(line.toHtmlEscaped());
    return body;
}

QString bodyOf(const QString& html)
{
    // Greedy and matching across lines, so the capture runs to the last </body>; with no body
    // element the whole text is returned.
    static const QRegularExpression body(u"<body\\b[^>]*>(.*)</body\\s*>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = body.match(html);
    return match.hasMatch() ? match.captured(1) : html;
}

QString question(const QString& stem, bool stemIsHtml, const QStringList& options)
{
    // An HTML stem's body gets a newline so the first option starts on its own line; a plain stem
    // already ends in "</p>\n".
    QString body = stemIsHtml ? bodyOf(stem) + u'\n' : paragraphs(stem);
    for (qsizetype i = 0; i < options.size(); ++i) {
        // Letters count up from 'A' by index, so the fifth option is "E"; nothing here limits how
        // many options there are.
        const QString letter(QChar(static_cast<char16_t>(u'A' + i)));
        // Each option is collapsed to one line and escaped, so an option holding "<b>" shows the
        // tag as written.
        body += paragraph(letter + u"．"_s + options[i].simplified().toHtmlEscaped());
    }
    return document(body);
}

QString textOrNull(const QString& text, bool isHtml)
{
    // Blank or whitespace-only text gives a null QString rather than an empty document.
    if (text.trimmed().isEmpty())
        return {};
    return document(isHtml ? bodyOf(text) : paragraphs(text));
}

// One pass over the markup: hidden elements and comments skipped, a line ended by <br> and by
// the end of a block; the words of each line as PlainText reads them.
QStringList lines(const QString& stored)
{
    if (!looksLikeMarkup(stored)) {
        QString text = stored;
        // Only "\r\n" is joined here; a lone '\r' stays inside its line.
        return text.replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    }
    static const QStringList hidden{u"head"_s, u"style"_s, u"script"_s};
    static const QStringList blockEnds{u"/p"_s,  u"/div"_s, u"/li"_s, u"/tr"_s, u"/h1"_s, u"/h2"_s,
                                       u"/h3"_s, u"/h4"_s,  u"/h5"_s, u"/h6"_s, u"br"_s};
    QStringList result;
    QString line;
    const QStringView text(stored);
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        // Raw line breaks inside markup are ignored; only tags end a line.
        if (c == u'\n' || c == u'\r') {
            ++at;
            continue;
        }
        if (c != u'<') {
            line += c;
            ++at;
            continue;
        }
        if (text.mid(at).startsWith(u"<!--"_s)) {
            const qsizetype end = text.indexOf(u"-->"_s, at + 4);
            // A comment with no closing "-->" swallows the rest of the text.
            at = end < 0 ? text.size() : end + 3;
            continue;
        }
        const qsizetype close = text.indexOf(u'>', at);
        // A '<' with no later '>' is kept as text together with everything after it.
        if (close < 0) {
            line += text.mid(at);
            break;
        }
        QStringView inside = text.mid(at + 1, close - at - 1).trimmed();
        // A leading '/' stays part of the name, so "</p>" reads as "/p" and ends a line, while
        // "<p>" matches nothing.
        qsizetype nameEnd = inside.startsWith(u'/') ? 1 : 0;
        // The name stops at white space or '/', so "<br/>" and "<br />" both read as "br".
        while (nameEnd < inside.size() && !inside[nameEnd].isSpace() && inside[nameEnd] != u'/')
            ++nameEnd;
        const QString name = inside.left(nameEnd).toString().toLower();
        at = close + 1;
        if (hidden.contains(name)) {
            // The search for the closing tag ignores case; if there is none, everything after the
            // opening tag is skipped.
            const qsizetype end = text.indexOf(u"</"_s + name, at, Qt::CaseInsensitive);
            const qsizetype endClose = end < 0 ? -1 : text.indexOf(u'>', end);
            at = endClose < 0 ? text.size() : endClose + 1;
        } else if (blockEnds.contains(name)) {
            // The line is appended even when empty, so "<p></p>" yields one empty line.
            result.append(wordsOf(line));
            line.clear();
        }
    }
    // The paragraph after the last break is empty unless text follows it.
    if (!line.trimmed().isEmpty())
        result.append(wordsOf(line));
    return result;
}

} // namespace BankRichText
