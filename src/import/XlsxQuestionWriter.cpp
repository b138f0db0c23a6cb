/*
 * Writes questions as a minimal XLSX package. Five parts are fixed XML text (content types,
 * package and workbook relationships, a one-sheet workbook and styles), and sheet1.xml is
 * generated from the questions. header() and cells() define one shared column order. writeRow()
 * passes each non-empty cell through FormulaGuard, then XmlCharacters, and stores it as an inline
 * string. write() builds every part in memory, zips them into a QSaveFile, and commits only after
 * every write and the zip close succeed.
 */
#include "XlsxQuestionWriter.h"

#include "FormulaGuard.h"
#include "QuestionFileError.h"
#include "QuestionTypeNames.h"
#include "XmlCharacters.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The six options fill the columns 选项A to 选项F. Options past the sixth are not written.
constexpr int OptionCount = 6;
// A cell longer than this fails the whole export instead of being truncated.
constexpr qsizetype MaxCellChars = 32767; // what a spreadsheet cell holds

const QString Main = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s;

const QByteArray ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

const QByteArray PackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="xl/workbook.xml"/></Relationships>)";

// The sheet's r:id "rId1" matches the Id in WorkbookRelationships that targets
// worksheets/sheet1.xml, which is how a reader resolves the first sheet.
const QByteArray Workbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="试题" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// There is no shared-strings relationship, since every cell is written inline.
const QByteArray WorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
    R"(Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
    R"(Target="styles.xml"/></Relationships>)";

// Style 1: the bold header; style 2: text cells that wrap.
const QByteArray Styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font>)"
    R"(<font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" )"
    R"(applyAlignment="1"><alignment vertical="top" wrapText="1"/></xf></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

[[noreturn]] void failed(const QString& why)
{
    throw QuestionFileError(u"无法写出 XLSX 文件：%1"_s.arg(why));
}

QString answerCell(const FileQuestion& question)
{
    // Subjective types write the reference answer. True/false writes 对 for answer "A" and 错 for
    // anything else. Every other type writes the answer as stored, such as "ABD".
    if (QuestionTypeNames::isSubjective(question.type))
        return question.referenceAnswer;
    if (question.type == QuestionTypeNames::TrueFalse)
        return question.answer == u"A" ? u"对"_s : u"错"_s;
    return question.answer;
}

QString columnName(qsizetype column)
{
    // A single letter only: 0 gives "A" and 11 gives "L". The twelve header columns stay within
    // that range.
    return QString(QChar(char16_t(u'A' + column)));
}

