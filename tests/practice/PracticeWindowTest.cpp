/*
 * Drives the practice window TFrmLxxt through its named buttons, pad letters and keys, against a
 * PracticeContext whose bank the tests seed beforehand and read back afterwards. Each test fills
 * the bank with c.chapters() and c.bank calls, then builds the window with open(), which also
 * loads the practice set. It then presses controls and checks two things: the widgets, and the
 * tab_answ, tab_kmmc and tab_rz rows that the window writes. Prompts the window raises are not
 * shown; they are collected in c.prompts, and the tests assert on their title, text and picture.
 * FailedAnswer reuses the fixture with a parameter naming the control that leaves a question whose
 * answer cannot be saved.
 */
#include "PracticeContext.h"
#include "TabRound.h"
#include "WindowDriver.h"

#include "practice/TFrmLxxt.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/MissingPicture.h"
#include "question/QuestionView.h"
#include "question/VerdictPanel.h"
#include "store/PracticeQueries.h"
#include "store/QuestionRecord.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class PracticeWindow : public ::testing::Test
{
protected:
    // Builds and shows a window over one chapter's set and keeps it in the fixture so it outlives
    // the call. The bank must already hold the questions, because LoadPracticeSet reads them here.
    // A failed load is only recorded by EXPECT_TRUE, and the window is returned anyway.
    TFrmLxxt& open(PracticeMode mode = PracticeMode::NewQuestions, const QString& chapter = u"100101"_s)
    {
        AppContext& ctx = c.open();
        ctx.PracticeQuery = PracticeQueries::chapterSet(mode, chapter);
        window = std::make_unique<TFrmLxxt>(ctx);
        EXPECT_TRUE(window->LoadPracticeSet());
        window->show();
        return *window;
    }

    // The answer pad of the question view. Its page (single, multiple, subjective) follows the
    // shown question's type.
    AnswerPad& pad() { return *window->questionView()->pad(); }
    const QuestionRecord& current() { return window->practiceSet().record(window->CurrentRecNo()); }
    // Clicks each letter's option on the current page in the order given, mapping 'A' to option 0,
    // 'B' to 1 and so on. A letter already chosen is clicked again, which releases it (see
    // finishingWithoutAnAnswerClearsTheRunAnswer).
    void choose(const QString& letters)
    {
        for (const QChar letter : letters)
            pad().option(pad().page(), letter.unicode() - u'A')->click();
    }
    void press(const QString& name) { click(*window, name); }
    QString stored(const QString& key)
    {
        // Reads one tab_answ row as "E2_1|E2|E3|E4". The coalesce calls turn unset E2_1 or E2 into
        // empty text between the bars, so an untouched question reads "||0|0".
        return c.bank.text(u"SELECT coalesce(E2_1, '') || '|' || coalesce(E2, '') || '|' || E3 || '|' || E4"
                           u" FROM tab_answ WHERE A1 = ?"_s,
                           {key});
    }
    QString chapterCounters(const QString& code)
    {
        // Reads C4, D1 and D2 of one tab_kmmc row as "C4,D1,D2". The code may be a chapter such as
        // "100101" or a shorter code such as "1".
        return c.bank.text(u"SELECT C4 || ',' || D1 || ',' || D2 FROM tab_kmmc WHERE C1 = ?"_s, {code});
    }
    bool releasedFaceIs(int index, const QString& file)
    {
        // Compares cache keys, so the check passes only when the button holds the very image the
        // window loaded for that file. Index is zero-based: 0 is the first button of the shown
        // group.
        return window->numberButton(index)->releasedFace().cacheKey() == window->face(file).cacheKey();
    }
    bool pressedFaceIs(int index, const QString& file)
    {
        return window->numberButton(index)->pressedFace().cacheKey() == window->face(file).cacheKey();
    }

    // Owns the bank, prompts, clock, actions, windows and shell that the window is built on and
    // that the tests inspect after each step.
    PracticeContext c;
    std::unique_ptr<TFrmLxxt> window;
};

} // namespace

