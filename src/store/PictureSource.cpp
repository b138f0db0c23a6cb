#include "PictureSource.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Character references as the rich-text reader resolves them, so that an encoded ".." or ":"
// is judged as what it becomes.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(u"&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});?"_s);
    // The named references that can spell a path.
    static const QHash<QString, char32_t> named{{u"amp"_s, U'&'},   {u"quot"_s, U'"'}, {u"apos"_s, U'\''},
                                                {u"lt"_s, U'<'},    {u"gt"_s, U'>'},   {u"period"_s, U'.'},
                                                {u"colon"_s, U':'}, {u"sol"_s, U'/'}};
    QString out;
    qsizetype done = 0;
    QRegularExpressionMatchIterator found = entity.globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const QStringView name = match.capturedView(1);
        char32_t code = 0;
        if (name.startsWith(u"#x"_s, Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        else if (const auto entry = named.constFind(name.toString()); entry != named.cend())
            code = *entry;
        else
            continue;
        out += QStringView(text).mid(done, match.capturedStart() - done);
        out += code > 0 && code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : u"\uFFFD"_s;
        done = match.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out;
}

// Every url(...) and @import in a style text.
QStringList styleSources(const QString& style)
{
    static const QRegularExpression url(
        u"url\\s*\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^)\\s]*))|@import\\s*(?:\"([^\"]*)\"|'([^']*)')"_s,
        QRegularExpression::CaseInsensitiveOption);
    QStringList sources;
    QRegularExpressionMatchIterator found = url.globalMatch(style);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        QString source;
        for (int i = 1; i <= 5; ++i)
            source += match.capturedView(i);
        sources.append(source.trimmed());
    }
    return sources;
}

// One start tag: its name and attributes, read the way an HTML reader does, so that a '>'
// inside a quoted value does not end the tag.
class TagReader
{
public:
    TagReader(QStringView html, qsizetype from) : m_html(html), m_at(from) {}

    QString name()
    {
        const qsizetype start = m_at;
        while (m_at < m_html.size() && !m_html[m_at].isSpace() && m_html[m_at] != u'>' &&
               m_html[m_at] != u'/')
            ++m_at;
        return m_html.mid(start, m_at - start).toString().toLower();
    }

    // False at the end of the tag; otherwise the next attribute's name and its value as written.
    bool next(QString& attribute, QString& value)
    {
        while (m_at < m_html.size() && (m_html[m_at].isSpace() || m_html[m_at] == u'/'))
            ++m_at;
        if (m_at >= m_html.size() || m_html[m_at] == u'>')
            return false;
        const qsizetype start = m_at;
        while (m_at < m_html.size() && !m_html[m_at].isSpace() && m_html[m_at] != u'=' &&
               m_html[m_at] != u'>')
            ++m_at;
        attribute = m_html.mid(start, m_at - start).toString().toLower();
        skipSpaces();
        value.clear();
        if (m_at < m_html.size() && m_html[m_at] == u'=') {
            ++m_at;
            skipSpaces();
            value = readValue().toString();
        }
        return true;
    }

    qsizetype position() const { return m_at; }

private:
    void skipSpaces()
    {
        while (m_at < m_html.size() && m_html[m_at].isSpace())
            ++m_at;
    }

    QStringView readValue()
    {
        if (m_at < m_html.size() && (m_html[m_at] == u'"' || m_html[m_at] == u'\'')) {
            const QChar quote = m_html[m_at++];
            const qsizetype start = m_at;
            const qsizetype end = m_html.indexOf(quote, m_at);
            m_at = end < 0 ? m_html.size() : end + 1;
            return m_html.mid(start, (end < 0 ? m_html.size() : end) - start);
        }
        const qsizetype start = m_at;
        while (m_at < m_html.size() && !m_html[m_at].isSpace() && m_html[m_at] != u'>')
            ++m_at;
        return m_html.mid(start, m_at - start);
    }

    QStringView m_html;
    qsizetype m_at;
};

// The sources a tag makes the reader load: pictures, backgrounds and style sheets.
QStringList tagSources(TagReader& tag)
{
    const QString name = tag.name();
    QStringList sources;
    QString attribute;
    QString value;
    while (tag.next(attribute, value)) {
        if (attribute == u"src"_s || attribute == u"background"_s ||
            (name == u"link"_s && attribute == u"href"_s))
            sources.append(decodeEntities(value).trimmed());
        else if (attribute == u"style"_s)
            sources += styleSources(decodeEntities(value));
    }
    return sources;
}

} // namespace

namespace PictureSource {

bool isAllowed(const QString& source)
{
    if (source.startsWith(u"data:image/"_s, Qt::CaseInsensitive))
        return true;
    return source.startsWith(u"pic/"_s) && !source.contains(u".."_s) && !source.contains(u'\\') &&
           !source.contains(u':') && !source.contains(u'%');
}

// One pass over the text: every tag is read once, so no input makes it slow.
QString firstForeign(const QString& html)
{
    qsizetype at = html.indexOf(u'<');
    while (at >= 0) {
        // Only a letter after '<' opens a tag; "a < b" is text.
        if (at + 1 >= html.size() || !html[at + 1].isLetter()) {
            at = html.indexOf(u'<', at + 1);
            continue;
        }
        TagReader tag(html, at + 1);
        const bool styleBlock = html.mid(at + 1, 5).compare(u"style"_s, Qt::CaseInsensitive) == 0;
        for (const QString& source : tagSources(tag)) {
            if (!isAllowed(source))
                return source.isNull() ? u""_s : source;
        }
        qsizetype end = tag.position();
        if (styleBlock) {
            const qsizetype close = html.indexOf(u"</style"_s, end, Qt::CaseInsensitive);
            end = close < 0 ? html.size() : close;
            for (const QString& source :
                 styleSources(decodeEntities(html.mid(tag.position(), end - tag.position())))) {
                if (!isAllowed(source))
                    return source;
            }
        }
        at = html.indexOf(u'<', end);
    }
    return {};
}

} // namespace PictureSource
