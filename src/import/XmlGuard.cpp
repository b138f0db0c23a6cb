/*
 * Puts the import's QXmlStreamReader calls behind shared checks. next() refuses a DTD token and
 * turns an Invalid token into fail(). elementText() checks the reader after reading. fail() throws
 * with the document name, line number and parser message.
 */
#include "XmlGuard.h"

#include "QuestionFileError.h"

using namespace Qt::Literals::StringLiterals;

QXmlStreamReader::TokenType XmlGuard::next(QXmlStreamReader& reader, const QString& what)
{
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD)
        throw QuestionFileError(u"%1含有文档类型定义（DTD），出于安全原因不能导入。"_s.arg(what));
    if (token == QXmlStreamReader::Invalid)
        fail(reader, what);
    return token;
}

QString XmlGuard::elementText(QXmlStreamReader& reader, const QString& what)
{
    // Nested markup is skipped but its text is kept: <t>a<b>b</b></t> gives "ab".
    const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (reader.hasError())
        fail(reader, what);
    return text;
}

void XmlGuard::fail(const QXmlStreamReader& reader, const QString& what)
{
    throw QuestionFileError(
        u"%1不是有效的 XML（第%2行：%3）。"_s.arg(what).arg(reader.lineNumber()).arg(reader.errorString()));
}
