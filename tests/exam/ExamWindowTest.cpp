/*
 * Drives the exam window (TFrmExam) and the paper list (TFrmCheck) through whole exams against a
 * small question bank, checking both what the user sees and what ends up in the bank's tables.
 * Each test draws a paper with PaperGenerator, answers through the pad and the question buttons,
 * then hands it in or lets the test clock run out. Before any click that raises a prompt, the test
 * queues the button that prompt will get through t.prompts. Windows opened modally by
 * MockExam::mnks or TFrmCheck are handled by callbacks registered with t.windows.on, which run
 * while that window is up. In tab_cj each paper is one row, and its A1 names the table that holds
 * the paper's questions and answers.
 */
#include "PracticeContext.h"
#include "TabRound.h"
#include "WindowDriver.h"

#include "exam/ExamClock.h"
#include "exam/ExamMode.h"
#include "exam/MockExam.h"
#include "exam/PausePanel.h"
#include "exam/TFrmCheck.h"
#include "exam/TFrmExam.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/QuestionView.h"
#include "store/ExamAnswerRecorder.h"
#include "store/PaperGenerator.h"
#include "store/PaperTable.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A bank of ten single-choice questions (answer "B") in chapter 100101: subject 1
// draws a paper of all ten.
struct ExamContext : PracticeContext
{
    // Builds the bank only; the app opens later in ctx(), so a test can still edit tab_plan before
    // the app reads it.
    ExamContext()
    {
        // Ten single-choice questions, which gives every paper in this file ten rows unless a test
        // adds more.
        chapters().singleChoices(10);
        // LeastMark 0 keeps every marked paper. ExamTime is counted in seconds (7200 here), so
        // only tests that lower it reach a time-out.
        bank.exec(u"UPDATE tab_plan SET LeastMark = 0, ExamTime = 7200"_s);
    }
    // Opens the app on first call and reuses it afterwards.
    AppContext& ctx()
    {
        if (!app)
            open();
        return *app;
    }
    // The newest paper's table: rows are ordered by A3_1 descending and the first is taken.
    QString paperTable() { return bank.text(u"SELECT A1 FROM tab_cj ORDER BY A3_1 DESC"_s); }
    // coalesce turns an empty tab_rz into 0 rather than NULL.
    qint64 answersLogged() { return bank.integer(u"SELECT coalesce(sum(A2), 0) FROM tab_rz"_s); }
    // Reads the stored answer (E2_1) of question key A1 in the newest paper's table.
    QString paperAnswer(const QString& key)
    {
        return bank.text(u"SELECT E2_1 FROM "_s + paperTable() + u" WHERE A1 = ?"_s, {key});
    }
    bool tableExists(const QString& table)
    {
        return bank.integer(u"SELECT count(*) FROM sqlite_master WHERE name = ?"_s, {table}) > 0;
    }
    // A new paper in an exam window that is shown, as "mnks" would open it.
    std::unique_ptr<TFrmExam> newExam()
    {
        // Subject 1, so the paper holds all ten questions of chapter 100101.
        const PaperGenerator::Paper paper = PaperGenerator(ctx().dm).generate(1);
        auto exam = std::make_unique<TFrmExam>(ctx());
        exam->open({.table = paper.A1, .title = paper.A3});
        exam->show();
        return exam;
    }
};

// A subject-1 paper of a hundred questions: thirty single choices, forty multiple choices, thirty matching.
void hundredQuestions(ExamContext& t)
{
    // Thirty more single choices keyed with the prefix "R", in addition to the ten the constructor
    // made.
    t.singleChoices(30, u"100101"_s, u"R"_s);
    t.chapters(u"100102"_s);
    for (int i = 0; i < 40; ++i)
        t.bank.question(u"M%1"_s.arg(i, 2, 10, QChar(u'0')), u"100102"_s, 65, u"AB"_s);
    t.chapters(u"200101"_s);
    for (int i = 0; i < 30; ++i)
        t.bank.question(u"P%1"_s.arg(i, 2, 10, QChar(u'0')), i < 15 ? u"100101"_s : u"200101"_s, 66, u"A"_s);
}

// Option 0 is A and option 1 is B, so choose(exam, 1) gives the right answer for this bank.
void choose(TFrmExam& exam, int option)
{
    exam.questionView()->pad()->option(AnswerPad::Single, option)->click();
}