// One row of string cells: always inline strings, never a formula or a number.
void writeRow(QXmlStreamWriter& xml, int row, const QStringList& cells, const QString& style)
{
    xml.writeStartElement(u"row"_s);
    xml.writeAttribute(u"r"_s, QString::number(row));
    for (qsizetype column = 0; column < cells.size(); ++column) {
        // Empty cells get no <c> element at all. Each written cell carries its own reference, so a
        // reader can still place the cells that follow a gap.
        if (cells[column].isEmpty())
            continue;
        // The formula guard runs first and the character filter second, and the length limit is
        // checked on the final text.
        const QString text = XmlCharacters::allowed(FormulaGuard::guarded(cells[column]));
        if (text.size() > MaxCellChars)
            failed(
                u"第%1行有内容超过单元格的 %2 字上限（可导出为 Moodle XML）。"_s.arg(row).arg(MaxCellChars));
        xml.writeStartElement(u"c"_s);
        xml.writeAttribute(u"r"_s, columnName(column) + QString::number(row));
        xml.writeAttribute(u"s"_s, style);
        xml.writeAttribute(u"t"_s, u"inlineStr"_s);
        xml.writeStartElement(u"is"_s);
        xml.writeStartElement(u"t"_s);
        // Whitespace at either end of a <t> may be trimmed by spreadsheet readers unless
        // xml:space="preserve" is set.
        if (text.front().isSpace() || text.back().isSpace())
            xml.writeAttribute(u"xml:space"_s, u"preserve"_s);
        xml.writeCharacters(text);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

QStringList XlsxQuestionWriter::header()
{
    QStringList names{u"题型"_s, u"题干"_s};
    for (int option = 0; option < OptionCount; ++option)
        names.append(u"选项"_s + columnName(option));
    names << u"答案"_s << u"解析"_s << u"章节"_s << u"知识点"_s;
    return names;
}

QStringList XlsxQuestionWriter::cells(const FileQuestion& question)
{
    const QString typeName = QuestionTypeNames::nameOf(question.type);
    // A type with no standard name falls back to the question's own typeName.
    QStringList row{typeName.isEmpty() ? question.typeName : typeName, question.stem};
    for (int option = 0; option < OptionCount; ++option)
        row.append(option < question.options.size() ? question.options[option] : QString());
    // The chapter path is joined with '/' and the knowledge points with ','.
    row << answerCell(question) << question.explanation << question.chapterPath.join(u'/')
        << question.points.join(u',');
    return row;
}

QByteArray XlsxQuestionWriter::sheet(const QVector<FileQuestion>& questions)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declaring the default namespace here puts the later unqualified elements (row, c, is, t…) in
    // the main namespace too.
    xml.writeDefaultNamespace(Main);
    xml.writeStartElement(Main, u"worksheet"_s);
    // The header stays in view, the stem column is wide.
    xml.writeStartElement(u"sheetViews"_s);
    xml.writeStartElement(u"sheetView"_s);
    xml.writeAttribute(u"workbookViewId"_s, u"0"_s);
    // A frozen pane split below row 1 keeps the header visible while scrolling.
    xml.writeEmptyElement(u"pane"_s);
    xml.writeAttribute(u"ySplit"_s, u"1"_s);
    xml.writeAttribute(u"topLeftCell"_s, u"A2"_s);
    xml.writeAttribute(u"activePane"_s, u"bottomLeft"_s);
    xml.writeAttribute(u"state"_s, u"frozen"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(u"cols"_s);
    xml.writeEmptyElement(u"col"_s);
    // Only column 2, the stem, gets a custom width of 60.
    xml.writeAttribute(u"min"_s, u"2"_s);
    xml.writeAttribute(u"max"_s, u"2"_s);
    xml.writeAttribute(u"width"_s, u"60"_s);
    xml.writeAttribute(u"customWidth"_s, u"1"_s);
    xml.writeEndElement();
    xml.writeStartElement(u"sheetData"_s);
    // The header goes in row 1 with style 1. Question i goes in row i + 2 with style 2, so the
    // third question (i = 2) lands in row 4.
    writeRow(xml, 1, header(), u"1"_s);
    for (qsizetype i = 0; i < questions.size(); ++i)
        writeRow(xml, int(i) + 2, cells(questions[i]), u"2"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void XlsxQuestionWriter::write(const QString& path, const QVector<FileQuestion>& questions)
{
    // The sheet is generated before the file is opened, so an over-long cell throws before the
    // target path is touched.
    const QList<QPair<QString, QByteArray>> parts{{u"[Content_Types].xml"_s, ContentTypes},
                                                  {u"_rels/.rels"_s, PackageRelationships},
                                                  {u"xl/workbook.xml"_s, Workbook},
                                                  {u"xl/_rels/workbook.xml.rels"_s, WorkbookRelationships},
                                                  {u"xl/styles.xml"_s, Styles},
                                                  {u"xl/worksheets/sheet1.xml"_s, sheet(questions)}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failed(file.errorString());
    QuaZip zip(&file);
    // QuaZip must not close the QSaveFile, because commit() needs the device still open.
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        failed(u"无法创建压缩包。"_s);
    for (const auto& [name, content] : parts) {
        QuaZipFile entry(&zip);
        // The fastest deflate level: an export of many questions stays well under a second.
        const bool written =
            entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1) &&
            entry.write(content) == content.size();
        // The entry is closed before its error is read, because the close finishes the compressed
        // data.
        entry.close();
        if (!written || entry.getZipError() != UNZ_OK)
            failed(u"无法写入 %1。"_s.arg(name));
    }
    // Closing the zip writes the central directory, so its error and the file's error are checked
    // only after this call.
    zip.close();
    if (zip.getZipError() != UNZ_OK || file.error() != QFileDevice::NoError)
        failed(file.errorString());
    // commit() moves the finished file into place. Every earlier throw leaves the QSaveFile
    // uncommitted, so its temporary file is discarded.
    if (!file.commit())
        failed(u"无法保存为“%1”：%2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
}
