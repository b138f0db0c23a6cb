/*
 * Checks TDM1 against a BankFixture bank and a FakeClock. It covers opening, the day log tab_rz,
 * chapter and knowledge-point counters, closing a study run, paper-score totals, dropping paper
 * tables and transactions. The fixture creates the data module only on the first dm() call, so
 * whatever the bank fixture has seeded by then is there when TDM1 opens. The tests read results
 * straight from the bank through the fixture's SQL helpers rather than through TDM1.
 */
#include "BankFixture.h"
#include "FakeClock.h"

#include "store/StoreConnection.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DataModule : public ::testing::Test
{
protected:
    // Later calls return the same instance, so state such as the bound type table carries across
    // calls within one test.
    TDM1& dm()
    {
        if (!m_dm)
            m_dm = std::make_unique<TDM1>(bank.programFolder(), clock);
        return *m_dm;
    }
    // The fake clock's day in ISO form, which is the key used for tab_rz rows.
    QString today() const { return clock.today().toString(Qt::ISODate); }

    BankFixture bank;
    FakeClock clock;
    // Declared last, so it is destroyed before the bank and clock it uses.
    std::unique_ptr<TDM1> m_dm;
};

} // namespace

TEST_F(DataModule, opensTheBankInTheProgramFolder)
{
    EXPECT_EQ(dm().successFlag(), 1);
    EXPECT_TRUE(dm().ProgramFolder().endsWith(u'/'));
    EXPECT_EQ(dm().typeTable(), u"tab_tx1"_s);
}

TEST(DataModuleOpen, failsWithoutCreatingAMissingOrForeignBank)
{
    // A folder with no bank gives success flag 0 and creates no file. A text file at the bank path
    // also gives 0, with a non-empty openError.
    FakeClock clock;
    QTemporaryDir folder;
    TDM1 missing(folder.path(), clock);
    EXPECT_EQ(missing.successFlag(), 0);
    EXPECT_FALSE(QFile::exists(TDM1::bankPathIn(folder.path() + u'/')));

    QDir(folder.path()).mkpath(u"data"_s);
    QFile junk(TDM1::bankPathIn(folder.path() + u'/'));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no database, just text that happens to be long enough to look like a file header");
    junk.close();
    TDM1 foreign(folder.path(), clock);
    EXPECT_EQ(foreign.successFlag(), 0);
    EXPECT_FALSE(foreign.openError().isEmpty());
}

TEST_F(DataModule, logCountsAnswersAndDistinctQuestionsOverTheDay)
{
    // The same question: right (first today), then wrong, then right again.
    dm().RecordAnswerInLog(2, 1, 2);
    // Traced: the first call inserts today's row with A2=1 and B1=1, leaving A3 and B2 NULL. The
    // wrong answer then gives 2,1,1,1, and the final right answer gives 3,1,1,0. So A2 counts
    // every answer, B1 stays at one question, and B2 drops back once the question is right again.
    EXPECT_EQ(bank.integer(u"SELECT A2 FROM tab_rz WHERE A1 = ?"_s, {today()}), 1);
    EXPECT_EQ(bank.integer(u"SELECT B1 FROM tab_rz WHERE A1 = ?"_s, {today()}), 1);
    EXPECT_EQ(bank.integer(u"SELECT A3 IS NULL AND B2 IS NULL FROM tab_rz"_s), 1);

    dm().RecordAnswerInLog(1, 2, 1);
    EXPECT_EQ(bank.text(u"SELECT A2 || ',' || A3 || ',' || B1 || ',' || B2 FROM tab_rz"_s), u"2,1,1,1"_s);

    dm().RecordAnswerInLog(1, 1, 2);
    EXPECT_EQ(bank.text(u"SELECT A2 || ',' || A3 || ',' || B1 || ',' || B2 FROM tab_rz"_s), u"3,1,1,0"_s);
}

TEST_F(DataModule, logStartsANewRowEachDay)
{
    // A full day on the clock puts the second answer in a second row. The row it asserts starts at
    // 1,1,1.
    dm().RecordAnswerInLog(2, 2, 2);
    clock.advanceSeconds(24 * 3600);
    dm().RecordAnswerInLog(2, 1, 2);
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_rz"_s), 2);
    EXPECT_EQ(bank.text(u"SELECT A2 || ',' || A3 || ',' || B2 FROM tab_rz WHERE A1 = '2026-12-10'"_s),
              u"1,1,1"_s);
}

