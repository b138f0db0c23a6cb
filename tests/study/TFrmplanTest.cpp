/*
 * Tests the plan window TFrmplan: its countdown to the stored examination day, the one button that
 * switches between viewing and editing, and the choice of a plan by amount or by minutes. It also
 * covers saving to tab_plan, date parsing and error reporting through the fake prompts. PlanWindow
 * builds and shows the window and finds its controls by object name. storedPlan reads the tab_plan
 * row back as one comma-joined string. Each test starts from a fresh TestContext and may change
 * its clock, bank rows or prompts before t.open() is passed to the window.
 */
#include "TestContext.h"

#include "study/TFrmplan.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Must equal the fixture's stored ExamDate; the countdown cases and the untouched storedPlan texts
// rely on it.
const QDate ExamDay(2027, 6, 19); // the fixture's examination date

struct PlanWindow
{
    // Showing the window on construction lets the focus and visibility checks work.
    explicit PlanWindow(AppContext& ctx) : window(ctx) { window.show(); }
    // Returns null for an unknown name, and the accessors below are used without checks.
    template <class T> T* find(const QString& name) { return window.findChild<T*>(name); }
    QLabel* caption() { return find<QLabel>(u"epLabel1"_s); }
    QLabel* dayCount() { return find<QLabel>(u"Label1"_s); }
    QLabel* unit() { return find<QLabel>(u"epLabel2"_s); }
    QDateEdit* dateBox() { return find<QDateEdit>(u"DateEdit1"_s); }
    QLineEdit* amountBox() { return find<QLineEdit>(u"suiNumberEdit1"_s); }
    QLineEdit* minutesBox() { return find<QLineEdit>(u"suiNumberEdit2"_s); }
    // Items are named by index: item 0 is the plan by amount and item 1 the plan by minutes, as
    // the enabled-box tests show.
    QRadioButton* item(int i) { return find<QRadioButton>(u"SeSkinRadioGroup1Item%1"_s.arg(i)); }
    QPushButton* modeButton() { return find<QPushButton>(u"SpeedButton1"_s); }
    void clickMode() { QTest::mouseClick(modeButton(), Qt::LeftButton); }
    void type(QLineEdit* box, const QString& text)
    {
        // Selecting first makes the typed text replace the box's content instead of being added to
        // it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    TFrmplan window;
};

QString storedPlan(BankFixture& bank)
{
    // coalesce prints a NULL date as the word NULL, so a missing date can be told apart from an
    // empty one.
    return bank.text(
        u"SELECT PlanMark || ',' || PlanAmount || ',' || PlanTime || ',' || coalesce(ExamDate, 'NULL')"
        u" FROM tab_plan"_s);
}

} // namespace

TEST(TFrmplanTest, CountdownShowsDaysLeftWithTheirColourAndCaption)
{
    const struct
    {
        // Negative means the examination is already past.
        int daysBefore; // today is this many days before the examination
        QString caption;
        QString count; // empty: the number and "天" are hidden
        // Seven days or fewer are drawn red and eight or more green. 1200 days shows as 999, so
        // the count is capped at three digits.
        QColor colour;
    } cases[] = {
        {1, u"距离考试还有"_s, u"1"_s, QColor(255, 0, 0)},
        {7, u"距离考试还有"_s, u"7"_s, QColor(255, 0, 0)},
        {8, u"距离考试还有"_s, u"8"_s, QColor(100, 203, 37)},
        {0, u"祝考试成功！"_s, {}, {}},
        {-1, u"考试已结束！"_s, {}, {}},
        {1200, u"距离考试还有"_s, u"999"_s, QColor(100, 203, 37)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysBefore);
        TestContext t;
        // Today is moved relative to the examination day, so each case sets the days left
        // directly.
        t.clock.setToday(ExamDay.addDays(-c.daysBefore));
        PlanWindow w(t.open());

        EXPECT_FALSE(w.caption()->isHidden());
        EXPECT_EQ(w.caption()->text(), c.caption);
        // The number and its unit hide together; on the day itself and after it only the caption
        // stays.
        EXPECT_EQ(w.dayCount()->isHidden(), c.count.isEmpty());
        EXPECT_EQ(w.unit()->isHidden(), c.count.isEmpty());
        if (!c.count.isEmpty()) {
            EXPECT_EQ(w.dayCount()->text(), c.count);
            EXPECT_EQ(w.dayCount()->palette().color(QPalette::WindowText), c.colour);
        }
    }
}

