#pragma once

#include <QString>
#include <QXmlStreamReader>

// Reading XML from a file: a document type definition is refused before any of its
// entities could be expanded, and a malformed document ends in a QuestionFileError.
class XmlGuard
{
public:
    // The next token; throws on a DTD or a parse error (what names the document).
    static QXmlStreamReader::TokenType next(QXmlStreamReader& reader, const QString& what);
    // Text of the current element up to its end, its markup skipped; throws as next().
    static QString elementText(QXmlStreamReader& reader, const QString& what);
    [[noreturn]] static void fail(const QXmlStreamReader& reader, const QString& what);
};
