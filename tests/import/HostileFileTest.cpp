// Files built to hurt: each ends in one clear message, without a freeze or a crash.
#include "ImportTestFiles.h"

#include "import/QuestionFileError.h"
#include "import/QuestionFileReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace ImportTestFiles;

namespace {

// The opening tag of a worksheet in the spreadsheetml namespace, left unclosed so that each case
// appends its own body and end tag.
const QByteArray SheetStart =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// Seeding the generator with 19 makes every run build the same letters. Unlike the runs of spaces
// in the zip-bomb cases, random letters do not deflate to a tiny fraction of their size.
QByteArray letters(qsizetype size)
{
    QRandomGenerator random(19);
    QByteArray bytes(size, 'a');
    for (char& c : bytes)
        c = char('a' + random.bounded(26));
    return bytes;
}

// Row 1 holds the stem header 题干 in A1. Rows 2 to rows each hold one numeric cell, with no r
// attribute and no dimension element, so the row total can only be found by counting the rows.
QByteArray sheetOfRows(int rows)
{
    QByteArray xml = SheetStart + "<sheetData>";
    // 40 bytes a row covers the longest data row: 11 bytes of opening tags, up to 7 digits and 14
    // bytes of closing tags make at most 32.
    xml.reserve(rows * 40);
    xml += R"(<row r="1"><c r="A1" t="inlineStr"><is><t>题干</t></is></c></row>)";
    for (int row = 2; row <= rows; ++row)
        xml += "<row><c><v>" + QByteArray::number(row) + "</v></c></row>";
    return xml + "</sheetData></worksheet>";
}

// Each entity is ten of the one before it: a is 10 characters, b is 100, c is 1000 and d is 10000,
// so the three &d; would expand to 30000. The expected refusal is for the presence of a DTD, not
// for the size of the expansion.
const QByteArray Laughs = R"(<?xml version="1.0"?>
<!DOCTYPE quiz [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<quiz><question type="essay"><questiontext format="html"><text>&d;&d;&d;</text></questiontext></question></quiz>)";

// bytes builds the content only when the case runs, so the instantiated suite never holds the tens
// of megabytes. fileName supplies the extension that picks the format, and message is the exact
// text expected from the thrown QuestionFileError.
struct HostileCase
{
    const char* name;
    std::function<QByteArray()> bytes;
    QString fileName;
    QString message;
};

// Lets googletest print a parameter as its name alone instead of dumping its function and strings;
// googletest finds it by argument-dependent lookup in this namespace.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileFiles : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileFiles, RefusedWithTheirMessage)
{
    const HostileCase& c = GetParam();
    try {
        // A normal return is recorded as a failure without stopping the test. An exception of any
        // other type escapes to googletest as an error, so only a QuestionFileError gets its
        // message compared.
        QuestionFileReader::read(c.bytes(), c.fileName);
        ADD_FAILURE() << "read without a refusal";
    } catch (const QuestionFileError& e) {
        EXPECT_EQ(e.message(), c.message);
    }
}

// Each case goes one step past a limit or breaks one rule of its format. The extension decides the
// format, so the CSV text named q.xlsx is judged as a workbook.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFiles,
    testing::Values(
        HostileCase{"over50MB", [] { return QByteArray(50 * 1024 * 1024 + 1, 'a'); }, u"q.csv"_s,
                    u"文件超过 50 MB，不能导入。"_s},
        HostileCase{"millionRowsDeclared",
                    [] {
                        // The dimension declares rows down to 1000000 over an empty sheetData, so
                        // the refusal comes from the declared range alone.
                        return workbook(SheetStart + R"(<dimension ref="A1:L1000000"/><sheetData>)"
                                                     R"(</sheetData></worksheet>)");
                    },
                    u"q.xlsx"_s, u"工作表超过 100000 行，不能导入。"_s},
        HostileCase{"millionRowsCounted", [] { return workbook(sheetOfRows(1000000)); }, u"q.xlsx"_s,
                    u"工作表超过 100000 行，不能导入。"_s},
        HostileCase{"csvOfTooManyRows", [] { return "题干,答案\n" + QByteArray("x,A\n").repeated(100001); },
                    u"q.csv"_s, u"文件超过 100000 行，不能导入。"_s},
        HostileCase{"zipBombBySize",
                    [] { return workbook(SheetStart + QByteArray(70 * 1024 * 1024, ' ') + "</worksheet>"); },
                    u"q.xlsx"_s,
                    u"工作簿中的“xl/worksheets/sheet1.xml”解压后过大（疑似压缩炸弹），不能导入。"_s},
        HostileCase{"zipBombByRatio",
                    [] { return workbook(SheetStart + QByteArray(20 * 1024 * 1024, ' ') + "</worksheet>"); },
                    u"q.xlsx"_s,
                    u"工作簿中的“xl/worksheets/sheet1.xml”解压后过大（疑似压缩炸弹），不能导入。"_s},
        HostileCase{"entityExpansionInMoodleXml", [] { return Laughs; }, u"q.xml"_s,
                    u"文件含有文档类型定义（DTD），出于安全原因不能导入。"_s},
        HostileCase{
            "entityExpansionInSheet",
            [] { return workbook(R"(<!DOCTYPE x [<!ENTITY a "b">]>)" + SheetStart + "</worksheet>"); },
            u"q.xlsx"_s,
            u"工作簿中的 xl/worksheets/sheet1.xml含有文档类型定义（DTD），出于安全原因不能导入。"_s},
        HostileCase{"oneLongSharedStringInEveryRow",
                    [] {
                        // Row 1 points at shared string 0, the header. Rows 2 to 2000 point at
                        // string 1, which is 100000 x's plus a preserved space, 100001 characters.
                        // No cell comes near 1 MB, but 1999 references of 100001 characters make
                        // about 199.9 million, over the limit of 100 million.
                        QByteArray rows;
                        for (int row = 2; row <= 2000; ++row)
                            rows += R"(<row><c t="s"><v>1</v></c></row>)";
                        return workbook(SheetStart + R"(<sheetData><row><c t="s"><v>0</v></c></row>)" + rows +
                                            "</sheetData></worksheet>",
                                        "<sst><si><t>题干</t></si><si><t xml:space=\"preserve\">" +
                                            QByteArray(100000, 'x') + " </t></si></sst>");
                    },
                    u"q.xlsx"_s, u"文件中的文字超过 1 亿字，不能导入。"_s},
        HostileCase{"tenMegabyteCellInSheet",
                    [] {
                        return workbook(SheetStart +
                                        R"(<sheetData><row r="1"><c t="inlineStr"><is><t>题干</t>)"
                                        R"(</is></c></row><row r="2"><c t="inlineStr"><is><t>)" +
                                        letters(10 * 1024 * 1024) +
                                        "</t></is></c></row></sheetData></worksheet>");
                    },
                    u"q.xlsx"_s, u"工作簿中的 xl/worksheets/sheet1.xml中有一段文字超过 1 MB，不能导入。"_s},
        HostileCase{"tenMegabyteCellInCsv", [] { return "题干,答案\n" + letters(10 * 1024 * 1024) + ",A\n"; },
                    u"q.csv"_s, u"第2行有一个单元格超过 1 MB，不能导入。"_s},
        HostileCase{"invalidEncoding", [] { return QByteArray("题干,答案\n\x81\x20\xff,A\n"); }, u"q.csv"_s,
                    u"文件编码无法识别（既不是 UTF-8 也不是 GB18030）。"_s},
        HostileCase{"utf16", [] { return QByteArray("\xff\xfe\x98\x98\x72\x5e", 6); }, u"q.txt"_s,
                    u"文件是 UTF-16 编码，请另存为 UTF-8 或 GB18030 后再导入。"_s},
        HostileCase{"nulBytes", [] { return QByteArray("题干,答案\nab\0c,A\n", 19); }, u"q.csv"_s,
                    u"文件含有空字符（NUL），不是文本文件，不能导入。"_s},
        HostileCase{"unclosedQuote", [] { return QByteArray("题干,答案\n甲,A\n\"乙,B\n丙,C\n"); }, u"q.csv"_s,
                    u"第3行：引号没有闭合，文件无法读取。"_s},
        HostileCase{"quoteInsideField", [] { return QByteArray("题干,答案\n甲,A\n乙\"x\",B\n"); }, u"q.csv"_s,
                    u"第3行：引号不配对或位置不对，文件无法读取。"_s},
        HostileCase{"missingHeader", [] { return QByteArray(",,\n , ,\n"); }, u"q.csv"_s,
                    u"文件没有表头行。"_s},
        HostileCase{"headerWithoutStem", [] { return QByteArray("题型,答案\n单选,A\n"); }, u"q.csv"_s,
                    u"表头中没有题干列（题干/题目）。"_s},
        HostileCase{"emptyFile", [] { return QByteArray(); }, u"q.xlsx"_s, u"文件是空的。"_s},
        HostileCase{"notAZip", [] { return QByteArray("题干,答案\n"); }, u"q.xlsx"_s,
                    u"文件不是有效的 XLSX 工作簿：不是 zip 压缩包。"_s},
        HostileCase{"noQuestions", [] { return QByteArray("只是一段说明文字。\n"); }, u"q.txt"_s,
                    u"文件中没有找到试题。"_s},
        HostileCase{"notMoodle", [] { return QByteArray("<html><body/></html>"); }, u"q.xml"_s,
                    u"文件不是 Moodle XML（没有 <quiz> 元素）。"_s},
        HostileCase{
            "unknownExtension", [] { return QByteArray("x"); }, u"q.doc"_s,
            u"不支持的文件类型“.doc”：请选择 XLSX、CSV、TSV、TXT、Moodle XML、GIFT 或 Aiken 文件。"_s}));

