// A good source becomes a complete bank: the schema, every row, the counters
// and the rich text; OUT is replaced only when asked and only by a whole bank.
#include "BankCommand.h"
#include "BankContent.h"
#include "BankSource.h"
#include "BankWriter.h"
#include "SourceFolder.h"

#include "store/BankSchema.h"
#include "store/StatementBinding.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A comma-separated list of question objects, with no enclosing array, handed to questions() for
// 10-questions.json. The tests below are derived from these entries. Q3 has no xx, so it keeps
// source position 3, and its blank jx becomes NULL. C200101000000001-1 refers to a shared stem. Q1
// cites two points of one node.
const char16_t* const Questions = uR"json(
  { "A1": "Q1", "A10": "100101", "A13": 61, "xx": 3, "stem": "200 的 15% 是多少？",
    "options": ["3", "30", "300", "1.5"], "A2": "B", "K": ["010101000001", "010101000002"],
    "jx": "200 × 0.15 = 30<br><b>故选 B</b>" },
  { "A1": "Q2", "A10": "100101", "A13": 65, "xx": 1, "stem": "当 a < b 且 b < c 时，正确的有",
    "options": ["a < c", "c > a", "a > c", "b > c", "a 与 c 无法比较"], "A2": "AB", "K": ["010101000002"] },
  { "A1": "Q3", "A10": "100102", "A13": 62, "stem": "比的前项和后项同乘一个数，比值不变。", "A2": "B",
    "K": ["010102000001"], "jx": "  " },
  { "A1": "C200101000000001-1", "A10": "200101", "A13": 61, "xx": 1,
    "stem": "<p>根据<i>上述资料</i>，一季度平均每月销售额是</p>", "options": ["40万元", "<b>60</b>万元", "120万元"],
    "A2": "A" },
  { "A1": "Q5", "A10": "200101", "A13": 64, "xx": 2, "stem": "分析示例公司的销售变化。", "A2": "1",
    "jx": "答题要点：比较各月数据。" }
)json";

// Renders stored HTML through QTextDocument so tests compare what a reader sees rather than Qt's
// exact markup. Block breaks come out as newlines, for example between Q1's stem and each of its
// option lines.
QString plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Each test starts from one successful build of the header plus Questions into KX50418.mdb, with a
// read-only connection to the result. A test that rewrites that file must reset m_db first.
class BuiltBank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // header() supplies the chapters, points, types, product and plan that the questions refer
        // to.
        m_source.header().questions(u"10-questions.json"_s, QString::fromUtf16(Questions));
        m_out = m_source.outPath(u"KX50418.mdb"_s);
        // ASSERT stops the test before a missing file is opened. m_errors carries the command's
        // messages into the failure output.
        ASSERT_EQ(build(), BankCommand::Success) << m_errors.toStdString();
        m_db = std::make_unique<SQLite::Database>(m_out.toStdString(), SQLite::OPEN_READONLY);
    }

    // Runs the command-line entry point as build SOURCE OUT plus any extra arguments and returns
    // its exit code. m_errors is cleared first, so it holds only this call's messages.
    int build(const QStringList& extra = {})
    {
        m_errors.clear();
        QTextStream stream(&m_errors);
        return BankCommand::run(QStringList{u"build"_s, m_source.path(), m_out} + extra, stream);
    }

    // Binds the optional value to parameter 1 only when it is non-null, so an empty but non-null
    // string is still bound. Returns the first column of the first row, or "<no row>" so that a
    // missing row fails the comparison visibly.
    QString text(const char* sql, const QString& value = {})
    {
        SQLite::Statement statement(*m_db, sql);
        if (!value.isNull())
            StatementBinding::bindText(statement, 1, value);
        return statement.executeStep() ? StatementBinding::text(statement, 0) : u"<no row>"_s;
    }

    // Same binding rule as text(). -1 marks a missing row, and no expected count in these tests is
    // negative.
    qint64 integer(const char* sql, const QString& value = {})
    {
        SQLite::Statement statement(*m_db, sql);
        if (!value.isNull())
            StatementBinding::bindText(statement, 1, value);
        return statement.executeStep() ? statement.getColumn(0).getInt64() : -1;
    }

    SourceFolder m_source;
    QString m_out;
    QString m_errors;
    // Closed before the bank file is deleted or rewritten, so that no connection holds it open.
    std::unique_ptr<SQLite::Database> m_db;
};

