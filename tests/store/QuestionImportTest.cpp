// Importing a read question file into a bank made by the bank builder: what the
// preview says, what the write leaves in the bank, and that every refusal or
// failure leaves the bank exactly as it was.
#include "BankCommand.h"
#include "FakeClock.h"
#include "SourceFolder.h"

#include "store/BankBackup.h"
#include "store/BankCounters.h"
#include "store/BankRichText.h"
#include "store/ChapterTable.h"
#include "store/PaperGenerator.h"
#include "store/QuestionEntry.h"
#include "store/QuestionExport.h"
#include "store/QuestionImport.h"
#include "store/QuestionSearch.h"
#include "store/StatementBinding.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Readable failures.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using Kind = QuestionImport::Destination::Kind;

namespace {

// Three questions for the built bank; the third has a key shaped like an import key, so numbering
// of imported questions must start past it.
const char16_t* const BaseQuestions = uR"json(
  { "A1": "Q1", "A10": "100101", "A13": 61, "stem": "甲", "options": ["一", "二"], "A2": "A", "K": ["010101000001"] },
  { "A1": "Q2", "A10": "100102", "A13": 62, "stem": "乙", "A2": "B" },
  { "A1": "IM00000002", "A10": "100102", "A13": 62, "stem": "一个恰好像导入编号的题", "A2": "A" }
)json";

// Type 70 gets a name as its type text, every other type its number.
FileQuestion question(int line, int type, const QString& stem, const QStringList& options,
                      const QString& answer, const QStringList& path = {}, const QStringList& points = {})
{
    FileQuestion q;
    q.line = line;
    q.type = type;
    q.typeName = type == 70 ? u"简答"_s : QString::number(type);
    q.stem = stem;
    q.options = options;
    q.answer = answer;
    q.chapterPath = path;
    q.points = points;
    return q;
}

const QStringList Four{u"一"_s, u"二"_s, u"三"_s, u"四"_s};

// A bank built by the bank builder from the shared test header and the questions above; its path.
QString buildBank(SourceFolder& source)
{
    // The questions are written next to the shared test header in the source folder the builder
    // reads.
    source.header().questions(u"10-questions.json"_s, QString::fromUtf16(BaseQuestions));
    QDir(source.outPath(u"program"_s)).mkpath(u"data"_s);
    const QString bankPath = TDM1::bankPathIn(source.outPath(u"program"_s));
    QString errors;
    QTextStream stream(&errors);
    // EXPECT rather than ASSERT because the function returns a value; on failure the path is still
    // returned and later steps fail on the missing bank.
    EXPECT_EQ(BankCommand::run({u"build"_s, source.path(), bankPath}, stream), BankCommand::Success)
        << errors.toStdString();
    return bankPath;
}

