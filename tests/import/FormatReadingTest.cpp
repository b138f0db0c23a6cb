// Each format reads a realistic file with every type it supports: the questions, their
// rows or lines, and the rows it refuses with the reason.
#include "ImportTestFiles.h"

#include "import/QuestionFileReader.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace ImportTestFiles;

namespace {

// Reads a file from the test data folder through the same entry point that chooses the format.
QuestionFile readData(const QString& name)
{
    return QuestionFileReader::read(dataPath(name));
}

// Finds the question read from a given source line. On a miss it records a test failure and
// returns an empty static question, so the expectations that follow still run.
const FileQuestion& atLine(const QuestionFile& file, int line)
{
    for (const FileQuestion& question : file.questions) {
        if (question.line == line)
            return question;
    }
    static const FileQuestion none;
    ADD_FAILURE() << "no question at line " << line;
    return none;
}

// Runs the same expectations over one file in three encodings.
class CsvEncodings : public testing::TestWithParam<const char*>
{
};

TEST_P(CsvEncodings, ReadsEveryTypeWithRowsAndRefusals)
{
    const QuestionFile file = readData(QString::fromUtf8(GetParam()));
    EXPECT_EQ(file.format, u"CSV"_s);
    EXPECT_EQ(summary(file),
              (QStringList{
                  u"2 61 B [上海|北京|广州|深圳] {第一章 总论/第一节 概述} 下列哪个城市是中国的首都？"_s,
                  u"3 65 ABD [北京|上海|杭州|重庆] {第一章 总论/第一节 概述} 以下属于直辖市的有（  ）"_s,
                  u"4 66 C [0个|1个|2个] {第一章 总论} 他说：\"你好,世界\"。这句话里有几个逗号？"_s,
                  u"5 62 A [] {第一章 总论} 地球绕太阳转。"_s,
                  u"6 62 B [] {第一章 总论} 太阳绕地球转。"_s,
                  u"7 70 1 [] {第二章 分则} 简述学习方法。"_s,
                  u"9 64 1 [] {第二章 分则} 甲公司与乙公司签订合同。\n问题：合同是否有效？"_s,
                  u"12 65 BD [1|2|3|4] {} 下列数字中是偶数的有"_s,
                  u"13 62 A [] {} 水的化学式是H2O。"_s,
                  u"17 61 A [-1|+1|@x|0] {} =SUM(A1)的结果是"_s,
              }));
    // Refusals keep the file's line number and say why the row was skipped. These three are an
    // answer beyond the options, an unsupported type and too few options.
    EXPECT_EQ(refusals(file),
              (QStringList{u"第14行：答案“E”不在选项A～D之中"_s, u"第15行：不支持的题型“填空题”，已跳过"_s,
                           u"第16行：选择题应有2～6个选项，这里有1个"_s}));
    // A row may list several points, and they keep their leading zeros.
    EXPECT_EQ(atLine(file, 2).points, (QStringList{u"010101"_s, u"010102"_s}));
    EXPECT_EQ(atLine(file, 2).explanation, u"北京是首都。"_s);
    EXPECT_EQ(atLine(file, 7).referenceAnswer, u"多练习，\n勤复习。"_s);
    EXPECT_EQ(atLine(file, 9).explanation, u"依据合同法。"_s);
    // The digest is 32 raw bytes, not 64 hex characters.
    EXPECT_EQ(file.sha256.size(), 32);
}

// Plain UTF-8, UTF-8 with a byte-order mark, and GB18030 must all read the same.
INSTANTIATE_TEST_SUITE_P(Utf8Utf8BomGb18030, CsvEncodings,
                         testing::Values("questions.csv", "questions-bom.csv", "questions-gb18030.csv"));

TEST(QuestionFileReading, TsvAndSemicolonSeparatorsHeaderSynonymsAndATitleRow)
{
    // The tab-separated header uses other names for the columns, the answer "b" in lowercase is
    // read as B, and the stem's full-width comma is kept as text.
    const QByteArray tsv = "类型\t题目\tA\tB\t正确答案\n单选\t甲，乙\t一\t二\tb\n";
    EXPECT_EQ(summary(QuestionFileReader::read(tsv, u"q.tsv"_s)), QStringList{u"2 61 B [一|二] {} 甲，乙"_s});
    const QByteArray semicolons = "2024 年题库;;;\n题干*;选项 A;选项 B;答案（必填）\n甲,乙;一;二;T\n";
    const QuestionFile file = QuestionFileReader::read(semicolons, u"q.csv"_s);
    EXPECT_EQ(refusals(file), QStringList{u"第3行：答案“T”不在选项A～B之中"_s});
}

TEST(QuestionFileReading, XlsxWrittenByLibxlsxwriter)
{
    const QuestionFile file = readData(u"questions.xlsx"_s);
    EXPECT_EQ(file.format, u"XLSX"_s);
    EXPECT_EQ(summary(file),
              (QStringList{
                  u"2 61 B [上海|北京|广州|深圳] {第一章 总论/第一节 概述} 下列哪个城市是中国的首都？"_s,
                  u"3 65 ABD [北京|上海|杭州|重庆] {第一章 总论/第一节 概述} 以下属于直辖市的有（  ）"_s,
                  u"4 66 E [4|6|8|9|11] {第一章 总论} 下列各数中可能是质数的是"_s,
                  u"5 62 A [] {第一章 总论} 地球绕太阳转。"_s,
                  u"6 70 1 [] {第二章 分则} 简述学习方法。"_s,
                  u"7 64 1 [] {第二章 分则} 甲公司与乙公司签订合同。\n问题：合同是否有效？"_s,
                  u"9 65 BD [1|2|3|4] {} 下列数字中是偶数的有"_s,
              }));
    EXPECT_EQ(refusals(file), QStringList{u"第10行：答案“E”不在选项A～D之中"_s});
    // This file's point reads 10101, without the leading zero the CSV keeps.
    EXPECT_EQ(atLine(file, 2).points, QStringList{u"10101"_s});
    EXPECT_EQ(atLine(file, 3).points, (QStringList{u"010103"_s, u"010104"_s}));
    EXPECT_EQ(atLine(file, 6).referenceAnswer, u"多练习，\n勤复习。"_s);
    EXPECT_EQ(atLine(file, 7).explanation, u"依据合同法。"_s);
}

TEST(QuestionFileReading, XlsxSavedByLibreOffice)
{
    // LibreOffice Calc 7.4 opened questions.csv and saved it as XLSX: a quoted cell's line break stays in its
    // row.
    const QuestionFile file = readData(u"questions-libreoffice.xlsx"_s);
    EXPECT_EQ(summary(file),
              (QStringList{
                  u"2 61 B [上海|北京|广州|深圳] {第一章 总论/第一节 概述} 下列哪个城市是中国的首都？"_s,
                  u"3 65 ABD [北京|上海|杭州|重庆] {第一章 总论/第一节 概述} 以下属于直辖市的有（  ）"_s,
                  u"4 66 C [0个|1个|2个] {第一章 总论} 他说：\"你好,世界\"。这句话里有几个逗号？"_s,
                  u"5 62 A [] {第一章 总论} 地球绕太阳转。"_s,
                  u"6 62 B [] {第一章 总论} 太阳绕地球转。"_s,
                  u"7 70 1 [] {第二章 分则} 简述学习方法。"_s,
                  u"8 64 1 [] {第二章 分则} 甲公司与乙公司签订合同。\n问题：合同是否有效？"_s,
                  u"10 65 BD [1|2|3|4] {} 下列数字中是偶数的有"_s,
                  u"11 62 A [] {} 水的化学式是H2O。"_s,
                  u"15 61 A [-1|+1|@x|0] {} =SUM(A1)的结果是"_s,
              }));
    EXPECT_EQ(refusals(file),
              (QStringList{u"第12行：答案“E”不在选项A～D之中"_s, u"第13行：不支持的题型“填空题”，已跳过"_s,
                           u"第14行：选择题应有2～6个选项，这里有1个"_s}));
    EXPECT_EQ(atLine(file, 7).referenceAnswer, u"多练习，\n勤复习。"_s);
}

TEST(QuestionFileReading, XlsxInlineStringsGapsBooleansAndPhoneticRuns)
{
    // Hand-built sheet: header row 3 mixes a shared string (题干), inline strings (答案, 题型) and an
    // empty column C. Data row 7 has a rich-text shared string with a phonetic run, a boolean
    // false as answer, and a formula whose cached value is 判断.
    const QByteArray sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="3"><c r="B3" t="s"><v>0</v></c><c r="D3" t="inlineStr"><is><t>答案</t></is></c>)"
        R"(<c r="E3" t="inlineStr"><is><t>题型</t></is></c></row>)"
        R"(<row r="7"><c r="B7" t="s"><v>1</v></c><c r="D7" t="b"><v>0</v></c>)"
        R"(<c r="E7" t="str"><f>"判"&amp;"断"</f><v>判断</v></c></row>)"
        R"(</sheetData></worksheet>)";
    const QByteArray strings =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>题干</t></si>)"
        R"(<si><r><t>太阳</t></r><r><rPr><b/></rPr><t xml:space="preserve">绕地球转。</t></r>)"
        R"(<rPh sb="0" eb="1"><t>たいよう</t></rPh></si></sst>)";
    // Row numbers come from the r attribute (7, not 2). The runs join, the phonetic text is
    // dropped, and the boolean false is read as answer B.
    EXPECT_EQ(summary(QuestionFileReader::read(workbook(sheet, strings), u"q.xlsx"_s)),
              QStringList{u"7 62 B [] {} 太阳绕地球转。"_s});
}

