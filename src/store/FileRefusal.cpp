/*
 * Formats a refusal as its row number followed by the reason.
 */
#include "FileRefusal.h"

using namespace Qt::Literals::StringLiterals;

QString FileRefusal::text() const
{
    return u"第%1行：%2"_s.arg(line).arg(reason);
}