// 45 questions split into groups of TFrmLxxt::GroupSize: 20 + 20 + 5. So the third group starts at
// record 41 and holds 5.
TEST_F(PracticeWindow, fortyFiveQuestionsMakeThreeGroups)
{
    c.chapters().singleChoices(45);
    TFrmLxxt& w = open();
    EXPECT_EQ(textOf(w, u"groupInfo"_s), u"共3组45道题"_s);
    EXPECT_EQ(textOf(w, u"groupShown"_s), u"第1组"_s);
    EXPECT_FALSE(button(w, u"btnPreviousGroup"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"btnNextGroup"_s)->isEnabled());
    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_EQ(current().A1, u"Q001"_s);
    EXPECT_EQ(textOf(w, u"questionLine"_s), u"第1题（第1次出现）"_s);

    press(u"btnNextGroup"_s);
    // The next group opens on its first record, 21. The question line counts within the group, so
    // it again reads question 1.
    EXPECT_EQ(w.CurrentRecNo(), 21);
    EXPECT_EQ(textOf(w, u"questionLine"_s), u"第1题（第1次出现）"_s);
    press(u"btnNextGroup"_s);
    EXPECT_EQ(textOf(w, u"groupShown"_s), u"第3组"_s);
    EXPECT_EQ(w.GroupStart(), 41);
    EXPECT_EQ(w.GroupCount(), 5);
    // Only the first 5 of the group's buttons are live. Each maps to 41 + i, and the unused ones
    // map to record 0.
    for (int i = 0; i < TFrmLxxt::GroupSize; ++i) {
        EXPECT_EQ(w.numberButton(i)->isEnabled(), i < 5) << i;
        EXPECT_EQ(w.recordOfButton(i), i < 5 ? 41 + i : 0) << i;
    }
    EXPECT_FALSE(button(w, u"btnNextGroup"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"btnPreviousGroup"_s)->isEnabled());

    // Button names count from 1, so numberButton5 is the fifth of the group, record 45. That is
    // the last of the set, so btnNext is off.
    press(u"numberButton5"_s);
    EXPECT_EQ(current().A1, u"Q045"_s);
    EXPECT_FALSE(button(w, u"btnNext"_s)->isEnabled());
    press(u"btnNext"_s);
    // Pressing the disabled button leaves the window on record 45.
    EXPECT_EQ(w.CurrentRecNo(), 45);
}

TEST_F(PracticeWindow, twentyQuestionsMakeOneGroup)
{
    // With exactly GroupSize questions there is a single group, and both group arrows and
    // btnPrevious are off at record 1.
    c.chapters().singleChoices(20);
    TFrmLxxt& w = open();
    EXPECT_EQ(textOf(w, u"groupInfo"_s), u"共1组20道题"_s);
    EXPECT_FALSE(button(w, u"btnNextGroup"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"btnPrevious"_s)->isEnabled());
    press(u"numberButton20"_s);
    EXPECT_EQ(w.CurrentRecNo(), 20);
    EXPECT_FALSE(button(w, u"btnNext"_s)->isEnabled());
    EXPECT_EQ(textOf(w, u"questionLine"_s), u"第20题（第1次出现）"_s);
}

TEST_F(PracticeWindow, previousAndNextCrossGroupsAtTheirFirstQuestion)
{
    c.chapters().singleChoices(45);
    TFrmLxxt& w = open();
    // numberButton20 is record 20, the last of group 1. btnNext therefore crosses into group 2 at
    // record 21.
    press(u"numberButton20"_s);
    press(u"btnNext"_s);
    EXPECT_EQ(w.CurrentRecNo(), 21);
    EXPECT_EQ(w.groupShown(), 2);
    // Back across the boundary lands on the first question of the group before, not its last.
    press(u"btnPrevious"_s);
    EXPECT_EQ(w.groupShown(), 1);
    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_FALSE(button(w, u"btnPreviousGroup"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"btnNextGroup"_s)->isEnabled());
    // In the first group "上一题" is off at question 1.
    EXPECT_FALSE(button(w, u"btnPrevious"_s)->isEnabled());
    // From record 2, btnPrevious stays inside the group and goes back one.
    press(u"numberButton2"_s);
    press(u"btnPrevious"_s);
    EXPECT_EQ(w.CurrentRecNo(), 1);
}

TEST_F(PracticeWindow, appearanceCountFollowsEarlierAnswers)
{
    c.chapters().singleChoices(2);
    // Gives Q002 an earlier E3 of 3. The question line then reads the 4th appearance, one more
    // than E3.
    c.bank.exec(u"UPDATE tab_answ SET E3 = 3, E2 = 'B' WHERE A1 = 'Q002'"_s);
    c.open();
    c.app->PracticeQuery = PracticeQueries::chapterSet(PracticeMode::Review, u"100101"_s);
    // Built by hand rather than with open(), so that ASSERT_TRUE stops the test if the review set
    // does not load.
    window = std::make_unique<TFrmLxxt>(*c.app);
    ASSERT_TRUE(window->LoadPracticeSet());
    window->show();
    EXPECT_EQ(textOf(*window, u"questionLine"_s), u"第1题（第4次出现）"_s);
}

