/*
 * Checks the two readers behind the charts against a seeded bank. ChapterStatistics lists chapter
 * counters and sums their questions. StudyCurve turns the daily log into one entry per day of a
 * fixed span ending on a given date, with a planned-answers line and kept exam forecasts. Each
 * test seeds its bank, opens the context and reads through its data module. The clock is a fake
 * that the test sets, so every date in the span is known.
 */
#include "TestContext.h"

#include "store/ChapterStatistics.h"
#include "store/StudyCurve.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets the four counters of the chapter row whose C1 equals code; rows not passed here keep their
// seeded values.
void counters(TestContext& t, const QString& code, int c3, int c4, int d1, int d2)
{
    t.bank.exec(u"UPDATE tab_kmmc SET C3 = ?, C4 = ?, D1 = ?, D2 = ? WHERE C1 = ?"_s, {c3, c4, d1, d2, code});
}

} // namespace

TEST(ChapterStatisticsTest, ListsTheChartedChaptersInTableOrderAndSumsTheirQuestions)
{
    TestContext t;
    // Written out of code order: the table's order is what counts.
    t.bank.chapter(u"12"_s, u"第三章"_s).chapter(u"10"_s, u"第一章"_s).chapter(u"1"_s, u"科目"_s);
    t.bank.chapter(u"11"_s, u"第二章"_s);
    // Chapter 1 gets C7 = '1', and the test expects it left out of the list and of the total
    // despite its 100 questions.
    t.bank.exec(u"UPDATE tab_kmmc SET C7 = '1' WHERE C1 = '1'"_s);
    counters(t, u"12"_s, 9, 7, 12, 3);
    counters(t, u"10"_s, 0, 0, 0, 0);
    counters(t, u"11"_s, 4, 1, 2, 2);
    counters(t, u"1"_s, 100, 50, 60, 10);
    ChapterStatistics statistics(t.open().dm);

    const QVector<ChapterStatistics::Chapter> rows = statistics.chapters();
    // Three rows remain out of four, still in the order they were written: 12, 10, 11.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].C2, u"第三章"_s);
    EXPECT_EQ(rows[1].C2, u"第一章"_s);
    EXPECT_EQ(rows[2].C2, u"第二章"_s);
    EXPECT_EQ(rows[0].C3, 9);
    EXPECT_EQ(rows[0].C4, 7);
    EXPECT_EQ(rows[0].D1, 12);
    EXPECT_EQ(rows[0].D2, 3);
    // 13 = 9 + 0 + 4, the C3 of the three listed chapters.
    EXPECT_EQ(statistics.questionTotal(), 13);
}

TEST(ChapterStatisticsTest, AnEmptyChapterListTotalsZero)
{
    TestContext t;
    // With no chapters seeded, the list is empty and the total is 0.
    ChapterStatistics statistics(t.open().dm);
    EXPECT_TRUE(statistics.chapters().isEmpty());
    EXPECT_EQ(statistics.questionTotal(), 0);
}