// Buttons are named from 1, while questionButton(i) counts from 0: questionButton1 is
// questionButton(0).
void pressQuestion(TFrmExam& exam, int number)
{
    click(exam, u"questionButton"_s + QString::number(number));
}

} // namespace

TEST(ExamWindow, AWholeExamFromTheMenuToThePaperList)
{
    ExamContext t;
    AppContext& ctx = t.ctx();
    // Filled inside the callback, because the window runs modally within mnks and is gone when
    // mnks returns.
    int shownQuestions = 0;
    t.windows.on(u"TFrmExam"_s, [&](QDialog& dialog) {
        auto& exam = static_cast<TFrmExam&>(dialog);
        EXPECT_EQ(exam.windowTitle(), u"正在答卷"_s);
        shownQuestions = int(exam.rows().size());
        EXPECT_TRUE(button(exam, u"questionButton10"_s)->isEnabled());
        // The paper has ten questions, so button 11 exists but stays disabled.
        EXPECT_FALSE(button(exam, u"questionButton11"_s)->isEnabled());
        EXPECT_FALSE(button(exam, u"btnExport"_s)->isEnabled());
        EXPECT_EQ(textOf(exam, u"typeLabel"_s), u"单项选择题 每题1分 共30分"_s);
        choose(exam, 1);                 // B, right
        EXPECT_EQ(t.answersLogged(), 0); // choosing alone records nothing
        // Leaving question 1 is what writes its answer: the stored B and the first tab_rz entry
        // appear only after this press.
        pressQuestion(exam, 2);
        EXPECT_EQ(t.paperAnswer(u"Q001"_s), u"B"_s);
        EXPECT_EQ(t.answersLogged(), 1);
        EXPECT_EQ(exam.questionButton(0)->releasedFace().toImage(), exam.face(u"voskover.bmp"_s).toImage());
        pressQuestion(exam, 1);
        // Going 2 → 1 → 2 without changing question 1 adds no second log entry.
        pressQuestion(exam, 2); // left again unchanged: counted once
        EXPECT_EQ(t.answersLogged(), 1);
        choose(exam, 2);     // C on question 2, wrong; recorded at hand-in
        t.prompts.answer(1); // "确定"
        click(exam, u"btnHandIn"_s);
        // Ten questions, with 1 and 2 answered, leaves 8 to do.
        EXPECT_EQ(t.prompts.last().text, u"你还有8道题未做，确定要交卷吗？"_s);
        EXPECT_EQ(t.prompts.last().variant, Prompts::Variant::Exam);
        EXPECT_EQ(exam.mode(), ExamMode::Inspecting);
        EXPECT_EQ(exam.windowTitle(), u"查阅试卷"_s);
        // One point: question 1 is B (right) and question 2 is C (wrong).
        EXPECT_EQ(textOf(exam, u"scoreLabel"_s), u"得分：1 分"_s);
        // After marking, question 2's button shows the wrong-answer face and question 1's shows
        // the right-answer face when pressed.
        EXPECT_EQ(exam.questionButton(1)->releasedFace().toImage(), exam.face(u"voskno.bmp"_s).toImage());
        EXPECT_EQ(exam.questionButton(0)->pressedFace().toImage(), exam.face(u"voskdw_r.bmp"_s).toImage());
        click(exam, u"btnClose"_s);
    });
    MockExam::mnks(ctx, nullptr, 1);
    EXPECT_EQ(shownQuestions, 10);
    // Two entries: question 1 when it was left, question 2 at hand-in.
    EXPECT_EQ(t.answersLogged(), 2);
    // Score 1.0, and no time used because the test clock never advanced.
    EXPECT_EQ(t.bank.text(u"SELECT A6 || '|' || D2 FROM tab_cj"_s), u"1.0|0:00:00"_s);

    TFrmCheck list(ctx);
    list.show();
    ASSERT_EQ(list.grid()->rowCount(), 1);
    // Column 1 of the grid holds the paper's score.
    EXPECT_EQ(list.grid()->item(0, 1)->text(), u"1"_s);
    EXPECT_EQ(textOf(list, u"examCount"_s), u"1"_s);
    EXPECT_EQ(textOf(list, u"tipLine"_s), u"[提示]：成绩少于 0 分的试卷，不被保留。"_s);
    bool inspected = false;
    // The inspected paper goes out as a document in the user's documents folder.
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    t.windows.on(u"TFrmExam"_s, [&](QDialog& dialog) {
        auto& exam = static_cast<TFrmExam&>(dialog);
        inspected = exam.mode() == ExamMode::Inspecting && exam.rows().size() == 10;
        click(exam, u"btnExport"_s);
        click(exam, u"btnClose"_s);
    });
    list.grid()->setFocus();
    // Enter on the focused grid row opens that paper in inspection.
    QTest::keyClick(list.grid(), Qt::Key_Return);
    EXPECT_TRUE(inspected);
    qputenv("HOME", savedHome);
    // t.shell.opened records each file handed to the desktop to open; the export must be one
    // non-empty .odt under the temporary home.
    ASSERT_EQ(t.shell.opened.size(), 1);
    EXPECT_TRUE(t.shell.opened.first().startsWith(home.path())) << t.shell.opened.first().toStdString();
    EXPECT_TRUE(t.shell.opened.first().endsWith(u".odt"_s));
    EXPECT_GT(QFileInfo(t.shell.opened.first()).size(), 0);
    // Button 1 confirms the delete, which empties both the grid and tab_cj.
    t.prompts.answer(1);
    click(list, u"btnDelete"_s);
    EXPECT_EQ(t.prompts.last().text, u"即将删除试卷，要继续么？"_s);
    EXPECT_EQ(list.grid()->rowCount(), 0);
    EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_cj"_s), 0);
}