class Import : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bankPath = buildBank(m_source);
        open();
        // One question of the user's own, entered as question entry does.
        QuestionEntry::Question own;
        own.chapter = u"100101"_s;
        own.optionText = u"4"_s;
        own.type = 61;
        own.answer = u"B"_s;
        own.stem = u"用户题"_s;
        // With the three built questions this makes four in tab_answ, which the preview test
        // relies on.
        QuestionEntry(*m_dm).save(own);
    }

    void open()
    {
        m_dm = std::make_unique<TDM1>(m_source.outPath(u"program"_s), m_bankPath, m_clock);
        // Stops the test when the bank cannot be opened, before any step uses m_dm.
        ASSERT_EQ(m_dm->successFlag(), 1) << m_dm->openError().toStdString();
    }

    QByteArray closedBankBytes()
    {
        // Closing the connection first leaves the whole bank in its file; the connection is opened
        // again after reading.
        m_dm.reset();
        QFile file(m_bankPath);
        // An unreadable file gives empty bytes, which then differ from any real bank.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        open();
        return bytes;
    }

    QString text(const QString& sql)
    {
        // A separate read-only connection, so only committed data is seen; a query with no row
        // yields "<no row>".
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement statement(db, sql.toStdString());
        return statement.executeStep() ? StatementBinding::text(statement, 0) : u"<no row>"_s;
    }

    QStringList column(const QString& sql)
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement statement(db, sql.toStdString());
        QStringList values;
        while (statement.executeStep())
            values.append(StatementBinding::text(statement, 0));
        return values;
    }

    // Every C3 and q the bank holds against a count of its questions: the differences, none when right.
    QStringList counterDifferences()
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READONLY);
        BankCounters counted;
        SQLite::Statement questions(db,
                                    "SELECT A10, K3, K4, K5, K6, K7, K8, K9, K10, K11, K12 FROM tab_answ");
        while (questions.executeStep()) {
            QStringList points;
            // Points are taken from K3 on and stop at the first empty one, in column order.
            for (int k = 1; k <= 10 && !StatementBinding::text(questions, k).isEmpty(); ++k)
                points.append(StatementBinding::text(questions, k));
            counted.add(StatementBinding::text(questions, 0), points);
        }
        QStringList differences;
        // chapter selects the count of questions in a chapter; otherwise the count of questions
        // citing a point. A mismatch is listed as code=stored (counted n).
        auto compare = [&](const char* sql, bool chapter) {
            SQLite::Statement rows(db, sql);
            while (rows.executeStep()) {
                const QString code = StatementBinding::text(rows, 0);
                const int expected = chapter ? counted.chapterQuestions(code) : counted.citingQuestions(code);
                if (rows.getColumn(1).getInt() != expected)
                    differences.append(
                        u"%1=%2 (counted %3)"_s.arg(code).arg(rows.getColumn(1).getInt()).arg(expected));
            }
        };
        compare("SELECT C1, C3 FROM tab_kmmc", true);
        compare("SELECT ftid, q FROM tab_rule", false);
        compare("SELECT id, q FROM tab_fgmc", false);
        return differences;
    }

    QString bankState()
    {
        // Question and content counts, every chapter's counter and code, every rule counter and
        // the number of schema objects, joined by spaces; any added row, changed counter or new
        // table or trigger changes the string.
        return column(
                   u"SELECT count(*) FROM tab_answ UNION ALL SELECT count(*) FROM tab_exer UNION ALL"
                   u" SELECT group_concat(C1 || ':' || C3 || ':' || bh) FROM tab_kmmc UNION ALL"
                   u" SELECT group_concat(ftid || ':' || q) FROM tab_rule UNION ALL SELECT count(*) FROM sqlite_master"_s)
            .join(u' ');
    }

    // identity becomes the file's sha256, which is what a second import of the same file is
    // recognised by.
    static QuestionFile file(const QVector<FileQuestion>& questions, const QByteArray& identity = "file-1")
    {
        QuestionFile f;
        f.format = u"CSV"_s;
        f.questions = questions;
        f.sha256 = identity;
        return f;
    }

    FakeClock m_clock;
    SourceFolder m_source;
    QString m_bankPath;
    std::unique_ptr<TDM1> m_dm;
};

