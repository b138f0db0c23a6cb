/*
 * Implements the data module over one SQLite connection. It opens the bank and checks that the
 * file is a bank, registers a percent SQL function, caches prepared statements by their SQL text,
 * and runs work in transactions that nest as savepoints. The counter routines update the day log,
 * the chapter counters and the knowledge-point counters for each answer. CloseStudyRun then adds
 * the run's time to today's row and refreshes every chapter percentage through the percent
 * function. When no connection is open, db() throws, so no work can run on a closed bank.
 */
#include "TDM1.h"

#include "AutoBackup.h"
#include "BankBackup.h"
#include "BankConnection.h"
#include "BankSchema.h"
#include "CodeSchemes.h"
#include "MemoryStates.h"
#include "QuestionSearch.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TypeTable.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Savepoint.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <optional>
#include <tuple>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// percent(total, wrong): the score text of a chapter or a day, computed in C++
// so that every percentage in the bank is formatted the same way.
void percentFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL arguments arrive as 0 through sqlite3_value_int64, so an empty counter scores like a
    // zero one.
    const qint64 total = sqlite3_value_int64(argv[0]);
    const qint64 wrong = sqlite3_value_int64(argv[1]);
    const QByteArray text = CodeSchemes::percentText(total, wrong).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text before the local QByteArray is freed.
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QString placeholders(qsizetype count)
{
    // Example: a count of 3 gives "(?,?,?)", the list for an IN clause with three values.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return u"("_s + marks.join(u',') + u")"_s;
}

// Binds each value to the next 1-based parameter, starting at first, to match the marks made by
// placeholders.
void bindList(SQLite::Statement& statement, int first, const QStringList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        StatementBinding::bindText(statement, first + int(i), values[i]);
}

} // namespace

TDM1::TDM1(const QString& programFolder, const Clock& clock)
    : TDM1(programFolder, bankPathIn(programFolder), clock)
{}

TDM1::TDM1(const QString& programFolder, const QString& bankPath, const Clock& clock, const QString& vfs)
    : m_clock(clock), m_programFolder(programFolder), m_bankPath(bankPath), m_vfs(vfs),
      m_typeTable(BankSchema::typeTableName(1)),
      m_autoBackup(std::make_unique<AutoBackup>(*this, bankPath, clock))
{
    // The trailing slash lets file names be appended straight onto the folder.
    if (!m_programFolder.endsWith(u'/'))
        m_programFolder.append(u'/');
    // Opening never throws: on failure m_db stays empty and the reason is kept in m_openError,
    // which successFlag and openError report.
    open(m_bankPath);
}

TDM1::~TDM1() = default;

QString TDM1::programFolderOf(const QString& programFile)
{
    QString folder = QFileInfo(programFile).absolutePath();
    if (!folder.endsWith(u'/'))
        folder.append(u'/');
    return folder;
}

QString TDM1::bankPathIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(u"data/KX50418.mdb"_s);
}

void TDM1::open(const QString& path)
{
    try {
        auto db = BankConnection::open(path, {m_vfs});
        // Reading the chapter and question tables proves the file is a bank.
        db->exec("SELECT count(*) FROM tab_kmmc; SELECT count(*) FROM tab_answ");
        // Functions belong to a connection, so each open registers percent again, including the
        // reopen after a restore; the chapter update in CloseStudyRun depends on it.
        sqlite3_create_function(db->getHandle(), "percent", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                percentFunction, nullptr, nullptr);
        QuestionSearch::ensureIndex(*db);
        try {
            MemoryStates::ensure(*db, m_clock.today());
        } catch (const std::exception&) {
            // A bank that cannot be written still opens; recording an answer then reports the failure.
        }
        // The connection is kept only after every check has passed, so a failed open leaves m_db
        // null.
        m_db = std::move(db);
    } catch (const StoreError& e) {
        m_openError = e.message();
    } catch (const std::exception& e) {
        // A StoreError keeps its own message, and any other failure is turned into a message that
        // names the path.
        m_openError = BankConnection::failureMessage(path, BankConnection::reasonOf(e, path));
    }
}

void TDM1::close()
{
    // Cached statements are finalized before the connection they were prepared on is closed.
    m_statements.clear();
    if (m_db) {
        try {
            // Keeps the planner's statistics current as the user's bank grows.
            m_db->exec("PRAGMA optimize");
        } catch (const SQLite::Exception&) {
            // Closing goes on whatever the statistics say.
        }
    }
    m_db.reset();
}