TEST(ExamWindow, PauseFreezesTheClockAndTheAnswerPad)
{
    ExamContext t;
    auto exam = t.newExam();
    // Ten seconds pass before the pause; only these should count.
    t.clock.advanceSeconds(10);
    click(*exam, u"btnPause"_s);
    EXPECT_EQ(button(*exam, u"btnPause"_s)->text(), u"继续考试"_s);
    EXPECT_TRUE(exam->paused());
    EXPECT_FALSE(exam->questionView()->pad()->isEnabled());
    EXPECT_FALSE(button(*exam, u"btnHandIn"_s)->isEnabled());
    EXPECT_FALSE(button(*exam, u"btnPrevious"_s)->isEnabled());
    EXPECT_TRUE(exam->pausePanel()->scrolling());
    const int top = exam->pausePanel()->textTop();
    // Each step moves the scrolling text up by one.
    exam->pausePanel()->step();
    EXPECT_EQ(exam->pausePanel()->textTop(), top - 1);
    t.clock.advanceSeconds(100);
    exam->clockTick();
    // The 100 seconds spent paused are not added, so the total stays 10.
    EXPECT_EQ(exam->elapsedSeconds(), 10);
    click(*exam, u"btnPause"_s);
    EXPECT_TRUE(button(*exam, u"btnNext"_s)->isEnabled());
    // Resuming returns to question 1, where Previous has nothing to go back to.
    EXPECT_FALSE(button(*exam, u"btnPrevious"_s)->isEnabled()); // question 1 as before
    t.clock.advanceSeconds(5);
    // 10 before the pause plus 5 after it gives 15.
    EXPECT_EQ(exam->elapsedSeconds(), 15);
}

TEST(ExamClockRule, TimeIsUpOnReachingOrPassingExamTime)
{
    // Arguments are (elapsed, examTime), in seconds.
    EXPECT_FALSE(ExamClock::isTimeUp(59, 60));
    EXPECT_TRUE(ExamClock::isTimeUp(60, 60));
    EXPECT_TRUE(ExamClock::isTimeUp(62, 60)); // a late tick skipped 60
    // An exam time of 0 never runs out.
    EXPECT_FALSE(ExamClock::isTimeUp(100000, 0));
    // 3725 s = 1 h + 2 min (120 s) + 5 s.
    EXPECT_EQ(ExamClock::text(3725), u"1:02:05"_s);
}

