/*
 * Turns stored question text into one line of plain words. `of` decides whether the text is markup
 * or plain text. `ofMarkup` removes hidden sections, turns block tags into blanks, drops every
 * other tag, then decodes character references and collapses white space. Each regular expression
 * is a function-local static, so it is compiled once, on first use.
 */
#include "PlainText.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace PlainText {

namespace {

// Copies the text between matches unchanged and replaces each reference it can decode; a reference
// it cannot decode stays as written. A numeric reference must be above zero, at most U+10FFFF and
// outside the surrogate range, so "&#65;" gives "A" while "&#0;" and "&#xD800;" stay literal.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(u"&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"_s);
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        QString decoded = match.captured(0);
        if (name.startsWith(u'#')) {
            bool ok = false;
            // For "#x41" the digits after the x are read in base 16; for "#65" those after the "#"
            // are read in base 10.
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                decoded = QString::fromUcs4(&c, 1);
            }
        } else {
            // Only these six names decode. Any other name, such as "&copy;", falls back to its own
            // text through the default that value() takes.
            static const QHash<QString, QString> named{{u"amp"_s, u"&"_s},  {u"lt"_s, u"<"_s},
                                                       {u"gt"_s, u">"_s},   {u"quot"_s, u"\""_s},
                                                       {u"apos"_s, u"'"_s}, {u"nbsp"_s, u" "_s}};
            decoded = named.value(name, decoded);
        }
        out += decoded;
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

bool looksLikeHtml(const QString& text)
{
    // A tag needs "<", an optional slash, a letter or "!", and a closing ">", so "x < 5" alone is
    // not markup while "<b>" is.
    static const QRegularExpression tag(u"<\\s*/?\\s*[a-zA-Z!][^>]*>"_s);
    return text.contains(tag);
}

} // namespace

QString of(const QString& stored)
{
    // Plain text only has its white space collapsed; any entity in it stays undecoded.
    return looksLikeHtml(stored) ? ofMarkup(stored) : stored.simplified();
}

QString ofMarkup(const QString& html)
{
    // The matches are non-greedy and "." also matches line breaks, so each head, style or script
    // element goes with its content up to its own closing tag, even across lines. Comments are
    // removed the same way.
    static const QRegularExpression hidden(u"<(head|style|script)\\b.*?</\\1\\s*>|<!--.*?-->"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression block(
        u"<\\s*(br|/?p|/?div|/?li|/?tr|/?td|/?th|/?h[1-6]|/?table|/?ul|/?ol)\\b[^>]*>"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QString text = html;
    text.remove(hidden);
    // Block tags become a blank before the general strip; otherwise "<p>a</p><p>b</p>" would read
    // "ab" instead of "a b".
    text.replace(block, u" "_s);
    text.remove(tag);
    // Decoding comes after the tags are gone, so an encoded "&lt;b&gt;" survives as the text "<b>"
    // instead of being stripped.
    return decodeEntities(text).simplified();
}

} // namespace PlainText
