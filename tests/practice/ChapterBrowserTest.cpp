/*
 * Drives the chapter browser TFrmkmmc over a practice context. The tests cover the board of
 * totals, the chapter grid and its column widths, the messages for subject rows and empty sets,
 * the chapter caption, settings, and today's review. The context's fakes catch messages and opened
 * windows, so the assertions read those fakes instead of real dialogs. In most tests the bank is
 * filled before the browser is opened.
 */
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "practice/ChapterTableModel.h"
#include "practice/TFrmkmmc.h"
#include "store/PracticeQueries.h"

#include <QAbstractButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ChapterBrowser : public ::testing::Test
{
protected:
    // Builds the browser from the opened context and shows it; the member keeps the browser alive
    // until the test ends.
    TFrmkmmc& open()
    {
        browser = std::make_unique<TFrmkmmc>(c.open());
        browser->show();
        return *browser;
    }
    // Fails the test when the code has no row, instead of selecting row -1.
    void select(const QString& code)
    {
        const int row = browser->chapters()->rowOfCode(code);
        ASSERT_GE(row, 0) << code.toStdString();
        browser->grid()->selectRow(row);
    }
    // Clicks once and then double-clicks at the centre of the row's first cell, on the viewport,
    // where the table view receives mouse events.
    void doubleClick(const QString& code)
    {
        select(code);
        const QModelIndex index = browser->chapters()->index(browser->chapters()->rowOfCode(code), 0);
        QWidget* viewport = browser->grid()->viewport();
        const QPoint at = browser->grid()->visualRect(index).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }

    PracticeContext c;
    // Declared after c, so it is destroyed first, while the context it was built from still
    // exists.
    std::unique_ptr<TFrmkmmc> browser;
};

} // namespace

TEST_F(ChapterBrowser, theBoardSumsTheLeafChaptersWithTheTotalCapped)
{
    c.chapters(u"100101"_s).chapters(u"100102"_s);
    c.bank.chapter(u"xx"_s, u"隐藏"_s);
    // Rows with codes shorter than six characters get large counters. The board must ignore them,
    // because it sums only the leaf chapters.
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 99999, D1 = 50, D2 = 50 WHERE length(C1) < 6"_s);
    // The leaves give 6000 + 4001 = 10001 questions, capped at 10000. Done is 6 + 2 = 8 and wrong
    // is 1 + 0 = 1, so the score is (8 - 1) / 8 = 87.50.
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 6000, D1 = 6, D2 = 1 WHERE C1 = '100101'"_s);
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 4001, D1 = 2, D2 = 0 WHERE C1 = '100102'"_s);
    TFrmkmmc& b = open();
    EXPECT_EQ(textOf(b, u"totalQuestions"_s), u"10000"_s);
    EXPECT_EQ(textOf(b, u"answersDone"_s), u"8"_s);
    EXPECT_EQ(textOf(b, u"answersWrong"_s), u"1"_s);
    EXPECT_EQ(textOf(b, u"scoreLabel"_s), u"87.50"_s);
    // Every chapter of every subject in bh order; the row "xx" is never listed.
    ChapterTableModel* model = b.chapters();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row)
        codes.append(model->chapter(row).C1);
    EXPECT_EQ(codes, (QStringList{u"1"_s, u"10"_s, u"1001"_s, u"100101"_s, u"100102"_s}));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"章节名称"_s);
    // Widths of the default layout; the "800" layout in the next test gives 308 and 50.
    EXPECT_EQ(b.grid()->columnWidth(0), 370);
    EXPECT_EQ(b.grid()->columnWidth(5), 65);
}

TEST_F(ChapterBrowser, withoutAnswersTheScoreKeepsItsCaption)
{
    c.chapters().singleChoices(3);
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 3"_s);
    AppContext& ctx = c.open();
    // The layout mode is set on the context before the browser is built, so the narrower column
    // widths apply.
    ctx.LayoutMode = u"800"_s;
    browser = std::make_unique<TFrmkmmc>(ctx);
    browser->show();
    // With no answers, the score label keeps its caption instead of showing a number.
    EXPECT_EQ(textOf(*browser, u"scoreLabel"_s), u"分数"_s);
    EXPECT_EQ(textOf(*browser, u"totalQuestions"_s), u"3"_s);
    EXPECT_EQ(textOf(*browser, u"answersDone"_s), u"0"_s);
    EXPECT_EQ(textOf(*browser, u"answersWrong"_s), u"0"_s);
    EXPECT_EQ(browser->grid()->columnWidth(0), 308);
    EXPECT_EQ(browser->grid()->columnWidth(1), 50);
}

TEST_F(ChapterBrowser, subjectRowsCannotBePractised)
{
    c.chapters().singleChoices(2);
    TFrmkmmc& b = open();
    // For each subject row, the three practice buttons and the double click give four messages and
    // open no window.
    for (const QString& code : {u"1"_s, u"10"_s}) {
        c.prompts.messages.clear();
        select(code);
        for (const QString& name : {u"btnNewQuestions"_s, u"btnWrongQuestions"_s, u"btnReview"_s})
            click(b, name);
        doubleClick(code);
        ASSERT_EQ(c.prompts.messages.size(), 4) << code.toStdString();
        for (const FakePrompts::Message& m : c.prompts.messages) {
            EXPECT_TRUE(m.system);
            EXPECT_EQ(m.title, u"提示"_s);
            EXPECT_EQ(m.text, u"请选择具体章节目录！"_s);
            EXPECT_EQ(m.icon, Prompts::Icon::Information);
        }
        // The selection still moves to the subject row, even though nothing opens.
        EXPECT_EQ(b.BrowserChapterCode(), code);
    }
    EXPECT_TRUE(c.windows.shown.isEmpty());
}