TEST(ExamWindow, ATickPastExamTimeMarksThePaperAfterTheMessage)
{
    ExamContext t;
    t.bank.exec(u"UPDATE tab_plan SET ExamTime = 60"_s);
    auto exam = t.newExam();
    choose(*exam, 1);
    // With ExamTime 60, a single tick at 61 s must handle the overshoot.
    t.clock.advanceSeconds(61);
    exam->clockTick();
    EXPECT_TRUE(t.prompts.last().system);
    EXPECT_EQ(t.prompts.last().text, u"很遗憾，考试时间到了！"_s);
    EXPECT_EQ(exam->mode(), ExamMode::Inspecting);
    // The answer chosen on the shown question was never left, yet it is saved and scored when the
    // time runs out.
    EXPECT_EQ(exam->PaperScore(), 1); // the answer on the question shown counted
    // 61 s shown as H:MM:SS.
    EXPECT_EQ(exam->TimeUsed(), u"0:01:01"_s);
}

TEST(ExamWindow, HandInOutcomes)
{
    struct Case
    {
        int button;
        ExamMode mode;
        bool paperKept;
    };
    // Answering 1 marks the paper and keeps it. Answering 2 leaves the window answering, but the
    // paper's table is gone. Answering 3 leaves it answering with the table kept.
    for (const Case& c : {Case{1, ExamMode::Inspecting, true}, Case{2, ExamMode::Answering, false},
                          Case{3, ExamMode::Answering, true}}) {
        ExamContext t;
        auto exam = t.newExam();
        const QString table = t.paperTable();
        t.prompts.answer(c.button);
        click(*exam, u"btnHandIn"_s);
        // Nothing answered, so all ten are counted.
        EXPECT_EQ(t.prompts.last().text, u"你还有10道题未做，确定要交卷吗？"_s) << c.button;
        EXPECT_EQ(exam->mode(), c.mode) << c.button;
        EXPECT_EQ(t.tableExists(table), c.paperKept) << c.button;
        if (c.button == 1) {
            // With no answers the score is 0.
            EXPECT_EQ(exam->PaperScore(), 0);
        }
    }
}

// By hand-in and by time-out alike.
TEST(ExamWindow, AHundredUnansweredQuestionsAreDroppedUnasked)
{
    // The same bank is run once by hand-in and once by time-out.
    for (const bool timeOut : {false, true}) {
        ExamContext t;
        hundredQuestions(t);
        t.bank.exec(u"UPDATE tab_plan SET ExamTime = 60"_s);
        auto exam = t.newExam();
        ASSERT_EQ(exam->rows().size(), 100);
        const QString table = t.paperTable();
        if (timeOut) {
            // Exactly 60 s already equals ExamTime, which is enough to stop the exam.
            t.clock.advanceSeconds(60);
            exam->clockTick();
            EXPECT_EQ(t.prompts.texts(), QStringList{u"很遗憾，考试时间到了！"_s});
        } else {
            click(*exam, u"btnHandIn"_s);
            // The hand-in raises no "未做" question at all.
            EXPECT_TRUE(t.prompts.messages.isEmpty());
        }
        EXPECT_FALSE(t.tableExists(table)) << timeOut;
        EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_cj"_s), 0) << timeOut;
        EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_rz"_s), 0) << timeOut; // no time logged
        // The window closes as accepted even though the paper was dropped.
        EXPECT_EQ(exam->result(), QDialog::Accepted) << timeOut;
    }
}

TEST(ExamWindow, AMarkingFailureGivesTheExamBackIntact)
{
    ExamContext t;
    auto exam = t.newExam();
    choose(*exam, 1);
    // tab_tx1 is the table the score query reads; with it gone, marking fails after the prompt is
    // confirmed.
    t.bank.exec(u"DROP TABLE tab_tx1"_s); // the score query cannot run
    t.prompts.answer(1);
    click(*exam, u"btnHandIn"_s);
    EXPECT_TRUE(t.prompts.last().text.startsWith(u"发生错误！\n"_s)) << qPrintable(t.prompts.last().text);
    EXPECT_EQ(exam->mode(), ExamMode::Answering);
    EXPECT_TRUE(exam->isVisible());
    // The failed marking keeps the paper's table and the answer already written.
    EXPECT_TRUE(t.tableExists(t.paperTable()));
    EXPECT_EQ(t.paperAnswer(u"Q001"_s), u"B"_s);
    EXPECT_TRUE(button(*exam, u"btnHandIn"_s)->isEnabled());
    t.clock.advanceSeconds(3);
    // The clock counts again: 3 s after the failure shows as 3 elapsed.
    EXPECT_EQ(exam->elapsedSeconds(), 3); // the clock counts again
}

