/*
 * Tests the memory model, how answers update the stored memory states, how earlier answers seed
 * them, and how review plans pick each day's questions. The Fsrs test replays a reference table
 * row by row. MemoryRecording and Seeding build a bank with BankFixture, drive a TDM1 over a
 * FakeClock and read tab_memory back by SQL. The ReviewPlan tests build plans straight from items
 * and compare today's keys and the day-by-day schedule from follow() with figures worked out from
 * Fsrs. The expected day values show that the fake clock starts on the same day as Today,
 * 2026-12-10.
 */
#include "BankFixture.h"
#include "FakeClock.h"

#include "store/AnswerRecorder.h"
#include "store/Fsrs.h"
#include "store/MemoryStates.h"
#include "store/QuestionRecord.h"
#include "store/ReviewPlan.h"
#include "store/ReviewPlanSource.h"
#include "store/TDM1.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Tolerance is 0.1% of the expected value, with a floor of 1e-6 so that expected values near zero
// still allow rounding noise.
void expectNear(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::max(1e-6, std::abs(expected) * 1e-3)) << what;
}

} // namespace

// Review sequences replayed against the table the reference implementation printed.
TEST(Fsrs, followsTheReferenceImplementation)
{
    // Each data row has eight tab-separated cells: sequence name, day, grade, elapsed days, recall
    // before the review, then stability, difficulty and interval after it.
    QFile file(QStringLiteral(FSRS_REFERENCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const Fsrs fsrs;
    QString sequence;
    Fsrs::State state;
    int rows = 0;
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        // Comment rows, the header row and rows with the wrong cell count are skipped rather than
        // failing the test.
        if (cells.size() != 8 || cells[0].startsWith(u'#') || cells[0] == u"sequence")
            continue;
        const auto grade = Fsrs::Grade(cells[2].toInt());
        const double elapsed = cells[3].toDouble();
        const std::string where = (cells[0] + u" day "_s + cells[1]).toStdString();
        // The first row of a sequence starts from fsrs.first(). It has no recall to check because
        // nothing was reviewed before it.
        if (cells[0] != sequence) {
            sequence = cells[0];
            state = fsrs.first(grade);
        } else {
            // Recall is checked against the state from the previous row before that state is
            // advanced, matching the order in which the table was printed.
            expectNear(fsrs.retrievability(elapsed, state.stability), cells[4].toDouble(), where + " R");
            state = fsrs.next(state, elapsed, grade);
        }
        expectNear(state.stability, cells[5].toDouble(), where + " S");
        expectNear(state.difficulty, cells[6].toDouble(), where + " D");
        // The interval is compared exactly because it is a whole number of days.
        EXPECT_EQ(fsrs.interval(state.stability), cells[7].toInt()) << where;
        ++rows;
    }
    // Guards against a missing or misread table passing with no rows checked.
    EXPECT_GT(rows, 20);
}

namespace {

// Builds a chapter chain down to 100101 with two questions, Q1 and Q2, both with answer B, and
// opens a TDM1 over it.
class MemoryRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each chapter call nests the next code under the previous one, so the questions' chapter
        // 100101 has all its ancestors.
        bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"1001"_s).chapter(u"100101"_s);
        bank.question(u"Q1"_s, u"100101"_s, 61, u"B"_s);
        bank.question(u"Q2"_s, u"100101"_s, 61, u"C"_s);
        open();
    }
    void open()
    {
        // The old TDM1 is destroyed before the new one is built, so two instances never hold the
        // bank at once.
        dm.reset();
        dm = std::make_unique<TDM1>(bank.programFolder(), clock);
    }
    void answer(const QString& key, const QString& given, bool newRun = false)
    {
        // Reads the live row for the key so the recorder sees the answer stored by earlier calls.
        QuestionRecord row = dm->readQuestions({u"SELECT * FROM tab_answ WHERE A1 = ?"_s, {key}}).value(0);
        if (newRun)
            row.E2_1.clear();
        AnswerRecorder(*dm).record(row, given);
    }
    // S, D, day and whether a state from before today is kept.
    Fsrs::State state(const QString& key)
    {
        // Reads only the S and D columns, with one query each. A missing row reads as 0.
        return {bank.text(u"SELECT S FROM tab_memory WHERE A1 = ?"_s, {key}).toDouble(),
                bank.text(u"SELECT D FROM tab_memory WHERE A1 = ?"_s, {key}).toDouble()};
    }
    void expectState(const QString& key, const Fsrs::State& expected)
    {
        const Fsrs::State actual = state(key);
        expectNear(actual.stability, expected.stability, key.toStdString() + " S");
        expectNear(actual.difficulty, expected.difficulty, key.toStdString() + " D");
    }

    BankFixture bank;
    FakeClock clock;
    std::unique_ptr<TDM1> dm;
    const Fsrs fsrs;
};

} // namespace