// Compares the built file's schema text with that of a fresh in-memory database made by
// BankSchema::create. The listing is sorted by name, so creation order does not matter. SQLite's
// own tables and the question_search objects are left out of the comparison; the statistics table
// and the search index are checked separately below.
TEST_F(BuiltBank, SchemaIsTheBankSchema)
{
    SQLite::Database fresh(":memory:", SQLite::OPEN_READWRITE);
    BankSchema::create(fresh);
    const char* const schema = "SELECT group_concat(type || ' ' || name || ': ' || sql, char(10))"
                               " FROM (SELECT * FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND name "
                               "NOT LIKE 'question_search%'"
                               " ORDER BY name)";
    SQLite::Statement expected(fresh, schema);
    ASSERT_TRUE(expected.executeStep());
    EXPECT_EQ(text(schema), StatementBinding::text(expected, 0));
    // The planner's statistics ship with the bank.
    EXPECT_EQ(integer("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"), 1);
    // So does the search index, one entry per question.
    EXPECT_EQ(integer("SELECT count(*) FROM question_search_key"), integer("SELECT count(*) FROM tab_answ"));
}

TEST_F(BuiltBank, ChapterCountsIncludeSubChapters)
{
    // C3 counts the questions in a chapter and in every chapter below it, with codes nesting by
    // prefix (1, 10, 1001, 100101). 100101 holds Q1 and Q2 and 100102 holds Q3, so 1001, 10 and 1
    // each show 3. The shared-stem question and Q5 give 2 along 2, 20, 2001 and 200101.
    const std::map<QString, qint64> expected{{u"1"_s, 3},      {u"10"_s, 3},     {u"1001"_s, 3},
                                             {u"100101"_s, 2}, {u"100102"_s, 1}, {u"2"_s, 2},
                                             {u"20"_s, 2},     {u"2001"_s, 2},   {u"200101"_s, 2}};
    for (const auto& [code, count] : expected)
        EXPECT_EQ(integer("SELECT C3 FROM tab_kmmc WHERE C1 = ?", code), count) << code.toStdString();
    // Every other counter column starts at zero, with C6 held as the text '0'.
    EXPECT_EQ(integer("SELECT count(*) FROM tab_kmmc WHERE C4 <> 0 OR D1 <> 0 OR D2 <> 0 OR C6 <> '0'"), 0);
}

TEST_F(BuiltBank, PointAndNodeCountsCountEachQuestionOnce)
{
    // Q1 cites 010101000001 and 010101000002, Q2 cites 010101000002, and Q3 cites 010102000001,
    // which gives counts of 1, 2 and 1.
    const std::map<QString, qint64> points{
        {u"010101000001"_s, 1}, {u"010101000002"_s, 2}, {u"010102000001"_s, 1}};
    for (const auto& [ftid, count] : points)
        EXPECT_EQ(integer("SELECT q FROM tab_rule WHERE ftid = ?", ftid), count) << ftid.toStdString();
    // Q1 cites two points of node 010101 and counts once there.
    const std::map<QString, qint64> nodes{{u"01"_s, 3}, {u"010101"_s, 2}, {u"010102"_s, 1}};
    for (const auto& [id, count] : nodes)
        EXPECT_EQ(integer("SELECT q FROM tab_fgmc WHERE id = ?", id), count) << id.toStdString();
    // The test expects a point's row to carry its node id, here the first six characters of its
    // code.
    EXPECT_EQ(text("SELECT id FROM tab_rule WHERE ftid = '010102000001'"), u"010102"_s);
    // q1, q2 and q4 start at zero for every point.
    EXPECT_EQ(integer("SELECT count(*) FROM tab_rule WHERE q1 + q2 + q4 <> 0"), 0);
}