TEST(ExamWindow, AFailedWriteKeepsTheUserOnTheQuestion)
{
    ExamContext t;
    auto exam = t.newExam();
    // The trigger aborts every UPDATE on the paper's table, so saving question 1's answer fails.
    t.bank.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON "_s + t.paperTable() +
                u" BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    choose(*exam, 1);
    pressQuestion(*exam, 2);
    EXPECT_TRUE(t.prompts.last().text.startsWith(u"第1题的答案没有保存"_s))
        << qPrintable(t.prompts.last().text);
    // The move to question 2 is cancelled; button 1 stays checked and the pad still shows B.
    EXPECT_EQ(exam->currentQuestion(), 1);
    EXPECT_TRUE(exam->questionButton(0)->isChecked());
    EXPECT_EQ(exam->questionView()->pad()->answer(), u"B"_s);
    // Nothing reaches tab_rz for an answer that was not stored.
    EXPECT_EQ(t.answersLogged(), 0);
}

TEST(ExamWindow, AnUnfinishedPaperResumesWithItsAnswersAndClock)
{
    ExamContext t;
    AppContext& ctx = t.ctx();
    const PaperGenerator::Paper paper = PaperGenerator(ctx.dm).generate(1);
    QuestionRecord first = PaperTable(ctx.dm, paper.A1).rows().front();
    // Stores B for the first question with 125 s on the clock, leaving an unfinished paper in the
    // bank.
    ExamAnswerRecorder(ctx.dm, paper.A1).record(first, u"B"_s, 125);

    // "取消" (and Escape, which answers the same) goes back to the menu with the paper kept.
    t.prompts.answer(3);
    MockExam::mnks(ctx, nullptr, 1);
    // Cancelling opens no exam window.
    EXPECT_TRUE(t.windows.shown.isEmpty());
    EXPECT_EQ(t.prompts.last().buttonSet, Prompts::ButtonSet::ThreeWay);
    EXPECT_EQ(t.prompts.last().variant, Prompts::Variant::Resume);
    // The prompt names all three choices and counts the one question done.
    for (const QString& named : {u"继续答卷"_s, u"重新出卷"_s, u"取消"_s, u"已做1题"_s})
        EXPECT_TRUE(t.prompts.last().text.contains(named)) << qPrintable(named);
    EXPECT_EQ(t.paperAnswer(u"Q001"_s), u"B"_s);

    bool resumed = false;
    t.windows.on(u"TFrmExam"_s, [&](QDialog& dialog) {
        auto& exam = static_cast<TFrmExam&>(dialog);
        // A continued paper brings back the stored answer, the elapsed 125 s and the pad's choice.
        resumed = exam.rows().front().E2_1 == u"B"_s && exam.elapsedSeconds() == 125 &&
                  exam.questionView()->pad()->answer() == u"B"_s;
        dialog.reject();
    });
    t.prompts.answer(1); // continue
    MockExam::mnks(ctx, nullptr, 1);
    EXPECT_TRUE(resumed);
    // Continuing reuses the paper instead of drawing another.
    EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_cj"_s), 1); // nothing drawn

    t.windows.on(u"TFrmExam"_s, [](QDialog& dialog) { dialog.reject(); });
    t.prompts.answer(2); // "重新出卷": dropped, a new paper drawn
    MockExam::mnks(ctx, nullptr, 1);
    // The old paper is replaced, so tab_cj still has one row, and the new paper has no answers.
    EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_cj"_s), 1);
    EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM "_s + t.paperTable() + u" WHERE E2_1 <> ''"_s), 0);
}