// Same-day changes replace the day's review instead of adding one. A later day keeps the state
// from before that day, so changes made on it are recomputed from that saved state.
TEST_F(MemoryRecording, aChangedAnswerOnTheSameDayReplacesThatDaysReview)
{
    // A wrong answer (A instead of B) gives the first review the Again grade.
    answer(u"Q1"_s, u"A"_s);
    expectState(u"Q1"_s, fsrs.first(Fsrs::Grade::Again));
    answer(u"Q1"_s, u"B"_s); // changed in the same run: counted again, still the first review
    expectState(u"Q1"_s, fsrs.first(Fsrs::Grade::Good));
    // During the first day there is no earlier state, so S0 stays NULL.
    EXPECT_EQ(bank.text(u"SELECT coalesce(S0, 'none') FROM tab_memory WHERE A1 = 'Q1'"_s), u"none"_s);
    answer(u"Q1"_s, u"B"_s); // the same answer again is not counted
    expectState(u"Q1"_s, fsrs.first(Fsrs::Grade::Good));

    clock.setToday(QDate(2026, 12, 13));
    const Fsrs::State beforeToday = fsrs.first(Fsrs::Grade::Good);
    answer(u"Q1"_s, u"A"_s, true);
    // The elapsed time is 3 days, from 2026-12-10 to 2026-12-13, applied to the first day's Good
    // state.
    expectState(u"Q1"_s, fsrs.next(beforeToday, 3, Fsrs::Grade::Again));
    answer(u"Q1"_s, u"B"_s, true); // a new run on the same day: recomputed from the state before today
    expectState(u"Q1"_s, fsrs.next(beforeToday, 3, Fsrs::Grade::Good));
    // day holds the latest review day, and day0 holds the day of the kept earlier state.
    EXPECT_EQ(bank.text(u"SELECT day || ',' || day0 FROM tab_memory WHERE A1 = 'Q1'"_s),
              u"2026-12-13,2026-12-10"_s);
    // Q2 was never answered, so it has no memory row at all.
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_memory WHERE A1 = 'Q2'"_s), 0);
}

TEST_F(MemoryRecording, aFailedAnswerLeavesTheMemoryStateAsItWas)
{
    // Stores a Good first review on the starting day, 2026-12-10.
    answer(u"Q1"_s, u"B"_s);
    clock.setToday(QDate(2026, 12, 12));
    // The question record's update fails after the memory state was written: both roll back.
    bank.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_answ BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Reopened after the trigger is added, so the new TDM1 works against the changed schema.
    open();
    EXPECT_ANY_THROW(answer(u"Q1"_s, u"A"_s, true));
    expectState(u"Q1"_s, fsrs.first(Fsrs::Grade::Good));
    // The day stays at the starting date although the clock has moved to 2026-12-12, so the memory
    // write was undone as well.
    EXPECT_EQ(bank.text(u"SELECT day FROM tab_memory WHERE A1 = 'Q1'"_s), u"2026-12-10"_s);
}