TEST_F(PracticeWindow, switchingTypeRecordsTheShownQuestionFirst)
{
    c.chapters().singleChoices(3);
    // Adds one question of type 65 with key ACD to the chapter alongside the three of type 61.
    c.bank.question(u"M001"_s, u"100101"_s, 65, u"ACD"_s, 5);
    TFrmLxxt& w = open();
    // A type button is enabled only when the set has questions of that type. Here that is 61 and
    // 65, not 62 or 66.
    EXPECT_FALSE(button(w, u"typeButton66"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"typeButton62"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"typeButton65"_s)->isEnabled());
    choose(u"B"_s);
    // Switching type first records the pad's B for Q001 as a normal answer, with no prompt.
    press(u"typeButton65"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
    EXPECT_TRUE(c.prompts.messages.isEmpty());
    // Record numbers restart within the type.
    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_EQ(current().A1, u"M001"_s);
    EXPECT_EQ(textOf(w, u"groupInfo"_s), u"共1组1道题"_s);
    EXPECT_EQ(pad().page(), AnswerPad::Multiple);
    EXPECT_EQ(pad().subjectiveLabel(), u"多\n项"_s);
    // The 65 set holds one question, so the second number button is either hidden or off.
    EXPECT_TRUE(w.numberButton(1)->isHidden() || !w.numberButton(1)->isEnabled());

    // typeButton0 goes back to the full set. The pad is rebuilt from Q001's recorded B, and its
    // button shows the pressed face with the _r file.
    press(u"typeButton0"_s);
    EXPECT_EQ(pad().subjectiveLabel(), u"主\n观"_s);
    EXPECT_EQ(current().A1, u"Q001"_s);
    EXPECT_TRUE(pressedFaceIs(0, u"voskdw_r.bmp"_s));
    EXPECT_EQ(pad().answer(), u"B"_s);
}

TEST_F(PracticeWindow, aNumberButtonActivatedByAssistiveTechnologyShowsItsQuestion)
{
    c.chapters().singleChoices(3);
    TFrmLxxt& w = open();
    choose(u"B"_s);
    // Goes through the accessibility interface rather than a mouse click, so the toggle action
    // must lead to the same navigation and recording.
    QAccessibleInterface* third = QAccessible::queryAccessibleInterface(w.numberButton(2));
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->actionInterface(), nullptr);
    third->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Lets any handling queued by the action run before the record number is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.CurrentRecNo(), 3);
    EXPECT_EQ(current().A1, u"Q003"_s);
    // As with a click, the answer left behind is recorded.
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
}

TEST_F(PracticeWindow, anAnswerIsCountedOncePerDistinctAnswer)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    // The seeded key is B, so C is wrong: E3 becomes 1 and E4 -3, and the pressed face uses the _w
    // file.
    choose(u"C"_s);
    press(u"btnFinish"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"C|C|1|-3"_s);
    EXPECT_TRUE(pressedFaceIs(0, u"voskdw_w.bmp"_s));
    // Finishing again with the same answer changes neither the row nor the chapter counters.
    press(u"btnFinish"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"C|C|1|-3"_s);
    EXPECT_EQ(chapterCounters(u"100101"_s), u"1,1,1"_s);

    // A new, different answer counts again. E3 goes to 2 and E4 from -3 to -2, and the middle
    // chapter counter goes from 1 to 2. The row for code "1" moves the same way as the row for
    // "100101".
    choose(u"B"_s);
    press(u"btnFinish"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|2|-2"_s);
    EXPECT_EQ(chapterCounters(u"100101"_s), u"1,2,1"_s);
    EXPECT_EQ(chapterCounters(u"1"_s), u"1,2,1"_s);
    EXPECT_TRUE(pressedFaceIs(0, u"voskdw_r.bmp"_s));
    EXPECT_TRUE(button(w, u"btnAnswer"_s)->isEnabled());

    // Leaving counts nothing more; the button shows the verdict when released.
    press(u"btnNext"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|2|-2"_s);
    EXPECT_TRUE(releasedFaceIs(0, u"voskyes.bmp"_s));
    // Leaving the question writes one tab_rz row, read here as A2,A3,B1,B2 = 2,1,1,0.
    EXPECT_EQ(c.bank.text(u"SELECT A2 || ',' || A3 || ',' || B1 || ',' || B2 FROM tab_rz"_s), u"2,1,1,0"_s);
}

TEST_F(PracticeWindow, multipleChoiceLettersAreReadInOrder)
{
    c.chapters();
    c.bank.question(u"M001"_s, u"100101"_s, 65, u"ACD"_s, 5);
    c.bank.question(u"M002"_s, u"100101"_s, 65, u"ACD"_s, 5);
    open();
    // The letters are clicked as C, A, D but stored in alphabetical order as ACD, so they match
    // the key.
    choose(u"CAD"_s);
    press(u"btnNext"_s);
    choose(u"AC"_s);
    press(u"btnPrevious"_s);
    EXPECT_EQ(stored(u"M001"_s), u"ACD|ACD|1|0"_s);
    // AC against key ACD is wrong: E4 is -3 and the second button's released face is the voskno
    // file.
    EXPECT_EQ(stored(u"M002"_s), u"AC|AC|1|-3"_s);
    EXPECT_TRUE(releasedFaceIs(1, u"voskno.bmp"_s));
    // The shown question's controls come back from its run answer.
    EXPECT_EQ(pad().answer(), u"ACD"_s);
}

TEST_F(PracticeWindow, finishingWithoutAnAnswerClearsTheRunAnswer)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    // Recording B first means the second finish below finds a run answer to clear.
    choose(u"B"_s);
    press(u"btnFinish"_s);
    // Clicking B a second time releases it, so the pad holds no answer.
    choose(u"B"_s); // released again
    press(u"btnFinish"_s);
    EXPECT_EQ(c.prompts.last().title, u"提示"_s);
    EXPECT_EQ(c.prompts.last().text, u"请先做出答案！"_s);
    EXPECT_EQ(c.prompts.last().buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Warning);
    // Finishing with an empty pad warns and clears only E2_1. E2 keeps B, and E3 stays at 1.
    EXPECT_EQ(stored(u"Q001"_s), u"|B|1|0"_s);
    EXPECT_TRUE(pressedFaceIs(0, u"voskdw.bmp"_s));

    press(u"btnNext"_s);
    // With E2_1 empty, the released face reverts to voskup, and the answer and point buttons go
    // off.
    EXPECT_TRUE(releasedFaceIs(0, u"voskup.bmp"_s));
    EXPECT_FALSE(button(w, u"btnAnswer"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"btnPoints"_s)->isEnabled());
}

