// velmarin-bank import and export on banks built from small sources: what they print,
// what they write and their exit status.
#include "BankCommand.h"
#include "FakeClock.h"
#include "SourceFolder.h"

#include "import/QuestionFileReader.h"
#include "store/QuestionExport.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exercises the bank tool's import and export subcommands against a bank built fresh for each test
// from a one-question JSON source. The fixture's SetUp builds that bank with the build subcommand.
// write drops files into the source's output folder, run captures the output text, the error text
// and the exit code, and questions counts rows of tab_answ so each test can check whether a
// command changed the bank. Tests cover usage errors, refused inputs, a dry-run preview, a real
// import, refusal of a repeated file, and a round trip of one exported chapter into a second bank.
// Questions holds the single base question, so every freshly built bank starts with one row in
// tab_answ.
const char16_t* const Questions = uR"json(
  { "A1": "Q1", "A10": "100101", "A13": 61, "stem": "甲", "options": ["一", "二"], "A2": "A" }
)json";

// One refused row (line 4: an answer outside the options) among three good ones.
const char* const Csv = "题型,题干,选项A,选项B,选项C,选项D,答案,解析,章节\n"
                        "单选,一加一,1,2,3,4,B,因为 1+1=2,新章/一节\n"
                        "多选,偶数,2,3,4,5,AC,,新章/一节\n"
                        "单选,越界,1,2,3,4,E,,新章\n"
                        "单选,\"=1+1 不是公式\",1,2,3,4,D,,新章/二节\n";

// Collected result of one command run: the exit status and everything written to the output and
// error streams.
struct CommandRun
{
    int exitCode = 0;
    QString out;
    QString errors;
};

class QuestionFileCommandTest : public ::testing::Test
{
protected:
    // Built before each test, so every test starts on a bank holding only the question from
    // Questions.
    void SetUp() override { m_bank = bank(m_source); }

    // Writes the questions file into the source and creates the data folder under the program
    // output folder. It then builds a bank at the path TDM1::bankPathIn gives for that folder. It
    // is static and takes the source, so the round-trip test can build a second, independent bank.
    // A failed build is reported with its messages but does not stop the test, and the path is
    // returned either way.
    static QString bank(SourceFolder& source)
    {
        source.header().questions(u"10-questions.json"_s, QString::fromUtf16(Questions));
        QDir(source.outPath(u"program"_s)).mkpath(u"data"_s);
        const QString path = TDM1::bankPathIn(source.outPath(u"program"_s));
        QString errors;
        QTextStream stream(&errors);
        // This overload takes one stream for all messages; the run helper below uses the overload
        // with separate output and error streams.
        EXPECT_EQ(BankCommand::run({u"build"_s, source.path(), path}, stream), BankCommand::Success)
            << errors.toStdString();
        return path;
    }

    // Writes bytes under the source's output folder and returns that path; a failed open is
    // reported, but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_source.outPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static CommandRun run(const QStringList& arguments)
    {
        CommandRun result;
        QTextStream out(&result.out);
        QTextStream errors(&result.errors);
        result.exitCode = BankCommand::run(arguments, out, errors);
        return result;
    }

    // Opens the bank read-only and counts tab_answ rows, the measure every test uses to see
    // whether a command added questions.
    static int questions(const QString& bank)
    {
        SQLite::Database db(bank.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT count(*) FROM tab_answ").getInt();
    }

    SourceFolder m_source;
    QString m_bank;
};

// The cases omit the file or the chapter, give both --parent and --chapter, leave --chapter
// without a value, pass --dry-run to export, or pass options import does not take. Each must exit
// with UsageError and leave the bank at its one question.
TEST_F(QuestionFileCommandTest, usageErrorsExitWithTwo)
{
    const QString csv = write(u"q.csv"_s, Csv);
    const QVector<QStringList> cases{
        {u"import"_s, m_bank},
        {u"import"_s, m_bank, csv, u"--parent"_s, u"1"_s, u"--chapter"_s, u"100101"_s},
        {u"import"_s, m_bank, csv, u"--wrong"_s},
        {u"import"_s, m_bank, csv, u"--chapter"_s},
        {u"export"_s, m_bank, m_source.outPath(u"x.xlsx"_s)},
        {u"export"_s, m_bank, m_source.outPath(u"x.xlsx"_s), u"--chapter"_s, u"1"_s, u"--dry-run"_s},
        {u"import"_s, m_bank, csv, u"--bogus"_s},
    };
    for (const QStringList& arguments : cases) {
        const CommandRun r = run(arguments);
        EXPECT_EQ(r.exitCode, BankCommand::UsageError) << arguments.join(u' ').toStdString();
        // Export mistakes also print the text containing the import usage line.
        EXPECT_TRUE(r.errors.contains(u"velmarin-bank import BANK FILE"_s));
    }
    EXPECT_EQ(questions(m_bank), 1);
}

TEST_F(QuestionFileCommandTest, importPrintsThePreviewWritesUnlessDryRunAndRefusesTheSameFileAgain)
{
    const QString csv = write(u"q.csv"_s, Csv);
    const CommandRun dry = run({u"import"_s, m_bank, csv, u"--parent"_s, u"1"_s, u"--dry-run"_s});
    EXPECT_EQ(dry.exitCode, BankCommand::Success) << dry.errors.toStdString();
    // Empty lines are dropped, so the first and last entries are the summary and the final
    // refusal.
    const QStringList lines = dry.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), u"CSV 文件，共 4 题：可导入 3 题，不能导入 1 题。"_s);
    EXPECT_TRUE(lines.last().startsWith(u"第4行："_s)) << dry.out.toStdString();
    // A dry run writes nothing to the bank.
    EXPECT_EQ(questions(m_bank), 1);

    const CommandRun imported = run({u"import"_s, m_bank, csv, u"--parent"_s, u"1"_s});
    EXPECT_EQ(imported.exitCode, BankCommand::Success) << imported.errors.toStdString();
    EXPECT_TRUE(imported.out.contains(u"导入成功！\n新增试题 3 道"_s)) << imported.out.toStdString();
    // The 1 base question plus the 3 accepted rows.
    EXPECT_EQ(questions(m_bank), 4);
    // A cell that would be a formula in a spreadsheet came in as the text it is.
    SQLite::Database db(m_bank.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM tab_exer WHERE A15 LIKE '%=1+1 不是公式%'").getInt(), 1);

    // The same file given with --chapter instead of --parent is still recognised as already
    // imported, exits with Refused and adds no rows.
    const CommandRun again = run({u"import"_s, m_bank, csv, u"--chapter"_s, u"100101"_s});
    EXPECT_EQ(again.exitCode, BankCommand::Refused);
    EXPECT_TRUE(again.out.contains(u"导入过"_s)) << again.out.toStdString();
    EXPECT_EQ(questions(m_bank), 4);
}