TEST(HostileFiles, PictureNamedThousandsOfTimesIsRefusedNotMultiplied)
{
    // 300 KiB of letters is under 1 MB on its own. The question names this one picture 5000 times,
    // which would come to about 1.5 GB if each reference got its own copy.
    const QByteArray picture = letters(300 * 1024).toBase64();
    const QByteArray xml = "<quiz><question type=\"essay\"><questiontext format=\"html\"><text><![CDATA[" +
                           QByteArray("<img src=\"@@PLUGINFILE@@/p.png\">").repeated(5000) +
                           "]]></text><file name=\"p.png\" encoding=\"base64\">" + picture +
                           "</file></questiontext></question></quiz>";
    const QuestionFile file = QuestionFileReader::read(xml, u"q.xml"_s);
    EXPECT_TRUE(file.questions.isEmpty());
    EXPECT_EQ(refusals(file), QStringList{u"第1行：图片超过 1 MB，不能导入"_s});
}

TEST(HostileFiles, LargeFileRefusedBeforeItIsRead)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"large.xlsx"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(60LL * 1024 * 1024)); // sparse: nothing is written
    file.close();
    try {
        // The 60 MiB of zeros is not a zip either, so getting the size message shows that the size
        // is checked before any content.
        QuestionFileReader::read(file.fileName());
        ADD_FAILURE() << "read without a refusal";
    } catch (const QuestionFileError& e) {
        EXPECT_EQ(e.message(), u"文件超过 50 MB，不能导入。"_s);
    }
}

} // namespace
