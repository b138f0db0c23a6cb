#include "PictureSource.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace PictureSource {

bool isAllowed(const QString& source)
{
    if (source.startsWith(u"data:image/"_s, Qt::CaseInsensitive))
        return true;
    return source.startsWith(u"pic/"_s) && !source.contains(u".."_s) && !source.contains(u'\\') &&
           !source.contains(u':');
}

QString firstForeign(const QString& html)
{
    static const QRegularExpression image(
        u"<img\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator found = image.globalMatch(html);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const QString source = match.captured(1) + match.captured(2) + match.captured(3);
        if (!isAllowed(source))
            return source.isNull() ? u""_s : source;
    }
    return {};
}

} // namespace PictureSource