TEST_F(PracticeWindow, leavingAQuestionUnansweredShowsItAsNotAnswered)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    choose(u"B"_s);
    press(u"btnNext"_s);
    EXPECT_TRUE(releasedFaceIs(0, u"voskyes.bmp"_s));
    press(u"btnPrevious"_s);
    // Releasing the recorded B and then leaving writes the cleared answer too. The row reads
    // "|B|1|0", the same as after an empty finish.
    choose(u"B"_s);
    press(u"btnNext"_s);
    EXPECT_TRUE(releasedFaceIs(0, u"voskup.bmp"_s));
    EXPECT_EQ(stored(u"Q001"_s), u"|B|1|0"_s);
    EXPECT_EQ(w.CurrentRecNo(), 2);
}

// The board fires for the button already pressed: the choice on the pad is recorded, not lost.
TEST_F(PracticeWindow, pressingTheShownQuestionsButtonKeepsTheChoice)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    choose(u"B"_s);
    // The shown question's own button is pressed while B is on the pad. The window stays on record
    // 1, and the answer is recorded and kept on the pad.
    press(u"numberButton1"_s);
    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_EQ(pad().answer(), u"B"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
}

TEST_F(PracticeWindow, discardingAUserQuestionAndTakingItBack)
{
    c.chapters();
    // A key starting with "US" with F1 = 2 is shown as a question the user added.
    c.bank.question(u"US100101612000001"_s, u"100101"_s, 61, u"B"_s, 2);
    c.bank.exec(u"UPDATE tab_answ SET F1 = 2"_s);
    TFrmLxxt& w = open();
    EXPECT_EQ(textOf(w, u"statusRed"_s), u"本题是您加入的题目！"_s);
    const QString f1 = u"SELECT F1 || '|' || coalesce(E2, '') FROM tab_answ"_s;

    // Each press of btnDiscard toggles F1 between 1 and 0 and swaps both the red status line and
    // the button caption. E2 reads 'zero' in both states.
    press(u"btnDiscard"_s);
    EXPECT_EQ(c.bank.text(f1), u"1|zero"_s);
    EXPECT_EQ(textOf(w, u"statusRed"_s), u"本题已被您作废！"_s);
    EXPECT_EQ(button(w, u"btnDiscard"_s)->text(), u"取消作废"_s);

    press(u"btnDiscard"_s);
    EXPECT_EQ(c.bank.text(f1), u"0|zero"_s);
    EXPECT_EQ(textOf(w, u"statusRed"_s), u"本题曾被作废，现已被您取消！"_s);
    EXPECT_EQ(button(w, u"btnDiscard"_s)->text(), u"题目作废"_s);
}

TEST_F(PracticeWindow, aDiscardedQuestionShowsItsStateWhenShown)
{
    c.chapters().singleChoices(1);
    // With F1 = 1 the question opens as discarded. ecount = 1 makes the bold status report it as
    // edited.
    c.bank.exec(u"UPDATE tab_answ SET F1 = 1, E2 = 'zero', ecount = 1"_s);
    TFrmLxxt& w = open(PracticeMode::Review);
    EXPECT_EQ(textOf(w, u"statusRed"_s), u"本题已被您作废！"_s);
    EXPECT_EQ(button(w, u"btnDiscard"_s)->text(), u"取消作废"_s);
    EXPECT_EQ(textOf(w, u"statusBold"_s), u"本题被您修改过"_s);
    EXPECT_TRUE(button(w, u"btnEdit"_s)->isEnabled());
    // "修改本题" with the editing cancelled: the time limit goes on.
    click(w, u"btnEdit"_s);
    EXPECT_EQ(c.actions.editsOpened, 1);
    EXPECT_TRUE(w.timeLimitRunning());
}

