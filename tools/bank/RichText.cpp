#include "RichText.h"

#include "HtmlTags.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed default font keeps a built bank the same wherever it is built.
void prepare(QTextDocument& document)
{
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPointSize(10);
    document.setDefaultFont(font);
}

// The document's font is left out of the stored HTML: the pane that shows a
// text chooses its font and size (stems are shown large).
QString withoutDocumentFont(QString html)
{
    static const QRegularExpression bodyStyle(u"<body style=\"[^\"]*\">"_s);
    return html.replace(bodyStyle, u"<body>"_s);
}

void fill(QTextDocument& document, const QString& text)
{
    if (RichText::looksLikeHtml(text))
        document.setHtml(RichText::escapeStrayAngles(text));
    else
        document.setPlainText(text);
}

void insertFragment(QTextCursor& cursor, const QString& text)
{
    if (RichText::looksLikeHtml(text))
        cursor.insertHtml(RichText::escapeStrayAngles(text));
    else
        cursor.insertText(text);
}

} // namespace

bool RichText::looksLikeHtml(const QString& text)
{
    return !HtmlTags::find(text).isEmpty();
}

QString RichText::escapeStrayAngles(const QString& html)
{
    QString escaped;
    qsizetype copied = 0;
    auto copyText = [&](qsizetype end) {
        escaped += html.mid(copied, end - copied).replace(u"<"_s, u"&lt;"_s);
    };
    for (const HtmlTags::Tag& tag : HtmlTags::find(html)) {
        copyText(tag.start);
        escaped += QStringView(html).sliced(tag.start, tag.end - tag.start);
        copied = tag.end;
    }
    copyText(html.size());
    return escaped;
}

QString RichText::toQtHtml(const QString& text)
{
    QTextDocument document;
    prepare(document);
    fill(document, text);
    return withoutDocumentFont(document.toHtml());
}

QString RichText::toQtHtmlOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : toQtHtml(text);
}

QString RichText::stemWithOptions(const QString& stem, const QStringList& options)
{
    QTextDocument document;
    prepare(document);
    fill(document, stem);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    for (qsizetype i = 0; i < options.size(); ++i) {
        // A fresh block, so an option does not inherit the stem's last paragraph style.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QChar(static_cast<char16_t>(u'A' + i)) + u"．"_s);
        insertFragment(cursor, options[i]);
    }
    return withoutDocumentFont(document.toHtml());
}