namespace {

// Gives six questions differing answer histories, written straight into tab_answ before any TDM1
// opens, so opening the bank is what seeds tab_memory.
class Seeding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"1001"_s).chapter(u"100101"_s);
        // key, last answer, answers, wrong-answer score, discarded
        const struct
        {
            const char* key;
            const char* given;
            int answers;
            int score;
            int discarded;
        } rows[] = {{"RIGHT1", "B", 1, 0, 0}, {"RIGHT3", "B", 3, 0, 0},  {"WRONG1", "A", 1, -3, 0},
                    {"FIXED", "B", 4, -2, 0}, {"GONE", "zero", 2, 0, 1}, {"NEW", "", 0, 0, 0}};
        for (const auto& row : rows) {
            bank.question(QString::fromLatin1(row.key), u"100101"_s, 61, u"B"_s);
            // E1 is the answer date, E2 the last answer, E3 the answer count, E4 the wrong-answer
            // score and F1 the discard flag, as the row fields above name them.
            bank.exec(u"UPDATE tab_answ SET E1 = '2026-12-01', E2 = ?, E3 = ?, E4 = ?, F1 = ? WHERE A1 = ?"_s,
                      {QString::fromLatin1(row.given), row.answers, row.score, row.discarded,
                       QString::fromLatin1(row.key)});
        }
    }
    double stability(const QString& key)
    {
        return bank.text(u"SELECT S FROM tab_memory WHERE A1 = ?"_s, {key}).toDouble();
    }

    BankFixture bank;
    FakeClock clock;
    const Fsrs fsrs;
};

} // namespace

TEST_F(Seeding, earlierAnswersGiveAStateOnceAndWrongOnesAreDueAtOnce)
{
    auto dm = std::make_unique<TDM1>(bank.programFolder(), clock);
    // GONE is discarded and NEW has no answers, so neither gets a seeded state.
    EXPECT_EQ(bank.column(0, u"SELECT A1 FROM tab_memory ORDER BY A1"_s),
              (QStringList{u"FIXED"_s, u"RIGHT1"_s, u"RIGHT3"_s, u"WRONG1"_s}));
    EXPECT_NEAR(stability(u"RIGHT1"_s), fsrs.first(Fsrs::Grade::Good).stability, 1e-9);
    EXPECT_NEAR(stability(u"WRONG1"_s), fsrs.first(Fsrs::Grade::Again).stability, 1e-9);
    // Three right answers build more stability than one.
    EXPECT_GT(stability(u"RIGHT3"_s), stability(u"RIGHT1"_s));
    // Right at last but still counted wrong: its last seeded review is a lapse.
    EXPECT_LT(stability(u"FIXED"_s), stability(u"RIGHT3"_s));
    // Every seeded state is dated by the question's E1 day, not by today.
    EXPECT_EQ(bank.text(u"SELECT group_concat(DISTINCT day) FROM tab_memory"_s), u"2026-12-01"_s);

    // WRONG1 and FIXED are seeded with a lapse, so their low stability makes them due today.
    const QStringList due = ReviewPlanSource(*dm).plan().todaysKeys();
    EXPECT_TRUE(due.contains(u"WRONG1"_s));
    EXPECT_TRUE(due.contains(u"FIXED"_s));
    EXPECT_FALSE(due.contains(u"GONE"_s));

    // Seeded once: what the table holds later is never seeded over.
    bank.exec(u"DELETE FROM tab_memory WHERE A1 = 'RIGHT1'"_s);
    // Opening again must not re-seed the row that was deleted.
    dm = std::make_unique<TDM1>(bank.programFolder(), clock);
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_memory WHERE A1 = 'RIGHT1'"_s), 0);
}

TEST_F(Seeding, discardedQuestionsNeverEnterThePlan)
{
    auto dm = std::make_unique<TDM1>(bank.programFolder(), clock);
    // Discarded after seeding, so WRONG1 still has a tab_memory row, but items() must leave it
    // out.
    bank.exec(u"UPDATE tab_answ SET F1 = 1 WHERE A1 = 'WRONG1'"_s);
    QStringList keys;
    for (const ReviewPlan::Item& item : MemoryStates(*dm).items())
        keys.append(item.key);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{u"FIXED"_s, u"RIGHT1"_s, u"RIGHT3"_s}));
}

namespace {

// Shares the starting day that the fake clock uses in the tests above.
const QDate Today(2026, 12, 10);

// Difficulty is fixed at 5 so that only stability and age vary between items.
ReviewPlan::Item item(const QString& key, double stability, int daysAgo, const QString& chapter = u"100101"_s)
{
    return {key, chapter, {stability, 5.0}, Today.addDays(-daysAgo)};
}

// Inverts a plan into each key's review days, as offsets from today in ascending order.
QHash<QString, QList<int>> reviewDays(const QVector<QStringList>& plan)
{
    QHash<QString, QList<int>> days;
    for (int day = 0; day < plan.size(); ++day)
        for (const QString& key : plan[day])
            days[key].append(day);
    return days;
}

} // namespace