// The exam by keyboard alone: Escape is inert while the paper is answered, the answer and note
// keys work, "交卷" is reached with Tab and pressed with Enter, and once marked Escape closes the
// paper as "关闭" does. In the paper list Enter on a row inspects that paper, Enter on a focused
// button presses that button, and Escape closes the list as "关闭" does.
TEST(ExamWindow, AnExamAndThePaperListByKeyboardAlone)
{
    ExamContext t;
    std::unique_ptr<TFrmExam> exam = t.newExam();
    exam->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(exam.get()));
    // Escape during answering neither closes the window nor asks anything.
    press(*exam, Qt::Key_Escape);
    EXPECT_TRUE(exam->isVisible());
    EXPECT_TRUE(t.prompts.messages.isEmpty());
    press(*exam, Qt::Key_B);
    // B chooses option B, and Return moves on, storing the answer and leaving the window on
    // question 2.
    press(*exam, Qt::Key_Return);
    EXPECT_EQ(exam->currentQuestion(), 2);
    EXPECT_EQ(t.paperAnswer(u"Q001"_s), u"B"_s);
    // Ctrl+B opens the note window TFrmBj.
    press(*exam, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(t.windows.shown, QStringList{u"TFrmBj"_s});
    ASSERT_TRUE(tabTo(*exam, button(*exam, u"btnHandIn"_s)));
    t.prompts.answer(1); // "确定"
    press(*exam, Qt::Key_Return);
    ASSERT_EQ(exam->mode(), ExamMode::Inspecting);
    // Shortcuts act in the active window; the note window had the activation last.
    exam->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(exam.get()));
    // Ctrl+D toggles the answer view: the first press shows 返回 and the second shows 答案 again.
    for (const QString& caption : {u"返回"_s, u"答案"_s}) {
        press(*exam, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(button(*exam, u"btnAnswer"_s)->text(), caption);
    }
    press(*exam, Qt::Key_Escape);
    EXPECT_FALSE(exam->isVisible());
    // Escape after marking closes the window as accepted.
    EXPECT_EQ(exam->result(), QDialog::Accepted);
    exam.reset();

    TFrmCheck list(t.ctx());
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    ASSERT_TRUE(tabTo(list, button(list, u"btnDelete"_s)));
    // Button 0 cancels the delete: the prompt appears, and no window beyond the earlier note
    // window opens.
    t.prompts.answer(0); // "取消"
    press(list, Qt::Key_Return);
    EXPECT_EQ(t.prompts.last().text, u"即将删除试卷，要继续么？"_s);
    EXPECT_EQ(t.windows.shown, QStringList{u"TFrmBj"_s});
    bool inspected = false;
    t.windows.on(u"TFrmExam"_s, [&](QDialog& dialog) {
        auto& paper = static_cast<TFrmExam&>(dialog);
        inspected = paper.mode() == ExamMode::Inspecting;
        // Escape inside the inspection closes it and returns to the list.
        press(paper, Qt::Key_Escape);
    });
    ASSERT_TRUE(tabTo(list, list.grid()));
    press(list, Qt::Key_Return);
    EXPECT_TRUE(inspected);
    // Inspecting does not remove the paper from the list.
    EXPECT_EQ(list.grid()->rowCount(), 1);
    press(list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), QDialog::Accepted);
}

// Tab goes along the button row as it is drawn, 关闭 at its right end last.
TEST(ExamWindow, TabGoesAlongTheButtonRowWithCloseLast)
{
    ExamContext t;
    std::unique_ptr<TFrmExam> exam = t.newExam();
    // Starting from the first question button, onlyThese keeps just these four names from the tab
    // cycle, in the order they came.
    button(*exam, u"questionButton1"_s)->setFocus();
    const QStringList row = {u"btnNext"_s, u"btnHandIn"_s, u"btnNote"_s, u"btnClose"_s};
    EXPECT_EQ(onlyThese(tabRound(*exam), row), row);
}

// The board fires for the button already pressed: the choice on the pad is recorded, not lost.
TEST(ExamWindow, PressingTheShownQuestionsButtonKeepsTheChoice)
{
    ExamContext t;
    auto exam = t.newExam();
    choose(*exam, 1);
    // Pressing the button of the question already shown stores the pad's choice, as leaving would.
    pressQuestion(*exam, 1);
    EXPECT_EQ(exam->currentQuestion(), 1);
    EXPECT_EQ(exam->questionView()->pad()->answer(), u"B"_s);
    EXPECT_EQ(t.paperAnswer(u"Q001"_s), u"B"_s);
    EXPECT_EQ(exam->questionButton(0)->releasedFace().toImage(), exam->face(u"voskover.bmp"_s).toImage());
    t.prompts.answer(1);
    click(*exam, u"btnHandIn"_s);
    // Question 1 was stored, so 9 of the ten remain.
    EXPECT_EQ(t.prompts.messages.first().text, u"你还有9道题未做，确定要交卷吗？"_s);
}