TEST_F(DataModule, wrongQuestionsOfTheDayNeverGoBelowZero)
{
    // B2 is seeded at 0, and a right answer after an earlier wrong one would lower it. It stays at
    // 0.
    bank.logDay(today(), 1, 0, 1, 0);
    // Earlier wrong, now right, while no wrong question was counted today.
    dm().RecordAnswerInLog(1, 1, 2);
    EXPECT_EQ(bank.integer(u"SELECT B2 FROM tab_rz"_s), 0);
}

TEST_F(DataModule, chapterCountersRiseOnTheChapterAndEveryExistingAncestor)
{
    // Two answers on 101203 leave C4,D1,D2 at 1,2,1 on that chapter and on each existing prefix
    // code: 1012, 10 and 1. Code 2, which is not a prefix, stays at 0.
    bank.chapter(u"101203"_s).chapter(u"1012"_s).chapter(u"10"_s).chapter(u"1"_s).chapter(u"2"_s);
    dm().CountChapterAnswer(u"101203"_s, 2, 2);
    dm().CountChapterAnswer(u"101203"_s, 1, 1);
    for (const QString& code : {u"101203"_s, u"1012"_s, u"10"_s, u"1"_s})
        EXPECT_EQ(bank.text(u"SELECT C4 || ',' || D1 || ',' || D2 FROM tab_kmmc WHERE C1 = ?"_s, {code}),
                  u"1,2,1"_s)
            << code.toStdString();
    EXPECT_EQ(bank.integer(u"SELECT D1 FROM tab_kmmc WHERE C1 = '2'"_s), 0);
}

TEST_F(DataModule, knowledgePointCountersCountANodeOncePerStatement)
{
    bank.point(u"010203000001"_s).point(u"010203000002"_s).point(u"020101000001"_s);
    // Both points share the parents 010203 and 01. Those parents are listed twice in one call but
    // count 1, not 2. The second call, on one point, moves it to 1,2,1, and the same happens to
    // parent 01.
    dm().CountKnowledgePointAnswer({u"010203000001"_s, u"010203000002"_s}, {u"010203"_s, u"010203"_s},
                                   {u"01"_s, u"01"_s}, 2, 1);
    const auto counters = [&](const QString& table, const QString& key, const QString& value) {
        return bank.text(
            u"SELECT q1 || ',' || q2 || ',' || q4 FROM "_s + table + u" WHERE "_s + key + u" = ?"_s, {value});
    };
    EXPECT_EQ(counters(u"tab_rule"_s, u"ftid"_s, u"010203000001"_s), u"1,1,0"_s);
    EXPECT_EQ(counters(u"tab_rule"_s, u"ftid"_s, u"010203000002"_s), u"1,1,0"_s);
    EXPECT_EQ(counters(u"tab_fgmc"_s, u"id"_s, u"010203"_s), u"1,1,0"_s);
    EXPECT_EQ(counters(u"tab_fgmc"_s, u"id"_s, u"01"_s), u"1,1,0"_s);
    EXPECT_EQ(counters(u"tab_rule"_s, u"ftid"_s, u"020101000001"_s), u"0,0,0"_s);

    dm().CountKnowledgePointAnswer({u"010203000001"_s}, {u"010203"_s}, {u"01"_s}, 1, 2);
    EXPECT_EQ(counters(u"tab_rule"_s, u"ftid"_s, u"010203000001"_s), u"1,2,1"_s);
    EXPECT_EQ(counters(u"tab_fgmc"_s, u"id"_s, u"01"_s), u"1,2,1"_s);
}

