/*
 * Tests paper marking, the paper list and paper-table helpers on a bank set up through
 * ExamFixture. The Marking fixture generates one paper, replaces its rows with every question of
 * tab_answ, and then writes answers straight into the paper's E2_1 column, so each test decides
 * exactly which answers are right before calling PaperMarking. The List fixture writes tab_cj rows
 * directly with paperRow and checks the summary, ordering and deletion built on them.
 * PaperTableName checks the name filter alone.
 */
#include "ExamFixture.h"

#include "store/PaperGenerator.h"
#include "store/PaperList.h"
#include "store/PaperMarking.h"
#include "store/PaperTable.h"
#include "store/StoreError.h"
#include "store/TypeScoreTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A subject-4 paper of ten questions: S00..S04 single choice worth 1 (answer "B"),
// M00..M04 multiple choice worth 2.5 (answer "ACD").
class Marking : public ::testing::Test, public ExamFixture
{
protected:
    void SetUp() override
    {
        bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"100101"_s);
        questions(u"S"_s, u"100101"_s, 70, 5, u"B"_s);
        questions(u"M"_s, u"100101"_s, 71, 5, u"ACD"_s);
        bank.type(4, 70, u"单选题"_s, 5, 1).type(4, 71, u"多选题"_s, 0, 2.5);
        // The draw took two of the single-choice questions; the paper holds all ten here.
        paper = PaperGenerator(dm()).generate(4).A1;
        // Emptying and refilling the table makes the paper hold all ten questions whatever the
        // draw picked.
        bank.exec(u"DELETE FROM "_s + paper);
        bank.exec(u"INSERT INTO "_s + paper +
                  u" (A1, A2, A10, A13, E3, E4, F1) SELECT A1, A2, A10, A13, E3, E4, F1 FROM tab_answ"_s);
    }

    void answer(const QString& key, const QVariant& value)
    {
        // A null QVariant stores NULL, which the unanswered tests tell apart from an empty string.
        bank.exec(u"UPDATE "_s + paper + u" SET E2_1 = ? WHERE A1 = ?"_s, {value, key});
    }

    QString paper;
};

} // namespace

TEST_F(Marking, scoresRightAnswersByTypeWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        QVector<std::pair<QString, QVariant>> answers;
        double score;
    };
    const Case cases[] = {
        {"nothing answered", {}, 0},
        {"one right of each type", {{u"S00"_s, u"B"_s}, {u"M00"_s, u"ACD"_s}}, 3.5},
        {"lower case counts", {{u"S01"_s, u"b"_s}, {u"M01"_s, u"acd"_s}}, 3.5},
        {"wrong, empty and order", {{u"S02"_s, u"C"_s}, {u"S03"_s, u""_s}, {u"M02"_s, u"CAD"_s}}, 0},
        {"all right", {}, 17.5},
    };
    for (const Case& c : cases) {
        // Each case starts from no answers, so earlier cases leave nothing behind.
        bank.exec(u"UPDATE "_s + paper + u" SET E2_1 = NULL"_s);
        // The full-marks case answers every question with its own key A2: 5 × 1 + 5 × 2.5 = 17.5.
        if (c.score == 17.5)
            bank.exec(u"UPDATE "_s + paper + u" SET E2_1 = A2"_s);
        for (const auto& [key, value] : c.answers)
            answer(key, value);
        // One right of each type gives 1 + 2.5 = 3.5; "CAD" for "ACD" scores 0, so letter order
        // counts while case does not.
        EXPECT_DOUBLE_EQ(PaperMarking(dm()).score(paper, 4), c.score) << c.name;
    }
}

TEST_F(Marking, markWritesScoreAndTimeAndLogsTheTime)
{
    bank.logDay(u"2026-12-08"_s, 4, 1, 3, 1, u"0:10:00"_s);
    answer(u"S00"_s, u"B"_s);
    // The day already logged 0:10:00, so marking with 0:45:07 must bring it to 00:55:07.
    const PaperMarking::Result result = PaperMarking(dm()).MarkPaper(paper, 4, u"0:45:07"_s);
    EXPECT_DOUBLE_EQ(result.score, 1);
    EXPECT_TRUE(result.stored);
    EXPECT_TRUE(result.BelowLeastMark); // LeastMark 60
    // A6 comes back as the text "1.0" and D2 keeps the time as given.
    EXPECT_EQ(bank.text(u"SELECT A6 || '|' || D2 FROM tab_cj WHERE A1 = ?"_s, {paper}), u"1.0|0:45:07"_s);
    EXPECT_EQ(bank.text(u"SELECT D1 FROM tab_rz WHERE A1 = '2026-12-08'"_s), u"00:55:07"_s);
}

