/*
 * Removes C0 control characters other than tab, newline and carriage return, plus U+FFFE and
 * U+FFFF.
 */
#include "XmlCharacters.h"

QString XmlCharacters::allowed(const QString& text)
{
    QString result = text;
    result.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE ||
               c.unicode() == 0xFFFF;
    });
    return result;
}
