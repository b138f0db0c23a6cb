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
    return ParagraphOpen + (escapedLine.isEmpty() ? u"<br />"_s : escapedLine) + u"</p>\n"_s;
}

bool looksLikeMarkup(const QString& stored)
{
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
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QString& line : text.split(u'\n'))
        body += paragraph(line.toHtmlEscaped());
    return body;
}

QString bodyOf(const QString& html)
{
    static const QRegularExpression body(u"<body\\b[^>]*>(.*)</body\\s*>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = body.match(html);
    return match.hasMatch() ? match.captured(1) : html;
}

QString question(const QString& stem, bool stemIsHtml, const QStringList& options)
{
    QString body = stemIsHtml ? bodyOf(stem) + u'\n' : paragraphs(stem);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString letter(QChar(static_cast<char16_t>(u'A' + i)));
        body += paragraph(letter + u"．"_s + options[i].simplified().toHtmlEscaped());
    }
    return document(body);
}

QString textOrNull(const QString& text, bool isHtml)
{
    if (text.trimmed().isEmpty())
        return {};
    return document(isHtml ? bodyOf(text) : paragraphs(text));
}

QStringList lines(const QString& stored)
{
    if (!looksLikeMarkup(stored)) {
        QString text = stored;
        return text.replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    }
    static const QRegularExpression hidden(u"<(head|style|script)\\b.*?</\\1\\s*>|<!--.*?-->"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(u"<\\s*(br|/p|/div|/li|/tr|/h[1-6])\\b[^>]*>"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = stored;
    // Line breaks of the markup's own source are no text; breaks come from the tags.
    text.remove(hidden).remove(u'\n').remove(u'\r');
    text.replace(breaks, u"\n"_s);
    QStringList result;
    for (const QString& line : text.split(u'\n'))
        result.append(PlainText::ofMarkup(line));
    // The paragraph after the last break is empty unless text follows it.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

} // namespace BankRichText
