// A source the builder must refuse: exit code 1, a message naming the file and
// the entry, and no bank written.
#include "BankCommand.h"
#include "SourceFolder.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A single-choice question that the header's chapters, points and types accept.
QJsonObject validQuestion(const QString& key)
{
    // Type 61 with four options and answer B. Each case changes one or two fields of a copy to
    // break exactly one rule.
    return QJsonObject{{u"A1"_s, key},         {u"A10"_s, u"100101"_s},
                       {u"A13"_s, 61},         {u"xx"_s, 1},
                       {u"stem"_s, u"题干"_s}, {u"options"_s, QJsonArray{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}},
                       {u"A2"_s, u"B"_s},      {u"K"_s, QJsonArray{u"010101000001"_s}}};
}

// One parameter of QuestionRefusal. name labels the instance in gtest output, and problem is a
// fragment the message must contain.
struct QuestionCase
{
    const char* name;
    // Changes to the second question of the file (key "Q2"); a null value removes the field.
    std::vector<std::pair<QString, QJsonValue>> changes;
    // The location expected after "10-questions.json: ": the zero-based list index, then the
    // quoted key when it is readable. MissingKey and KeyWithNewline expect questions[1]: with no
    // key.
    QString entry;
    QString problem;
};

// gtest prints parameters through PrintTo; printing just the name keeps failure output short.
void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

// What one build attempt left behind: its exit code, every message it wrote, and whether any
// output file exists.
struct Refusal
{
    int exitCode = 0;
    QString message;
    bool bankWritten = false;
};

Refusal buildRefusal(const SourceFolder& source)
{
    QString errors;
    QTextStream stream(&errors);
    const QString out = source.outPath(u"bank.mdb"_s);
    Refusal refusal;
    refusal.exitCode = BankCommand::run({u"build"_s, source.path(), out}, stream);
    refusal.message = errors;
    refusal.bankWritten = QFileInfo::exists(out) || QFileInfo::exists(out + u".tmp"_s);
    return refusal;
}

// Alternates two existing point codes, starting with ...002 at index 0. With 11 entries the codes
// repeat, yet ElevenPoints expects the 10-point limit message rather than the repeat message.
QJsonArray manyPoints(int count)
{
    QJsonArray points;
    for (int i = 0; i < count; ++i)
        points.append(i % 2 ? u"010101000001"_s : u"010101000002"_s);
    return points;
}

// Distinct numbered option texts, so that only the count can be wrong.
QJsonArray options(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(u"选项%1"_s.arg(i));
    return list;
}

class QuestionRefusal : public ::testing::TestWithParam<QuestionCase>
{
};

// Q1 stays valid and only Q2 is altered, so the message must point at index 1 of the list.
TEST_P(QuestionRefusal, NamesFileAndEntry)
{
    const QuestionCase& c = GetParam();
    QJsonObject second = validQuestion(u"Q2"_s);
    // A change set to the Removed marker deletes the field. Because isNull is the test, no case
    // can set a field to JSON null.
    for (const auto& [field, value] : c.changes) {
        if (value.isNull())
            second.remove(field);
        else
            second.insert(field, value);
    }
    SourceFolder source;
    // The file is written whole, as one JSON object holding the two-question list.
    source.header().file(u"10-questions.json"_s,
                         QString::fromUtf8(QJsonDocument(QJsonObject{{u"questions"_s,
                                                                      QJsonArray{
                                                                          validQuestion(u"Q1"_s),
                                                                          second,
                                                                      }}})
                                               .toJson()));

    const Refusal refusal = buildRefusal(source);

    EXPECT_EQ(refusal.exitCode, BankCommand::Refused);
    // The file name and the entry must appear together, joined by ": ".
    EXPECT_TRUE(refusal.message.contains(u"10-questions.json: "_s + c.entry))
        << refusal.message.toStdString();
    EXPECT_TRUE(refusal.message.contains(c.problem)) << refusal.message.toStdString();
    // A refusal writes neither the bank nor its temporary file.
    EXPECT_FALSE(refusal.bankWritten);
}

// The marker used in QuestionCase changes to delete a field; see the loop in NamesFileAndEntry.
const QJsonValue Removed = QJsonValue(QJsonValue::Null);

