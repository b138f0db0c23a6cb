/*
 * Writes a given answer to a question row in tab_answ or a paper table. record builds a changed
 * copy, writes it, and assigns it to the caller's row only after the write returned. A counted
 * answer also updates the log, the chapter and knowledge-point counters and the memory state,
 * inside the same transaction as the row write.
 */
#include "AnswerRecorder.h"

#include "BankSchema.h"
#include "CodeSchemes.h"
#include "MemoryStates.h"
#include "QuestionRecord.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TDM1.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int flag(bool yes)
{
    return yes ? 2 : 1;
}

void checkTable(const QString& table)
{
    // The table name is pasted into the SQL text unbound, so only tab_answ and paper table names
    // get through.
    if (table != u"tab_answ" && !BankSchema::isPaperTableName(table))
        throw StoreError(u"“%1”不是题目表。"_s.arg(table));
}

} // namespace

AnswerRecorder::AnswerRecorder(TDM1& dm) : m_dm(dm) {}

AnswerRecorder::Outcome AnswerRecorder::record(QuestionRecord& row, const QString& answer,
                                               const QString& table)
{
    checkTable(table);
    QuestionRecord next = row;
    Outcome outcome;
    // An empty answer only clears E2_1, leaving E2 and the counters alone; the outcome stays all
    // false.
    if (answer.isEmpty()) {
        next.E2_1 = QString();
        writeRow(table, next);
        row = next;
        return outcome;
    }
    outcome.wrong = answer != row.A2;
    outcome.counted = answer != row.E2_1;
    if (outcome.counted) {
        // A first answer that is wrong sets E4 to -3. Each later wrong answer lowers E4 by one,
        // and each right answer raises a negative E4 by one: -3 returns to 0 after three right
        // answers, and 0 or above stays unchanged.
        if (row.E2.isEmpty())
            next.E4 = outcome.wrong ? -3 : 0;
        else if (outcome.wrong)
            next.E4 = row.E4 - 1;
        else if (row.E4 < 0)
            next.E4 = row.E4 + 1;
        next.E3 = row.E3 + 1;
    }
    next.E2_1 = answer;
    next.E2 = answer;
    next.E1 = m_dm.todayText();
    m_dm.inTransaction([&] {
        if (outcome.counted) {
            // Given the old row, before next replaces it, so firstToday and earlierWrong describe
            // the previous answer.
            countAnswer(row, outcome.wrong);
            MemoryStates(m_dm).review(row.A1, outcome.wrong);
        }
        writeRow(table, next);
    });
    row = next;
    return outcome;
}

void AnswerRecorder::countAnswer(const QuestionRecord& row, bool wrong)
{
    const bool firstToday = row.E1 != m_dm.todayText();
    const bool earlierWrong = row.E2 != row.A2;
    const bool neverAnswered = row.E2.isEmpty();
    m_dm.RecordAnswerInLog(flag(firstToday), flag(wrong), flag(earlierWrong));
    m_dm.CountChapterAnswer(row.A10, flag(neverAnswered), flag(wrong));
    const QStringList points = CodeSchemes::citedPoints(row.K);
    if (points.isEmpty())
        return;
    QStringList nodes6;
    QStringList nodes2;
    for (const QString& code : points) {
        nodes6.append(CodeSchemes::pointNode6(code));
        nodes2.append(CodeSchemes::pointNode2(code));
    }
    m_dm.CountKnowledgePointAnswer(points, nodes6, nodes2, flag(neverAnswered), flag(wrong));
}

void AnswerRecorder::writeRow(const QString& table, const QuestionRecord& row)
{
    sqlGuarded([&] {
        if (row.E2_1.isEmpty()) {
            StatementReader clear(m_dm, u"UPDATE "_s + table + u" SET E2_1 = '' WHERE A1 = ?"_s);
            StatementBinding::bindText(*clear, 1, row.A1);
            clear->exec();
            return;
        }
        StatementReader update(m_dm,
                               u"UPDATE "_s + table +
                                   u" SET E2_1 = ?1, E2 = ?1, E1 = ?2, E3 = ?3, E4 = ?4 WHERE A1 = ?5"_s);
        StatementBinding::bindText(*update, 1, row.E2_1);
        StatementBinding::bindText(*update, 2, row.E1);
        update->bind(3, row.E3);
        update->bind(4, row.E4);
        StatementBinding::bindText(*update, 5, row.A1);
        // Any count other than one updated row means the key is gone; the throw keeps record from
        // assigning next to the caller's row.
        if (update->exec() != 1)
            throw StoreError(u"题目“%1”已不在题库中。"_s.arg(row.A1));
    });
}