TEST(ReviewPlanWithoutExam, reviewsEachQuestionWhenItsRecallFallsToNinetyPercent)
{
    const Fsrs fsrs;
    // Stability is the number of days until recall falls to 90%.
    const ReviewPlan plan({item(u"A"_s, 10, 10), item(u"B"_s, 10, 9), item(u"C"_s, 3, 5), item(u"D"_s, 1, 0)},
                          {Today, QDate(), 0});
    // Without an exam date the plan does plain spaced review and has no forecast.
    EXPECT_FALSE(plan.aimsAtExam());
    EXPECT_FALSE(plan.forecast());
    // A (10 days, stability 10) has reached 90% recall, and C (5 days, stability 3) is below it. C
    // is more overdue, so it comes first. B (9 of 10 days) and D (0 of 1 day) are not yet due.
    EXPECT_EQ(plan.todaysKeys(), (QStringList{u"C"_s, u"A"_s})); // the most forgotten first
    const auto days = reviewDays(plan.follow(40));
    EXPECT_EQ(days.value(u"B"_s).value(0), 1);
    // D reaches its stability of 1 day tomorrow.
    EXPECT_EQ(days.value(u"D"_s).value(0), 1); // answered today: not again before tomorrow
    // After a right review the next one waits for the grown stability.
    const Fsrs::State afterA = fsrs.next({10, 5}, 10, Fsrs::Grade::Good);
    // A is reviewed on day 0, and its next review falls the rounded-up new stability in days
    // later.
    EXPECT_EQ(days.value(u"A"_s).value(1), int(std::ceil(afterA.stability)));
    EXPECT_EQ(days.value(u"B"_s).size(), 2);
}

TEST(ReviewPlanWithoutExam, aPassedExamDateIsPlainSpacedReview)
{
    // An exam date before today counts as no exam: only A, at 10 of 10 days, is due.
    const ReviewPlan plan({item(u"A"_s, 10, 10), item(u"B"_s, 10, 3)}, {Today, Today.addDays(-1), 0});
    EXPECT_FALSE(plan.aimsAtExam());
    EXPECT_EQ(plan.todaysKeys(), QStringList{u"A"_s});
}

TEST(ReviewPlanForExam, theBudgetTakesTheLargestGainsAndCountsWhatWasAnsweredToday)
{
    QVector<ReviewPlan::Item> items;
    // Stabilities run from 0.5 to 9.5 after 30 days, so all ten are due.
    for (int i = 0; i < 10; ++i)
        items.append(item(u"W%1"_s.arg(i), 0.5 + i, 30)); // all long overdue
    items.append(item(u"T1"_s, 2, 0));
    items.append(item(u"T2"_s, 2, 0, u"200101"_s));
    // Daily budget of 6 answers, exam 40 days ahead.
    const ReviewPlan plan(items, {Today, Today.addDays(40), 6});
    ASSERT_TRUE(plan.aimsAtExam());
    // Two answers already given today leave four.
    const QStringList keys = plan.todaysKeys();
    ASSERT_EQ(keys.size(), 4);
    // The four largest gains in exam-day recall, computed here from the memory model.
    const Fsrs fsrs;
    QVector<std::pair<double, QString>> gains;
    for (int i = 0; i < 10; ++i) {
        const Fsrs::State s = items[i].state;
        const double now = fsrs.retrievability(30, s.stability);
        const auto after = [&](Fsrs::Grade g) {
            return fsrs.retrievability(40, fsrs.next(s, 30, g).stability);
        };
        // Expected exam-day recall after a review now: each grade is weighted by today's recall,
        // then the recall with no review (30 + 40 = 70 days) is subtracted.
        gains.append({now * after(Fsrs::Grade::Good) + (1 - now) * after(Fsrs::Grade::Again) -
                          fsrs.retrievability(70, s.stability),
                      items[i].key});
    }
    std::sort(gains.begin(), gains.end(), std::greater<>());
    EXPECT_EQ(keys, (QStringList{gains[0].second, gains[1].second, gains[2].second, gains[3].second}));
    // With the argument "2", which only T2's chapter begins with, nothing is planned.
    EXPECT_EQ(plan.todaysKeys(u"2"_s), QStringList());
    // Each planned day respects the budget of 6.
    for (const QStringList& day : plan.follow())
        EXPECT_LE(day.size(), 6);
}

