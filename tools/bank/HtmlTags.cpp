/*
 * Finds, in one left-to-right pass, the tags of a fixed set of HTML element names plus comments
 * and "<!" declarations, treating any "<" that opens none of them as text. find tries tagAt at
 * each "<". tagAt tries commentAt first, then reads only up to the next "<" or ">". Repeated
 * "<!--" attempts share one remembered "-->" position through commentClose. nestDeeperThan then
 * replays the found tags on a stack of open element names.
 */
#include "HtmlTags.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the six ASCII blanks count. Any other character after a name, a no-break space included,
// makes isTagRest refuse the tag.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// Any other name keeps its "<" as text: "<x>" and "a <b2" are not tags. The caller lowercases the
// name before asking.
bool isKnownName(const QString& name)
{
    static const QSet<QString> names{
        u"a"_s,     u"b"_s,     u"big"_s,   u"blockquote"_s, u"body"_s,   u"br"_s,    u"center"_s, u"cite"_s,
        u"code"_s,  u"dd"_s,    u"div"_s,   u"dl"_s,         u"dt"_s,     u"em"_s,    u"font"_s,   u"h1"_s,
        u"h2"_s,    u"h3"_s,    u"h4"_s,    u"h5"_s,         u"h6"_s,     u"head"_s,  u"hr"_s,     u"html"_s,
        u"i"_s,     u"img"_s,   u"li"_s,    u"meta"_s,       u"nobr"_s,   u"ol"_s,    u"p"_s,      u"pre"_s,
        u"q"_s,     u"s"_s,     u"small"_s, u"span"_s,       u"strong"_s, u"style"_s, u"sub"_s,    u"sup"_s,
        u"table"_s, u"tbody"_s, u"td"_s,    u"th"_s,         u"thead"_s,  u"title"_s, u"tr"_s,     u"tt"_s,
        u"u"_s,     u"ul"_s};
    return names.contains(name);
}

// After the name: nothing, blanks and an optional "/", or attributes (which carry a value).
bool isTagRest(QStringView rest)
{
    // A leading blank followed somewhere by "=" is accepted as attributes without further checks,
    // so " href=x" passes, but " disabled" falls through and fails below.
    if (!rest.isEmpty() && isBlank(rest.front()) && rest.contains(u'='))
        return true;
    qsizetype i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    // Otherwise only blanks, optionally ending in one "/", may follow: "", "  " and " /" pass; "x"
    // and "/ " fail.
    return i == rest.size() || (i == rest.size() - 1 && rest[i] == u'/');
}

// Void elements have no end tag, so nestDeeperThan never pushes them.
bool isVoid(const QString& name)
{
    return name == u"br"_s || name == u"hr"_s || name == u"img"_s || name == u"meta"_s;
}

// The group of elements whose end tag a source may leave out: the next one of the group closes it.
int siblingGroup(const QString& name)
{
    // The numbers only identify groups; equality is all that matters, and 0 means the element
    // closes only at its own end tag.
    if (name == u"p"_s)
        return 1;
    if (name == u"li"_s)
        return 2;
    if (name == u"dt"_s || name == u"dd"_s)
        return 3;
    if (name == u"td"_s || name == u"th"_s)
        return 4;
    if (name == u"tr"_s)
        return 5;
    return 0;
}

} // namespace

qsizetype HtmlTags::commentClose(qsizetype from)
{
    // A new search is needed only when nothing was searched yet, the start moved back, or the
    // remembered "-->" lies before from. A remembered -1 is reused for any later start, because no
    // "-->" after m_closeFrom means none after from either.
    if (m_closeFrom < 0 || from < m_closeFrom || (m_close >= 0 && m_close < from)) {
        m_closeFrom = from;
        m_close = m_html.indexOf(u"-->"_s, from);
    }
    return m_close;
}

bool HtmlTags::commentAt(qsizetype start, Tag* tag)
{
    if (!m_html.sliced(start).startsWith(u"<!--"_s))
        return false;
    // The search starts past "<!--", so "<!-->" is not closed by its own dashes.
    const qsizetype close = commentClose(start + 4);
    // Without a "-->" the "<!--" is not a comment, and tagAt goes on to try it as a tag.
    if (close < 0)
        return false;
    *tag = Tag{start, close + 3, {}, false, false};
    return true;
}

bool HtmlTags::tagAt(qsizetype start, Tag* tag)
{
    if (commentAt(start, tag))
        return true;
    qsizetype end = start + 1;
    while (end < m_html.size() && m_html[end] != u'<' && m_html[end] != u'>')
        ++end;
    // Reaching the end or another "<" before ">" makes this "<" text. The next "<" then gets its
    // own attempt, so no attempt reads past it.
    if (end == m_html.size() || m_html[end] == u'<')
        return false;
    QStringView inner = m_html.sliced(start + 1, end - start - 1);
    // A declaration such as "<!DOCTYPE html>" is a tag without a name.
    if (inner.size() >= 2 && inner[0] == u'!' && isAsciiLetter(inner[1])) {
        *tag = Tag{start, end + 1, {}, false, false};
        return true;
    }
    const bool closing = inner.startsWith(u'/');
    if (closing)
        inner = inner.sliced(1);
    // The name ends at the first non-alphanumeric character, so "</ p>" gives an empty name and is
    // refused.
    qsizetype nameLength = 0;
    while (nameLength < inner.size() && isAsciiAlphanumeric(inner[nameLength]))
        ++nameLength;
    // Lowercased so "<P>" and "<p>" both match.
    const QString name = inner.first(nameLength).toString().toLower();
    if (!isKnownName(name) || !isTagRest(inner.sliced(nameLength)))
        return false;
    *tag = Tag{start, end + 1, name, closing, inner.endsWith(u'/')};
    return true;
}

QVector<HtmlTags::Tag> HtmlTags::find(QStringView html)
{
    HtmlTags scanner(html);
    QVector<Tag> tags;
    qsizetype i = 0;
    while (i < html.size()) {
        Tag tag;
        if (html[i] == u'<' && scanner.tagAt(i, &tag)) {
            tags.append(tag);
            // Jumping past the tag keeps its inside from being scanned again: "<!-- <p> -->"
            // yields one comment and no p.
            i = tag.end;
        } else {
            ++i;
        }
    }
    return tags;
}

bool HtmlTags::nestDeeperThan(const QVector<Tag>& tags, int limit)
{
    QVector<QString> open;
    for (const Tag& tag : tags) {
        // Comments, declarations, void and self-closing tags open nothing.
        if (tag.name.isEmpty() || isVoid(tag.name) || tag.selfClosing)
            continue;
        if (tag.closing) {
            // An end tag closes its element and whatever was left open inside it; a stray one closes nothing.
            const qsizetype at = open.lastIndexOf(tag.name);
            // With open [div, span, b], "</span>" finds span at 1 and leaves [div].
            if (at >= 0)
                open.resize(at);
            continue;
        }
        const int group = siblingGroup(tag.name);
        // Only the innermost open element is closed by a sibling. [ul, li] plus "<li>" stays [ul,
        // li], while [ul, li, p] plus "<li>" becomes [ul, li, p, li].
        if (group != 0 && !open.isEmpty() && siblingGroup(open.last()) == group)
            open.removeLast();
        open.append(tag.name);
        // Returns on the first element past the limit: with limit 40, the 41st open element gives
        // true.
        if (open.size() > limit)
            return true;
    }
    return false;
}