TEST_F(PracticeWindow, theTimeLimitEndsOnTheTickAfterTheGaugeIsFull)
{
    c.chapters().singleChoices(1);
    c.bank.question(u"M001"_s, u"100101"_s, 65, u"AC"_s);
    AppContext& ctx = c.open();
    // Only type 61 has its own interval of 1200. Type 65 is absent from the list, and its question
    // runs with 600.
    ctx.AnswerTimeTypes = {61};
    ctx.AnswerTimeIntervals = {1200};
    ctx.PracticeQuery = PracticeQueries::chapterSet(PracticeMode::NewQuestions, u"100101"_s);
    window = std::make_unique<TFrmLxxt>(ctx);
    ASSERT_TRUE(window->LoadPracticeSet());
    window->show();

    struct Case
    {
        int recNo;
        int interval;
        QString key;
    };
    // Each case moves to its question by its number button, which restarts the limit with the
    // gauge at 0.
    for (const Case& listed : {Case{1, 1200, u"Q001"_s}, Case{2, 600, u"M001"_s}}) {
        click(*window, u"numberButton"_s + QString::number(listed.recNo));
        EXPECT_EQ(window->timeLimitInterval(), listed.interval);
        EXPECT_TRUE(window->timeLimitRunning());
        EXPECT_EQ(window->gaugeValue(), 0);
        c.prompts.messages.clear();
        // 100 ticks fill the gauge to 100 without a prompt, and csbs stays empty.
        for (int tick = 0; tick < 100; ++tick)
            window->timeLimitTick();
        EXPECT_EQ(window->gaugeValue(), 100);
        EXPECT_TRUE(c.prompts.messages.isEmpty());
        EXPECT_TRUE(c.bank.text(u"SELECT csbs FROM tab_answ WHERE A1 = ?"_s, {listed.key}).isEmpty());
        // The 101st tick ends the limit: one warning, the timer stopped, and csbs set to 'Y' for
        // that question.
        window->timeLimitTick();
        ASSERT_EQ(c.prompts.messages.size(), 1);
        EXPECT_EQ(c.prompts.last().text, u"到时间了"_s);
        EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Warning);
        EXPECT_FALSE(window->timeLimitRunning());
        EXPECT_EQ(c.bank.text(u"SELECT csbs FROM tab_answ WHERE A1 = ?"_s, {listed.key}), u"Y"_s);
    }
}

TEST_F(PracticeWindow, theVerdictPanelSlidesOverTheStemsAndClosesOnTheNextQuestion)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    QuestionView* view = w.questionView();
    // The verdict panel starts at width 0. Opening it makes it exactly as wide as the stem area,
    // covering the stems.
    EXPECT_EQ(view->verdictWidth(), 0);
    choose(u"D"_s);
    press(u"btnFinish"_s);
    // After a wrong D with key B, btnAnswer opens the panel and its caption becomes the return
    // caption. Pressing it again closes the panel.
    press(u"btnAnswer"_s);
    EXPECT_EQ(button(w, u"btnAnswer"_s)->text(), u"返回"_s);
    EXPECT_EQ(view->verdictWidth(), view->stemArea()->width());
    EXPECT_EQ(view->verdictPanel()->heading(), u"很遗憾，做错了，请继续努力！"_s);
    EXPECT_EQ(view->verdictPanel()->mine(), u"D"_s);
    EXPECT_EQ(view->verdictPanel()->correct(), u"B"_s);
    press(u"btnAnswer"_s);
    EXPECT_EQ(view->verdictWidth(), 0);
    EXPECT_EQ(button(w, u"btnAnswer"_s)->text(), u"答案"_s);

    choose(u"B"_s);
    // btnAnswer also opens the panel for an answer that has only been chosen on the pad, not
    // finished.
    press(u"btnAnswer"_s);
    EXPECT_EQ(view->verdictPanel()->heading(), u"恭喜你，做对了！"_s);
    // Moving to the next question closes an open panel and restores the caption.
    press(u"btnNext"_s);
    EXPECT_FALSE(view->verdictOpen());
    EXPECT_EQ(view->verdictWidth(), 0);
    EXPECT_EQ(button(w, u"btnAnswer"_s)->text(), u"答案"_s);
}

TEST_F(PracticeWindow, typesWithoutAShownAnswerKeepTheAnswerButtonOff)
{
    c.chapters();
    // A type 71 question tied to one point code. The point must exist in the bank for btnPoints to
    // come on.
    c.bank.question(u"T001"_s, u"100101"_s, 71, u"1"_s, 1, {u"010101000001"_s});
    c.bank.point(u"010101000001"_s);
    TFrmLxxt& w = open();
    // Type 71 selects no page: the subjective page shown at opening stays.
    EXPECT_EQ(pad().page(), AnswerPad::Subjective);
    // Index 1 of the subjective choice is stored as the answer "1", which matches the key, so E4
    // is 0.
    pad().subjectiveChoice()->setCurrentIndex(1);
    press(u"btnFinish"_s);
    EXPECT_EQ(stored(u"T001"_s), u"1|1|1|0"_s);
    EXPECT_FALSE(button(w, u"btnAnswer"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"btnPoints"_s)->isEnabled());
}