BackupResult TDM1::restoreBackup(const BackupFile& backup, const QString& setAside)
{
    // The connection is closed first so the bank file can be replaced; the old open error is then
    // cleared so that only the reopen's outcome shows.
    close();
    const BackupResult result = m_autoBackup->backups().restore(backup, setAside);
    m_openError.clear();
    open(m_bankPath);
    return result;
}

SQLite::Database& TDM1::db()
{
    if (!m_db)
        throw StoreError(u"数据库未连接。"_s);
    return *m_db;
}

SQLite::Statement& TDM1::prepared(const QString& sql)
{
    // Statements are keyed by their exact SQL text, so each text is prepared only once, on first
    // use.
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        auto statement =
            sqlGuarded([&] { return std::make_unique<SQLite::Statement>(db(), sql.toStdString()); });
        found = m_statements.emplace(sql, std::move(statement)).first;
    }
    found->second->tryReset(); // a failed earlier run must not fail this one
    // Clearing the bindings makes any parameter this caller leaves unbound NULL, instead of a
    // value left over from the previous caller.
    found->second->clearBindings();
    return *found->second;
}

TDM1::Durability TDM1::durability()
{
    return sqlGuarded([&] {
        Durability d;
        d.journalMode = QString::fromStdString(db().execAndGet("PRAGMA journal_mode").getString());
        d.synchronous = db().execAndGet("PRAGMA synchronous").getInt();
        return d;
    });
}

QString TDM1::todayText() const
{
    return m_clock.today().toString(Qt::ISODate);
}

// The connection itself says whether a transaction is open, so a BEGIN that failed
// leaves nothing behind: the next piece of work opens its own transaction again.
TDM1::TransactionScope::TransactionScope(TDM1& dm)
{
    sqlGuarded([&] {
        SQLite::Database& db = dm.db();
        // Autocommit on means no transaction is open, so a new one starts with BEGIN IMMEDIATE and
        // takes the write lock at once. Otherwise the work nests as a savepoint, which can roll
        // back by itself.
        if (sqlite3_get_autocommit(db.getHandle()) != 0)
            m_transaction = std::make_unique<SQLite::Transaction>(db, SQLite::TransactionBehavior::IMMEDIATE);
        else
            m_savepoint = std::make_unique<SQLite::Savepoint>(db, "nested");
    });
}

TDM1::TransactionScope::~TransactionScope() = default; // rolls back what was not committed

void TDM1::TransactionScope::commit()
{
    sqlGuarded([&] {
        // Exactly one of the two members is set by the constructor, so commit either ends the
        // transaction or releases the savepoint.
        if (m_transaction)
            m_transaction->commit();
        else
            m_savepoint->release();
    });
}

// Keeps one log row per day, keyed by today's ISO text: the day's first answer inserts the row and
// every later answer increments it. A flag value of 2 means yes.
void TDM1::RecordAnswerInLog(int firstToday, int wrong, int earlierWrong)
{
    sqlGuarded([&] {
        const QString today = todayText();
        const bool found = [&] {
            StatementReader find(*this, u"SELECT 1 FROM tab_rz WHERE A1 = ?"_s);
            StatementBinding::bindText(*find, 1, today);
            return find->executeStep();
        }();
        const bool isWrong = wrong == 2;
        if (!found) {
            StatementReader append(*this,
                                   u"INSERT INTO tab_rz (A1, A2, A3, B1, B2) VALUES (?, 1, ?, 1, ?)"_s);
            StatementBinding::bindText(*append, 1, today);
            StatementBinding::bind(*append, 2, isWrong ? QVariant(1) : QVariant());
            StatementBinding::bind(*append, 3, isWrong ? QVariant(1) : QVariant());
            append->exec();
            return;
        }
        int distinct = 0;
        int wrongDistinct = 0;
        // A question first met today adds one distinct question, and one distinct wrong question
        // if it is wrong. One already answered today adds 1 when it turns from right to wrong and
        // removes 1 when it turns from wrong to right; for example, earlierWrong 2 with a right
        // answer gives -1.
        if (firstToday == 2) {
            distinct = 1;
            wrongDistinct = isWrong ? 1 : 0;
        } else if (earlierWrong == 1 && isWrong) {
            wrongDistinct = 1;
        } else if (earlierWrong == 2 && !isWrong) {
            wrongDistinct = -1;
        }
        // Columns not touched by this answer keep their value, empty included.
        StatementReader update(*this, u"UPDATE tab_rz SET A2 = coalesce(A2, 0) + 1,"
                                      u" A3 = CASE WHEN ?1 THEN coalesce(A3, 0) + 1 ELSE A3 END,"
                                      u" B1 = CASE WHEN ?2 THEN coalesce(B1, 0) + 1 ELSE B1 END,"
                                      u" B2 = CASE WHEN ?3 = 0 THEN B2 ELSE max(coalesce(B2, 0) + ?3, 0) END"
                                      u" WHERE A1 = ?4"_s);
        // ?3 is used twice. B2 is left unchanged when the delta is 0 and is clamped at 0
        // otherwise, so a NULL B2 with -1 becomes max(0 - 1, 0) = 0.
        update->bind(1, isWrong ? 1 : 0);
        update->bind(2, distinct);
        update->bind(3, wrongDistinct);
        StatementBinding::bindText(*update, 4, today);
        update->exec();
    });
}

