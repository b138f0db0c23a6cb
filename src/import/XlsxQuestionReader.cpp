/*
 * Turns an XLSX workbook into a QuestionFile by streaming the XML of its parts. read() opens the
 * bytes as an XlsxPackage and finds the first sheet through workbook.xml and its relationships.
 * That same step also finds the shared-strings part, so it must run before the shared strings are
 * loaded. Each sheet row becomes a list of cell texts passed to QuestionTable.addRow(), and
 * finish() runs after the last row. Every token goes through XmlGuard, and limits on rows,
 * columns, cell length and shared-string count end the import with a QuestionFileError.
 */
#include "XlsxQuestionReader.h"

#include "FileLimits.h"
#include "QuestionFileError.h"
#include "QuestionTable.h"
#include "XlsxPackage.h"
#include "XmlGuard.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// Cells at column index 64 or beyond are dropped silently rather than refused.
constexpr int MaxColumns = 64;
constexpr qsizetype MaxSharedStrings = 2000000;

QString partName(const QString& name)
{
    return u"工作簿中的 %1"_s.arg(name);
}

[[noreturn]] void tooManyRows()
{
    throw QuestionFileError(u"工作表超过 %1 行，不能导入。"_s.arg(FileLimits::DataRows));
}

void checkCell(const QString& text, int row)
{
    if (text.size() > FileLimits::CellChars)
        throw QuestionFileError(u"第%1行有一个单元格超过 1 MB，不能导入。"_s.arg(row));
}

// "C5" -> 2; -1 when the reference names no column the questions can use.
int columnOf(QStringView reference)
{
    // Letters are read as base 26 with A = 1. "C5" gives 3 and returns 2, and "AA10" gives 27 and
    // returns 26. A fourth letter, or no upper-case letter at the start, returns -1.
    int column = 0;
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters] >= u'A' && reference[letters] <= u'Z') {
        column = column * 26 + (reference[letters].unicode() - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Where a relationship's target lies in the package, seen from xl/.
QString resolved(const QString& target)
{
    // "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and the relative
    // "worksheets/sheet2.xml" also becomes "xl/worksheets/sheet2.xml".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(u"xl/"_s + target);
}

} // namespace

QuestionFile XlsxQuestionReader::read(const QByteArray& bytes)
{
    XlsxPackage package(bytes);
    QString stringsPath;
    // This call also overwrites stringsPath when the relationships name a shared-strings part.
    const QString sheetPath = firstSheetPath(package, stringsPath);
    QStringList strings;
    // Without a shared-strings part, cells of type "s" read as empty.
    if (package.contains(stringsPath))
        strings = sharedStrings(package.entry(stringsPath), partName(stringsPath));
    QuestionFile file;
    file.format = u"XLSX"_s;
    QuestionTable table(file);
    // The sheet's rows go into table, which is built on file. finish() follows the last row and
    // comes before file is returned.
    readSheet(package.entry(sheetPath), partName(sheetPath), strings, table);
    table.finish();
    return file;
}

QString XlsxQuestionReader::firstSheetPath(XlsxPackage& package, QString& sharedStringsPath)
{
    sharedStringsPath = u"xl/sharedStrings.xml"_s;
    QString sheetId;
    const QString workbook = u"xl/workbook.xml"_s;
    QXmlStreamReader xml(package.entry(workbook));
    // Only the first <sheet> with a namespaced id is used; the loop stops as soon as sheetId is
    // set.
    while (!xml.atEnd() && sheetId.isEmpty()) {
        if (XmlGuard::next(xml, partName(workbook)) == QXmlStreamReader::StartElement &&
            xml.name() == u"sheet") {
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                    sheetId = attribute.value().toString();
            }
        }
    }
    const QString relsName = u"xl/_rels/workbook.xml.rels"_s;
    // With no sheet id or no relationships part, the default sheet path is used.
    if (sheetId.isEmpty() || !package.contains(relsName))
        return u"xl/worksheets/sheet1.xml"_s;
    QString sheetPath = u"xl/worksheets/sheet1.xml"_s;
    QXmlStreamReader rels(package.entry(relsName));
    while (!rels.atEnd()) {
        if (XmlGuard::next(rels, partName(relsName)) != QXmlStreamReader::StartElement ||
            rels.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = rels.attributes();
        const QString target = resolved(attributes.value(u"Target"_s).toString());
        // A match on Id picks the sheet. Otherwise a Type ending in "/sharedStrings" replaces the
        // default shared-strings path.
        if (attributes.value(u"Id"_s) == sheetId)
            sheetPath = target;
        else if (attributes.value(u"Type"_s).endsWith(u"/sharedStrings"))
            sharedStringsPath = target;
    }
    return sheetPath;
}

QStringList XlsxQuestionReader::sharedStrings(const QByteArray& xml, const QString& what)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (XmlGuard::next(reader, what) != QXmlStreamReader::StartElement || reader.name() != u"si")
            continue;
        // The count is checked before appending, so at most MaxSharedStrings entries are kept.
        if (strings.size() >= MaxSharedStrings)
            throw QuestionFileError(u"工作簿中的文字条目过多，不能导入。"_s);
        strings.append(richText(reader, what));
    }
    return strings;
}