TEST(TFrmplanTest, OpensInViewModeWithTheStoredPlan)
{
    TestContext t;
    // PlanMark 1 selects the plan by minutes.
    t.bank.exec(u"UPDATE tab_plan SET PlanMark = 1, PlanAmount = 30, PlanTime = 40"_s);
    PlanWindow w(t.open());

    EXPECT_EQ(w.modeButton()->text(), u"设定"_s);
    EXPECT_FALSE(w.dateBox()->isEnabled());
    EXPECT_FALSE(w.find<QGroupBox>(u"SeSkinRadioGroup1"_s)->isEnabled());
    EXPECT_EQ(w.dateBox()->date(), ExamDay);
    EXPECT_TRUE(w.item(1)->isChecked());
    EXPECT_EQ(w.amountBox()->text(), u"30"_s);
    EXPECT_EQ(w.minutesBox()->text(), u"40"_s);
    // The chosen kind's box is the one that can be typed in.
    EXPECT_TRUE(w.minutesBox()->isEnabled());
    // Even in view mode the chosen kind's box is enabled and the other is not.
    EXPECT_FALSE(w.amountBox()->isEnabled());
}

TEST(TFrmplanTest, ChoosingAPlanKindEnablesOnlyItsBox)
{
    TestContext t;
    PlanWindow w(t.open());
    // Enters edit mode, after which the button reads as save.
    w.clickMode();
    EXPECT_EQ(w.modeButton()->text(), u"保存"_s);
    EXPECT_TRUE(w.dateBox()->isEnabled());

    QTest::mouseClick(w.item(1), Qt::LeftButton);
    EXPECT_TRUE(w.minutesBox()->isEnabled());
    EXPECT_FALSE(w.amountBox()->isEnabled());
    // Choosing a kind also moves focus into its box.
    EXPECT_EQ(w.window.focusWidget(), w.minutesBox());

    QTest::mouseClick(w.item(0), Qt::LeftButton);
    EXPECT_TRUE(w.amountBox()->isEnabled());
    EXPECT_FALSE(w.minutesBox()->isEnabled());
}

TEST(TFrmplanTest, SavingAPlanByMinutesKeepsTheAmountAsShown)
{
    TestContext t;
    // The stored kind is by amount, with 30 and 20. Switching to minutes and typing 45 must leave
    // the amount of 30 untouched.
    t.bank.exec(u"UPDATE tab_plan SET PlanMark = 0, PlanAmount = 30, PlanTime = 20"_s);
    PlanWindow w(t.open());

    w.clickMode();
    QTest::mouseClick(w.item(1), Qt::LeftButton);
    w.type(w.minutesBox(), u"45"_s);
    w.clickMode();

    // Read as kind 1, amount 30, minutes 45 and the unchanged examination day.
    EXPECT_EQ(storedPlan(t.bank), u"1,30,45,2027-06-19"_s);
    EXPECT_EQ(w.modeButton()->text(), u"设定"_s);
    EXPECT_FALSE(w.dateBox()->isEnabled());
    // A successful save shows no prompt.
    EXPECT_TRUE(t.prompts.messages.isEmpty());
}