TEST_F(Import, previewCountsWhatComesInAndRefusesEachRowTheBankCannotTakeByLine)
{
    QuestionFile f = file({
        question(2, 61, u"单选题"_s, Four, u"B"_s, {u"新章"_s, u"新节"_s},
                 {u"010101000001"_s, u"010102000001"_s}),
        question(3, 65, u"多选题"_s, Four, u"AC"_s, {u"新章"_s, u"新节"_s}),
        question(4, 66, u"不定项题"_s, Four, u"D"_s, {u"新章"_s, u"另一节"_s}),
        question(6, 62, u"判断题"_s, {}, u"A"_s),
        question(7, 64, u"案例题"_s, {}, u"1"_s),
        question(8, 70, u"简答题"_s, {}, u"1"_s),
        question(9, 61, u"答案越界"_s, Four, u"E"_s),
        question(10, 61, u"七个选项"_s, Four + QStringList{u"五"_s, u"六"_s, u"七"_s}, u"A"_s),
        question(11, 65, u"多选只一个字母"_s, Four, u"A"_s),
        question(12, 61, u"未知考点"_s, Four, u"A"_s, {}, {u"019999000001"_s}),
        question(13, 61, u"<p>看图<img src=\"/etc/passwd\"></p>"_s, Four, u"A"_s),
        question(14, 62, u"判断答案不对"_s, {}, u"C"_s),
    });
    f.questions[4].referenceAnswer = u"要点一"_s;
    f.questions[10].stemIsHtml = true;
    f.refusals = {{5, u"缺少题干"_s}, {1, u"表头没有“知识点”列"_s}};
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READWRITE);
        // A content row with a lower-case import-shaped key and no tab_answ record; the samples
        // skipping IM00000004 show that such rows and keys of either case are counted.
        db.exec("INSERT INTO tab_exer (A1, A15) VALUES ('im00000004', 'a content row without its record')");
    }

    const QuestionImport::Preview preview =
        QuestionImport(*m_dm, f, u"题库.csv"_s).preview({Kind::NewChapters, u"1"_s});
    ASSERT_TRUE(preview.canImport()) << preview.problem.toStdString();
    EXPECT_EQ(preview.accepted, 5);
    EXPECT_EQ(preview.fileQuestions, 14);
    QStringList types;
    for (const auto& type : preview.types)
        types.append(u"%1 %2 %3"_s.arg(type.type).arg(type.name).arg(type.questions));
    EXPECT_EQ(types, (QStringList{u"61 单项选择题 1"_s, u"65 多项选择题 1"_s, u"66 不定项选择题 1"_s,
                                  u"62 判断题 1"_s, u"64 案例分析题 1"_s}));

    QStringList refusals;
    for (const FileRefusal& refusal : preview.refusals)
        refusals.append(refusal.text());
    const QStringList expected{u"第1行：表头"_s,
                               u"第5行：缺少题干"_s,
                               u"第8行：题型“简答”"_s,
                               u"第9行：答案 \"E\""_s,
                               u"第10行：选项应有 2 到 6 项"_s,
                               u"第11行：答案 \"A\" 至少应有 2 个字母"_s,
                               u"第12行：知识点“019999000001”不在题库中"_s,
                               u"第13行：题干中的图片“/etc/passwd”"_s,
                               u"第14行：判断题的答案"_s};
    // Asserted first so the per-line comparison below cannot index past the end.
    ASSERT_EQ(refusals.size(), expected.size()) << refusals.join(u'\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(refusals[i].startsWith(expected[i])) << refusals[i].toStdString();

    // New chapters under the subject: 2-, 4- and 6-character codes, free ones.
    QStringList chapters;
    for (const auto& chapter : preview.chapters)
        chapters.append(
            u"%1 %2 %3 %4"_s.arg(chapter.code, chapter.caption).arg(chapter.isNew).arg(chapter.questions));
    EXPECT_EQ(chapters, (QStringList{u"110101 科目一 › 新章 › 新节 › 新节 1 2"_s,
                                     u"110201 科目一 › 新章 › 另一节 › 另一节 1 1"_s,
                                     u"120101 科目一 › 题库 › 题库 › 题库 1 2"_s}));
    ASSERT_EQ(preview.samples.size(), 5);
    // After the largest key of this form in the bank, past a content row that has one.
    EXPECT_EQ(preview.samples[0].key, u"IM00000003"_s);
    EXPECT_EQ(preview.samples[1].key, u"IM00000005"_s);
    // Nothing was written.
    EXPECT_EQ(text(u"SELECT count(*) FROM tab_answ"_s), u"4"_s);
}

