#pragma once

#include "ExamClock.h"
#include "ExamMode.h"

#include "question/RecordPolicy.h"
#include "store/PaperMarking.h"
#include "store/QuestionRecord.h"

#include <QString>
#include <QVector>

class Clock;
class TDM1;

// One mock-exam paper without its window: the mode, the question shown,
// recording an answer when a question is left, the exam clock with its time
// limit and its periodic save, the ways a paper being answered ends (marked,
// thrown away, dropped) and the minimum-score rule when an inspection closes.
class ExamRun
{
public:
    static constexpr int SaveElapsedEverySeconds = 30;

    struct Paper
    {
        QString table{};
        QString title{};
        int subject = 1; // whose type table scores and labels the paper
        ExamMode mode = ExamMode::Answering;
        double score = 0;
        QString timeUsed{};
        qint64 elapsedSeconds = 0; // where the clock of a resumed paper starts
    };

    // What the clock's tick found.
    enum class Tick
    {
        Idle,     // not counting: paused, inspecting, or the paper is ending
        Counting, // the exam goes on
        TimeUp,   // the time ran out at this tick: the paper is ending
    };

    ExamRun(TDM1& dm, const Clock& clock);

    // Reads the paper's rows and the exam time once, and binds the data module's type table to
    // the paper's subject. Throws a StoreError ("无法打开试卷！" for a paper without rows).
    void open(const Paper& paper);

    const Paper& paper() const { return m_paper; }
    ExamMode mode() const { return m_paper.mode; }
    bool answering() const { return m_paper.mode == ExamMode::Answering; }
    bool BelowLeastMark() const { return m_belowLeastMark; }
    int examTime() const { return m_examTime; }

    // Questions are numbered from 1 in paper order.
    const QVector<QuestionRecord>& rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    bool contains(int question) const { return question >= 1 && question <= size(); }
    const QuestionRecord& row(int question) const { return m_rows[question - 1]; }
    // The question shown; 0 before the first.
    int current() const { return m_current; }
    void setCurrent(int question) { m_current = contains(question) ? question : 0; }
    QuestionRecord* currentRow() { return contains(m_current) ? &m_rows[m_current - 1] : nullptr; }
    // Answering: answered or not; inspecting: right or wrong (unanswered is wrong).
    NumberMark markOf(int question) const;

    // Stores answer on a question being answered, counted when new or changed. False when
    // nothing is recorded (inspecting, no such question). Thrown as StoreError, the row unchanged.
    bool record(int question, const QString& answer);

    // The clock starts where the paper left it (inspecting: it stays at 0 and does not count).
    void start();
    Tick tick();
    qint64 elapsedSeconds() const { return m_clock.elapsedSeconds(); }
    QString elapsedText() const { return m_clock.elapsedText(); }
    bool counting() const { return m_clock.counting(); }
    void pause();
    void resume();

    // The hand-in question is open or the time ran out: the clock stands still. Returns the
    // elapsed time, the paper's time used if it is marked.
    QString beginEnding();
    bool ending() const { return m_ending; }
    bool timeIsUp() const { return m_timeUp; }
    // Back to answering after the hand-in question was cancelled or the paper could not be
    // marked; false when the time has run out, so the clock does not count again.
    bool goOn();
    // Thrown as StoreError.
    int unanswered();
    // A paper with no answer at all is dropped unasked.
    static bool dropsUnasked(int unanswered) { return unanswered >= PaperMarking::QuestionButtons; }
    static QString handInQuestion(int unanswered);

    // Marks the paper all at once (thrown as StoreError with nothing changed); then it is inspected.
    PaperMarking::Result mark(const QString& elapsed);
    // The rows again as the marked paper table holds them. Thrown as StoreError, the rows kept.
    void reload();
    // "作废": the time counts when fewer than half were left, then the paper goes. Thrown as StoreError.
    void discardPaper(int unanswered, const QString& elapsed);
    // Paper table, result record and resume state go. Thrown as StoreError.
    void drop();
    // The inspection closes: a paper marked below LeastMark in this run goes. Thrown as StoreError.
    void closeInspection();

    // "本题作废"/"取消作废" on the inspected question, by the row's discard state. Thrown as StoreError.
    bool currentDiscarded() const;
    void toggleDiscard();

private:
    void saveElapsed();

    TDM1& m_dm;
    ExamClock m_clock;
    Paper m_paper;
    QVector<QuestionRecord> m_rows;
    int m_current = 0;
    int m_examTime = 0;
    bool m_belowLeastMark = false;
    bool m_ending = false;
    bool m_timeUp = false;
    qint64 m_lastSaved = 0;
};