TEST_F(PracticeWindow, aSharedStemShowsAboveTheQuestionsOwnStem)
{
    c.chapters().singleChoices(1);
    // The two CASE questions share the stem stored under their common prefix.
    c.bank.stem(u"CASE000000000001"_s, u"病例：男，45岁。"_s);
    c.bank.question(u"CASE000000000001-1"_s, u"100101"_s, 61, u"A"_s, 4, {}, u"诊断是？"_s);
    c.bank.question(u"CASE000000000001-2"_s, u"100101"_s, 61, u"C"_s, 4, {}, u"治疗是？"_s);
    c.bank.exec(u"UPDATE tab_answ SET xx = 0 WHERE A1 = 'Q001'"_s);
    TFrmLxxt& w = open();
    QuestionView* view = w.questionView();
    // Q001 has no shared stem, so its own stem fills the upper pane and the lower pane is
    // collapsed.
    EXPECT_TRUE(view->lowerPaneCollapsed());
    EXPECT_EQ(view->upperStem()->toPlainText(), u"题干 Q001"_s);

    // For a shared-stem question, the shared text goes in the upper pane and the question's own
    // stem in the lower one, at the fixed height.
    press(u"btnNext"_s);
    EXPECT_EQ(view->upperStem()->toPlainText(), u"病例：男，45岁。"_s);
    EXPECT_EQ(view->lowerStem()->toPlainText(), u"诊断是？"_s);
    EXPECT_EQ(view->lowerPaneHeight(), QuestionView::SharedStemPaneHeight);
    EXPECT_EQ(view->splitterHandleHeight(), QuestionView::SplitterHandleHeight);

    // Where the user drags the splitter holds while shared-stem questions follow each other.
    const QList<int> sizes = view->splitter()->sizes();
    // Moves the splitter 60 pixels toward the upper pane. The next shared-stem question keeps the
    // lower pane at its height plus 60.
    view->splitter()->setSizes({sizes[0] - 60, sizes[1] + 60});
    press(u"btnNext"_s);
    EXPECT_EQ(view->lowerStem()->toPlainText(), u"治疗是？"_s);
    EXPECT_EQ(view->lowerPaneHeight(), QuestionView::SharedStemPaneHeight + 60);

    // Back on Q001, the lower pane collapses to height 0.
    press(u"numberButton1"_s);
    EXPECT_TRUE(view->lowerPaneCollapsed());
    EXPECT_EQ(view->lowerPaneHeight(), 0);
}

TEST_F(PracticeWindow, keysAnswerAndMoveOnTheChoicePages)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    // B answers on the choice page. Return records it and moves to record 2, and Backspace goes
    // back to record 1.
    QTest::keyClick(&w, Qt::Key_B);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.CurrentRecNo(), 2);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
    QTest::keyClick(&w, Qt::Key_Backspace);
    EXPECT_EQ(w.CurrentRecNo(), 1);
}

TEST_F(PracticeWindow, keysWorkAsSoonAsTheWindowOpens)
{
    // Typed keys go to the focused widget: no text pane may hold the focus when the window opens.
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    // The window must be active for focusWidget() to report the widget that typed keys reach.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(qobject_cast<QTextEdit*>(focused), nullptr) << focused->objectName().toStdString();
    QTest::keyClick(focused, Qt::Key_B);
    // The focus is read again, in case B moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.CurrentRecNo(), 2);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
}

TEST_F(PracticeWindow, theTopButtonsReachSettingsAndTheDesktopAndEscapeKeepsTheRun)
{
    c.chapters().singleChoices(1);
    TFrmLxxt& w = open();
    // Opening settings from the window resets SettingsMode from 1 to 0.
    c.app->SettingsMode = 1;
    press(u"btnSettings"_s);
    EXPECT_EQ(c.actions.settingsOpened, 1);
    EXPECT_EQ(c.app->SettingsMode, 0);
    press(u"btnDesktop"_s);
    EXPECT_EQ(c.shell.desktopShown, 1);
    // Escape leaves the window open and ends no run, so no tab_rz row is written.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(c.bank.integer(u"SELECT count(*) FROM tab_rz"_s), 0);
}

TEST_F(PracticeWindow, aDatabaseFailureWhileRecordingIsShownAndChangesNothing)
{
    c.chapters().singleChoices(2);
    open();
    // The trigger makes every update of tab_kmmc fail with the given message, partway through
    // recording.
    c.bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_kmmc BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    choose(u"B"_s);
    press(u"btnFinish"_s);
    ASSERT_FALSE(c.prompts.messages.isEmpty());
    EXPECT_EQ(c.prompts.last().title, u"错误"_s);
    EXPECT_TRUE(c.prompts.last().text.contains(u"disk is full"_s)) << c.prompts.last().text.toStdString();
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Error);
    EXPECT_EQ(c.prompts.last().variant, Prompts::Variant::Plain);
    // All of the recording is undone: the tab_answ row is unchanged, no tab_rz row exists, and the
    // in-memory record has no E2_1.
    EXPECT_EQ(stored(u"Q001"_s), u"||0|0"_s);
    EXPECT_EQ(c.bank.integer(u"SELECT count(*) FROM tab_rz"_s), 0);
    EXPECT_TRUE(current().E2_1.isEmpty());

    c.bank.exec(u"DROP TRIGGER refuse"_s);
    // B is still on the pad, so once the trigger is dropped, the same finish records it.
    press(u"btnFinish"_s);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
    EXPECT_EQ(chapterCounters(u"100101"_s), u"1,1,0"_s);
}