TEST_F(BuiltBank, QuestionRecordsTakeOptionCountsAndPoints)
{
    // Questions without options still get a count: Q3 (type 62) expects 2 and Q5 (type 64) expects
    // 1. Listed options count as given, for example 5 for Q2.
    const std::map<QString, qint64> optionCounts{
        {u"Q1"_s, 4}, {u"Q2"_s, 5}, {u"Q3"_s, 2}, {u"C200101000000001-1"_s, 3}, {u"Q5"_s, 1}};
    for (const auto& [key, count] : optionCounts)
        EXPECT_EQ(integer("SELECT A2_1 FROM tab_answ WHERE A1 = ?", key), count) << key.toStdString();
    // Points fill K3 onward in citation order. Q1 cites two, so K5 stays NULL, which ifnull turns
    // into the text null.
    EXPECT_EQ(text("SELECT K3 || ',' || K4 || ',' || ifnull(K5, 'null') FROM tab_answ WHERE A1 = 'Q1'"),
              u"010101000001,010101000002,null"_s);
    EXPECT_EQ(text("SELECT A2 || ' ' || A10 || ' ' || A13 || ' ' || xx FROM tab_answ WHERE A1 = 'Q2'"),
              u"AB 100101 65 1"_s);
    // Without its own order a question keeps its place in the source.
    EXPECT_EQ(integer("SELECT xx FROM tab_answ WHERE A1 = 'Q3'"), 3);
    // Runtime columns start empty for all five questions: the counters are zero and E1, E2 and A14
    // are NULL.
    EXPECT_EQ(integer("SELECT count(*) FROM tab_answ WHERE F1 = 0 AND E3 = 0 AND E4 = 0 AND ecount = 0"
                      " AND E1 IS NULL AND E2 IS NULL AND A14 IS NULL"),
              5);
}

TEST_F(BuiltBank, StemsAreStoredAsQtHtmlWithTheirOptions)
{
    // A15 holds the stem followed by one line per option, lettered from A onward, as Qt rich text.
    // The qrichtext marker is what QTextDocument's HTML output carries.
    const QString q1 = text("SELECT A15 FROM tab_exer WHERE A1 = 'Q1'");
    EXPECT_TRUE(q1.contains(u"qrichtext"_s));
    EXPECT_EQ(plainTextOf(q1), u"200 的 15% 是多少？\nA．3\nB．30\nC．300\nD．1.5"_s);
    // A "<" that opens no tag is plain text.
    EXPECT_EQ(
        plainTextOf(text("SELECT A15 FROM tab_exer WHERE A1 = 'Q2'")),
        u"当 a < b 且 b < c 时，正确的有\nA．a < c\nB．c > a\nC．a > c\nD．b > c\nE．a 与 c 无法比较"_s);
    // Q3 has no options, so only its stem is stored.
    EXPECT_EQ(plainTextOf(text("SELECT A15 FROM tab_exer WHERE A1 = 'Q3'")),
              u"比的前项和后项同乘一个数，比值不变。"_s);

    // Inline HTML in a stem survives as Qt styles. Its italic and bold (weight 700) runs are
    // checked on the raw HTML, because plain text loses them.
    const QString shared = text("SELECT A15 FROM tab_exer WHERE A1 = 'C200101000000001-1'");
    EXPECT_EQ(plainTextOf(shared),
              u"根据上述资料，一季度平均每月销售额是\nA．40万元\nB．60万元\nC．120万元"_s);
    EXPECT_TRUE(shared.contains(u"font-style:italic;\">上述资料"_s)) << shared.toStdString();
    EXPECT_TRUE(shared.contains(u"font-weight:700;\">60"_s)) << shared.toStdString();
}