// The text of a <si> or <is>: its <t>, or the <t> of each run, without phonetic runs.
QString XlsxQuestionReader::richText(QXmlStreamReader& xml, const QString& what)
{
    // The name of the opening element ("si" or "is") is kept, so the loop ends at its matching end
    // tag.
    const QString end = xml.name().toString();
    QString text;
    for (;;) {
        const QXmlStreamReader::TokenType token = XmlGuard::next(xml, what);
        if (token == QXmlStreamReader::EndElement && xml.name() == end)
            break;
        if (token == QXmlStreamReader::EndDocument)
            XmlGuard::fail(xml, what);
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Phonetic runs are skipped whole, so their own <t> text is never added.
        if (xml.name() == u"rPh")
            xml.skipCurrentElement();
        else if (xml.name() == u"t")
            text += XmlGuard::elementText(xml, what);
        if (text.size() > FileLimits::CellChars)
            throw QuestionFileError(u"%1中有一段文字超过 1 MB，不能导入。"_s.arg(what));
    }
    return text;
}

void XlsxQuestionReader::readSheet(const QByteArray& bytes, const QString& what, const QStringList& strings,
                                   QuestionTable& table)
{
    QXmlStreamReader xml(bytes);
    int row = 0;
    while (!xml.atEnd()) {
        if (XmlGuard::next(xml, what) != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"dimension") {
            const QStringView reference = xml.attributes().value(u"ref"_s);
            const qsizetype colon = reference.indexOf(u':');
            // For a ref such as "A1:L5001", the part after the colon is "L5001". The letters are
            // skipped and 5001 is compared against DataRows plus the header row.
            const QStringView last = colon < 0 ? reference : reference.sliced(colon + 1);
            qsizetype digits = 0;
            while (digits < last.size() && !last[digits].isDigit())
                ++digits;
            if (last.sliced(digits).toLongLong() > FileLimits::DataRows + 1)
                tooManyRows();
        } else if (xml.name() == u"row") {
            bool ok = false;
            const qlonglong number = xml.attributes().value(u"r"_s).toLongLong(&ok);
            if (ok && number > FileLimits::DataRows + 1)
                tooManyRows();
            // A row with a usable r that is greater than the last row takes that number. Otherwise
            // it takes the next number. For example, r="1", r="3", then a row with no r gives rows
            // 1, 3 and 4, and a repeated r="3" after 3 also gives 4.
            row = ok && number > row ? int(number) : row + 1;
            if (row > FileLimits::DataRows + 1)
                tooManyRows();
            // readRow() consumes tokens up to </row>, so this loop resumes after the row.
            table.addRow(row, readRow(xml, what, strings, row));
        }
    }
}

QStringList XlsxQuestionReader::readRow(QXmlStreamReader& xml, const QString& what,
                                        const QStringList& strings, int row)
{
    QStringList cells;
    int column = -1;
    for (;;) {
        const QXmlStreamReader::TokenType token = XmlGuard::next(xml, what);
        if (token == QXmlStreamReader::EndElement && xml.name() == u"row")
            return cells;
        if (token == QXmlStreamReader::EndDocument)
            XmlGuard::fail(xml, what);
        if (token != QXmlStreamReader::StartElement || xml.name() != u"c")
            continue;
        const QStringView reference = xml.attributes().value(u"r"_s);
        // A cell with no reference follows the previous one. column starts at -1, so the first
        // such cell lands in column 0.
        column = reference.isEmpty() ? column + 1 : columnOf(reference);
        const QString text = readCell(xml, what, strings);
        // Length is checked before the column filter, so an oversized cell in a dropped column
        // still ends the import.
        checkCell(text, row);
        if (column < 0 || column >= MaxColumns)
            continue;
        // Gaps are filled with empty strings. Cells A1 and C1 give ["a", "", "c"].
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
    }
}

QString XlsxQuestionReader::readCell(QXmlStreamReader& xml, const QString& what, const QStringList& strings)
{
    // The type attribute is read now, while the reader still sits on the <c> start tag.
    const QString type = xml.attributes().value(u"t"_s).toString();
    QString value;
    QString inlineText;
    for (;;) {
        const QXmlStreamReader::TokenType token = XmlGuard::next(xml, what);
        if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
            break;
        if (token == QXmlStreamReader::EndDocument)
            XmlGuard::fail(xml, what);
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"v")
            value = XmlGuard::elementText(xml, what);
        else if (xml.name() == u"is")
            inlineText = richText(xml, what);
        else
            xml.skipCurrentElement();
    }
    if (type == u"inlineStr")
        return inlineText;
    if (type == u"s") {
        bool ok = false;
        const qsizetype index = value.trimmed().toLongLong(&ok);
        // A non-numeric index, or one outside the shared strings, gives an empty cell.
        return ok && index >= 0 && index < strings.size() ? strings[index] : QString();
    }
    if (type == u"b")
        return value.trimmed() == u"1" ? u"TRUE"_s : u"FALSE"_s;
    // Numbers, formula results, errors and untyped cells all return the raw <v> text, for example
    // "3.5".
    return value;
}
