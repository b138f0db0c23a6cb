/*
 * Saves the edits to an existing question inside one transaction. It updates the content row, then
 * the answer record, then the shared stem when one is given. It recounts every point cited before
 * or after the edit and refreshes the search index. The QuestionRecord in memory changes only
 * after the transaction returns without throwing. recountPoint and keysSharing are helpers that
 * run inside that transaction.
 */
#include "QuestionEditor.h"

#include "QuestionSearch.h"
#include "StoreConnection.h"

#include "CodeSchemes.h"
#include "QuestionRecord.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TDM1.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

QuestionEditor::QuestionEditor(TDM1& dm) : m_dm(dm) {}

void QuestionEditor::save(QuestionRecord& question, const Changes& c)
{
    // Checked before any statement runs, so an over-long list leaves the database untouched.
    if (c.points.size() > 10)
        throw StoreError(u"试题对应知识点最多为10条！"_s);
    // Every point the question cites before the edit, also one after an empty slot.
    QStringList earlier;
    // Read from the record as loaded, before the record's K slots are overwritten at the end of
    // save.
    for (const QString& code : question.K)
        if (!code.isEmpty())
            earlier.append(code);
    sqlGuarded([&] {
        m_dm.inTransaction([&] {
            auto& content =
                StoreConnection::prepared(m_dm, u"UPDATE tab_exer SET A15 = ?, jx = ? WHERE A1 = ?"_s);
            // A null stem is replaced by an empty string before it is bound.
            StatementBinding::bindText(content, 1, c.stem.isNull() ? u""_s : c.stem);
            StatementBinding::bindText(content, 2, c.explanation);
            StatementBinding::bindText(content, 3, question.A1);
            // Without its content row the question would be "saved" with its text lost.
            if (content.exec() != 1)
                throw StoreError(u"题目“%1”没有题干内容，无法保存。"_s.arg(question.A1));

            // ecount rises by one for each save; a NULL count is taken as 0.
            auto& record = StoreConnection::prepared(
                m_dm, u"UPDATE tab_answ SET A2_1 = ?, A2 = ?, A13 = ?, K3 = ?, K4 = ?, K5 = ?,"
                      u" K6 = ?, K7 = ?, K8 = ?, K9 = ?, K10 = ?, K11 = ?, K12 = ?,"
                      u" ecount = coalesce(ecount, 0) + 1 WHERE A1 = ?"_s);
            record.bind(1, c.options);
            StatementBinding::bindText(record, 2, c.answer);
            record.bind(3, c.type);
            // value(i) gives an empty QString past the end of points. With 3 points, the
            // parameters for K6 through K12 therefore receive empty strings, so a slot that was
            // emptied is also overwritten.
            for (int i = 0; i < 10; ++i)
                StatementBinding::bindText(record, 4 + i, c.points.value(i));
            StatementBinding::bindText(record, 14, question.A1);
            if (record.exec() != 1)
                throw StoreError(u"题目“%1”已不在题库中。"_s.arg(question.A1));

            // The shared stem is written only when the change carries one and stemKeyOf yields a
            // non-empty key for this question.
            const QString stemKey = CodeSchemes::stemKeyOf(question.A1);
            if (c.sharedStem && !stemKey.isEmpty()) {
                auto& shared =
                    StoreConnection::prepared(m_dm, u"UPDATE tab_title SET A15 = ? WHERE A1 = ?"_s);
                StatementBinding::bindText(shared, 1, *c.sharedStem);
                StatementBinding::bindText(shared, 2, stemKey);
                if (shared.exec() != 1)
                    throw StoreError(u"题目“%1”的共用题干已不在题库中，无法保存。"_s.arg(question.A1));
            }
            // A point taken off the question is recounted too, so its count does not stay too high.
            QStringList recount = c.points;
            // The case-insensitive contains matches the NOCASE comparison in recountPoint, so "ab"
            // and "AB" lead to a single recount.
            for (const QString& code : earlier) {
                if (!recount.contains(code, Qt::CaseInsensitive))
                    recount.append(code);
            }
            for (const QString& code : std::as_const(recount))
                recountPoint(code);
            QuestionSearch search(m_dm);
            // A changed shared stem is shown by every question whose A1 starts with the stem key,
            // so all of them are reindexed; otherwise only this question is.
            if (c.sharedStem && !stemKey.isEmpty())
                for (const QString& sibling : keysSharing(stemKey))
                    search.indexQuestion(sibling);
            else
                search.indexQuestion(question.A1);
        });
    });
    // Reached only after the transaction returned, so memory follows the database only once the
    // writes went through.
    question.A2_1 = c.options;
    question.A2 = c.answer;
    question.A13 = c.type;
    for (int i = 0; i < 10; ++i)
        question.K[i] = c.points.value(i);
    ++question.ecount;
}

void QuestionEditor::recountPoint(const QString& code)
{
    // Sets q to the number of answer records that cite the code in any of K3 to K12, compared
    // without case. ?1 appears twice, so one binding serves both the count and the target row.
    // When no tab_rule row has that ftid, nothing changes.
    auto& update = StoreConnection::prepared(
        m_dm, u"UPDATE tab_rule SET q = (SELECT count(*) FROM tab_answ"
              u" WHERE ?1 COLLATE NOCASE IN (K3, K4, K5, K6, K7, K8, K9, K10, K11, K12)) WHERE ftid = ?1"_s);
    StatementBinding::bindText(update, 1, code);
    update.exec();
}

QStringList QuestionEditor::keysSharing(const QString& stemKey)
{
    // The prefix test uses substr with the key's length, not LIKE, so "%" or "_" in the key are
    // matched literally. The question that owns the stem key is among the rows found.
    StatementReader keys(m_dm, u"SELECT A1 FROM tab_answ WHERE substr(A1, 1, ?2) = ?1"_s);
    StatementBinding::bindText(*keys, 1, stemKey);
    keys->bind(2, int(stemKey.size()));
    QStringList found;
    while (keys->executeStep())
        found.append(StatementBinding::text(*keys, 0));
    return found;
}