TEST_F(Import, writeStoresEachQuestionAsQuestionEntryDoesWithEveryCounter)
{
    // Read before the import and compared at the end: imported keys do not use the user's running
    // numbers.
    const int userNumberBefore = QuestionEntry(*m_dm).nextRunningNumber();
    const QuestionFile f = file({
        question(2, 61, u"百分之五十是多少"_s, Four, u"B"_s, {u"第一节"_s, u"新小节"_s},
                 {u"010101000001"_s, u"010101000002"_s}),
        question(3, 65, u"<html class=\"x\"> & images"_s, Four, u"AD"_s, {u"第一节"_s, u"百分率"_s},
                 {u"010102000001"_s}),
        question(4, 62, u"判断"_s, {}, u"B"_s, {u"第二节"_s}),
    });
    const QuestionImport::Result result =
        QuestionImport(*m_dm, f, u"x.csv"_s).write({Kind::NewChapters, u"10"_s});
    // The message is printed when the import is refused, so a failure shows why.
    ASSERT_TRUE(result.imported) << result.message.toStdString();
    EXPECT_EQ(result.questions, 3);
    EXPECT_TRUE(result.message.startsWith(u"导入成功！\n新增试题 3 道"_s)) << result.message.toStdString();
    // The success message names the backup, and that file exists.
    EXPECT_TRUE(result.message.contains(result.backupPath));
    EXPECT_TRUE(QFile::exists(result.backupPath));

    // An existing chapter of the same name is used again; new ones get free codes of the scheme.
    EXPECT_EQ(
        column(
            u"SELECT A1 || ' ' || A10 || ' ' || A13 || ' ' || A2 || ' ' || A2_1 || ' ' || F1 || ' ' ||"
            u" coalesce(K3, '-') || ' ' || coalesce(K4, '-') FROM tab_answ WHERE A1 LIKE 'IM%' ORDER BY A1"_s),
        (QStringList{u"IM00000002 100102 62 A 2 0 - -"_s,
                     u"IM00000003 100103 61 B 4 2 010101000001 010101000002"_s,
                     u"IM00000004 100102 65 AD 4 2 010102000001 -"_s, u"IM00000005 100201 62 B 2 2 - -"_s}));
    // Chapter and point counters all match a recount after the import.
    EXPECT_EQ(counterDifferences(), QStringList());
    // The chapter browser lists the new chapters inside their parent's subtree.
    QStringList listed;
    for (const ChapterTable::Chapter& chapter : ChapterTable(*m_dm).listed())
        listed.append(chapter.C1 + u':' + QString::number(chapter.C3));
    // C3 of subject 1 rises from 4 to 7 with the three imported questions; the new 100103 and
    // 100201 appear inside their parents' subtrees.
    EXPECT_EQ(listed,
              (QStringList{u"1:7"_s, u"10:7"_s, u"1001:6"_s, u"100101:2"_s, u"100102:3"_s, u"100103:1"_s,
                           u"1002:1"_s, u"100201:1"_s, u"2:0"_s, u"20:0"_s, u"2001:0"_s, u"200101:0"_s}));
    EXPECT_EQ(QuestionEntry(*m_dm).nextRunningNumber(), userNumberBefore);

    // Markup in a plain text shows as written, options as the bank's lines.
    const QString stored = text(u"SELECT A15 FROM tab_exer WHERE A1 = 'IM00000004'"_s);
    QTextDocument shown;
    // The stored text is rich text, yet shows the markup of the plain stem literally with each
    // option on its own line.
    shown.setHtml(stored);
    EXPECT_EQ(shown.toPlainText(), u"<html class=\"x\"> & images\nA．一\nB．二\nC．三\nD．四"_s);
    EXPECT_TRUE(Qt::mightBeRichText(stored));

    // Searched like any other question.
    const QVector<QuestionSearch::Hit> hits = QuestionSearch(*m_dm).find(u"百分之五十"_s);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].A1, u"IM00000003"_s);
}

