/*
 * Builds the inputs for the import tests and flattens their results for comparison. Files come
 * from the folder named by the IMPORT_TEST_DATA macro. zip writes its entries into a byte array
 * through a QBuffer, and workbook uses it to build the smallest XLSX package: workbook.xml naming
 * one sheet, a relationship linking rId1 to worksheets/sheet1.xml, the given sheet and, if given,
 * a shared-string table. summary and refusals turn a read QuestionFile into one string per
 * question or refusal, so a whole file compares in one check, and PrintTo shows every field when
 * such a check fails.
 */
#include "ImportTestFiles.h"

#include <QBuffer>
#include <QFile>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using namespace Qt::Literals::StringLiterals;

namespace ImportTestFiles {

QString dataPath(const QString& name)
{
    return QStringLiteral(IMPORT_TEST_DATA) + u'/' + name;
}

QByteArray data(const QString& name)
{
    QFile file(dataPath(name));
    // A file that cannot be opened reads as an empty array rather than raising an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray zip(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip archive(&buffer);
    archive.open(QuaZip::mdCreate);
    for (const auto& [name, content] : entries) {
        QuaZipFile file(&archive);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        file.write(content);
        file.close();
    }
    // Closing writes the archive's central directory, so the array is a complete zip only after
    // this call.
    archive.close();
    return bytes;
}

QByteArray workbook(const QByteArray& sheetXml, const QByteArray& sharedStrings)
{
    QList<QPair<QString, QByteArray>> entries{
        {u"xl/workbook.xml"_s,
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {u"xl/_rels/workbook.xml.rels"_s,
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {u"xl/worksheets/sheet1.xml"_s, sheetXml}};
    // An empty argument leaves the shared-strings part out entirely instead of adding an empty
    // one.
    if (!sharedStrings.isEmpty())
        entries.append({u"xl/sharedStrings.xml"_s, sharedStrings});
    return zip(entries);
}

QStringList summary(const QuestionFile& file)
{
    QStringList lines;
    // Each arg call fills the lowest marker still left, so the line number takes %1 and the type
    // %2, and the four strings then fill %3 to %6 in order.
    for (const FileQuestion& q : file.questions)
        lines.append(u"%1 %2 %3 [%4] {%5} %6"_s.arg(q.line).arg(q.type).arg(
            q.answer, q.options.join(u'|'), q.chapterPath.join(u'/'), q.stem));
    return lines;
}

QStringList refusals(const QuestionFile& file)
{
    QStringList lines;
    for (const FileRefusal& refusal : file.refusals)
        lines.append(refusal.text());
    return lines;
}

} // namespace ImportTestFiles

void PrintTo(const FileQuestion& q, std::ostream* out)
{
    *out << QStringList{QString::number(q.line),
                        q.typeName,
                        QString::number(q.type),
                        q.stem,
                        QString::number(q.stemIsHtml),
                        q.options.join(u'|'),
                        q.answer,
                        q.referenceAnswer,
                        q.explanation,
                        QString::number(q.explanationIsHtml),
                        q.chapterPath.join(u'/'),
                        q.points.join(u',')}
                .join(u" ¦ "_s)
                .toStdString();
}