TEST_F(DataModule, closingARunAddsItsTimeToTodaysLog)
{
    // Each case adds elapsed to the logged D1. 23:59:50 plus 0:00:15 gives 24:00:05, so hours run
    // past 24. Hours are written with two digits, and an empty logged time counts as zero. A4
    // comes out 75.00 from the seeded counts in every case.
    const struct
    {
        QString logged;
        QString elapsed;
        QString written;
    } cases[] = {
        {u"23:59:50"_s, u"0:00:15"_s, u"24:00:05"_s},
        {u"9:05:03"_s, u"0:00:00"_s, u"09:05:03"_s},
        {QString(), u"0:30:59"_s, u"00:30:59"_s},
    };
    for (const auto& c : cases) {
        // Clearing tab_rz first gives each case a single fresh row.
        bank.exec(u"DELETE FROM tab_rz"_s);
        bank.logDay(today(), 4, 1, 2, 1, c.logged);
        dm().CloseStudyRun(c.elapsed);
        EXPECT_EQ(bank.text(u"SELECT D1 FROM tab_rz"_s), c.written) << c.logged.toStdString();
        EXPECT_EQ(bank.text(u"SELECT A4 FROM tab_rz"_s), u"75.00"_s);
    }
}

TEST_F(DataModule, closingARunRecomputesEveryChapterPercentageEvenWithoutALogRow)
{
    bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"11"_s);
    // Chapter 1 with D1=8 and D2=1 becomes 87.50, that is (8−1)/8 × 100. Chapter 10, with no
    // answers, drops its stale 55.00 to 0. The seeded log row keeps A4 NULL and its D1 time.
    bank.exec(u"UPDATE tab_kmmc SET D1 = 8, D2 = 1 WHERE C1 = '1'"_s);
    bank.exec(u"UPDATE tab_kmmc SET D1 = 0, D2 = 0, C6 = '55.00' WHERE C1 = '10'"_s);
    bank.logDay(u"2026-12-09"_s, 3, 0, 3, 0, u"1:00:00"_s);
    dm().CloseStudyRun(u"0:10:00"_s);
    EXPECT_EQ(bank.text(u"SELECT group_concat(C1 || '=' || C6, ' ') FROM tab_kmmc"_s),
              u"1=87.50 10=0 11=0"_s);
    EXPECT_EQ(bank.integer(u"SELECT A4 IS NULL FROM tab_rz"_s), 1);
    EXPECT_EQ(bank.text(u"SELECT D1 FROM tab_rz"_s), u"1:00:00"_s);
}

TEST_F(DataModule, aDayWithoutAnswersScoresZero)
{
    // With no answers, A4 is written as 0.
    bank.logDay(today(), 0, 0, 0, 0);
    dm().CloseStudyRun(u"0:01:00"_s);
    EXPECT_EQ(bank.text(u"SELECT A4 FROM tab_rz"_s), u"0"_s);
}

TEST_F(DataModule, aBadLoggedTimeFailsTheCloseAndChangesNothing)
{
    bank.chapter(u"1"_s);
    bank.exec(u"UPDATE tab_kmmc SET D1 = 2, D2 = 1"_s);
    // An unreadable logged time makes the close throw. The chapter percentage recomputed in the
    // same close also stays 0, so the close is all or nothing.
    bank.logDay(today(), 2, 1, 1, 1, u"x:00:00"_s);
    EXPECT_THROW(dm().CloseStudyRun(u"0:01:00"_s), StoreError);
    EXPECT_EQ(bank.text(u"SELECT C6 FROM tab_kmmc"_s), u"0"_s);
    EXPECT_EQ(bank.text(u"SELECT D1 FROM tab_rz"_s), u"x:00:00"_s);
}

TEST_F(DataModule, paperTotalReadsTheBoundTypeTableAndStaysSwitched)
{
    // The totals fit the product of the last two arguments, summed per table: tab_tx1 gives 30×1 +
    // 40×1 + 0×5 = 70, and tab_tx3 gives 50×2 = 100. The repeated call shows the binding stays
    // switched, and binding 0 returns to tab_tx1.
    bank.type(1, 61, u"单选"_s, 30, 1).type(1, 65, u"多选"_s, 40, 1).type(1, 66, u"不定项"_s, 0, 5);
    bank.type(3, 61, u"单选"_s, 50, 2);
    EXPECT_EQ(dm().TotalPaperScore(), 70);
    dm().bindTypeTable(3);
    EXPECT_EQ(dm().typeTable(), u"tab_tx3"_s);
    EXPECT_EQ(dm().TotalPaperScore(), 100);
    EXPECT_EQ(dm().TotalPaperScore(), 100);
    dm().bindTypeTable(0);
    EXPECT_EQ(dm().typeTable(), u"tab_tx1"_s);
}