TEST_F(Import, chapterCodesFollowTheSchemeWhateverThePathDepth)
{
    struct Case
    {
        const char* name;
        QuestionImport::Destination destination;
        QStringList path;
        QString leaf;    // code and name of the leaf the question goes into
        QString problem; // or the start of why nothing can be imported
    };
    // Names deeper than the levels below the destination are folded into the leaf's caption with "
    // / "; without a path the leaf is named after the file, without its folder and extension.
    const QVector<Case> cases{
        {"subject gets three levels",
         {Kind::NewChapters, u"2"_s},
         {u"甲"_s, u"乙"_s, u"丙"_s},
         u"210101 丙"_s,
         {}},
        {"deeper path folded",
         {Kind::NewChapters, u"10"_s},
         {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s},
         u"100201 乙 / 丙 / 丁"_s,
         {}},
        {"4-character parent", {Kind::NewChapters, u"1001"_s}, {u"甲"_s, u"乙"_s}, u"100103 甲 / 乙"_s, {}},
        {"no path: named after the file", {Kind::NewChapters, u"1001"_s}, {}, u"100103 第三周练习"_s, {}},
        {"an existing leaf", {Kind::Chapter, u"200101"_s}, {u"甲"_s}, u"200101 季度销售"_s, {}},
        {"a leaf is no parent", {Kind::NewChapters, u"100101"_s}, {}, {}, u"章节“求百分数”下不能再建章节"_s},
        {"a parent is no leaf", {Kind::Chapter, u"10"_s}, {}, {}, u"请选择具体章节目录！"_s},
        {"missing chapter", {Kind::Chapter, u"999999"_s}, {}, {}, u"题库中没有章节“999999”"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuestionFile f = file({question(2, 61, u"题"_s, Four, u"A"_s, c.path)});
        const QuestionImport::Preview preview =
            QuestionImport(*m_dm, f, u"/tmp/第三周练习.xlsx"_s).preview(c.destination);
        // Cases with a problem check only the start of the message and that nothing can be
        // imported.
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(preview.problem.startsWith(c.problem)) << preview.problem.toStdString();
            EXPECT_FALSE(preview.canImport());
            continue;
        }
        ASSERT_TRUE(preview.canImport()) << preview.problem.toStdString();
        ASSERT_EQ(preview.chapters.size(), 1);
        // section with -1 keeps the part of the caption after its last " › ", the leaf's own name.
        EXPECT_EQ(preview.chapters[0].code + u' ' + preview.chapters[0].caption.section(u" › "_s, -1),
                  c.leaf);
    }
}

TEST_F(Import, theSameFileTwiceAndAFileThatBringsNothingAreRefusedWithoutAChange)
{
    // One accepted question with answer A, so the first write succeeds.
    const QuestionFile f = file({question(2, 61, u"题"_s, Four, u"A"_s)}, "same-bytes");
    ASSERT_TRUE(QuestionImport(*m_dm, f, u"a.csv"_s).write({Kind::Chapter, u"100101"_s}).imported);
    const QString after = bankState();

    // Another file name and another chapter do not matter: the identity alone marks it as already
    // imported.
    const QuestionImport::Result again =
        QuestionImport(*m_dm, f, u"renamed.csv"_s).write({Kind::Chapter, u"100102"_s});
    EXPECT_FALSE(again.imported);
    EXPECT_TRUE(again.message.startsWith(u"导入失败！\n这个文件已在 "_s)) << again.message.toStdString();
    EXPECT_TRUE(again.message.contains(u"不再重复导入"_s));
    // A refused import makes no backup.
    EXPECT_TRUE(again.backupPath.isEmpty());

    // Answer Z is refused and the file's other row was refused on reading, so nothing is left to
    // import.
    QuestionFile nothing = file({question(2, 61, u"题"_s, Four, u"Z"_s)}, "other-bytes");
    nothing.refusals = {{3, u"缺少答案"_s}};
    const QuestionImport::Result empty =
        QuestionImport(*m_dm, nothing, u"b.csv"_s).write({Kind::Chapter, u"100101"_s});
    EXPECT_FALSE(empty.imported);
    EXPECT_TRUE(empty.message.contains(u"文件中没有可以导入的试题"_s)) << empty.message.toStdString();
    // Neither refusal changed anything since the first import.
    EXPECT_EQ(bankState(), after);
}