TEST(ExamWindow, AMarkingFailureAtTimeOutIsToldOnceAndHandInTriesAgain)
{
    ExamContext t;
    t.bank.exec(u"UPDATE tab_plan SET ExamTime = 60"_s);
    auto exam = t.newExam();
    choose(*exam, 1);
    t.bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_cj BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    t.clock.advanceSeconds(61);
    exam->clockTick();
    // Exactly two messages: the time-out, then the error.
    ASSERT_EQ(t.prompts.messages.size(), 2);
    EXPECT_EQ(t.prompts.messages[0].text, u"很遗憾，考试时间到了！"_s);
    EXPECT_TRUE(t.prompts.messages[1].text.startsWith(u"发生错误！\n"_s))
        << qPrintable(t.prompts.last().text);
    for (int i = 0; i < 3; ++i) {
        t.clock.advanceSeconds(1);
        exam->clockTick();
    }
    // Three more ticks add no message, because the clock stopped ticking after the failure.
    EXPECT_EQ(t.prompts.messages.size(), 2);
    EXPECT_FALSE(exam->ticking());
    EXPECT_EQ(exam->mode(), ExamMode::Answering);
    EXPECT_FALSE(exam->questionView()->pad()->isEnabled()); // the time is up: answers stay as they were

    t.bank.exec(u"DROP TRIGGER refuse"_s);
    // Once the trigger is gone, hand-in marks again without the "未做" question.
    click(*exam, u"btnHandIn"_s);
    EXPECT_EQ(t.prompts.messages.size(), 2); // no question: the time is up
    EXPECT_EQ(exam->mode(), ExamMode::Inspecting);
    // The time used stays at the 61 s of the time-out, not the 64 s on the clock.
    EXPECT_EQ(exam->TimeUsed(), u"0:01:01"_s);
    EXPECT_EQ(exam->PaperScore(), 1);
}

// Marked is marked: a failure after the marking's commit still shows the paper inspected, so it
// cannot be handed in (and its time logged) a second time.
TEST(ExamWindow, AFailureAfterMarkingLeavesThePaperInspected)
{
    ExamContext t;
    auto exam = t.newExam();
    choose(*exam, 1);
    t.clock.advanceSeconds(30);
    // The progress step named here fails, and it comes after the marking has been committed.
    t.progress.failAt = u"正在提取试卷..."_s;
    t.prompts.answer(1);
    click(*exam, u"btnHandIn"_s);
    EXPECT_TRUE(t.prompts.last().text.startsWith(u"发生错误！\n"_s)) << qPrintable(t.prompts.last().text);
    EXPECT_EQ(exam->mode(), ExamMode::Inspecting);
    EXPECT_FALSE(button(*exam, u"btnHandIn"_s)->isEnabled());
    EXPECT_EQ(textOf(*exam, u"scoreLabel"_s), u"得分：1 分"_s);
    // These 30 s are spent inspecting and are not counted as exam time.
    t.clock.advanceSeconds(30);
    click(*exam, u"btnClose"_s);
    EXPECT_FALSE(exam->isVisible());
    // Both the log (D1) and the paper row record only the first 30 s.
    EXPECT_EQ(t.bank.text(u"SELECT D1 FROM tab_rz"_s), u"00:00:30"_s);
    EXPECT_EQ(t.bank.text(u"SELECT A6 || '|' || D2 FROM tab_cj"_s), u"1.0|0:00:30"_s);
}

TEST(ExamWindow, APaperBelowLeastMarkIsDroppedWhenItsInspectionCloses)
{
    ExamContext t;
    // A pass line of 2 against a score of 1 puts the paper below LeastMark.
    t.bank.exec(u"UPDATE tab_plan SET LeastMark = 2"_s);
    auto exam = t.newExam();
    const QString table = t.paperTable();
    choose(*exam, 1); // one right answer: 1 point
    t.prompts.answer(1);
    click(*exam, u"btnHandIn"_s);
    ASSERT_EQ(exam->mode(), ExamMode::Inspecting);
    EXPECT_TRUE(exam->BelowLeastMark());
    EXPECT_TRUE(t.tableExists(table)); // still there to be inspected
    EXPECT_TRUE(button(*exam, u"btnExport"_s)->isEnabled());
    click(*exam, u"btnClose"_s);
    // Closing the inspection drops both the paper's table and its tab_cj row.
    EXPECT_FALSE(t.tableExists(table));
    EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_cj"_s), 0);
}