TEST_F(DataModule, droppingAPaperRemovesItsTableAndItsResultRow)
{
    bank.exec(u"CREATE TABLE tab_exam3 (A1 TEXT)"_s);
    bank.exec(u"INSERT INTO tab_cj (A1, A3, A3_1) VALUES ('tab_exam3', 't', 3), ('tab_exam4', 't', 4)"_s);
    // The name is matched regardless of case. TAB_EXAM3 removes tab_exam3 and its tab_cj row, and
    // leaves tab_exam4's row.
    dm().DropPaperTable(u"TAB_EXAM3"_s);
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM sqlite_master WHERE name = 'tab_exam3'"_s), 0);
    EXPECT_EQ(bank.text(u"SELECT group_concat(A1) FROM tab_cj"_s), u"tab_exam4"_s);
}

// A caller may still hold a cached statement of another paper whose name starts the same way.
TEST_F(DataModule, droppingAPaperKeepsTheCachedStatementsOfAnotherPaper)
{
    bank.exec(u"CREATE TABLE tab_exam1 (A1 TEXT)"_s);
    bank.exec(u"CREATE TABLE tab_exam10 (A1 TEXT)"_s);
    const QString other = u"SELECT count(*) FROM tab_exam10"_s;
    // prepared returns a reference to a cached statement. Comparing addresses after the drop shows
    // the tab_exam10 statement survived the drop of tab_exam1.
    const SQLite::Statement* held = &StoreConnection::prepared(dm(), other);
    dm().DropPaperTable(u"tab_exam1"_s);
    EXPECT_EQ(&StoreConnection::prepared(dm(), other), held);
}

TEST_F(DataModule, droppingSomethingThatIsNoPaperTableChangesNothing)
{
    bank.exec(u"INSERT INTO tab_cj (A1, A3, A3_1) VALUES ('tab_exam4', 't', 4)"_s);
    // Covers a result row with no table, a table that is not a paper, a name carrying a second
    // statement, and an empty name. None of them throws or removes anything.
    for (const QString& name :
         {u"tab_exam4"_s, u"tab_answ"_s, u"tab_exam1; DROP TABLE tab_answ"_s, QString()})
        EXPECT_NO_THROW(dm().DropPaperTable(name));
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_cj"_s), 1);
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM sqlite_master WHERE name = 'tab_answ'"_s), 1);
}

TEST_F(DataModule, aFailedDropIsAllOrNothingAndReachesAnOuterTransaction)
{
    bank.exec(u"CREATE TABLE tab_exam3 (A1 TEXT)"_s);
    // The result rows become a view: the second half of the drop fails.
    bank.exec(u"ALTER TABLE tab_cj RENAME TO tab_cj_rows"_s);
    // With tab_cj turned into a view, deleting the result row fails after the table drop.
    bank.exec(u"CREATE VIEW tab_cj AS SELECT * FROM tab_cj_rows"_s);
    const auto tableLeft = [&] {
        return bank.integer(u"SELECT count(*) FROM sqlite_master WHERE name = 'tab_exam3'"_s);
    };

    // On its own, the failure is swallowed and the table drop is undone. Inside inTransaction it
    // comes out as StoreError, and the caller's log write is rolled back as well.
    EXPECT_NO_THROW(dm().DropPaperTable(u"tab_exam3"_s)) << "alone, the paper is simply left";
    EXPECT_EQ(tableLeft(), 1);

    const qint64 logRows = bank.integer(u"SELECT count(*) FROM tab_rz"_s);
    EXPECT_THROW(dm().inTransaction([&] {
        dm().RecordAnswerInLog(2, 1, 1);
        dm().DropPaperTable(u"tab_exam3"_s);
    }),
                 StoreError);
    EXPECT_EQ(tableLeft(), 1);
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_rz"_s), logRows) << "the caller's work rolled back";
}

TEST_F(DataModule, aClosedConnectionReportsAnErrorInsteadOfCrashing)
{
    // After close, calls throw StoreError rather than reaching a closed connection.
    dm().close();
    EXPECT_THROW(dm().RecordAnswerInLog(2, 1, 2), StoreError);
}