TEST_F(BuiltBank, ExplanationsAreHtmlOrNull)
{
    // The <br> becomes a line break and the <b> run comes back as font-weight:700.
    const QString q1 = text("SELECT jx FROM tab_exer WHERE A1 = 'Q1'");
    EXPECT_EQ(plainTextOf(q1), u"200 × 0.15 = 30\n故选 B"_s);
    EXPECT_TRUE(q1.contains(u"font-weight:700;\">故选 B"_s));
    EXPECT_EQ(integer("SELECT count(*) FROM tab_exer WHERE jx IS NULL"),
              3); // Q2 none, Q3 blank, the shared one none
    // Chapter, point and shared-stem texts from the header go through the same HTML conversion.
    // Only chapter 1 has one, so 8 of the 9 chapters keep jx NULL.
    EXPECT_EQ(plainTextOf(text("SELECT jx FROM tab_kmmc WHERE C1 = '1'")), u"科目一的说明"_s);
    EXPECT_EQ(integer("SELECT count(*) FROM tab_kmmc WHERE jx IS NULL"), 8);
    EXPECT_EQ(plainTextOf(text("SELECT n FROM tab_rule WHERE ftid = '010101000001'")),
              u"表示一个数是另一个数的百分之几。"_s);
    // A point without a note stores NULL rather than empty HTML.
    EXPECT_EQ(text("SELECT ifnull(n, 'null') FROM tab_rule WHERE ftid = '010102000001'"), u"null"_s);
    // The shared stem row is keyed C200101000000001, the question key without its -1 suffix.
    EXPECT_EQ(plainTextOf(text("SELECT A15 FROM tab_title WHERE A1 = 'C200101000000001'")),
              u"示例公司一季度销售额 120 万元。"_s);
}

TEST_F(BuiltBank, ChapterAndCatalogueRowsKeepTheirTexts)
{
    EXPECT_EQ(text("SELECT C2 || '|' || C1_1 || '|' || C7 || '|' || bh FROM tab_kmmc WHERE C1 = '10'"),
              u"第一章|科目一 › 第一章|0|02"_s);
    // Without its own heading a chapter shows its name.
    EXPECT_EQ(text("SELECT C1_1 FROM tab_kmmc WHERE C1 = '1001'"), u"第一节"_s);
    EXPECT_EQ(text("SELECT n || '|' || bh FROM tab_fgmc WHERE id = '010102'"), u"比与比例|03"_s);
}

TEST_F(BuiltBank, TypeTablesPlanAndProduct)
{
    // The rows of tab_tx1 are compared in insertion order, including name, B2, B3 and answer time.
    // The other type tables are checked by count or by their single row.
    EXPECT_EQ(text("SELECT group_concat(A1 || ':' || B1 || ':' || B2 || ':' || B3 || ':' || time, ' ')"
                   " FROM (SELECT * FROM tab_tx1 ORDER BY rowid)"),
              u"61:单项选择题:30:1:1 65:多项选择题:40:1.5:1.5 66:不定项选择题:30:1:1"_s);
    EXPECT_EQ(integer("SELECT count(*) FROM tab_tx2"), 2);
    EXPECT_EQ(integer("SELECT count(*) FROM tab_tx3") + integer("SELECT count(*) FROM tab_tx4"), 0);
    EXPECT_EQ(text("SELECT A1 || ':' || time FROM tab_tx5"), u"64:10"_s);
    // The plan row carries the header's values unchanged; PlanTime and ExamTime are kept as given.
    EXPECT_EQ(
        text("SELECT group_concat(PlanMark || ',' || PlanAmount || ',' || PlanTime || ',' || ExamDate || ','"
             " || LeastMark || ',' || ExamTime) FROM tab_plan"),
        u"0,50,60,2027-06-19,60,7200"_s);
    EXPECT_EQ(text("SELECT group_concat(sjbs || '/' || cpbs) FROM tab_sj"),
              u"TEST-PRODUCT-BASE/TEST-PRODUCT"_s);
    // These tables start with no rows.
    EXPECT_EQ(integer("SELECT count(*) FROM tab_cj") + integer("SELECT count(*) FROM tab_rz"), 0);
}

TEST_F(BuiltBank, IsOneFileInRollbackJournalMode)
{
    // delete is SQLite's rollback-journal mode, so the bank is one file. No WAL, shared-memory or
    // journal file may remain beside it, and neither may the build's .tmp file.
    EXPECT_EQ(text("PRAGMA journal_mode"), u"delete"_s);
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s, u".tmp"_s})
        EXPECT_FALSE(QFileInfo::exists(m_out + suffix)) << suffix.toStdString();
}