TEST_F(QuestionFileCommandTest, refusedFilesAndBanksExitWithOne)
{
    // nothing.csv has one row whose answer C lies beyond its two options, and nostem.csv has no
    // stem column.
    const QString nothing = write(u"nothing.csv"_s, "题型,题干,选项A,选项B,答案\n单选,题,1,2,C\n");
    const QString noStem = write(u"nostem.csv"_s, "题型,选项A,选项B,答案\n单选,1,2,A\n");
    // These end with Refused rather than UsageError. They cover unreadable content, a missing file
    // or bank, a --parent value the bank rejects, and export targets or chapters the command will
    // not take. Each must print something and none may add to the bank.
    const QVector<QStringList> cases{
        {u"import"_s, m_bank, nothing},
        {u"import"_s, m_bank, noStem},
        {u"import"_s, m_bank, m_source.outPath(u"missing.csv"_s)},
        {u"import"_s, m_source.outPath(u"no-bank.mdb"_s), nothing},
        {u"import"_s, m_bank, write(u"ok.csv"_s, Csv), u"--parent"_s, u"100101"_s},
        {u"export"_s, m_bank, m_source.outPath(u"x.csv"_s), u"--chapter"_s, u"1"_s},
        {u"export"_s, m_bank, m_source.outPath(u"x.xml"_s), u"--chapter"_s, u"2"_s},
        {u"export"_s, m_bank, m_source.outPath(u"x.xml"_s), u"--chapter"_s, u"1"_s, u"--wrong"_s},
    };
    for (const QStringList& arguments : cases) {
        const CommandRun r = run(arguments);
        EXPECT_EQ(r.exitCode, BankCommand::Refused) << arguments.join(u' ').toStdString();
        EXPECT_FALSE((r.out + r.errors).trimmed().isEmpty());
    }
    EXPECT_EQ(questions(m_bank), 1);
}

TEST_F(QuestionFileCommandTest, anExportedChapterImportsIntoAFreshBankAsTheSameQuestions)
{
    // Imports the three good rows under parent 1; chapter 11, exported below, then holds those
    // three questions.
    ASSERT_EQ(run({u"import"_s, m_bank, write(u"q.csv"_s, Csv), u"--parent"_s, u"1"_s}).exitCode,
              BankCommand::Success);
    // One clock serves every TDM1 opened in the loop.
    FakeClock clock;
    for (const QString& name : {u"out.xlsx"_s, u"out.xml"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = m_source.outPath(name);
        const CommandRun exported = run({u"export"_s, m_bank, file, u"--chapter"_s, u"11"_s});
        ASSERT_EQ(exported.exitCode, BankCommand::Success) << exported.errors.toStdString();
        EXPECT_TRUE(exported.out.contains(u"已导出 3 道试题"_s));

        // Each format gets its own fresh bank, so the xml pass never sees the questions the xlsx
        // pass imported.
        SourceFolder freshSource;
        const QString fresh = bank(freshSource);
        // Importing under parent 2 makes 21 the chapter compared against 11 below.
        const CommandRun imported = run({u"import"_s, fresh, file, u"--parent"_s, u"2"_s});
        ASSERT_EQ(imported.exitCode, BankCommand::Success) << imported.out.toStdString();

        TDM1 from(m_source.outPath(u"program"_s), m_bank, clock);
        TDM1 to(freshSource.outPath(u"program"_s), fresh, clock);
        // Both sides call chapter with the same flag, so the lists are read the same way and can
        // be compared field by field, in order.
        const QVector<FileQuestion> before = QuestionExport(from).chapter(u"11"_s, false);
        const QVector<FileQuestion> after = QuestionExport(to).chapter(u"21"_s, false);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].type, before[i].type);
            EXPECT_EQ(after[i].stem.toStdString(), before[i].stem.toStdString());
            EXPECT_EQ(after[i].options, before[i].options);
            EXPECT_EQ(after[i].answer, before[i].answer);
            EXPECT_EQ(after[i].explanation.toStdString(), before[i].explanation.toStdString());
            EXPECT_EQ(after[i].chapterPath, before[i].chapterPath);
        }
    }
}

} // namespace
