/*
 * Turns a short HTML fragment into plain text in three steps. Break-like tags become newlines,
 * every remaining tag is removed, and then character references are decoded and the result
 * trimmed.
 */
#include "HtmlText.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

QString decoded(const QString& text)
{
    static const QHash<QString, QString> named = {{u"amp"_s, u"&"_s},  {u"lt"_s, u"<"_s},
                                                  {u"gt"_s, u">"_s},   {u"quot"_s, u"\""_s},
                                                  {u"apos"_s, u"'"_s}, {u"nbsp"_s, u" "_s}};
    static const QRegularExpression reference(u"&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"_s);
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
        result.append(QStringView(text).sliced(from, match.capturedStart() - from));
        const QString name = match.captured(1);
        // An unknown name keeps the reference as written, so "&copy;" stays "&copy;".
        QString replacement = named.value(name, match.captured());
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            const char32_t character = code;
            // Numeric references that are zero, above the Unicode range, or surrogates also stay
            // as written. "&#x41;" becomes "A", while "&#xD800;" is kept.
            replacement = ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)
                              ? QString::fromUcs4(&character, 1)
                              : match.captured();
        }
        result.append(replacement);
        from = match.capturedEnd();
    }
    result.append(QStringView(text).sliced(from));
    return result;
}

} // namespace

QString HtmlText::plain(const QString& html)
{
    static const QRegularExpression breaks(u"<\\s*(br|/p|/div|/li)\\b[^>]*>"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(u"<[^>]*>"_s);
    QString text = html;
    // Breaks are replaced before tags are removed, or "<br>" and "</p>" would vanish without
    // leaving a newline.
    text.replace(breaks, u"\n"_s);
    text.remove(tags);
    return decoded(text).trimmed();
}
