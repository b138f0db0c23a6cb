#pragma once

#include <QString>
#include <QStringList>

// The rich text the bank stores for texts that come from outside as plain text or
// HTML fragments (imported questions): one paragraph a line, choice options as
// lines "A．…" after the stem, as the bank builder stores them. Written directly
// rather than through a text document, so that ten thousand questions take
// milliseconds. HTML is passed on as it is: the caller checks its pictures first.
namespace BankRichText {

// A whole stored document around the given body markup.
QString document(const QString& body);
// Plain text as paragraphs, every character escaped: "<b>" shows as written.
QString paragraphs(const QString& plain);
// The body of an HTML text: what is inside its body element, or all of it.
QString bodyOf(const QString& html);
// A stem followed by its options as lines "A．…" (options are plain text).
QString question(const QString& stem, bool stemIsHtml, const QStringList& options);
// A null QString for a blank text, so the column stays NULL.
QString textOrNull(const QString& text, bool isHtml);

// The lines a reader sees of a stored text (HTML or plain), without markup, in order.
QStringList lines(const QString& stored);

} // namespace BankRichText
