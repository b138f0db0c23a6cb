/*
 * Drives the study-log window TFrmRz from a fresh TestContext in each case. Each test logs days
 * into the bank fixture and builds the window from the opened context. It then checks the grid
 * model, the total labels, the window and column sizes, and the buttons. Controls are found by
 * object name, so renaming one in the window breaks these lookups. The settings and keyboard tests
 * register a handler on t.windows before clicking, so the dialog is answered and closed without
 * blocking the test.
 */
#include "TestContext.h"

#include "study/TFrmConfig.h"
#include "study/TFrmRz.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString label(TFrmRz& window, const QString& name)
{
    // The findChild result is dereferenced at once, so a missing or renamed label crashes the test
    // instead of failing an expectation.
    return window.findChild<QLabel*>(name)->text();
}

QTableView* grid(TFrmRz& window)
{
    // Null when no child is named DBGrid1; every caller dereferences it without a check.
    return window.findChild<QTableView*>(u"DBGrid1"_s);
}

} // namespace

TEST(TFrmRzTest, TotalsSumEveryDay)
{
    const struct
    {
        QString name;
        // Each pair is logged twice over, as the question counts and again as the pass counts,
        // since logDay gets first and second two times.
        QVector<QPair<int, int>> days; // answers, wrong
        // Expected label texts: the score has two decimals once any answer was given, and is a
        // plain 0 otherwise, as the empty-log and zero-answer cases show.
        QString answers, wrong, score;
    } cases[] = {
        {u"empty log"_s, {}, u"0"_s, u"0"_s, u"0"_s},
        {u"ten answers, three wrong"_s, {{6, 2}, {4, 1}}, u"10"_s, u"3"_s, u"70.00"_s},
        {u"all right"_s, {{8, 0}, {1, 0}}, u"9"_s, u"0"_s, u"100.00"_s},
        {u"all wrong"_s, {{5, 5}}, u"5"_s, u"5"_s, u"0.00"_s},
        {u"a day without answers"_s, {{0, 0}}, u"0"_s, u"0"_s, u"0"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        // A new context per case keeps rows logged by one case out of the next.
        TestContext t;
        // Day i is logged i days after the first day, so no date repeats within a case.
        for (qsizetype i = 0; i < c.days.size(); ++i)
            t.bank.logDay(QDate(2026, 12, 1).addDays(i).toString(Qt::ISODate), c.days[i].first,
                          c.days[i].second, c.days[i].first, c.days[i].second);
        TFrmRz window(t.open());

        // One grid row per logged day, including a day with no answers.
        EXPECT_EQ(grid(window)->model()->rowCount(), c.days.size());
        EXPECT_EQ(label(window, u"AnswersTotal"_s), c.answers);
        EXPECT_EQ(label(window, u"WrongTotal"_s), c.wrong);
        // For ten answers with three wrong the score is (10 - 3) / 10 = 70.00.
        EXPECT_EQ(label(window, u"OverallScore"_s), c.score);
    }
}

TEST(TFrmRzTest, GridListsTheDaysNewestFirstInTheDesignedColumns)
{
    TestContext t;
    // The days are logged out of date order so that the newest-first check means something. The
    // third day gets no time argument, which leaves its time cell empty.
    t.bank.logDay(u"2026-12-01"_s, 6, 2, 5, 1, u"00:20:05"_s)
        .logDay(u"2026-12-09"_s, 4, 1, 4, 1, u"01:02:03"_s)
        .logDay(u"2026-11-15"_s, 2, 0, 2, 0);
    // The stored average score is set by hand, so the grid must show column A4 as stored and not a
    // value it computes.
    t.bank.exec(u"UPDATE tab_rz SET A4 = '75.00' WHERE A1 = '2026-12-09'"_s);
    TFrmRz window(t.open());
    const QAbstractItemModel* model = grid(window)->model();

    const QStringList titles = {u"日期"_s,     u"做过题数"_s, u"做错题数"_s, u"做过道次"_s,
                                u"做错道次"_s, u"总用时"_s,   u"平均成绩"_s};
    // ASSERT, because the loop below indexes titles by column and would misreport on a different
    // count.
    ASSERT_EQ(model->columnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), titles[c]);

    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data().toString(), u"2026-12-09"_s);
    EXPECT_EQ(model->index(1, 0).data().toString(), u"2026-12-01"_s);
    EXPECT_EQ(model->index(2, 0).data().toString(), u"2026-11-15"_s);
    const QStringList firstRow = {u"2026-12-09"_s, u"4"_s, u"1"_s, u"4"_s, u"1"_s, u"01:02:03"_s, u"75.00"_s};
    for (int c = 0; c < firstRow.size(); ++c)
        EXPECT_EQ(model->index(0, c).data().toString(), firstRow[c]) << c;
    // Row 2 is the oldest day, the one logged without a time.
    EXPECT_TRUE(model->index(2, 5).data().toString().isEmpty());

    // Times and scores read from the right.
    for (int c : {5, 6})
        EXPECT_TRUE(model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The grid is read-only and selects whole rows.
    EXPECT_EQ(grid(window)->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid(window)->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(TFrmRzTest, LayoutFollowsTheScreen)
{
    const struct
    {
        QSize screen;
        bool compact;
    } cases[] = {
        {{800, 600}, true},    {{800, 768}, true},  {{1024, 768}, false},
        {{1280, 1024}, false}, {{1024, 600}, true}, // the large window would not fit
    };
    for (const auto& c : cases) {
        // The screen is encoded as width * 10000 + height, so 1024x600 traces as 10240600.
        SCOPED_TRACE(c.screen.width() * 10000 + c.screen.height());
        TestContext t;
        t.screen.screenSize = c.screen;
        TFrmRz window(t.open());
        const QHeaderView* header = grid(window)->horizontalHeader();

        EXPECT_EQ(window.isCompact(), c.compact);
        // A screen shorter than 768 gets the compact window even when it is 1024 wide, as the
        // 1024x600 case shows.
        EXPECT_EQ(window.size(), c.compact ? QSize(761, 480) : QSize(934, 611));
        // The column widths sum to 198 + 4 * 60 + 80 + 71 = 589 when compact and 252 + 6 * 80 =
        // 732 otherwise.
        EXPECT_EQ(header->sectionSize(0), c.compact ? 198 : 252);
        const QList<int> others =
            c.compact ? QList<int>{60, 60, 60, 60, 80, 71} : QList<int>{80, 80, 80, 80, 80, 80};
        for (int col = 1; col < 7; ++col)
            EXPECT_EQ(header->sectionSize(col), others[col - 1]) << col;
        // Everything lies inside the window.
        for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(window.rect().contains(child->geometry())) << qPrintable(child->objectName());
    }
}

TEST(TFrmRzTest, SettingsButtonOpensTheSystemSettingsInMusicMode)
{
    TestContext t;
    AppContext& ctx = t.open();
    // Set to 1 before the window is built, so the test can see the button click put it back to 0.
    ctx.SettingsMode = 1;
    bool musicMode = false;
    t.windows.on(u"TFrmConfig"_s, [&](QDialog& dialog) {
        // The dialog is inspected inside the handler, while it is shown; music mode is read as the
        // negation of answer-time mode.
        musicMode = !static_cast<TFrmConfig&>(dialog).isAnswerTimeMode();
        dialog.reject();
    });
    TFrmRz window(ctx);

    QTest::mouseClick(window.findChild<QPushButton*>(u"SettingsButton"_s), Qt::LeftButton);

    EXPECT_EQ(t.windows.shown, QStringList{u"TFrmConfig"_s});
    EXPECT_TRUE(musicMode);
    // After the dialog is rejected, SettingsMode is 0 again.
    EXPECT_EQ(ctx.SettingsMode, 0);
}

// By keyboard alone: the arrows go through the days, Tab leaves the log for 设置, Enter there
// opens the settings, and Enter on 关闭 closes the window.
TEST(TFrmRzTest, TheLogIsUsedByKeyboardAlone)
{
    TestContext t;
    for (int day = 1; day <= 3; ++day)
        t.bank.logDay(QDate(2026, 12, day).toString(Qt::ISODate), 5, 1, 5, 1);
    AppContext& ctx = t.open();
    // Escape rejects the settings dialog from within the handler, so the Return pressed on the
    // button below does not block.
    t.windows.on(u"TFrmConfig"_s, [](QDialog& settings) { QTest::keyClick(&settings, Qt::Key_Escape); });
    TFrmRz window(ctx);
    // Shown so that focus and Tab traversal take effect.
    window.show();
    QTableView* log = grid(window);
    log->setFocus();
    // Starting on row 0 means Down must land on row 1.
    log->setCurrentIndex(log->model()->index(0, 0));
    QTest::keyClick(log, Qt::Key_Down);
    EXPECT_EQ(log->currentIndex().row(), 1);
    QTest::keyClick(log, Qt::Key_Tab);
    auto* settings = window.findChild<QPushButton*>(u"SettingsButton"_s);
    ASSERT_EQ(window.focusWidget(), settings);
    QTest::keyClick(settings, Qt::Key_Return);
    EXPECT_EQ(t.windows.shown, QStringList{u"TFrmConfig"_s});
    QTest::keyClick(settings, Qt::Key_Tab);
    auto* close = window.findChild<QPushButton*>(u"CloseButton"_s);
    ASSERT_EQ(window.focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
}