// "本题作废" in an inspected paper takes the question out of the bank's later papers and practice
// sets (tab_answ.f1); the state shown follows the row, also when the question is shown again.
TEST(ExamWindow, DiscardingAnInspectedQuestionWritesTheBankRecord)
{
    ExamContext t;
    auto exam = t.newExam();
    t.prompts.answer(1);
    // Hand-in with nothing answered, confirmed with button 1, just to reach inspection.
    click(*exam, u"btnHandIn"_s);
    ASSERT_EQ(exam->mode(), ExamMode::Inspecting);
    // Reads Q001's F1 flag in tab_answ.
    const auto bankFlag = [&] {
        return t.bank.integer(u"SELECT F1 FROM tab_answ WHERE A1 = 'Q001'"_s);
    };
    click(*exam, u"btnDiscard"_s);
    EXPECT_EQ(bankFlag(), 1);
    EXPECT_EQ(textOf(*exam, u"statusLine"_s), u"本题已被您作废！"_s);
    pressQuestion(*exam, 2);
    // Question 2 is not discarded, so its button offers the discard.
    EXPECT_EQ(button(*exam, u"btnDiscard"_s)->text(), u"本题作废"_s);
    pressQuestion(*exam, 1);
    // Coming back to question 1 reads the discarded state from its row again.
    EXPECT_EQ(textOf(*exam, u"statusLine"_s), u"本题已被您作废！"_s);
    EXPECT_EQ(button(*exam, u"btnDiscard"_s)->text(), u"取消作废"_s);
    click(*exam, u"btnDiscard"_s);
    EXPECT_EQ(bankFlag(), 0);
    // Undoing sets F1 back to 0 and shows a different status than a question never discarded.
    EXPECT_EQ(textOf(*exam, u"statusLine"_s), u"本题曾被作废，现已被您取消！"_s);
    EXPECT_EQ(button(*exam, u"btnDiscard"_s)->text(), u"本题作废"_s);
}

// A resumed subject-2 paper is labelled, scored and counted by subject 2's type table, whatever
// table the data module was bound to before (subject 1's here: a pass line of 36 instead of 6).
TEST(ExamWindow, AResumedSubjectTwoPaperCountsBySubjectTwo)
{
    ExamContext t;
    // Subject 2 gets a single-choice type; the label below reads it as 2 points each, 10 in total.
    t.bank.type(2, 61, u"单项选择题"_s, 5, 2);
    AppContext& ctx = t.ctx();
    const PaperGenerator::Paper paper = PaperGenerator(ctx.dm).generate(2);
    QuestionRecord first = PaperTable(ctx.dm, paper.A1).rows().front();
    // Question 1 stored as B, with 300 s elapsed.
    ExamAnswerRecorder(ctx.dm, paper.A1).record(first, u"B"_s, 300);
    // Rebinds to subject 1's type table, so the resume itself must switch back to subject 2's.
    ctx.dm.bindTypeTable(1);

    bool marked = false;
    t.windows.on(u"TFrmExam"_s, [&](QDialog& dialog) {
        auto& exam = static_cast<TFrmExam&>(dialog);
        EXPECT_EQ(exam.elapsedSeconds(), 300);
        EXPECT_EQ(textOf(exam, u"typeLabel"_s), u"单项选择题 每题2分 共10分"_s);
        // Questions 2 to 4 answered B. With question 1 that gives four right at 2 points each, 8
        // in all.
        for (int question = 2; question <= 4; ++question) {
            pressQuestion(exam, question);
            choose(exam, 1);
        }
        click(exam, u"btnHandIn"_s);
        marked = exam.mode() == ExamMode::Inspecting && exam.PaperScore() == 8;
        click(exam, u"btnClose"_s);
    });
    // Two answers are queued in order: the resume prompt first, then the hand-in confirmation.
    t.prompts.answer(1); // "继续答卷"
    t.prompts.answer(1); // "确定"
    MockExam::mnks(ctx, nullptr, 2);
    EXPECT_TRUE(marked);
    TFrmCheck list(ctx);
    list.show();
    // A score of 8 clears subject 2's pass line.
    EXPECT_EQ(textOf(list, u"passCount"_s), u"1"_s);
}