TEST(QuestionFileReading, NumberedTextWithTagsHeadingsAndInlineOptions)
{
    const QuestionFile file = readData(u"questions.txt"_s);
    EXPECT_EQ(file.format, u"文本"_s);
    // Lines are counted in the text file itself, and the chapter comes from the nearest heading
    // above the question.
    EXPECT_EQ(summary(file),
              (QStringList{
                  u"5 61 B [上海|北京|广州|深圳] {第一章 总论} 下列哪个城市是中国的首都？（  ）"_s,
                  u"12 61 D [1|2|3|4] {第一章 总论} 下列数字中最大的是（  ）"_s,
                  u"15 65 ABD [北京|上海|杭州|重庆] {第一章 总论} 以下属于直辖市的有（  ）"_s,
                  u"20 62 A [] {第二章 分则} 地球绕太阳转。"_s,
                  u"22 70 1 [] {第二章 分则} 简述学习方法。"_s,
                  u"26 62 A [] {第二章 分则} 水的化学式是H2O。"_s,
                  u"28 65 AC [甲|乙|丙] {第二章 分则} 下列说法正确的是"_s,
                  u"33 61 A [文字|标记] {第二章 分则} <html class=\"x\"> & images 是什么？"_s,
              }));
    EXPECT_EQ(refusals(file), (QStringList{u"第37行：不支持的题型“填空题”，已跳过"_s,
                                           u"第39行：选择题应有2～6个选项，这里有1个"_s}));
    // Explanation and reference answer come from tagged lines after the question; a reference
    // answer spanning two lines keeps its line break.
    EXPECT_EQ(atLine(file, 5).explanation, u"北京是首都。"_s);
    EXPECT_EQ(atLine(file, 22).referenceAnswer, u"多练习，\n勤复习。"_s);
    EXPECT_EQ(atLine(file, 22).explanation, u"贵在坚持。"_s);
    // Text that looks like markup stays text.
    EXPECT_FALSE(atLine(file, 33).stemIsHtml);
}