TEST_F(Marking, leastMarkIsAStrictLowerBound)
{
    struct Case
    {
        int leastMark;
        double score;
        bool below;
    };
    // A score equal to the least mark is not below it, and a least mark of 0 never makes a score
    // of 0 below.
    for (const Case& c :
         {Case{60, 60, false}, Case{60, 59.5, true}, Case{60, 72.5, false}, Case{0, 0, false}})
        EXPECT_EQ(PaperMarking::isBelowLeastMark(c.leastMark, c.score), c.below)
            << c.leastMark << " " << c.score;
    bank.exec(u"UPDATE tab_plan SET LeastMark = 1"_s);
    answer(u"S00"_s, u"B"_s);
    // With LeastMark set to 1, one right single-choice answer scores exactly 1 and so is not
    // below.
    EXPECT_FALSE(PaperMarking(dm()).MarkPaper(paper, 4, u"0:01:00"_s).BelowLeastMark);
}

TEST_F(Marking, aFailedMarkWritesNothing)
{
    // Changing D1 and D2 makes marking update tab_kmmc, so the refusing trigger is sure to fire
    // inside the marking.
    bank.exec(u"UPDATE tab_kmmc SET D1 = 3, D2 = 1"_s); // every percentage changes at marking
    bank.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_kmmc BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    answer(u"S00"_s, u"B"_s);
    EXPECT_THROW(PaperMarking(dm()).MarkPaper(paper, 4, u"0:01:00"_s), StoreError);
    // A6 stays NULL: the score row is not written when a later step of the mark fails.
    EXPECT_EQ(bank.text(u"SELECT coalesce(A6, 'none') FROM tab_cj"_s), u"none"_s);
    // The paper's answers are kept, so the paper can be marked again.
    EXPECT_EQ(paperCount(paper, u"E2_1 = 'B'"_s), 1);
}

TEST_F(Marking, discardLogsTheTimeOnlyBelowFiftyUnanswered)
{
    struct Case
    {
        int unanswered;
        QString logged;
    };
    // With 37 unanswered the run's 0:20:00 is logged; with 60 nothing is logged and D1 reads back
    // as a null string.
    for (const Case& c : {Case{37, u"00:20:00"_s}, Case{60, QString()}}) {
        bank.exec(u"DELETE FROM tab_rz"_s);
        bank.logDay(u"2026-12-08"_s, 1, 0, 1, 0);
        const QString name = PaperGenerator(dm()).generate(4).A1;
        PaperMarking(dm()).discard(name, c.unanswered, u"0:20:00"_s);
        EXPECT_EQ(bank.text(u"SELECT D1 FROM tab_rz"_s), c.logged) << c.unanswered;
        // Both cases drop the paper table and its tab_cj row, whether the time was logged or not.
        EXPECT_FALSE(tableExists(name));
        EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_cj WHERE A1 = ?"_s, {name}), 0);
    }
}

TEST_F(Marking, unansweredCountsEmptyAndNull)
{
    PaperTable table(dm(), paper);
    EXPECT_EQ(table.size(), 10);
    // The copied rows carry no answers, so all ten start unanswered.
    EXPECT_EQ(table.unansweredCount(), 10);
    answer(u"S00"_s, u"B"_s);
    answer(u"S01"_s, QVariant());
    answer(u"S02"_s, u""_s);
    // S01 set to NULL and S02 set to an empty string both still count as unanswered; only S00 is
    // answered.
    EXPECT_EQ(table.unansweredCount(), 9);
    EXPECT_EQ(table.answeredCount(), 1);
}

TEST_F(Marking, typeScoreLabel)
{
    TypeScoreTable types(dm(), 4);
    // The total is count times value: 5 × 1 = 5 here, and 0 × 2.5 = 0 for type 71.
    EXPECT_EQ(types.TypeScoreLabel(70), u"单选题 每题1分 共5分"_s);
    EXPECT_EQ(types.TypeScoreLabel(71), u"多选题 每题2.5分 共0分"_s);
    // A type with no row gives a null string, not an error.
    EXPECT_EQ(types.TypeScoreLabel(99), QString());
}

