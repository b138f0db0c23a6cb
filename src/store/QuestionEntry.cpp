/*
 * Enters a new user question. types lists the rows of the current type table. nextRunningNumber
 * finds the next running number among keys that start with "U". save inserts the answer record and
 * the content row, raises the chapter and point counters, and indexes the question. All of this
 * runs in one transaction, so the number read and the insert that uses it belong together.
 */
#include "QuestionEntry.h"

#include "QuestionSearch.h"
#include "StoreConnection.h"

#include "CodeSchemes.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "TDM1.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// For a count of 3 this gives "(?,?,?)"; a count of 0 gives "()".
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return u"("_s + marks.join(u',') + u")"_s;
}

// Binds the values to consecutive parameters starting at first, so the order of the list is the
// order of the placeholders.
void bindList(SQLite::Statement& statement, int first, const QStringList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        StatementBinding::bindText(statement, first + int(i), values[i]);
}

} // namespace

QuestionEntry::QuestionEntry(TDM1& dm) : m_dm(dm) {}

QVector<QuestionEntry::Type> QuestionEntry::types()
{
    return sqlGuarded([&] {
        auto& query =
            StoreConnection::prepared(m_dm, u"SELECT A1, B1 FROM "_s + m_dm.typeTable() + u" ORDER BY A1"_s);
        QVector<Type> types;
        while (query.executeStep())
            types.append({query.getColumn(0).getInt(), StatementBinding::text(query, 1)});
        // The reset leaves the prepared statement ready to step again the next time it is used.
        query.reset();
        return types;
    });
}

int QuestionEntry::nextRunningNumber()
{
    return sqlGuarded([&] {
        // A key's "U" compares without regard to case, as the NOCASE key column does.
        auto& query =
            StoreConnection::prepared(m_dm, u"SELECT coalesce(max(CAST(substr(A1, -4) AS INTEGER)), 0)"
                                            u" FROM tab_answ WHERE substr(A1, 1, 1) = ? COLLATE NOCASE"_s);
        StatementBinding::bindText(query, 1, u"U"_s);
        const int largest = query.executeStep() ? query.getColumn(0).getInt() : 0;
        query.reset();
        return largest + 1;
    });
}

QString QuestionEntry::save(const Question& q)
{
    if (q.points.size() > 10)
        throw StoreError(u"试题对应考点最多为10条！"_s);
    return sqlGuarded([&] {
        QString key;
        m_dm.inTransaction([&] {
            // Read inside the transaction, so the running number and the insert that uses it are
            // part of the same write.
            const int number = nextRunningNumber();
            if (number > CodeSchemes::MaxUserRunningNumber)
                throw StoreError(u"最多只能录入9999道题！"_s);
            key = CodeSchemes::userQuestionKey(q.chapter, q.type, q.optionText.toInt(), number);
            // The statement lists only as many K columns as there are points: 2 points add K3 and
            // K4.
            QString columns = u"A1, A2, A2_1, A10, A13"_s;
            for (qsizetype i = 0; i < q.points.size(); ++i)
                columns += u", K"_s + QString::number(i + 3);
            auto& record =
                StoreConnection::prepared(m_dm, u"INSERT INTO tab_answ ("_s + columns + u", F1) VALUES "_s +
                                                    placeholders(5 + q.points.size() + 1));
            StatementBinding::bindText(record, 1, key);
            StatementBinding::bindText(record, 2, q.answer);
            StatementBinding::bindText(record, 3, q.optionText);
            StatementBinding::bindText(record, 4, q.chapter);
            record.bind(5, q.type);
            bindList(record, 6, q.points);
            // F1 takes the parameter after the last point, 8 when there are 2 points.
            record.bind(6 + int(q.points.size()), 2); // F1 = 2: entered by the user
            record.exec();

            auto& content =
                StoreConnection::prepared(m_dm, u"INSERT INTO tab_exer (A1, A15, jx) VALUES (?, ?, ?)"_s);
            StatementBinding::bindText(content, 1, key);
            StatementBinding::bindText(content, 2, q.stem.isNull() ? u""_s : q.stem);
            StatementBinding::bindText(content, 3, q.explanation);
            content.exec();

            // The counters are raised after both inserts, inside the same transaction, so a failed
            // insert leaves them unchanged.
            raiseChapterCounts(q.chapter);
            raisePointCounts(q.points);
            QuestionSearch(m_dm).indexQuestion(key);
        });
        return key;
    });
}

// The chapter and its rows of 4, 2 and 1 characters; an IN list raises each row once.
void QuestionEntry::raiseChapterCounts(const QString& chapter)
{
    // For the chapter "ABCDEFG" the codes are "ABCDEFG", "ABCD", "AB" and "A". A chapter of 4
    // characters or fewer repeats codes, and the IN list still matches each row once.
    const QStringList codes{chapter, chapter.left(4), chapter.left(2), chapter.left(1)};
    auto& update = StoreConnection::prepared(
        m_dm, u"UPDATE tab_kmmc SET C3 = coalesce(C3, 0) + 1 WHERE C1 IN "_s + placeholders(codes.size()));
    bindList(update, 1, codes);
    update.exec();
}

// Each point, and each catalogue node above them once, however many points share it.
void QuestionEntry::raisePointCounts(const QStringList& points)
{
    // With no points there is nothing to raise, and both updates are skipped.
    if (points.isEmpty())
        return;
    auto& rule = StoreConnection::prepared(
        m_dm, u"UPDATE tab_rule SET q = coalesce(q, 0) + 1 WHERE ftid IN "_s + placeholders(points.size()));
    bindList(rule, 1, points);
    rule.exec();
    QStringList nodes;
    for (const QString& code : points) {
        // Two points that share a 6- or 2-character node add that node to the list once.
        for (const QString& node : {CodeSchemes::pointNode6(code), CodeSchemes::pointNode2(code)}) {
            if (!nodes.contains(node))
                nodes.append(node);
        }
    }
    auto& node = StoreConnection::prepared(
        m_dm, u"UPDATE tab_fgmc SET q = coalesce(q, 0) + 1 WHERE id IN "_s + placeholders(nodes.size()));
    bindList(node, 1, nodes);
    node.exec();
}