TEST(ReviewPlanForExam, everyLastReviewLandsInTheWeekBeforeTheExam)
{
    QVector<ReviewPlan::Item> items;
    for (int i = 0; i < 30; ++i)
        items.append(item(u"Q%1"_s.arg(i), 0.3 + i * 1.5, i % 7));
    const QDate exam = Today.addDays(45);
    const ReviewPlan plan(items, {Today, exam, 0});
    const QVector<QStringList> days = plan.follow();
    // Days 0 to 44 are planned, and the exam day itself has no entry.
    ASSERT_EQ(days.size(), 45); // today up to the day before the exam, never on it
    for (const auto& [key, reviewed] : reviewDays(days).asKeyValueRange()) {
        EXPECT_GE(reviewed.last(), 45 - ReviewPlan::FinalDays) << key.toStdString();
        EXPECT_LT(reviewed.last(), 45) << key.toStdString();
    }
    const auto forecast = plan.forecast();
    ASSERT_TRUE(forecast);
    // Following the plan must reach the target retention and beat stopping today by more than 5
    // percentage points.
    EXPECT_GE(forecast->followed, ReviewPlan::TargetRetention);
    EXPECT_GT(forecast->followed, forecast->stopped + 0.05);
}

// Each day builds a fresh plan from the updated items and checks it against follow()'s prediction,
// grading every planned review as Good.
TEST(ReviewPlanForExam, theDayAfterShowsWhatTheFirstDayLeft)
{
    // Following the plan by hand, one day at a time, gives what follow() predicted.
    QVector<ReviewPlan::Item> items;
    for (int i = 0; i < 12; ++i)
        items.append(item(u"Q%1"_s.arg(i), 1 + i, 20));
    const Fsrs fsrs;
    const QDate exam = Today.addDays(20);
    const QVector<QStringList> predicted = ReviewPlan(items, {Today, exam, 5}).follow();
    for (int day = 0; day < 4; ++day) {
        const QDate date = Today.addDays(day);
        const QStringList keys = ReviewPlan(items, {date, exam, 5}).todaysKeys();
        EXPECT_EQ(keys, predicted[day]) << day;
        for (ReviewPlan::Item& it : items) {
            if (keys.contains(it.key)) {
                // Elapsed days are counted from each item's own last review, and the review date
                // then becomes its new last review.
                it.state = fsrs.next(it.state, double(it.lastReview.daysTo(date)), Fsrs::Grade::Good);
                it.lastReview = date;
            }
        }
    }
}

// For each PlanMark, the budget is either the fixed amount or the planned minutes times the
// answers-per-minute logged so far.
TEST(ReviewBudget, answersOrMinutesTimesTheRecentPace)
{
    const struct
    {
        int planMark;
        bool logged;
        int budget;
    } cases[] = {
        {0, true, 25},  // PlanAmount
        {1, true, 60},  // 30 minutes x 60 answers in 30 logged minutes
        {1, false, 30}, // nothing logged yet: one answer a minute
        {2, true, 0},   // no plan: no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planMark);
        // A fresh bank and clock for each case keep the log days of one case out of the next.
        BankFixture bank;
        FakeClock clock;
        // PlanAmount and PlanTime are the same in every case, and only PlanMark changes.
        bank.exec(u"UPDATE tab_plan SET PlanMark = ?, PlanAmount = 25, PlanTime = 30"_s, {c.planMark});
        if (c.logged)
            bank.logDay(u"2026-12-08"_s, 40, 5, 30, 4, u"0:20:00"_s)
                .logDay(u"2026-12-09"_s, 20, 2, 15, 1, u"0:10:00"_s);
        TDM1 dm(bank.programFolder(), clock);
        EXPECT_EQ(ReviewPlanSource(dm).dailyBudget(), c.budget);
    }
}