TEST_F(Import, aFailureHalfWayLeavesTheBankByteForByteAsItWas)
{
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READWRITE);
        // The trigger aborts the insert once it reaches key IM00000004, after at least one new
        // question went in.
        db.exec("CREATE TRIGGER fail_third BEFORE INSERT ON tab_exer WHEN NEW.A1 = 'IM00000004'"
                " BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    }
    // Taken with the trigger in place, so the comparison covers only what the failed import might
    // change.
    const QByteArray before = closedBankBytes();
    QVector<FileQuestion> questions;
    for (int i = 0; i < 5; ++i)
        questions.append(
            question(i + 2, 61, u"题 %1"_s.arg(i), Four, u"C"_s, {u"新章"_s}, {u"010101000001"_s}));
    const QuestionImport::Result result =
        QuestionImport(*m_dm, file(questions), u"x.csv"_s).write({Kind::NewChapters, u"1"_s});
    EXPECT_FALSE(result.imported);
    EXPECT_TRUE(result.message.startsWith(u"导入失败！"_s));
    EXPECT_TRUE(result.message.contains(u"disk trouble"_s)) << result.message.toStdString();
    EXPECT_TRUE(result.message.endsWith(u"题库没有改动。"_s));
    // The backup is made before writing, so it exists even though the import failed.
    EXPECT_FALSE(result.backupPath.isEmpty());
    // The whole file is unchanged, not only the rows bankState looks at.
    EXPECT_EQ(closedBankBytes(), before);
}

TEST_F(Import, restoringTheNamedBackupUndoesTheImport)
{
    const QString before = bankState();
    const QuestionFile f = file({question(2, 61, u"题"_s, Four, u"A"_s, {u"新章"_s})});
    const QuestionImport::Result result =
        QuestionImport(*m_dm, f, u"x.csv"_s).write({Kind::NewChapters, u"1"_s});
    ASSERT_TRUE(result.imported) << result.message.toStdString();
    ASSERT_NE(bankState(), before);

    // The backup named in the result is restored over the bank.
    const BackupResult restored =
        m_dm->restoreBackup({result.backupPath, m_clock.now()}, m_bankPath + u".aside"_s);
    ASSERT_TRUE(restored.ok()) << restored.error.toStdString();
    // Questions, counters, chapters and schema all match the state before the import.
    EXPECT_EQ(bankState(), before);
    // The record of the import went with it: the file can come in again.
    EXPECT_TRUE(QuestionImport(*m_dm, f, u"x.csv"_s).write({Kind::NewChapters, u"1"_s}).imported);
}