// Each limit case sits one step past its bound: a 21-character key against 20, 11 points against
// 10, 7 options against 6, 200001 characters against 200000, 5001 tags against 5000, and 41 nested
// tags against 40. DeepInsideAnOption counts 20 <b> plus 21 <i>, so depth adds up across tag
// names. DuplicateKeyOtherCase shows that keys compare without regard to case. PictureOutOfPic
// uses an upper-case IMG and a single-quoted SRC that climbs out of pic/.
INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionRefusal,
    ::testing::Values(
        QuestionCase{
            "DuplicateKey", {{u"A1"_s, u"Q1"_s}}, u"questions[1] \"Q1\""_s, u"试题编号 \"Q1\" 重复"_s},
        QuestionCase{"DuplicateKeyOtherCase", {{u"A1"_s, u"q1"_s}}, u"questions[1] \"q1\""_s, u"重复"_s},
        QuestionCase{
            "KeyTooLong", {{u"A1"_s, u"Q12345678901234567890"_s}}, u"questions[1]"_s, u"超过 20 个字符"_s},
        QuestionCase{"UserKey", {{u"A1"_s, u"US100101614000001"_s}}, u"questions[1]"_s, u"留给用户"_s},
        QuestionCase{"MissingChapter",
                     {{u"A10"_s, u"100199"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"章节 \"100199\" 不存在"_s},
        QuestionCase{"ChapterNotLeaf", {{u"A10"_s, u"1001"_s}}, u"questions[1] \"Q2\""_s, u"不是具体章节"_s},
        QuestionCase{"MissingPoint",
                     {{u"K"_s, QJsonArray{u"010101000009"_s}}},
                     u"questions[1] \"Q2\""_s,
                     u"考点 \"010101000009\" 不存在"_s},
        QuestionCase{"PointTwice",
                     {{u"K"_s, QJsonArray{u"010101000001"_s, u"010101000001"_s}}},
                     u"questions[1] \"Q2\""_s,
                     u"引用了两次"_s},
        QuestionCase{
            "ElevenPoints", {{u"K"_s, manyPoints(11)}}, u"questions[1] \"Q2\""_s, u"最多引用 10 个考点"_s},
        QuestionCase{"MissingStem",
                     {{u"A1"_s, u"C200101000000009-1"_s}},
                     u"questions[1] \"C200101000000009-1\""_s,
                     u"共用题干 \"C200101000000009\" 不存在"_s},
        QuestionCase{"SingleOutsideOptions", {{u"A2"_s, u"E"_s}}, u"questions[1] \"Q2\""_s, u"A 到 D 以外"_s},
        QuestionCase{"SingleTwoLetters", {{u"A2"_s, u"AB"_s}}, u"questions[1] \"Q2\""_s, u"单选题"_s},
        QuestionCase{"SingleLowerCase", {{u"A2"_s, u"b"_s}}, u"questions[1] \"Q2\""_s, u"以外的字母"_s},
        QuestionCase{"MultipleOneLetter",
                     {{u"A13"_s, 65}, {u"A2"_s, u"A"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"至少应有 2 个字母"_s},
        QuestionCase{"MultipleOutOfOrder",
                     {{u"A13"_s, 65}, {u"A2"_s, u"CA"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"顺序且不重复"_s},
        QuestionCase{"MultipleRepeated",
                     {{u"A13"_s, 65}, {u"A2"_s, u"AAB"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"顺序且不重复"_s},
        QuestionCase{"MatchingOutsideOptions",
                     {{u"A13"_s, 66}, {u"A2"_s, u"AG"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"以外的字母"_s},
        QuestionCase{"TrueFalseWithOptions",
                     {{u"A13"_s, 62}, {u"A2"_s, u"A"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"不带选项"_s},
        QuestionCase{"TrueFalseAnswer",
                     {{u"A13"_s, 62}, {u"A2"_s, u"C"_s}, {u"options"_s, Removed}},
                     u"questions[1] \"Q2\""_s,
                     u"判断题的答案"_s},
        QuestionCase{"SubjectiveAnswer",
                     {{u"A13"_s, 64}, {u"A2"_s, u"0"_s}, {u"options"_s, Removed}},
                     u"questions[1] \"Q2\""_s,
                     u"主观题的答案"_s},
        QuestionCase{"ChoiceWithoutOptions",
                     {{u"options"_s, Removed}},
                     u"questions[1] \"Q2\""_s,
                     u"应有 2 到 6 项，实有 0 项"_s},
        QuestionCase{"OneOption",
                     {{u"options"_s, options(1)}, {u"A2"_s, u"A"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"实有 1 项"_s},
        QuestionCase{"SevenOptions", {{u"options"_s, options(7)}}, u"questions[1] \"Q2\""_s, u"实有 7 项"_s},
        QuestionCase{"BlankOption",
                     {{u"options"_s, QJsonArray{u"甲"_s, u" "_s}}},
                     u"questions[1] \"Q2\""_s,
                     u"选项不能为空"_s},
        QuestionCase{"UnknownType", {{u"A13"_s, 63}}, u"questions[1] \"Q2\""_s, u"题型 63 不在任何科目"_s},
        QuestionCase{
            "MissingAnswer", {{u"A2"_s, Removed}}, u"questions[1] \"Q2\""_s, u"缺少必填字段 \"A2\""_s},
        QuestionCase{"MissingKey", {{u"A1"_s, Removed}}, u"questions[1]: "_s, u"缺少必填字段 \"A1\""_s},
        QuestionCase{"BlankStem", {{u"stem"_s, u"  "_s}}, u"questions[1] \"Q2\""_s, u"\"stem\" 不能为空"_s},
        QuestionCase{"PictureFromADevice",
                     {{u"stem"_s, u"<p>图<img src=\"/dev/zero\"></p>"_s}},
                     u"questions[1]"_s,
                     u"图片 \"/dev/zero\" 既不在 pic/ 中"_s},
        QuestionCase{"PictureOutOfPic",
                     {{u"stem"_s, u"<p><IMG alt=x SRC='pic/../../etc/x.png'></p>"_s}},
                     u"questions[1]"_s,
                     u"pic/../../etc/x.png"_s},
        QuestionCase{"NulInText", {{u"stem"_s, u"题\u0000干"_s}}, u"questions[1]"_s, u"含有 NUL 字符"_s},
        QuestionCase{"TypeAsText", {{u"A13"_s, u"61"_s}}, u"questions[1] \"Q2\""_s, u"\"A13\" 应为整数"_s},
        QuestionCase{"OptionsNotTexts",
                     {{u"options"_s, QJsonArray{1, 2}}},
                     u"questions[1] \"Q2\""_s,
                     u"每一项应为文本"_s},
        QuestionCase{"MisspeltField", {{u"jX"_s, u"解析"_s}}, u"questions[1] \"Q2\""_s, u"未知字段 \"jX\""_s},
        QuestionCase{
            "KeyWithNewline", {{u"A1"_s, u"Q\n2"_s}}, u"questions[1]: "_s, u"\"A1\" 只能含可打印的 ASCII"_s},
        QuestionCase{"KeyWithControl", {{u"A1"_s, u"Q\u001b2"_s}}, u"questions[1]: "_s, u"U+001b"_s},
        QuestionCase{"FullWidthChapter",
                     {{u"A10"_s, u"１００１０１"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"\"A10\" 只能含可打印的 ASCII"_s},
        QuestionCase{"PointWithBlank",
                     {{u"K"_s, QJsonArray{u"010101000001 "_s}}},
                     u"questions[1] \"Q2\""_s,
                     u"\"K\" 只能含可打印的 ASCII"_s},
        QuestionCase{"NulInOption",
                     {{u"options"_s, QJsonArray{u"甲"_s, u"乙\u0000丙"_s}}},
                     u"questions[1] \"Q2\""_s,
                     u"\"options\" 含有 NUL 字符"_s},
        QuestionCase{"TextTooLong",
                     {{u"jx"_s, QString(200001, u'解')}},
                     u"questions[1] \"Q2\""_s,
                     u"有 200001 个字符，超过上限 200000"_s},
        QuestionCase{"TooManyTags",
                     {{u"stem"_s, u"行<br>"_s.repeated(5001)}},
                     u"questions[1] \"Q2\""_s,
                     u"有 5001 个 HTML 标签"_s},
        QuestionCase{"HtmlTooDeep",
                     {{u"stem"_s, u"<div>"_s.repeated(41) + u"题干"_s}},
                     u"questions[1] \"Q2\""_s,
                     u"\"stem\" 的 HTML 嵌套超过 40 层"_s},
        QuestionCase{"DeepInsideAnOption",
                     {{u"options"_s, QJsonArray{u"甲"_s, u"<b>"_s.repeated(20) + u"<i>"_s.repeated(21)}}},
                     u"questions[1] \"Q2\""_s,
                     u"嵌套超过 40 层"_s}),
    [](const auto& test) { return std::string(test.param.name); });

// Serializes an object as UTF-8 JSON text for a source file.
QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// A bank's product and plan, one field of the plan changed.
QString planWith(const QString& field, const QJsonValue& value)
{
    // The defaults match the plan that BuiltBank reads back. insert replaces one of them, so each
    // case breaks a single field; the expected ranges are PlanMark 0 to 1, PlanAmount 0 to 999 and
    // ExamTime 0 to 59940.
    QJsonObject plan{{u"PlanMark"_s, 0},   {u"PlanAmount"_s, 50}, {u"PlanTime"_s, 60},
                     {u"LeastMark"_s, 60}, {u"ExamTime"_s, 7200}, {u"ExamDate"_s, u"2027-06-19"_s}};
    plan.insert(field, value);
    return jsonText(
        {{u"product"_s, QJsonObject{{u"cpbs"_s, u"X"_s}, {u"sjbs"_s, u"Y"_s}}}, {u"plan"_s, plan}});
}

// A type of subject 3 (which the header leaves empty), one field changed.
QString typeWith(const QString& field, const QJsonValue& value)
{
    // 61 under subject 3 is no duplicate, unlike DuplicateTypeInSubject which adds it to subject
    // 1, so only the changed field can be refused.
    QJsonObject type{{u"A1"_s, 61}, {u"B1"_s, u"单选"_s}};
    type.insert(field, value);
    return jsonText({{u"types"_s, QJsonObject{{u"3"_s, QJsonArray{type}}}}});
}

// One parameter of SourceRefusal: the files that make up a source, and where the message must
// point.
struct SourceCase
{
    const char* name;
    // When false, the listed files are the whole source. This lets product and plan cases run
    // without the header's own product and plan.
    bool header;
    // File name and content pairs, written in the order listed.
    std::vector<std::pair<QString, QString>> files;
    QString file; // empty: the message names the source folder
    QString entry;
    QString problem;
};

void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SourceRefusal : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(SourceRefusal, NamesFileAndEntry)
{
    const SourceCase& c = GetParam();
    SourceFolder source;
    if (c.header)
        source.header();
    // Files are added after the header, so a case can collide with its content: DuplicateChapter
    // repeats 1001, ProductTwice adds a second product, and DuplicateTypeInSubject repeats 61 in
    // subject 1.
    for (const auto& [name, json] : c.files)
        source.file(name, json);

    const Refusal refusal = buildRefusal(source);

    // For NoProduct, file is empty, so the message must contain the source folder path followed by
    // ": ".
    const QString place = (c.file.isEmpty() ? source.path() : c.file) + c.entry;
    EXPECT_EQ(refusal.exitCode, BankCommand::Refused);
    EXPECT_TRUE(refusal.message.contains(place)) << refusal.message.toStdString();
    EXPECT_TRUE(refusal.message.contains(c.problem)) << refusal.message.toStdString();
    EXPECT_FALSE(refusal.bankWritten);
}

// TwoQuestionLists and the FieldTwice cases expect a repeated key to be refused.
// FieldTwiceInAnEntry writes its second C2 as a JSON escape, so the repeat is caught only once
// escapes are decoded. PointWithoutTopNode adds node 020101 but not 02, and the missing top node
// is what gets reported. MalformedJson expects both an offset and a line number. AnswerTimeHuge
// expects the value printed as 1e+300.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceRefusal,
    ::testing::Values(
        SourceCase{"MalformedJson",
                   true,
                   {{u"10-questions.json"_s, u"{ \"questions\": [ { \"A1\": \"Q1\",, } ] }"_s}},
                   u"10-questions.json"_s,
                   u": JSON 格式错误（偏移 "_s,
                   u"第 1 行"_s},
        SourceCase{"NotAnObject",
                   true,
                   {{u"10-questions.json"_s, u"[1, 2]"_s}},
                   u"10-questions.json"_s,
                   u": "_s,
                   u"应为一个 JSON 对象"_s},
        SourceCase{"ListNotAList",
                   true,
                   {{u"10-questions.json"_s, u"{ \"questions\": {} }"_s}},
                   u"10-questions.json"_s,
                   u": \"questions\""_s,
                   u"应为列表"_s},
        SourceCase{"UnknownList",
                   true,
                   {{u"10-questions.json"_s, u"{ \"question\": [] }"_s}},
                   u"10-questions.json"_s,
                   u": "_s,
                   u"未知字段 \"question\""_s},
        SourceCase{"PointWithoutNode",
                   true,
                   {{u"05-points.json"_s,
                     u"{ \"points\": [ { \"ftid\": \"010199000001\", \"sn\": \"考点\" } ] }"_s}},
                   u"05-points.json"_s,
                   u": points[0] \"010199000001\""_s,
                   u"目录节点 \"010199\" 不存在"_s},
        SourceCase{"PointWithoutTopNode",
                   true,
                   {{u"05-points.json"_s,
                     u"{ \"catalogue\": [ { \"id\": \"020101\", \"n\": \"节点\" } ],"
                     u"  \"points\": [ { \"ftid\": \"020101000001\", \"sn\": \"考点\" } ] }"_s}},
                   u"05-points.json"_s,
                   u": points[0] \"020101000001\""_s,
                   u"目录节点 \"02\" 不存在"_s},
        SourceCase{
            "PointCodeLength",
            true,
            {{u"05-points.json"_s, u"{ \"points\": [ { \"ftid\": \"01010100001\", \"sn\": \"考点\" } ] }"_s}},
            u"05-points.json"_s,
            u": points[0] \"01010100001\""_s,
            u"应有 12 个字符"_s},
        SourceCase{"DuplicateChapter",
                   true,
                   {{u"05-chapters.json"_s, u"{ \"chapters\": [ { \"C1\": \"3\", \"C2\": \"科目三\" },"
                                            u"  { \"C1\": \"1001\", \"C2\": \"重复\" } ] }"_s}},
                   u"05-chapters.json"_s,
                   u": chapters[1] \"1001\""_s,
                   u"章节 \"1001\" 重复"_s},
        SourceCase{"StemKeyLength",
                   true,
                   {{u"05-stems.json"_s, u"{ \"stems\": [ { \"A1\": \"C2001\", \"A15\": \"材料\" } ] }"_s}},
                   u"05-stems.json"_s,
                   u": stems[0] \"C2001\""_s,
                   u"应有 16 个字符"_s},
        SourceCase{
            "TypeWithoutPage",
            true,
            {{u"05-types.json"_s, u"{ \"types\": { \"3\": [ { \"A1\": 71, \"B1\": \"填图题\" } ] } }"_s},
             {u"10-questions.json"_s,
              u"{ \"questions\": [ { \"A1\": \"Q1\", \"A10\": \"100101\", \"A13\": 71, \"stem\": \"题干\","
              u"  \"A2\": \"1\" } ] }"_s}},
            u"10-questions.json"_s,
            u": questions[0] \"Q1\""_s,
            u"题型 71 没有答题页"_s},
        SourceCase{
            "DuplicateTypeInSubject",
            true,
            {{u"05-types.json"_s, u"{ \"types\": { \"1\": [ { \"A1\": 61, \"B1\": \"单选\" } ] } }"_s}},
            u"05-types.json"_s,
            u": types.1[0] \"61\""_s,
            u"科目 1 的题型 61 重复"_s},
        SourceCase{"UnknownSubject",
                   true,
                   {{u"05-types.json"_s, u"{ \"types\": { \"6\": [] } }"_s}},
                   u"05-types.json"_s,
                   u": types"_s,
                   u"未知字段 \"6\""_s},
        SourceCase{"ProductTwice",
                   true,
                   {{u"05-product.json"_s, u"{ \"product\": { \"cpbs\": \"X\", \"sjbs\": \"Y\" } }"_s}},
                   u"05-product.json"_s,
                   u": product"_s,
                   u"产品标识重复"_s},
        SourceCase{"ProductWithoutUpgradeId",
                   false,
                   {{u"00-bank.json"_s, u"{ \"product\": { \"cpbs\": \"X\" } }"_s}},
                   u"00-bank.json"_s,
                   u": product"_s,
                   u"缺少必填字段 \"sjbs\""_s},
        SourceCase{"NoProduct",
                   false,
                   {{u"00-bank.json"_s, u"{ \"chapters\": [ { \"C1\": \"1\", \"C2\": \"科目一\" } ] }"_s}},
                   {},
                   u": "_s,
                   u"缺少产品标识"_s},
        SourceCase{"NoPlan",
                   false,
                   {{u"00-bank.json"_s, u"{ \"product\": { \"cpbs\": \"X\", \"sjbs\": \"Y\" } }"_s}},
                   {},
                   u": "_s,
                   u"缺少学习计划"_s},
        SourceCase{"NoJsonFiles", false, {{u"notes.txt"_s, u"{}"_s}}, {}, u": "_s, u"没有 .json 文件"_s},
        SourceCase{"TwoQuestionLists",
                   true,
                   {{u"10-questions.json"_s, u"{ \"questions\": [ 1 ], \"questions\": [] }"_s}},
                   u"10-questions.json"_s,
                   u": "_s,
                   u"字段 \"questions\" 重复"_s},
        SourceCase{
            "FieldTwiceInAnEntry",
            true,
            {{u"05-chapters.json"_s, u"{ \"chapters\": [ { \"C1\": \"3\", \"C2\": \"科目三\" },"
                                     u"  { \"C1\": \"30\", \"C2\": \"甲\", \"C\\u0032\": \"乙\" } ] }"_s}},
            u"05-chapters.json"_s,
            u": chapters[1]: "_s,
            u"字段 \"C2\" 重复"_s},
        SourceCase{
            "FieldTwiceInAType",
            true,
            {{u"05-types.json"_s,
              u"{ \"types\": { \"3\": [ { \"A1\": 61, \"B1\": \"x\", \"time\": 1, \"time\": 2 } ] } }"_s}},
            u"05-types.json"_s,
            u": types.3[0]: "_s,
            u"字段 \"time\" 重复"_s},
        SourceCase{"PlanMarkSeven",
                   false,
                   {{u"00-bank.json"_s, planWith(u"PlanMark"_s, 7)}},
                   u"00-bank.json"_s,
                   u": plan: "_s,
                   u"\"PlanMark\" 应在 0 到 1 之间，而不是 7"_s},
        SourceCase{"NegativeAmount",
                   false,
                   {{u"00-bank.json"_s, planWith(u"PlanAmount"_s, -1)}},
                   u"00-bank.json"_s,
                   u": plan: "_s,
                   u"\"PlanAmount\" 应在 0 到 999 之间"_s},
        SourceCase{"NegativeExamTime",
                   false,
                   {{u"00-bank.json"_s, planWith(u"ExamTime"_s, -60)}},
                   u"00-bank.json"_s,
                   u": plan: "_s,
                   u"\"ExamTime\" 应在 0 到 59940 之间"_s},
        SourceCase{"DateWithTime",
                   false,
                   {{u"00-bank.json"_s, planWith(u"ExamDate"_s, u"2027-06-19T09:00:00"_s)}},
                   u"00-bank.json"_s,
                   u": plan: "_s,
                   u"应为 YYYY-MM-DD"_s},
        SourceCase{"DateInFullWidthDigits",
                   false,
                   {{u"00-bank.json"_s, planWith(u"ExamDate"_s, u"２０２７-06-19"_s)}},
                   u"00-bank.json"_s,
                   u": plan: "_s,
                   u"应为 YYYY-MM-DD"_s},
        SourceCase{"AnswerTimeNegative",
                   true,
                   {{u"05-types.json"_s, typeWith(u"time"_s, -5)}},
                   u"05-types.json"_s,
                   u": types.3[0] \"61\""_s,
                   u"\"time\" 应在 0.1 到 30 之间，而不是 -5"_s},
        SourceCase{"AnswerTimeZero",
                   true,
                   {{u"05-types.json"_s, typeWith(u"time"_s, 0)}},
                   u"05-types.json"_s,
                   u": types.3[0] \"61\""_s,
                   u"而不是 0"_s},
        SourceCase{"AnswerTimeHuge",
                   true,
                   {{u"05-types.json"_s, typeWith(u"time"_s, 1e300)}},
                   u"05-types.json"_s,
                   u": types.3[0] \"61\""_s,
                   u"而不是 1e+300"_s},
        SourceCase{"NegativeQuestionCount",
                   true,
                   {{u"05-types.json"_s, typeWith(u"B2"_s, -1)}},
                   u"05-types.json"_s,
                   u": types.3[0] \"61\""_s,
                   u"\"B2\" 应在 0 到 999 之间"_s},
        SourceCase{"NegativeScore",
                   true,
                   {{u"05-types.json"_s, typeWith(u"B3"_s, -0.5)}},
                   u"05-types.json"_s,
                   u": types.3[0] \"61\""_s,
                   u"\"B3\" 应在 0 到 999 之间"_s},
        SourceCase{"ProductWithNewline",
                   false,
                   {{u"00-bank.json"_s, u"{ \"product\": { \"cpbs\": \"X\\nY\", \"sjbs\": \"Y\" } }"_s}},
                   u"00-bank.json"_s,
                   u": product: "_s,
                   u"\"cpbs\" 只能含可打印的 ASCII"_s}),
    [](const auto& test) { return std::string(test.param.name); });

// Tags left open as siblings, <li> and <p> without end tags, must not count as nesting. 60 of each
// would pass the 40-level limit if every open tag deepened it, yet the build succeeds. With 122
// tags in all, the tag limit is not reached either.
TEST(BankSourceHtml, SiblingsWithoutEndTagsAreNoNesting)
{
    const QString stem = u"<ul>"_s + u"<li>项"_s.repeated(60) + u"</ul>"_s + u"<p>段"_s.repeated(60);
    SourceFolder source;
    source.header().file(u"10-questions.json"_s,
                         jsonText({{u"questions"_s, QJsonArray{QJsonObject{{u"A1"_s, u"Q1"_s},
                                                                           {u"A10"_s, u"100101"_s},
                                                                           {u"A13"_s, 62},
                                                                           {u"stem"_s, stem},
                                                                           {u"A2"_s, u"A"_s}}}}}));
    QString errors;
    QTextStream stream(&errors);
    EXPECT_EQ(BankCommand::run({u"build"_s, source.path(), source.outPath(u"bank.mdb"_s)}, stream),
              BankCommand::Success)
        << errors.toStdString();
}

TEST(BankCommandLine, MisusedArgumentsAreAUsageError)
{
    // In order: no command, a missing OUT, an unknown command, an unknown option, --base given to
    // build, and upgrade ending with a bare --base.
    const std::vector<QStringList> misuses{
        {},
        {u"build"_s, u"src"_s},
        {u"make"_s, u"src"_s, u"out"_s},
        {u"build"_s, u"src"_s, u"out"_s, u"--quick"_s},
        {u"build"_s, u"src"_s, u"out"_s, u"--base"_s, u"bank"_s},
        {u"upgrade"_s, u"src"_s, u"out"_s, u"--base"_s},
    };
    for (const QStringList& arguments : misuses) {
        QString errors;
        QTextStream stream(&errors);
        EXPECT_EQ(BankCommand::run(arguments, stream), BankCommand::UsageError)
            << arguments.join(u' ').toStdString();
        // Every usage error also prints the usage text.
        EXPECT_TRUE(errors.contains(u"用法"_s));
    }
}

TEST(BankCommandLine, MissingSourceIsRefused)
{
    SourceFolder source;
    QString errors;
    QTextStream stream(&errors);
    // A path under the out area that nothing creates, so the source does not exist.
    const QString missing = source.outPath(u"nowhere"_s);
    EXPECT_EQ(BankCommand::run({u"build"_s, missing, source.outPath(u"bank.mdb"_s)}, stream),
              BankCommand::Refused);
    EXPECT_TRUE(errors.contains(missing + u": 题库源不存在"_s)) << errors.toStdString();
}

} // namespace