TEST(QuestionFileReading, Aiken)
{
    // Aiken questions are English blocks; the line is where each block starts.
    const QuestionFile file = readData(u"questions-aiken.txt"_s);
    EXPECT_EQ(file.format, u"Aiken"_s);
    EXPECT_EQ(summary(file),
              (QStringList{u"1 61 B [3|4|5] {} What is 2 + 2?"_s,
                           u"7 61 B [Berlin|Paris|Rome|Madrid] {} Which city is the capital of France?"_s}));
    // One block has no ANSWER: line, and another answers E with only options A and B.
    EXPECT_EQ(refusals(file),
              (QStringList{u"第14行：没有“ANSWER:”行"_s, u"第18行：答案“E”不在选项A～B之中"_s}));
}

TEST(QuestionFileReading, GiftWithWeightsEscapesCategoriesAndSkippedKinds)
{
    const QuestionFile file = readData(u"questions.gift"_s);
    EXPECT_EQ(file.format, u"GIFT"_s);
    // Categories become chapter paths, escaped characters such as \= and \{ come out plain, and a
    // true/false question is read as a single choice with two options.
    EXPECT_EQ(summary(file), (QStringList{
                                 u"4 61 A [北京|上海|广州] {第一章/第一节} 中国的首都是哪里？"_s,
                                 u"6 65 AB [北京|上海|杭州] {第一章/第一节} 以下属于直辖市的有"_s,
                                 u"13 62 A [] {第一章/第一节} 地球绕太阳转。"_s,
                                 u"15 70 1 [] {第一章/第一节} <p>简述<b>学习</b>方法。</p>"_s,
                                 u"17 70 1 [] {第一章/第一节} 1 + 1 等于"_s,
                                 u"27 61 A [是|否] {第二章} 转义：a=b 与 {c} 相同吗"_s,
                                 u"30 61 A [对|错] {第三章} 最后一题"_s,
                             }));
    // Matching, numerical and missing-word questions are refused by name with their line.
    EXPECT_EQ(refusals(file), (QStringList{u"第21行：不支持的题型“配对题（matching）”，已跳过"_s,
                                           u"第23行：不支持的题型“数值题（numerical）”，已跳过"_s,
                                           u"第25行：不支持的题型“缺词题（missing word）”，已跳过"_s}));
    EXPECT_EQ(atLine(file, 6).explanation, u"北京和上海都是直辖市。"_s);
    EXPECT_TRUE(atLine(file, 15).stemIsHtml);
    EXPECT_EQ(atLine(file, 15).explanation, u"<p>多练习。</p>"_s);
    EXPECT_FALSE(atLine(file, 17).stemIsHtml);
    // Several accepted answers are joined with "；" into one reference answer.
    EXPECT_EQ(atLine(file, 17).referenceAnswer, u"2；二"_s);
}