TEST(TFrmplanTest, SavingANewDateStoresItAndCountsDownToIt)
{
    TestContext t;
    PlanWindow w(t.open());

    w.clickMode();
    // Five days after the clock's today.
    w.dateBox()->setDate(t.clock.today().addDays(5));
    w.clickMode();

    // The plan numbers stay at the fixture's 0, 0, 0; only the date is changed.
    EXPECT_EQ(storedPlan(t.bank), u"0,0,0,2026-12-15"_s);
    EXPECT_EQ(w.caption()->text(), u"距离考试还有"_s);
    EXPECT_EQ(w.dayCount()->text(), u"5"_s);
    // Five days lies within the seven-day red range.
    EXPECT_EQ(w.dayCount()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(TFrmplanTest, NumberBoxesTakeAtMostThreeDigits)
{
    TestContext t;
    PlanWindow w(t.open());
    w.clickMode();
    // The letter is dropped and input stops at three digits, so 12a345 leaves 123.
    w.type(w.amountBox(), u"12a345"_s);
    EXPECT_EQ(w.amountBox()->text(), u"123"_s);
}

TEST(TFrmplanTest, AnExamDateThatIsNoDateShowsNoCountdownAndSavesNothing)
{
    // An empty text, a SQL NULL, a text that is not a date and an impossible day must all count as
    // no date.
    for (const QString& stored : {u""_s, u"NULL"_s, u"明年六月"_s, u"2027-02-30"_s}) {
        SCOPED_TRACE(qPrintable(stored));
        TestContext t;
        // NULL needs its own statement, because binding the string would store the word NULL.
        if (stored == u"NULL"_s)
            t.bank.exec(u"UPDATE tab_plan SET ExamDate = NULL, PlanAmount = 30"_s);
        else
            t.bank.exec(u"UPDATE tab_plan SET ExamDate = ?, PlanAmount = 30"_s, {stored});
        // Taken before the window opens, to prove that the first save writes nothing.
        const QString before = storedPlan(t.bank);
        PlanWindow w(t.open());

        // The date box is left blank rather than showing a default date.
        EXPECT_TRUE(w.dateBox()->text().trimmed().isEmpty());
        EXPECT_TRUE(w.caption()->isHidden());
        EXPECT_TRUE(w.dayCount()->isHidden());
        EXPECT_TRUE(w.unit()->isHidden());

        // Saving without a date writes nothing and keeps what was typed.
        w.clickMode();
        w.type(w.amountBox(), u"99"_s);
        w.clickMode();
        EXPECT_EQ(storedPlan(t.bank), before);
        EXPECT_EQ(w.modeButton()->text(), u"设定"_s);
        EXPECT_FALSE(w.dateBox()->isEnabled());
        // The typed amount survives the refused save.
        EXPECT_EQ(w.amountBox()->text(), u"99"_s);
        EXPECT_TRUE(w.caption()->isHidden());
        EXPECT_TRUE(t.prompts.messages.isEmpty());

        // Once a date is picked the same entries are saved.
        w.clickMode();
        w.dateBox()->setDate(ExamDay);
        w.clickMode();
        // The 99 typed earlier is saved with the picked date, while kind and minutes stay 0.
        EXPECT_EQ(storedPlan(t.bank), u"0,99,0,2027-06-19"_s);
        EXPECT_FALSE(w.caption()->isHidden());
    }
}

TEST(TFrmplanTest, StoredDatesWithATimeOfDayStillCount)
{
    const struct
    {
        QString text;
        QDate date;
    } cases[] = {
        {u"2027-06-19"_s, ExamDay},           {u"2027-06-19 00:00:00"_s, ExamDay},
        {u"2027-06-19T08:30:00"_s, ExamDay},  {u"2027/6/9"_s, QDate(2027, 6, 9)},
        {u" 2027-6-9 "_s, QDate(2027, 6, 9)}, {u"19.06.2027"_s, QDate()},
        {u"2027-13-01"_s, QDate()},           {u""_s, QDate()},
    };
    // parseDate is static, so no window is needed. It accepts a time of day after a space or T,
    // slashes, and unpadded parts with spaces around them. It rejects day-first order, month 13
    // and empty text with an invalid QDate.
    for (const auto& c : cases)
        EXPECT_EQ(TFrmplan::parseDate(c.text), c.date) << qPrintable(c.text);
}

TEST(TFrmplanTest, AFailedSaveIsReportedAndTheWindowStaysUsable)
{
    TestContext t;
    // The trigger aborts every UPDATE on tab_plan with its message, so the save fails inside
    // SQLite.
    t.bank.exec(
        u"CREATE TRIGGER plan_read_only BEFORE UPDATE ON tab_plan BEGIN SELECT RAISE(ABORT, '只读'); END"_s);
    PlanWindow w(t.open());

    w.clickMode();
    w.type(w.amountBox(), u"50"_s);
    w.clickMode();

    // Exactly one prompt: an error titled as such, carrying the database message, with an OK
    // button and the error picture.
    ASSERT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(t.prompts.last().title, u"错误"_s);
    EXPECT_TRUE(t.prompts.last().text.contains(u"只读"_s));
    EXPECT_EQ(t.prompts.last().buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(t.prompts.last().page, Prompts::Picture::Error);
    // The row still holds the fixture's values.
    EXPECT_EQ(storedPlan(t.bank), u"0,0,0,2027-06-19"_s);
    // After the failure the window is back in view mode yet keeps the typed 50.
    EXPECT_EQ(w.modeButton()->text(), u"设定"_s);
    EXPECT_EQ(w.amountBox()->text(), u"50"_s);
}

TEST(TFrmplanTest, AMissingSettingsRecordIsReportedAndTheWindowStillOpens)
{
    TestContext t;
    // With no tab_plan row the load fails: one error prompt is shown, the countdown is hidden, and
    // the window still opens.
    t.bank.exec(u"DELETE FROM tab_plan"_s);
    PlanWindow w(t.open());
    ASSERT_EQ(t.prompts.messages.size(), 1);
    EXPECT_EQ(t.prompts.last().title, u"错误"_s);
    EXPECT_TRUE(w.caption()->isHidden());
    EXPECT_TRUE(w.window.isVisible());
}

namespace {

// Tabs forward from the window's focus until the control has it.
bool reach(QWidget& window, const QWidget* control)
{
    // Capped at 20 presses so an unreachable control fails the test instead of looping forever.
    // With no focus widget the key goes to the window itself.
    for (int step = 0; step < 20 && window.focusWidget() != control; ++step)
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Tab);
    return window.focusWidget() == control;
}

} // namespace

// By keyboard alone: Enter on 设定 opens the plan, the arrows choose the plan by minutes, Tab
// goes on to its box (the other one is off), Enter on 保存 stores it, and Enter on 关闭 closes.
TEST(TFrmplanTest, APlanIsSetAndSavedByKeyboardAlone)
{
    TestContext t;
    t.bank.exec(u"UPDATE tab_plan SET PlanMark = 0, PlanAmount = 30, PlanTime = 20"_s);
    PlanWindow w(t.open());
    // The arrows move within a radio group only in the active window.
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    ASSERT_TRUE(reach(w.window, w.modeButton()));
    QTest::keyClick(w.modeButton(), Qt::Key_Return);
    ASSERT_EQ(w.modeButton()->text(), u"保存"_s);
    ASSERT_TRUE(reach(w.window, w.item(0)));
    // Down moves the check from item 0 to item 1 within the group.
    QTest::keyClick(w.item(0), Qt::Key_Down);
    EXPECT_TRUE(w.item(1)->isChecked());
    QTest::keyClick(w.item(1), Qt::Key_Tab);
    ASSERT_EQ(w.window.focusWidget(), w.minutesBox());
    // Ctrl+A selects the box's content so that 45 replaces the stored 20.
    QTest::keyClick(w.minutesBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.minutesBox(), u"45"_s);
    ASSERT_TRUE(reach(w.window, w.modeButton()));
    QTest::keyClick(w.modeButton(), Qt::Key_Return);
    EXPECT_EQ(storedPlan(t.bank), u"1,30,45,2027-06-19"_s);
    // SpeedButton2 is the close button.
    QPushButton* close = w.find<QPushButton>(u"SpeedButton2"_s);
    ASSERT_TRUE(reach(w.window, close));
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(w.window.isVisible());
}

TEST(TFrmplanTest, ShowsTodaysReviewAndTheExamDayForecastOrWhyThereIsNone)
{
    const struct
    {
        QString examDate;
        QString secondLine;
    } cases[] = {
        {u"2027-06-19"_s, u"考试日预计记得：按计划复习 "_s},
        {u"2026-01-01"_s, u"未设考试日或考试日已过：按 90% 记忆保持率安排复习"_s},
        {u""_s, u"未设考试日或考试日已过：按 90% 记忆保持率安排复习"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.examDate.toStdString());
        TestContext t;
        // Builds the chapter chain down to the leaf; each call returns the fixture for chaining.
        t.bank.chapter(u"1"_s).chapter(u"10"_s).chapter(u"1001"_s).chapter(u"100101"_s);
        for (const QString& key : {u"Q1"_s, u"Q2"_s, u"Q3"_s})
            t.bank.question(key, u"100101"_s, 61, u"B"_s);
        // Only Q1 and Q2 get an earlier answer record; Q3 stays unanswered, matching the two
        // questions due today.
        t.bank.exec(u"UPDATE tab_answ SET E1 = '2026-10-01', E2 = 'A', E3 = 1, E4 = -3 WHERE A1 <> 'Q3'"_s);
        t.bank.exec(u"UPDATE tab_plan SET ExamDate = ?"_s, {c.examDate});
        PlanWindow w(t.open());
        // Two lines are expected: today's review count, then the forecast or the reason there is
        // none.
        const QStringList lines = w.find<QLabel>(u"reviewForecast"_s)->text().split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], u"今日复习：2 题"_s);
        // startsWith is used because the forecast line goes on with a value not checked here. A
        // past date and an empty date give the same fallback text.
        EXPECT_TRUE(lines[1].startsWith(c.secondLine)) << lines[1].toStdString();
        EXPECT_TRUE(t.prompts.messages.isEmpty());
    }
}