TEST_F(Import, anExportedChapterImportsIntoAnotherBankAsTheSameQuestions)
{
    QVector<FileQuestion> questions{
        question(2, 61, u"第一行\n第二行 & <b>不是标记</b>"_s, Four, u"B"_s, {u"甲章"_s, u"一节"_s}),
        question(3, 65, u"多选"_s, {u"a"_s, u"b"_s, u"c"_s}, u"BC"_s, {u"甲章"_s, u"二节"_s},
                 {u"010102000001"_s}),
        question(4, 62, u"判断"_s, {}, u"A"_s, {u"甲章"_s, u"二节"_s}),
        question(5, 64, u"案例"_s, {}, u"1"_s, {u"甲章"_s, u"一节"_s}),
    };
    // A "<" in the explanation must come back as text, not markup.
    questions[0].explanation = u"因为 1 < 2"_s;
    // The case question's reference answer is exported as its explanation with a prefix, as
    // checked below.
    questions[3].referenceAnswer = u"要点"_s;
    ASSERT_TRUE(
        QuestionImport(*m_dm, file(questions), u"x.csv"_s).write({Kind::NewChapters, u"1"_s}).imported);
    // Chapter 11 is the first new two-character chapter under subject 1, where all four questions
    // went.
    const QVector<FileQuestion> exported = QuestionExport(*m_dm).chapter(u"11"_s, false);
    ASSERT_EQ(exported.size(), 4);

    SourceFolder otherSource;
    // A second bank built from its own source folder, independent of m_dm's.
    TDM1 other(otherSource.outPath(u"program"_s), buildBank(otherSource), m_clock);
    // Into subject 2, so the same questions come back out of chapter 21.
    ASSERT_TRUE(QuestionImport(other, file(exported, "exported"), u"y.xlsx"_s)
                    .write({Kind::NewChapters, u"2"_s})
                    .imported);
    const QVector<FileQuestion> again = QuestionExport(other).chapter(u"21"_s, false);
    ASSERT_EQ(again.size(), exported.size());
    for (qsizetype i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].type, exported[i].type);
        EXPECT_EQ(again[i].stem, exported[i].stem);
        EXPECT_EQ(again[i].options, exported[i].options);
        EXPECT_EQ(again[i].answer, exported[i].answer);
        EXPECT_EQ(again[i].explanation, exported[i].explanation);
        EXPECT_EQ(again[i].points, exported[i].points);
        EXPECT_EQ(again[i].chapterPath, exported[i].chapterPath);
    }
    // And these are the texts that went in.
    const auto byStem = [&](const QString& stem) {
        // Every stem checked here is among the exported questions.
        return *std::find_if(exported.begin(), exported.end(),
                             [&](const FileQuestion& q) { return q.stem == stem; });
    };
    EXPECT_EQ(byStem(questions[0].stem).explanation, u"因为 1 < 2"_s);
    EXPECT_EQ(byStem(questions[1].stem).options, questions[1].options);
    EXPECT_EQ(byStem(u"案例"_s).explanation, u"参考答案：要点"_s);
    // A path shorter than the levels below the subject repeats its last name down to a leaf.
    EXPECT_EQ(byStem(u"多选"_s).chapterPath, (QStringList{u"甲章"_s, u"二节"_s, u"二节"_s}));
}

TEST_F(Import, onlyTheWrongQuestionsOfAChapterAreExportedWhenAsked)
{
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READWRITE);
        // These two updates decide which question counts as wrong: only Q1's stem comes back.
        db.exec("UPDATE tab_answ SET E4 = -3 WHERE A1 = 'Q1'");
        db.exec("UPDATE tab_answ SET E4 = -2, F1 = 1 WHERE A1 = 'Q2'");
    }
    QStringList stems;
    for (const FileQuestion& q : QuestionExport(*m_dm).chapter(u"1"_s, true))
        stems.append(q.stem);
    EXPECT_EQ(stems, QStringList{u"甲"_s});
    // Chapter 1001 holds Q1, Q2, the import-shaped built question and the user's own.
    EXPECT_EQ(QuestionExport(*m_dm).chapter(u"1001"_s, false).size(), 4);
    // An unknown chapter throws rather than exporting nothing.
    EXPECT_THROW(QuestionExport(*m_dm).chapter(u"77"_s, false), StoreError);
}

TEST_F(Import, importedQuestionsAreDrawnIntoAMockExamByChapterPrefixAndType)
{
    QVector<FileQuestion> questions;
    for (int i = 0; i < 3; ++i)
        questions.append(question(i + 2, 61, u"模拟题 %1"_s.arg(i), Four, u"A"_s, {u"模拟"_s}));
    ASSERT_TRUE(
        QuestionImport(*m_dm, file(questions), u"x.csv"_s).write({Kind::NewChapters, u"1"_s}).imported);
    // Subject 1 is drawn after the import, so the paper can take the new questions.
    const PaperGenerator::Paper paper = PaperGenerator(*m_dm).generate(1);
    // All three imported questions are in the drawn paper.
    EXPECT_EQ(text(u"SELECT count(*) FROM "_s + paper.A1 + u" WHERE A1 LIKE 'IM%'"_s), u"3"_s);
}

} // namespace