TEST(QuestionFileReading, MoodleXmlWithPicturesCategoriesAndSkippedTypes)
{
    const QuestionFile file = readData(u"questions.xml"_s);
    EXPECT_EQ(file.format, u"Moodle XML"_s);
    // Five questions are read; the matching question counts only as a refusal.
    ASSERT_EQ(file.questions.size(), 5);
    const FileQuestion& picture = file.questions[0];
    EXPECT_TRUE(picture.stemIsHtml);
    // The picture file is embedded in the stem as a data URI, replacing the @@PLUGINFILE@@
    // reference.
    EXPECT_TRUE(picture.stem.contains(u"<img src=\"data:image/png;base64,iVBORw0KGgo"_s));
    EXPECT_FALSE(picture.stem.contains(u"@@PLUGINFILE@@"_s));
    EXPECT_EQ(picture.explanation, u"<p>是<b>北京</b>。</p>"_s);
    EXPECT_TRUE(picture.explanationIsHtml);
    // A copy with the long picture stem replaced keeps the summary short, while the checks above
    // look at the real stem.
    QuestionFile rest = file;
    rest.questions[0].stem = u"(picture)"_s;
    EXPECT_EQ(summary(rest),
              (QStringList{
                  u"6 61 B [上海|北京 & 周边|天津] {第一章/第一节} (picture)"_s,
                  u"18 65 AC [北京|杭州|上海] {第一章/第一节} 以下属于直辖市的有 <b>（多选）</b>"_s,
                  u"29 62 B [] {第二章} 太阳绕地球转。"_s,
                  u"35 64 1 [] {第二章} <p>甲公司与乙公司签订合同，合同是否有效？</p>"_s,
                  u"41 70 1 [] {第二章} 水的化学式是什么？"_s,
              }));
    // An option name with "&" stays plain text, and this stem is not marked as HTML.
    EXPECT_FALSE(file.questions[1].stemIsHtml);
    EXPECT_EQ(file.questions[3].referenceAnswer, u"合同有效。"_s);
    EXPECT_EQ(file.questions[4].referenceAnswer, u"H2O"_s);
    // Moodle's own type name appears in the refusal as it stands.
    EXPECT_EQ(refusals(file), QStringList{u"第47行：不支持的题型“matching”，已跳过"_s});
}

} // namespace