void TDM1::CountChapterAnswer(const QString& code, int neverAnswered, int wrong)
{
    sqlGuarded([&] {
        // The chapter and each of its ancestors receive the same increments in one UPDATE.
        QStringList codes = CodeSchemes::chapterAncestors(code);
        codes.prepend(code);
        // Prefixes without a row simply match nothing.
        StatementReader update(*this,
                               u"UPDATE tab_kmmc SET C4 = coalesce(C4, 0) + ?, D1 = coalesce(D1, 0) + 1,"
                               u" D2 = coalesce(D2, 0) + ? WHERE C1 IN "_s +
                                   placeholders(codes.size()));
        update->bind(1, neverAnswered == 2 ? 1 : 0);
        update->bind(2, wrong == 2 ? 1 : 0);
        // The codes follow the two counts, so they start at parameter 3.
        bindList(*update, 3, codes);
        update->exec();
    });
}

void TDM1::CountKnowledgePointAnswer(const QStringList& points, const QStringList& nodes6,
                                     const QStringList& nodes2, int neverAnswered, int wrong)
{
    sqlGuarded([&] {
        const int first = neverAnswered == 2 ? 1 : 0;
        const int failed = wrong == 2 ? 1 : 0;
        auto run = [&](const QString& table, const QString& key, const QStringList& values) {
            // An empty list runs no statement at all.
            if (values.isEmpty())
                return;
            StatementReader update(*this, u"UPDATE "_s + table +
                                              u" SET q2 = coalesce(q2, 0) + 1, q1 = coalesce(q1, 0) + ?,"
                                              u" q4 = coalesce(q4, 0) + ? WHERE "_s +
                                              key + u" IN "_s + placeholders(values.size()));
            update->bind(1, first);
            update->bind(2, failed);
            bindList(*update, 3, values);
            update->exec();
        };
        run(u"tab_rule"_s, u"ftid"_s, points);
        run(u"tab_fgmc"_s, u"id"_s, nodes6);
        run(u"tab_fgmc"_s, u"id"_s, nodes2);
    });
}

void TDM1::CloseStudyRun(const QString& elapsed)
{
    const qint64 runSeconds = CodeSchemes::ParseDuration(elapsed);
    // The day row and all the chapter scores change together or not at all.
    inTransaction([&] {
        sqlGuarded([&] {
            const QString today = todayText();
            std::optional<std::tuple<qint64, qint64, QString>> day;
            {
                StatementReader find(
                    *this, u"SELECT coalesce(A2, 0), coalesce(A3, 0), D1 FROM tab_rz WHERE A1 = ?"_s);
                StatementBinding::bindText(*find, 1, today);
                if (find->executeStep())
                    day.emplace(find->getColumn(0).getInt64(), find->getColumn(1).getInt64(),
                                StatementBinding::text(*find, 2));
            }
            // Without a log row for today the run's time is not recorded, but the chapter scores
            // are still recomputed.
            if (day) {
                const auto& [answers, wrong, logged] = *day;
                // Example: 600 logged seconds plus a 300-second run stores 900 seconds, written
                // out by FormatLogDuration.
                const qint64 total = CodeSchemes::ParseDuration(logged) + runSeconds;
                StatementReader update(*this, u"UPDATE tab_rz SET A4 = ?, D1 = ? WHERE A1 = ?"_s);
                // The day's score uses the same percentText as the SQL percent function, so day
                // and chapter percentages are formatted the same way.
                StatementBinding::bindText(*update, 1, CodeSchemes::percentText(answers, wrong));
                StatementBinding::bindText(*update, 2, CodeSchemes::FormatLogDuration(total));
                StatementBinding::bindText(*update, 3, today);
                update->exec();
            }
            // One statement for all chapters; rows whose text is already right are left alone.
            StatementReader scores(*this,
                                   u"UPDATE tab_kmmc SET C6 = percent(coalesce(D1, 0), coalesce(D2, 0))"
                                   u" WHERE C6 IS NOT percent(coalesce(D1, 0), coalesce(D2, 0))"_s);
            scores->exec();
        });
    });
}