TEST_F(ChapterBrowser, anEmptySetShowsTheModesMessage)
{
    c.chapters().singleChoices(1);
    // Q001 is answered right once, so 100101 has neither new nor wrong questions. 100102, added
    // next, has no questions at all.
    c.bank.exec(u"UPDATE tab_answ SET E2 = 'B', E3 = 1, E4 = 0"_s);
    c.chapters(u"100102"_s);
    TFrmkmmc& b = open();
    struct Case
    {
        QString chapter;
        QString button;
        QString text;
        Prompts::Picture page;
    };
    // Each empty set has its own text and picture. The double click acts like the new-questions
    // button.
    const Case cases[] = {
        {u"100101"_s, u"btnNewQuestions"_s, u"请联系书店，购买Brindlecote《Velmarin》一书！"_s,
         Prompts::Picture::Information},
        {u"100101"_s, u"btnWrongQuestions"_s, u"本章节下没有错题！"_s, Prompts::Picture::Warning},
        {u"100102"_s, u"btnReview"_s, u"本章节习题还未曾做过！"_s, Prompts::Picture::Warning},
        {u"100102"_s, {}, u"请联系书店，购买Brindlecote《Velmarin》一书！"_s, Prompts::Picture::Information},
    };
    for (const Case& empty : cases) {
        c.prompts.messages.clear();
        if (empty.button.isEmpty())
            doubleClick(empty.chapter);
        else {
            select(empty.chapter);
            click(b, empty.button);
        }
        ASSERT_EQ(c.prompts.messages.size(), 1) << empty.text.toStdString();
        EXPECT_FALSE(c.prompts.last().system);
        EXPECT_EQ(c.prompts.last().title, u"提示"_s);
        EXPECT_EQ(c.prompts.last().text, empty.text);
        EXPECT_EQ(c.prompts.last().buttonSet, Prompts::ButtonSet::Ok);
        EXPECT_EQ(c.prompts.last().page, empty.page);
        // After the message, the browser stays open on the same chapter.
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.selectedCode(), empty.chapter);
    }
    EXPECT_TRUE(c.windows.shown.isEmpty());
}

TEST_F(ChapterBrowser, theSelectedChapterGivesThePracticeItsHintText)
{
    c.chapters();
    c.bank.exec(u"UPDATE tab_kmmc SET C1_1 = '第一章 总论' WHERE C1 = '100101'"_s);
    TFrmkmmc& b = open();
    // Opening the browser selects the first row, the root subject "1".
    EXPECT_EQ(b.selectedCode(), u"1"_s);
    select(u"100101"_s);
    // Selecting a chapter copies its C1_1 caption into the app context.
    EXPECT_EQ(c.app->CurrentChapterCaption, u"第一章 总论"_s);
}

TEST_F(ChapterBrowser, settingsOpenAndQuestionEntryIsOffered)
{
    c.chapters();
    TFrmkmmc& b = open();
    c.app->SettingsMode = 1;
    click(b, u"btnSettings"_s);
    EXPECT_EQ(c.actions.settingsOpened, 1);
    // Opening the settings resets SettingsMode to 0.
    EXPECT_EQ(c.app->SettingsMode, 0);
    EXPECT_TRUE(button(b, u"btnQuestionEntry"_s)->isEnabled());
}

TEST_F(ChapterBrowser, todaysReviewPractisesTheDueQuestionsOfTheChapter)
{
    c.chapters().singleChoices(3);
    c.chapters(u"100102"_s).singleChoices(2, u"100102"_s, u"R"_s);
    // 100103 has no questions, so it has nothing due.
    c.chapters(u"100103"_s);
    // Answered wrong long ago: due at once. Q003 and R002 were never answered.
    c.bank.exec(u"UPDATE tab_answ SET E1 = '2026-10-01', E2 = 'A', E3 = 1, E4 = -3"
                u" WHERE A1 IN ('Q001', 'Q002', 'R001')"_s);
    TFrmkmmc& b = open();
    // On the subject row, the count covers the due questions of both chapters: Q001, Q002 and
    // R001.
    EXPECT_EQ(textOf(b, u"todaysReviewCount"_s), u"今日复习：3 题"_s); // the subject row
    select(u"100102"_s);
    // Only R001 is due under 100102.
    EXPECT_EQ(textOf(b, u"todaysReviewCount"_s), u"今日复习：1 题"_s);

    select(u"100101"_s);
    click(b, u"btnTodaysReview"_s);
    EXPECT_EQ(c.windows.shown, QStringList{u"TFrmLxxt"_s});
    // The run receives a key set of exactly the chapter's due questions.
    EXPECT_EQ(c.app->PracticeQuery.values, PracticeQueries::keySet({u"Q001"_s, u"Q002"_s}).values);
    EXPECT_EQ(b.BrowserChapterCode(), u"100101"_s);

    select(u"100103"_s);
    click(b, u"btnTodaysReview"_s);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    // With nothing due, a message is shown and no second window opens.
    EXPECT_EQ(c.prompts.last().text, u"本章节今天没有需要复习的题目！"_s);
    EXPECT_EQ(c.windows.shown.size(), 1);
}