TEST(PaperTableName, onlyPaperTablesReachAStatement)
{
    // Surrounding spaces are trimmed and the name is lowercased before the check.
    EXPECT_EQ(PaperTable::checkedName(u" TAB_EXAM12 "_s), u"tab_exam12"_s);
    // The bare prefix, another table, an appended statement, a trailing word, a hyphen and a null
    // string are all refused.
    for (const QString& bad : {u"tab_exam"_s, u"tab_answ"_s, u"tab_exam1; DROP TABLE tab_answ"_s,
                               u"tab_exam1 x"_s, u"tab_exam-1"_s, QString()})
        EXPECT_THROW(PaperTable::checkedName(bad), StoreError) << bad.toStdString();
}

namespace {

class List : public ::testing::Test, public ExamFixture
{
protected:
    // The number makes the table name tab_exam<n>, the caption and A3_1; an empty time is stored
    // as NULL.
    void paperRow(int number, const QVariant& score, const QString& time = {})
    {
        bank.exec(u"INSERT INTO tab_cj (A1, A3, A3_1, D1, A6, D2) VALUES (?, ?, ?, '2026-12-01', ?, ?)"_s,
                  {u"tab_exam%1"_s.arg(number), u"试卷%1"_s.arg(number), number, score,
                   time.isEmpty() ? QVariant() : QVariant(time)});
    }
};

} // namespace

TEST_F(List, summaryCountsPassesAgainstThreeFifthsOfTheTotal)
{
    struct Case
    {
        int total;
        QVariantList scores;
        PaperList::Summary expected;
    };
    // The pass mark is (total div 5) × 3, so 60 of 100 passes; the NULL score counts in count but
    // not in the average: (60 + 72.5 + 59) / 3 = 63.8 rounds to 64. Halves round to the even
    // neighbour.
    const Case cases[] = {
        {100, {}, {0, 0, 0}},        {100, {60, 72.5, 59, QVariant()}, {4, 2, 64}},
        {102, {60, 61}, {2, 2, 60}}, // (102 div 5) x 3 = 60
        {100, {70, 75}, {2, 2, 72}}, // 72.5 goes to the even 72
        {100, {70, 77}, {2, 2, 74}}, // 73.5 goes to the even 74
    };
    for (const Case& c : cases) {
        // Each case starts from an empty tab_cj so counts cover only its own rows.
        bank.exec(u"DELETE FROM tab_cj"_s);
        for (int i = 0; i < c.scores.size(); ++i)
            paperRow(i + 1, c.scores[i]);
        const PaperList::Summary s = PaperList(dm()).summary(c.total);
        EXPECT_EQ(s.count, c.expected.count) << c.total;
        EXPECT_EQ(s.passed, c.expected.passed) << c.total;
        EXPECT_EQ(s.average, c.expected.average) << c.total;
    }
}

TEST_F(List, newestFirstWithEmptyScoreOfAnUnmarkedPaper)
{
    // Rows go in as 1, 3, 2 with one date, so the order 3, 2, 1 can only come from the paper
    // number, not from insertion.
    paperRow(1, 80, u"1:02:03"_s);
    paperRow(3, QVariant());
    paperRow(2, 55.5, u"0:50:00"_s);
    const auto rows = PaperList(dm()).newestFirst();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].A1, u"tab_exam3"_s);
    // The unmarked paper's NULL score comes back as an empty optional rather than 0.
    EXPECT_FALSE(rows[0].A6.has_value());
    EXPECT_EQ(rows[1].A6, 55.5);
    EXPECT_EQ(rows[2].D2, u"1:02:03"_s);
}

TEST_F(List, deleteRemovesTableAndRecordAndARecordWhoseTableIsGone)
{
    bank.chapter(u"100101"_s);
    bank.question(u"A1"_s, u"100101"_s, 61, u"A"_s);
    bank.type(1, 61, u"单选题"_s, 30, 1);
    const QString name = PaperGenerator(dm()).generate(1).A1;
    // tab_exam7 has a record but no table, so deleting it must not depend on the table being
    // there.
    paperRow(7, 70); // its table never existed
    PaperList(dm()).deletePaper(name);
    PaperList(dm()).deletePaper(u"tab_exam7"_s);
    EXPECT_FALSE(tableExists(name));
    // Both records are gone, the generated paper's and the tableless one.
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_cj"_s), 0);
}
