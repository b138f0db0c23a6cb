#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// The tags of the simple HTML that bank sources are written in, found in one
// pass: a "<" that opens none of them is text. Every search is bounded by the
// next "<" or by a remembered position, so hostile text costs linear time.
class HtmlTags
{
public:
    struct Tag
    {
        qsizetype start = 0;
        qsizetype end = 0; // one past the closing ">"
        QString name;      // lower case; empty for a comment or a declaration
        bool closing = false;
        bool selfClosing = false;
    };

    static QVector<Tag> find(QStringView html);
    // Whether elements nest more than limit deep, with the end tags HTML lets a source leave out
    // (of paragraphs, list items, table cells) closed where the next sibling opens.
    static bool nestDeeperThan(const QVector<Tag>& tags, int limit);

private:
    explicit HtmlTags(QStringView html) : m_html(html) {}
    bool tagAt(qsizetype start, Tag* tag);
    bool commentAt(qsizetype start, Tag* tag);
    qsizetype commentClose(qsizetype from);

    QStringView m_html;
    // The first "-->" at or after m_closeFrom; -1 when there is none.
    qsizetype m_closeFrom = -1;
    qsizetype m_close = -1;
};
