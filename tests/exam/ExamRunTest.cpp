#include "BankFixture.h"
#include "FakeClock.h"

#include "exam/ExamRun.h"
#include "store/PaperGenerator.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Ten single-choice questions Q01..Q10 (answer "B", worth 1 in subject 1 and 2 in subject 2) in
// chapter 100101, which both subjects draw from; an exam time of 120 seconds.
class ExamRunTest : public ::testing::Test
{
protected:
    ExamRunTest()
    {
        for (const QString& code : {u"1"_s, u"10"_s, u"1001"_s, u"100101"_s})
            bank.chapter(code);
        for (int i = 1; i <= 10; ++i)
            bank.question(u"Q%1"_s.arg(i, 2, 10, QChar(u'0')), u"100101"_s, 61, u"B"_s);
        bank.type(1, 61, u"单项选择题"_s, 30, 1).type(2, 61, u"单项选择题"_s, 50, 2);
        bank.exec(u"UPDATE tab_plan SET LeastMark = 0, ExamTime = 120"_s);
    }

    TDM1& dm()
    {
        if (!m_dm)
            m_dm = std::make_unique<TDM1>(bank.programFolder(), clock);
        return *m_dm;
    }

    // A new paper of the subject, opened and started.
    ExamRun& answering(int subject = 1)
    {
        const PaperGenerator::Paper paper = PaperGenerator(dm()).generate(subject);
        run = std::make_unique<ExamRun>(dm(), clock);
        run->open({.table = paper.A1, .title = paper.A3, .subject = subject});
        run->start();
        return *run;
    }
    QString table() const { return run->paper().table; }
    bool tableExists()
    {
        return bank.integer(u"SELECT count(*) FROM sqlite_master WHERE name = ?"_s, {table()}) > 0;
    }
    qint64 loggedAnswers() { return bank.integer(u"SELECT coalesce(sum(A2), 0) FROM tab_rz"_s); }

    BankFixture bank;
    FakeClock clock;
    std::unique_ptr<ExamRun> run;

private:
    std::unique_ptr<TDM1> m_dm;
};

} // namespace

TEST_F(ExamRunTest, OpeningBindsTheSubjectsTypeTableAndReadsTheExamTimeOnce)
{
    dm().bindTypeTable(1);
    ExamRun& r = answering(2);
    EXPECT_EQ(dm().typeTable(), u"tab_tx2"_s);
    EXPECT_EQ(r.size(), 10);
    EXPECT_EQ(r.mode(), ExamMode::Answering);
    // The exam time is the one read at opening, however the settings change or fail later.
    bank.exec(u"DELETE FROM tab_plan"_s);
    clock.advanceSeconds(119);
    EXPECT_EQ(r.tick(), ExamRun::Tick::Counting);
    clock.advanceSeconds(1);
    EXPECT_EQ(r.tick(), ExamRun::Tick::TimeUp);
}

TEST_F(ExamRunTest, APaperWithoutRowsDoesNotOpen)
{
    ExamRun r(dm(), clock);
    for (const QString& table : {u"tab_exam9"_s, u"tab_answ"_s}) {
        try {
            r.open({.table = table, .title = u"试卷"_s});
            ADD_FAILURE() << "opened " << table.toStdString();
        } catch (const StoreError& e) {
            EXPECT_EQ(e.message(), u"无法打开试卷！"_s);
        }
    }
}

TEST_F(ExamRunTest, RecordingCountsNewAnswersAndMarksTheButtons)
{
    ExamRun& r = answering();
    EXPECT_EQ(r.markOf(1), NumberMark::Unanswered);
    EXPECT_TRUE(r.record(1, u"B"_s));
    EXPECT_EQ(r.row(1).E2_1, u"B"_s);
    EXPECT_EQ(r.markOf(1), NumberMark::Answered);
    EXPECT_TRUE(r.record(1, u"B"_s)); // unchanged: stored, not counted again
    EXPECT_EQ(loggedAnswers(), 1);
    EXPECT_TRUE(r.record(1, QString())); // left without an answer: cleared
    EXPECT_EQ(r.markOf(1), NumberMark::Unanswered);
    EXPECT_FALSE(r.record(11, u"B"_s));
    EXPECT_EQ(r.unanswered(), 10);
}

TEST_F(ExamRunTest, TheClockIsSavedEveryThirtySecondsAndStopsAtTheTimeLimit)
{
    ExamRun& r = answering();
    const auto saved = [&] {
        return bank.integer(u"SELECT A3 FROM tab_kszt WHERE A1 = ?"_s, {table()});
    };
    clock.advanceSeconds(29);
    r.tick();
    EXPECT_EQ(saved(), 0);
    clock.advanceSeconds(1);
    r.tick();
    EXPECT_EQ(saved(), 30);
    clock.advanceSeconds(100); // a late tick past the limit still ends the time
    EXPECT_EQ(r.tick(), ExamRun::Tick::TimeUp);
    EXPECT_TRUE(r.timeIsUp());
    EXPECT_FALSE(r.counting());
    // Nothing brings the clock back once the time is up: a failed marking must not restart it.
    EXPECT_FALSE(r.goOn());
    clock.advanceSeconds(5);
    EXPECT_EQ(r.tick(), ExamRun::Tick::Idle);
    EXPECT_EQ(r.elapsedSeconds(), 130);
}

