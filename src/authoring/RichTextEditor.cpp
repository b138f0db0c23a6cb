/*
 * Edits question stems and explanations. setStoredText shows a stored text and remembers it.
 * storedText gives back that exact text until the document is modified. After that it exports HTML
 * from a copy, with foreign pictures removed and the body style dropped. Pasted content has
 * foreign pictures removed at once, and dropForeignPictures is the one filter both paths use.
 */
#include "RichTextEditor.h"

#include "question/BankTextDocument.h"
#include "store/PictureSource.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pictures that point anywhere but pic/ or a data: URI are taken out.
void dropForeignPictures(QTextDocument& document)
{
    // Ranges are gathered first and removed from last to first, so each removal leaves the earlier
    // positions valid.
    QVector<std::pair<int, int>> foreign;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !PictureSource::isAllowed(format.toImageFormat().name()))
                foreign.append({fragment.position(), fragment.length()});
        }
    }
    QTextCursor cursor(&document);
    for (auto it = foreign.crbegin(); it != foreign.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

RichTextEditor::RichTextEditor(const QString& programFolder, const QString& objectName,
                               const QString& accessibleName, QWidget* parent)
    : QTextEdit(parent)
{
    BankTextDocument::install(*this, programFolder);
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setAcceptRichText(true);
    setTabChangesFocus(true);
}

void RichTextEditor::setStoredText(const QString& stored)
{
    m_stored = stored;
    // Qt's guess decides between HTML and plain text; an empty text goes to setPlainText.
    if (Qt::mightBeRichText(stored))
        setHtml(stored);
    else
        setPlainText(stored);
    // Marked unmodified after loading, so storedText hands back the stored text word for word.
    document()->setModified(false);
}

QString RichTextEditor::storedText() const
{
    if (!document()->isModified())
        return m_stored;
    return storedHtml(*document());
}

bool RichTextEditor::isBlank() const
{
    // Text made only of whitespace counts as blank.
    return toPlainText().trimmed().isEmpty();
}

QString RichTextEditor::storedHtml(const QTextDocument& document)
{
    // The filtering works on a clone, so the shown document keeps everything the user sees.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    dropForeignPictures(*copy);
    // The pane that shows a text chooses its font and size, as for the bank's own texts.
    static const QRegularExpression bodyStyle(u"<body style=\"[^\"]*\">"_s);
    // Any body style attribute is replaced, the font included.
    return copy->toHtml().replace(bodyStyle, u"<body>"_s);
}

void RichTextEditor::insertFromMimeData(const QMimeData* source)
{
    QTextEdit::insertFromMimeData(source);
    // Qt inserts first, and then foreign pictures are removed from the live document.
    dropForeignPictures(*document());
}