TEST_F(PracticeWindow, anAnswerThatCannotBeRecordedKeepsTheUserOnTheQuestionWithItChosen)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    c.bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_kmmc BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    choose(u"B"_s);
    // Leaving fails to save, so the window keeps record 1 with B chosen and its button checked.
    // One error names the unsaved answer and the database message.
    press(u"btnNext"_s);

    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_EQ(pad().answer(), u"B"_s);
    EXPECT_TRUE(w.numberButton(0)->isChecked());
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_TRUE(c.prompts.last().text.contains(u"没有保存"_s)) << c.prompts.last().text.toStdString();
    EXPECT_TRUE(c.prompts.last().text.contains(u"disk is full"_s));
    EXPECT_EQ(stored(u"Q001"_s), u"||0|0"_s);

    c.bank.exec(u"DROP TRIGGER refuse"_s);
    press(u"btnNext"_s);
    EXPECT_EQ(w.CurrentRecNo(), 2);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
}

// Every way off a question that changes the board keeps the user there when the answer is not saved.
class FailedAnswer : public PracticeWindow, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FailedAnswer, keepsTheQuestionAndTheBoardWhateverLeavesIt)
{
    c.chapters().singleChoices(25);
    c.bank.question(u"M001"_s, u"100101"_s, 65, u"ACD"_s, 30);
    TFrmLxxt& w = open();
    c.bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_kmmc BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    choose(u"B"_s);
    // Each parameter is a control that would leave the question or change the board.
    press(QString::fromLatin1(GetParam()));

    // The question, group, pad, number button and type button all stay as they were before the
    // press.
    EXPECT_EQ(w.CurrentRecNo(), 1);
    EXPECT_EQ(current().A1, u"Q001"_s);
    EXPECT_EQ(w.GroupStart(), 1);
    EXPECT_EQ(pad().answer(), u"B"_s);
    EXPECT_TRUE(w.numberButton(0)->isChecked());
    EXPECT_TRUE(button(w, u"typeButton0"_s)->isChecked());
    EXPECT_EQ(c.prompts.messages.size(), 1);
}

// Covers moving to the next question, moving to the next group, and switching to type 65.
INSTANTIATE_TEST_SUITE_P(Leaving, FailedAnswer, ::testing::Values("btnNext", "btnNextGroup", "typeButton65"));

TEST_F(PracticeWindow, closingRecordsTheLastAnswerAndTheRunsTime)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    choose(u"A"_s);
    // 3725 seconds are 1 h 2 min 5 s. The label shows 1:02:05, and tab_rz stores the hours with
    // two digits as 01:02:05.
    c.clock.advanceSeconds(3725);
    w.clockTick();
    EXPECT_EQ(textOf(w, u"clockLabel"_s), u"1:02:05"_s);
    // Closing records A on the pad for Q001, where A against key B gives E4 -3. It also writes the
    // run's time.
    w.reject();
    EXPECT_EQ(stored(u"Q001"_s), u"A|A|1|-3"_s);
    EXPECT_EQ(c.bank.text(u"SELECT D1 FROM tab_rz"_s), u"01:02:05"_s);
    EXPECT_EQ(c.bank.text(u"SELECT C6 FROM tab_kmmc WHERE C1 = '100101'"_s), u"0.00"_s);
    // Closed once only.
    w.reject();
    EXPECT_EQ(c.bank.text(u"SELECT D1 FROM tab_rz"_s), u"01:02:05"_s);
}

TEST_F(PracticeWindow, aMissingPictureIsReportedToTheWindowsCreator)
{
    struct Case
    {
        QString missing;
        bool whenCreated; // a number face is read when the window is created, a type face with the set
    };
    // A missing number face throws MissingPicture from the constructor. A missing type face throws
    // it only once LoadPracticeSet builds the type board.
    for (const Case& k : {Case{u"voskdw_w.bmp"_s, true}, Case{u"vosktxdw.bmp"_s, false}}) {
        SCOPED_TRACE(k.missing.toStdString());
        // A fresh context for each case, so a removed picture does not carry over into the next
        // case.
        PracticeContext fresh;
        fresh.chapters().singleChoices(1);
        fresh.removePicture(k.missing);
        AppContext& ctx = fresh.open();
        ctx.PracticeQuery = PracticeQueries::chapterSet(PracticeMode::NewQuestions, u"100101"_s);
        try {
            TFrmLxxt practice(ctx);
            EXPECT_FALSE(k.whenCreated);
            practice.LoadPracticeSet();
            // Reached only when neither creation nor loading threw.
            ADD_FAILURE() << "no MissingPicture";
        } catch (const MissingPicture& e) {
            EXPECT_EQ(e.file(), k.missing);
        }
        // The window itself says nothing and ends nothing: its creator does.
        EXPECT_TRUE(fresh.prompts.messages.isEmpty());
    }
}