TEST_F(BuiltBank, ExistingBankIsReplacedOnlyWithForce)
{
    // Drops the fixture's connection so the built bank can be deleted and replaced by a plain file
    // that is not a database.
    m_db.reset();
    QFile::remove(m_out);
    {
        QFile old(m_out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a user's bank");
    }
    // Without --force the build refuses and leaves the existing bytes exactly as they were.
    EXPECT_EQ(build(), BankCommand::Refused);
    EXPECT_TRUE(m_errors.contains(m_out + u": 文件已存在；要覆盖请加 --force"_s)) << m_errors.toStdString();
    QFile kept(m_out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("a user's bank"));
    kept.close();

    // A leftover journal of the old file would be rolled back into the new one. (A -wal beside it
    // is refused: the old bank is in use.)
    for (const QString& suffix : {u"-shm"_s, u"-journal"_s}) {
        // 4096 bytes of filler stand in for sidecar files left from the old bank. The forced build
        // must remove them, and integrity_check afterwards shows that the new bank was not mixed
        // with them.
        QFile stale(m_out + suffix);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, 'x'));
    }
    // --force replaces the non-database file with a complete bank of 5 questions.
    ASSERT_EQ(build({u"--force"_s}), BankCommand::Success) << m_errors.toStdString();
    for (const QString& suffix : {u"-shm"_s, u"-journal"_s})
        EXPECT_FALSE(QFileInfo::exists(m_out + suffix)) << suffix.toStdString();
    m_db = std::make_unique<SQLite::Database>(m_out.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(integer("SELECT count(*) FROM tab_answ"), 5);
    EXPECT_EQ(text("PRAGMA integrity_check"), u"ok"_s);
}

TEST_F(BuiltBank, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    m_db.reset();
    // BankSource::read yields content without the build command's checks, so a duplicate key can
    // reach the writer.
    BankContent content = BankSource::read(m_source.path());
    // Unchecked content whose second copy of a question breaks the key midway through the write.
    content.questions.append(content.questions.first());
    // writeBank is called with true as its second argument over the bank from SetUp. Its
    // StoreError must leave no .tmp file and no journal of it, and the old bank must still hold
    // its 5 questions.
    EXPECT_THROW(BankWriter(content).writeBank(m_out, true), StoreError);
    EXPECT_FALSE(QFileInfo::exists(m_out + u".tmp"_s));
    EXPECT_FALSE(QFileInfo::exists(m_out + u".tmp-journal"_s));
    m_db = std::make_unique<SQLite::Database>(m_out.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(integer("SELECT count(*) FROM tab_answ"), 5);
}

// Every .json file of a folder is read in file-name order, whatever order they were written in, so
// QA from 10-a.json comes before QB from 20-b.json. notes.txt is skipped. The 9 chapters come from
// the header.
TEST(BankSourceFiles, ListsOfAllFilesAreJoinedInFileNameOrder)
{
    SourceFolder source;
    source.header()
        .questions(u"20-b.json"_s,
                   u"{ \"A1\": \"QB\", \"A10\": \"100101\", \"A13\": 62, \"stem\": \"乙\", \"A2\": \"A\" }"_s)
        .questions(u"10-a.json"_s,
                   u"{ \"A1\": \"QA\", \"A10\": \"100101\", \"A13\": 62, \"stem\": \"甲\", \"A2\": \"B\" }"_s)
        .file(u"notes.txt"_s, u"not a source"_s);
    const BankContent content = BankSource::read(source.path());
    ASSERT_EQ(content.questions.size(), 2);
    EXPECT_EQ(content.questions[0].key, u"QA"_s);
    EXPECT_EQ(content.questions[1].key, u"QB"_s);
    EXPECT_EQ(content.chapters.size(), 9);

    // One file is a source of its own.
    const BankContent single = BankSource::read(source.path() + u"/10-a.json"_s);
    ASSERT_EQ(single.questions.size(), 1);
    EXPECT_TRUE(single.chapters.isEmpty());
}

} // namespace