TEST(StudyCurveTest, EveryDayOfTheSpanOldestFirstWithTheLoggedDays)
{
    TestContext t;
    t.clock.setToday(QDate(2026, 12, 10));
    t.bank.logDay(u"2026-12-10"_s, 10, 3, 8, 2)
        .logDay(u"2026-11-01"_s, 4, 0, 4, 0)
        .logDay(u"2026-09-12"_s, 5, 1, 5, 1)  // the first day of the span
        .logDay(u"2026-09-11"_s, 6, 6, 6, 6)  // one day too early
        .logDay(u"2026-12-11"_s, 7, 0, 7, 0); // tomorrow
    t.bank.exec(u"UPDATE tab_rz SET A4 = '70.00' WHERE A1 = '2026-12-10'"_s);
    t.bank.exec(u"UPDATE tab_rz SET A4 = '100.00' WHERE A1 = '2026-11-01'"_s);
    AppContext& ctx = t.open();

    const StudyCurve::Curve curve = StudyCurve(ctx.dm).lastDays(t.clock.today());
    // 12 September to 10 December inclusive is 90 days, one entry each; 11 September and 11
    // December fall outside.
    ASSERT_EQ(curve.days.size(), StudyCurve::Span);
    EXPECT_EQ(curve.days.first().date, QDate(2026, 9, 12));
    EXPECT_EQ(curve.days.last().date, QDate(2026, 12, 10));
    EXPECT_EQ(curve.days.first().answers, 5);
    EXPECT_EQ(curve.days.last().answers, 10);
    // The score comes from the A4 text '70.00' of that day's log row.
    EXPECT_DOUBLE_EQ(curve.days.last().score.value_or(-1), 70.0);
    // A date's index is its distance from the first day: 12 September to 1 November is 50.
    const StudyCurve::Day& nov1 = curve.days[QDate(2026, 9, 12).daysTo(QDate(2026, 11, 1))];
    EXPECT_EQ(nov1.answers, 4);
    EXPECT_DOUBLE_EQ(nov1.score.value_or(-1), 100.0);
    // A day without a row has no answers and no score.
    EXPECT_EQ(curve.days[1].answers, 0);
    EXPECT_FALSE(curve.days[1].score.has_value());
    qint64 sum = 0;
    for (const StudyCurve::Day& day : curve.days)
        sum += day.answers;
    // 19 = 10 + 4 + 5. The rows of 11 September and 11 December add nothing.
    EXPECT_EQ(sum, 19);
}

TEST(StudyCurveTest, ThePlanLineOnlyForAPlanByAnswers)
{
    const struct
    {
        int planMark;
        bool line;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planMark);
        TestContext t;
        t.bank.exec(u"UPDATE tab_plan SET PlanMark = ?, PlanAmount = 40, PlanTime = 30"_s, {c.planMark});
        AppContext& ctx = t.open();
        const StudyCurve::Curve curve = StudyCurve(ctx.dm).lastDays(t.clock.today());
        EXPECT_EQ(curve.plannedAnswers.has_value(), c.line);
        if (c.line) {
            EXPECT_EQ(*curve.plannedAnswers, 40);
        }
    }
}

TEST(StudyCurveTest, TheForecastLineKeepsEachDaysExamDayForecast)
{
    TestContext t;
    // The four chapter codes nest down to 100101, where the single question sits.
    t.bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"1001"_s).chapter(u"100101"_s);
    t.bank.question(u"Q1"_s, u"100101"_s, 61, u"B"_s);
    t.bank.exec(u"UPDATE tab_answ SET E1 = '2026-12-01', E2 = 'B', E3 = 1, E4 = 0"_s);
    AppContext& ctx = t.open();
    t.clock.setToday(QDate(2026, 12, 8));
    // A curve read on 8 December makes that day's forecast. The test reads again two days later to
    // see whether it was kept.
    const double earlier = StudyCurve(ctx.dm).lastDays(t.clock.today()).days.last().examForecast.value_or(-1);
    t.clock.setToday(QDate(2026, 12, 10));
    const StudyCurve::Curve curve = StudyCurve(ctx.dm).lastDays(t.clock.today());
    // Two days apart, as they were made; none on the day between.
    EXPECT_DOUBLE_EQ(curve.days[StudyCurve::Span - 3].examForecast.value_or(-1), earlier);
    EXPECT_FALSE(curve.days[StudyCurve::Span - 2].examForecast.has_value());
    const double today = curve.days.last().examForecast.value_or(-1);
    EXPECT_GT(today, 50);
    EXPECT_LE(today, 100);

    // Without an exam ahead nothing is forecast.
    t.bank.exec(u"UPDATE tab_plan SET ExamDate = NULL"_s);
    t.clock.setToday(QDate(2026, 12, 11));
    // The date moves on, so the last day cannot hold a forecast kept from 10 December.
    EXPECT_FALSE(StudyCurve(ctx.dm).lastDays(t.clock.today()).days.last().examForecast.has_value());
}