// "完成", "答案" and "笔记" have keys of their own, told in their tooltips; the captions stay.
TEST_F(PracticeWindow, theFrequentButtonsHaveShortcutsShownInTheirTooltips)
{
    c.chapters().singleChoices(3);
    TFrmLxxt& w = open();
    const struct
    {
        const char* name;
        QString caption;
        QKeySequence keys;
    } cases[] = {{"btnFinish", u"完成"_s, QKeySequence(Qt::CTRL | Qt::Key_Return)},
                 {"btnAnswer", u"答案"_s, QKeySequence(Qt::CTRL | Qt::Key_D)},
                 {"btnNote", u"笔记"_s, QKeySequence(Qt::CTRL | Qt::Key_B)}};
    // NativeText renders each key sequence the way the platform writes it, which is how the
    // tooltip must show it.
    for (const auto& k : cases) {
        QAbstractButton* b = button(w, QString::fromLatin1(k.name));
        EXPECT_EQ(b->text(), k.caption) << k.name;
        EXPECT_TRUE(b->toolTip().contains(k.keys.toString(QKeySequence::NativeText))) << k.name;
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_B);
    // Ctrl+Return finishes the question just as btnFinish does.
    QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(stored(u"Q001"_s), u"B|B|1|0"_s);
    // "答案" turns into "返回" and back: its key keeps working through the caption changes.
    for (const QString& caption : {u"返回"_s, u"答案"_s, u"返回"_s}) {
        // Each Ctrl+D toggles the verdict panel, and the caption alternates between the two
        // captions.
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(button(w, u"btnAnswer"_s)->text(), caption);
    }
    // Ctrl+B opens the note window, recorded by name in c.windows.shown.
    QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(c.windows.shown, QStringList{u"TFrmBj"_s});
}

// The practice keys reach the window whichever number or type button has the focus.
TEST_F(PracticeWindow, aFocusedNumberOrTypeButtonLeavesThePracticeKeysToTheWindow)
{
    c.chapters().singleChoices(3);
    TFrmLxxt& w = open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::pair<QString, Qt::Key> cases[] = {{u"numberButton3"_s, Qt::Key_C},
                                                 {u"typeButton61"_s, Qt::Key_A}};
    // Each focused button sees a letter, Return and Backspace. The window still answers, moves to
    // the next record and moves back.
    for (const auto& [name, letter] : cases) {
        QWidget* focused = button(w, name);
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus()) << name.toStdString();
        const int before = w.CurrentRecNo();
        QTest::keyClick(focused, letter);
        EXPECT_EQ(pad().answer(), QString(QChar(letter))) << name.toStdString();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(w.CurrentRecNo(), before + 1) << name.toStdString();
        QTest::keyClick(focused, Qt::Key_Backspace);
        EXPECT_EQ(w.CurrentRecNo(), before) << name.toStdString();
    }
}

// Tab follows the screen from top to bottom: the top bar, the question, the type board (made
// when the set is loaded), the number board, the buttons under it, and 关闭 last.
TEST_F(PracticeWindow, tabFollowsTheScreenFromTheTopBarToClose)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    button(w, u"btnSettings"_s)->setFocus();
    // Cycles Tab from btnSettings through the window and lists the object names met along the way.
    const QStringList round = tabRound(w);
    const QStringList landmarks = {u"btnSettings"_s,  u"btnDesktop"_s,    u"upperStem"_s, u"typeButton0"_s,
                                   u"typeButton61"_s, u"numberButton1"_s, u"btnFinish"_s, u"btnClose"_s};
    // Compares only the landmarks, in the order met, so other widgets between them do not matter.
    EXPECT_EQ(onlyThese(round, landmarks), landmarks);
    EXPECT_EQ(round.last(), u"btnClose"_s);
}

// A stem too long for its pane is reached by Tab and scrolled by the page keys; the answer
// letters still answer while it has the focus.
TEST_F(PracticeWindow, aLongStemIsScrolledByKeysAndTheLettersStillAnswer)
{
    c.chapters().singleChoices(2);
    // 400 copies of the sentence make the stem long enough for its scroll bar to have a range.
    c.bank.exec(u"UPDATE tab_exer SET A15 = ? WHERE A1 = 'Q001'"_s, {u"很长的题干。"_s.repeated(400)});
    TFrmLxxt& w = open();
    QTextEdit* stem = w.questionView()->upperStem();
    // The stem pane must be reachable with Tab.
    ASSERT_TRUE(tabTo(w, stem));
    QScrollBar* bar = stem->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::keyClick(stem, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    // A letter typed into the stem pane still chooses on the pad.
    QTest::keyClick(stem, Qt::Key_B);
    EXPECT_EQ(pad().answer(), u"B"_s);
}
