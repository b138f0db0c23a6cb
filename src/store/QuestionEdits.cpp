/*
 * Makes small single-row updates on a question table. Each public method calls update, which
 * checks the table name, builds an UPDATE for that table, binds the values in order with the key
 * last, and requires exactly one changed row. Only after that is the caller's QuestionRecord
 * changed. The paper methods run their two updates inside one transaction.
 */
#include "QuestionEdits.h"

#include "BankSchema.h"
#include "QuestionRecord.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TDM1.h"

#include <QVariantList>

#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void checkTable(const QString& table)
{
    // The table name is spliced into the SQL text, so only tab_answ and names that BankSchema
    // accepts as paper tables get through.
    if (table != u"tab_answ" && !BankSchema::isPaperTableName(table))
        throw StoreError(u"“%1”不是题目表。"_s.arg(table));
}

} // namespace

QuestionEdits::QuestionEdits(TDM1& dm) : m_dm(dm) {}

void QuestionEdits::clearRunAnswers()
{
    // The condition matches the partial index ix_answ_run_answer, so only rows holding an answer are visited.
    sqlGuarded([&] {
        // Binding no parameters, the statement is run directly with exec.
        StatementReader clear(m_dm, u"UPDATE tab_answ SET E2_1 = '' WHERE E2_1 <> ''"_s);
        clear->exec();
    });
}

void QuestionEdits::discard(QuestionRecord& row, const QString& table)
{
    update(table, u"F1 = ?, E2 = ?"_s, row.A1, {1, u"zero"_s});
    row.F1 = 1;
    row.E2 = u"zero"_s;
}

void QuestionEdits::undiscard(QuestionRecord& row, const QString& table)
{
    update(table, u"F1 = ?"_s, row.A1, {0});
    row.F1 = 0;
}

void QuestionEdits::discardPaperQuestion(QuestionRecord& paperRow, const QString& paperTable)
{
    m_dm.inTransaction([&] {
        update(paperTable, u"F1 = ?, E2 = ?"_s, paperRow.A1, {1, u"zero"_s});
        update(u"tab_answ"_s, u"F1 = ?, E2 = ?"_s, paperRow.A1, {1, u"zero"_s});
    });
    paperRow.F1 = 1;
    paperRow.E2 = u"zero"_s;
}

void QuestionEdits::undiscardPaperQuestion(QuestionRecord& paperRow, const QString& paperTable)
{
    m_dm.inTransaction([&] {
        update(paperTable, u"F1 = ?, E2 = ?"_s, paperRow.A1, {0, u""_s});
        update(u"tab_answ"_s, u"F1 = ?"_s, paperRow.A1, {0});
    });
    paperRow.F1 = 0;
    paperRow.E2.clear();
}

void QuestionEdits::markTimedOut(QuestionRecord& row, const QString& table)
{
    update(table, u"csbs = ?"_s, row.A1, {u"Y"_s});
    row.csbs = u"Y"_s;
}

void QuestionEdits::saveNote(QuestionRecord& row, const QString& note, const QString& table)
{
    // A null note is stored as an empty string, while row.A14 keeps the note exactly as passed,
    // null included.
    update(table, u"A14 = ?"_s, row.A1, {note.isNull() ? u""_s : note});
    row.A14 = note;
}

void QuestionEdits::update(const QString& table, const QString& assignments, const QString& key,
                           const QVariantList& values)
{
    checkTable(table);
    sqlGuarded([&] {
        // The assignments text comes from the methods of this class; the caller's data reaches the
        // statement only through bound parameters.
        StatementReader statement(m_dm, u"UPDATE "_s + table + u" SET "_s + assignments + u" WHERE A1 = ?"_s);
        // Parameters are numbered in order: the values take 1 to n and the key takes n + 1. For
        // discard, 1 and "zero" go to 1 and 2, and the key goes to 3.
        int index = 1;
        for (const QVariant& value : values)
            StatementBinding::bind(*statement, index++, value);
        StatementBinding::bindText(*statement, index, key);
        // Zero changed rows means no row carries this key, and that is reported as a StoreError.
        if (statement->exec() != 1)
            throw StoreError(u"题目“%1”已不在题库中。"_s.arg(key));
    });
}