int TDM1::TotalPaperScore()
{
    return TypeTable(*this).totalPaperScore();
}

void TDM1::DropPaperTable(const QString& name)
{
    // Inside a caller's transaction a failure must reach the caller, or it would commit half its work.
    const bool nested = m_db && sqlite3_get_autocommit(m_db->getHandle()) == 0;
    try {
        // Any name that does not pass the paper-table check returns at once, without touching the
        // bank.
        if (!BankSchema::isPaperTableName(name.toLower()))
            return;
        inTransaction([&] {
            sqlGuarded([&] {
                QString table;
                {
                    // The name is matched without regard to case, and the table's stored spelling
                    // is then used for the DROP, the cache cleanup and the result row.
                    StatementReader find(
                        *this,
                        u"SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"_s);
                    StatementBinding::bindText(*find, 1, name);
                    if (find->executeStep())
                        table = StatementBinding::text(*find, 0);
                }
                // If no such table exists, nothing is done, not even deleting the result row.
                if (table.isEmpty())
                    return;
                // DROP fails while a statement is being stepped, so only idle statements of this
                // table are left to forget; every other cached statement stays valid.
                db().exec((u"DROP TABLE \""_s + table + u"\""_s).toStdString());
                // By the whole name: tab_exam1 must not take the statements of tab_exam10 with it.
                const QRegularExpression names(u"\\b"_s + QRegularExpression::escape(table) + u"\\b"_s,
                                               QRegularExpression::CaseInsensitiveOption);
                std::erase_if(m_statements, [&](const auto& entry) { return entry.first.contains(names); });
                // The result row is deleted in the same transaction, so the table and its row
                // disappear together.
                StatementReader remove(*this, u"DELETE FROM tab_cj WHERE A1 = ?"_s);
                StatementBinding::bindText(*remove, 1, table);
                remove->exec();
            });
        });
    } catch (...) {
        if (nested)
            throw;
        // Alone, removing a paper never reports a failure: the paper is simply left.
    }
}

void TDM1::bindTypeTable(int subject)
{
    // The name is replaced outright, and every later call to typeTable returns the new one.
    m_typeTable = BankSchema::typeTableName(subject);
}

QVector<QuestionRecord> TDM1::readQuestions(const PracticeStatement& statement)
{
    // Columns are mapped to fields by name once, before any row is read; each row then stores only
    // the mapped columns.
    return sqlGuarded([&] {
        StatementReader query(*this, statement.sql);
        // The statement's values are bound in order to parameters 1 through n.
        for (qsizetype i = 0; i < statement.values.size(); ++i)
            StatementBinding::bind(*query, int(i) + 1, statement.values[i]);
        QVector<QuestionRecord::Field> fields;
        for (int c = 0; c < query->getColumnCount(); ++c)
            fields.append(QuestionRecord::fieldOfColumn(QString::fromUtf8(query->getColumnName(c))));
        QVector<QuestionRecord> rows;
        while (query->executeStep()) {
            QuestionRecord& row = rows.emplace_back();
            for (int c = 0; c < fields.size(); ++c) {
                if (fields[c] == QuestionRecord::Field::Ignored)
                    continue;
                const SQLite::Column value = query->getColumn(c);
                if (QuestionRecord::isNumeric(fields[c])) {
                    // getDouble reads NULL as 0, so a numeric field is always set.
                    row.setNumber(fields[c], value.getDouble());
                } else {
                    const char* text = value.getText(nullptr); // null for NULL
                    if (text)
                        row.setText(fields[c], QString::fromUtf8(text, value.getBytes()));
                }
            }
        }
        return rows;
    });
}