TEST_F(ExamRunTest, TheHandInQuestionStopsTheClockAndCancellingGoesOn)
{
    ExamRun& r = answering();
    clock.advanceSeconds(40);
    EXPECT_EQ(r.beginEnding(), u"0:00:40"_s);
    clock.advanceSeconds(500); // a long hesitation over the question
    EXPECT_EQ(r.tick(), ExamRun::Tick::Idle);
    EXPECT_TRUE(r.goOn());
    clock.advanceSeconds(2);
    EXPECT_EQ(r.elapsedSeconds(), 42);
    EXPECT_EQ(ExamRun::handInQuestion(0), u"恭喜你已经做完试卷，确定要交卷吗？"_s);
    EXPECT_EQ(ExamRun::handInQuestion(37), u"你还有37道题未做，确定要交卷吗？"_s);
    EXPECT_FALSE(ExamRun::dropsUnasked(99));
    EXPECT_TRUE(ExamRun::dropsUnasked(100));
}

TEST_F(ExamRunTest, MarkingTurnsThePaperToInspectionAndLeastMarkDropsItWhenTheInspectionCloses)
{
    struct Case
    {
        int leastMark;
        bool kept; // a score of exactly LeastMark stays
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        bank.exec(u"UPDATE tab_plan SET LeastMark = ?"_s, {c.leastMark});
        ExamRun& r = answering(2);
        r.record(1, u"B"_s);
        r.record(2, u"A"_s);
        clock.advanceSeconds(65);
        const PaperMarking::Result result = r.mark(r.beginEnding());
        EXPECT_EQ(result.score, 2) << c.leastMark; // subject 2 scores 2 a question
        EXPECT_EQ(r.mode(), ExamMode::Inspecting);
        EXPECT_EQ(r.paper().timeUsed, u"0:01:05"_s);
        EXPECT_FALSE(r.record(3, u"B"_s)); // a marked paper takes no answers
        EXPECT_EQ(r.markOf(1), NumberMark::Right);
        EXPECT_EQ(r.markOf(2), NumberMark::Wrong);
        EXPECT_EQ(r.markOf(3), NumberMark::Wrong);
        r.closeInspection();
        EXPECT_EQ(tableExists(), c.kept) << c.leastMark;
        EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_cj WHERE A1 = ?"_s, {table()}), c.kept ? 1 : 0);
    }
}

TEST_F(ExamRunTest, APaperOpenedForInspectionIsNeverDroppedByLeastMark)
{
    bank.exec(u"UPDATE tab_plan SET LeastMark = 50"_s);
    const PaperGenerator::Paper paper = PaperGenerator(dm()).generate(1);
    ExamRun r(dm(), clock);
    r.open({.table = paper.A1, .title = paper.A3, .mode = ExamMode::Inspecting, .timeUsed = u"0:10:00"_s});
    r.closeInspection();
    EXPECT_FALSE(r.BelowLeastMark());
    EXPECT_EQ(bank.integer(u"SELECT count(*) FROM tab_cj"_s), 1);
}

// "本题作废" takes the question out of every later paper and practice set; "取消作废" brings it back.
TEST_F(ExamRunTest, DiscardingAnInspectedQuestionWritesThePaperRowAndTheBankRecordTogether)
{
    ExamRun& r = answering();
    r.mark(r.beginEnding());
    r.setCurrent(1);
    const QString key = r.row(1).A1;
    const auto flags = [&] {
        return bank.text(u"SELECT p.F1 || '/' || coalesce(p.E2, '') || ' ' || a.F1 || '/' || a.E2 FROM "_s +
                             table() + u" p JOIN tab_answ a ON a.A1 = p.A1 WHERE p.A1 = ?"_s,
                         {key});
    };
    r.toggleDiscard();
    EXPECT_TRUE(r.currentDiscarded());
    EXPECT_EQ(flags(), u"1/zero 1/zero"_s);
    EXPECT_EQ(PaperGenerator(dm()).generate(1).questionCount, 9);

    r.toggleDiscard();
    EXPECT_FALSE(r.currentDiscarded());
    EXPECT_EQ(r.row(1).E2, QString());
    EXPECT_EQ(flags(), u"0/ 0/zero"_s); // the bank record keeps its "zero" answer
    EXPECT_EQ(PaperGenerator(dm()).generate(1).questionCount, 10);

    // A refused write changes neither row, nor the state the window shows.
    bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON tab_answ BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    EXPECT_THROW(r.toggleDiscard(), StoreError);
    EXPECT_FALSE(r.currentDiscarded());
    EXPECT_EQ(flags(), u"0/ 0/zero"_s);
}
