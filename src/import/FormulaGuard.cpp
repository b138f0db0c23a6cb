/*
 * Prefixes a quote to text a spreadsheet could take for a formula. On reading, the quote is
 * stripped only where the rest would need it again, so unguarded(guarded(t)) returns t.
 */
#include "FormulaGuard.h"

using namespace Qt::Literals::StringLiterals;

bool FormulaGuard::needsGuard(const QString& text)
{
    if (text.startsWith(u'\t') || text.startsWith(u'\r'))
        return true;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

QString FormulaGuard::guarded(const QString& text)
{
    return needsGuard(text) ? u'\'' + text : text;
}

QString FormulaGuard::unguarded(const QString& text)
{
    if (text.startsWith(u'\'') && needsGuard(text.mid(1)))
        return text.mid(1);
    return text;
}
