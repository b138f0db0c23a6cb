/*
 * Drives one mock-exam paper over the data module. open loads the rows and the exam time, start
 * sets the clock, tick enforces the time limit and the periodic save, record stores answers, and
 * mark, discardPaper or drop end the paper. m_paper.mode decides answering or inspecting, m_ending
 * keeps ticks idle while the paper is ending, and m_timeUp stops goOn from restarting the clock.
 * The calls must come in the order open, then start, then ticks; after mark, reload fetches the
 * marked rows.
 */
#include "ExamRun.h"

#include "store/ExamAnswerRecorder.h"
#include "store/ExamProgress.h"
#include "store/PaperTable.h"
#include "store/QuestionEdits.h"
#include "store/SettingsRecord.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

using namespace Qt::Literals::StringLiterals;

ExamRun::ExamRun(TDM1& dm, const Clock& clock) : m_dm(dm), m_clock(clock) {}

void ExamRun::open(const Paper& paper)
{
    m_paper = paper;
    // Any failure while reading the rows ends in the same "无法打开试卷！" error as a paper without rows.
    try {
        m_rows = PaperTable(m_dm, paper.table).rows();
    } catch (const std::exception&) {
        m_rows.clear();
    }
    if (m_rows.isEmpty())
        throw StoreError(u"无法打开试卷！"_s);
    // Read once: a failing read on every tick would report the failure every second.
    const std::optional<SettingsRecord::Values> settings = SettingsRecord(m_dm).find();
    m_examTime = settings ? settings->ExamTime : 0;
    m_dm.bindTypeTable(paper.subject);
    // Resetting the run state lets one ExamRun reopen a paper without carrying flags over from the
    // last paper.
    m_current = 0;
    m_belowLeastMark = false;
    m_ending = false;
    m_timeUp = false;
}

NumberMark ExamRun::markOf(int question) const
{
    if (!contains(question))
        return NumberMark::Unanswered;
    const QuestionRecord& r = row(question);
    if (answering())
        return r.answeredInRun() ? NumberMark::Answered : NumberMark::Unanswered;
    // When inspecting, a question counts as Right only if it was both answered and right in this
    // run, so an unanswered row is always Wrong.
    return r.rightInRun() && r.answeredInRun() ? NumberMark::Right : NumberMark::Wrong;
}

bool ExamRun::record(int question, const QString& answer)
{
    if (!answering() || !contains(question))
        return false;
    // Rows are indexed from question - 1. The save mark moves to now after a record, so the
    // periodic save waits another full interval.
    ExamAnswerRecorder(m_dm, m_paper.table).record(m_rows[question - 1], answer, m_clock.elapsedSeconds());
    m_lastSaved = m_clock.elapsedSeconds();
    return true;
}

void ExamRun::start()
{
    // An answering paper resumes at its stored elapsed seconds. An inspected paper starts at 0 and
    // never counts.
    m_clock.reset(answering() ? m_paper.elapsedSeconds : 0);
    m_lastSaved = m_clock.elapsedSeconds();
    if (answering())
        m_clock.countOn();
}

ExamRun::Tick ExamRun::tick()
{
    if (!m_clock.counting() || m_ending)
        return Tick::Idle;
    const qint64 elapsed = m_clock.elapsedSeconds();
    // The time limit is checked before the save, so on the tick that hits the limit nothing is
    // saved here; beginEnding stops the clock instead.
    if (ExamClock::isTimeUp(elapsed, m_examTime)) {
        m_timeUp = true;
        beginEnding();
        return Tick::TimeUp;
    }
    // For example, with the last save at 60 s, a tick at 90 s saves (90 - 60 = 30) and a tick at
    // 89 s does not.
    if (elapsed - m_lastSaved >= SaveElapsedEverySeconds)
        saveElapsed();
    return Tick::Counting;
}

void ExamRun::saveElapsed()
{
    const qint64 elapsed = m_clock.elapsedSeconds();
    // A failed save is tried again at the next tick; the answers themselves are already stored.
    try {
        ExamProgress(m_dm).saveElapsed(m_paper.table, elapsed);
        m_lastSaved = elapsed;
    } catch (const std::exception&) {
    }
}

void ExamRun::pause()
{
    m_clock.countOff();
    // Saving on pause stores the elapsed time while the clock is stopped.
    saveElapsed();
}

void ExamRun::resume()
{
    m_clock.countOn();
}

QString ExamRun::beginEnding()
{
    m_ending = true;
    m_clock.countOff();
    return m_clock.elapsedText();
}

bool ExamRun::goOn()
{
    if (m_timeUp || !answering())
        return false;
    m_ending = false;
    m_clock.countOn();
    return true;
}

int ExamRun::unanswered()
{
    return PaperTable(m_dm, m_paper.table).unansweredCount();
}

QString ExamRun::handInQuestion(int unanswered)
{
    return unanswered == 0 ? u"恭喜你已经做完试卷，确定要交卷吗？"_s
                           : u"你还有%1道题未做，确定要交卷吗？"_s.arg(unanswered);
}

PaperMarking::Result ExamRun::mark(const QString& elapsed)
{
    const PaperMarking::Result result = PaperMarking(m_dm).MarkPaper(m_paper.table, m_paper.subject, elapsed);
    // Marked is marked: from here on the paper is inspected whatever fails later.
    m_paper.mode = ExamMode::Inspecting;
    m_paper.timeUsed = elapsed;
    m_paper.score = result.score;
    m_belowLeastMark = result.BelowLeastMark;
    m_ending = false;
    // The clock goes back to 0, which matches what start does for an inspected paper.
    m_clock.reset(0);
    return result;
}

void ExamRun::reload()
{
    m_rows = PaperTable(m_dm, m_paper.table).rows();
    // setCurrent checks the kept question against the new row count and falls back to 0 if it is
    // out of range.
    setCurrent(m_current);
}

void ExamRun::discardPaper(int unanswered, const QString& elapsed)
{
    PaperMarking(m_dm).discard(m_paper.table, unanswered, elapsed);
}

void ExamRun::drop()
{
    PaperMarking(m_dm).drop(m_paper.table);
}

void ExamRun::closeInspection()
{
    // m_belowLeastMark is cleared by open and set only by mark, so only a paper marked in this run
    // can be dropped here.
    if (!answering() && m_belowLeastMark)
        drop();
}

bool ExamRun::currentDiscarded() const
{
    return contains(m_current) && row(m_current).F1 == 1;
}

void ExamRun::toggleDiscard()
{
    QuestionRecord* r = currentRow();
    // This does nothing while answering or when no question is shown.
    if (!r || answering())
        return;
    QuestionEdits edits(m_dm);
    if (r->F1 == 1)
        edits.undiscardPaperQuestion(*r, m_paper.table);
    else
        edits.discardPaperQuestion(*r, m_paper.table);
}
