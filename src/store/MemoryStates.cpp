/*
 * Keeps an FSRS memory state per question key in tab_memory and one forecast number per day in
 * tab_memory_forecast. ensure makes and seeds both tables once. review reads a key's stored state,
 * steps it with Fsrs to the data module's today, and writes it back. items joins the states with
 * tab_answ for the review plan. The statements from StoreConnection::prepared are shared between
 * calls, so readers are reset before anything else uses them.
 */
#include "MemoryStates.h"

#include "StoreConnection.h"

#include "SqlGuard.h"
#include "StatementBinding.h"
#include "TDM1.h"
#include "platform/Clock.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// S, D, day: the state after the latest review. S0, D0, day0: the state before
// the first review of that day (NULL for a question first answered that day).
constexpr const char* CreateTables =
    "CREATE TABLE tab_memory (A1 TEXT PRIMARY KEY NOT NULL, S REAL NOT NULL, D REAL NOT NULL,"
    " day TEXT NOT NULL, S0 REAL, D0 REAL, day0 TEXT) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tab_memory_forecast (day TEXT PRIMARY KEY NOT NULL, followed REAL NOT NULL)";

// A state together with the day it was reached.
struct Dated
{
    Fsrs::State state;
    QDate day;
};

bool hasTable(SQLite::Database& db)
{
    // Only tab_memory is checked, which is why the forecast table is made with IF NOT EXISTS.
    SQLite::Statement find(db, "SELECT count(*) FROM sqlite_master WHERE name = 'tab_memory'");
    return find.executeStep() && find.getColumn(0).getInt() > 0;
}

Fsrs::State seededState(const Fsrs& fsrs, int answers, bool wrong)
{
    // Answer counts of 0 or less give one review, and counts above SeedReviews are capped. For 3
    // answers, wrong: Good, then Good, then Again, each after the days that recall takes to fall
    // to the target retention.
    const int reviews = std::clamp(answers, 1, MemoryStates::SeedReviews);
    const Fsrs::Grade last = wrong ? Fsrs::Grade::Again : Fsrs::Grade::Good;
    Fsrs::State state = fsrs.first(reviews == 1 ? last : Fsrs::Grade::Good);
    for (int i = 2; i <= reviews; ++i)
        state = fsrs.next(state, fsrs.daysUntil(state.stability, ReviewPlan::TargetRetention),
                          i == reviews ? last : Fsrs::Grade::Good);
    return state;
}

void seed(SQLite::Database& db, const QDate& today)
{
    const Fsrs fsrs;
    // The answered questions are those with E2 not NULL, empty or 'zero'. IS NOT treats NULL as a
    // value, so a NULL A2 against a set E2 counts as wrong.
    SQLite::Statement answered(db, "SELECT A1, E1, coalesce(E3, 0), coalesce(E4, 0) < 0 OR E2 IS NOT A2"
                                   " FROM tab_answ WHERE coalesce(E2, '') NOT IN ('', 'zero')");
    // ?2 to ?4 fill both the current and the before-today state, so a review on the seeded day
    // starts again from the seed. OR IGNORE keeps only the first row of a duplicate A1.
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO tab_memory (A1, S, D, day, S0, D0, day0)"
                                 " VALUES (?1, ?2, ?3, ?4, ?2, ?3, ?4)");
    while (answered.executeStep()) {
        const Fsrs::State state =
            seededState(fsrs, answered.getColumn(2).getInt(), answered.getColumn(3).getInt() != 0);
        QDate day = QDate::fromString(StatementBinding::text(answered, 1).left(10), Qt::ISODate);
        // The first 10 characters of E1 are read as an ISO date. A date that cannot be read, or
        // one after today, becomes today.
        if (!day.isValid() || day > today)
            day = today;
        StatementBinding::bindText(insert, 1, StatementBinding::text(answered, 0));
        insert.bind(2, state.stability);
        insert.bind(3, state.difficulty);
        StatementBinding::bindText(insert, 4, day.toString(Qt::ISODate));
        insert.exec();
        insert.reset();
    }
}

std::optional<Dated> dated(SQLite::Statement& row, int first)
{
    // Reads the S, D and day columns starting at first, or nothing when S is NULL. The
    // before-today columns are NULL for a question first answered today.
    if (row.getColumn(first).isNull())
        return std::nullopt;
    return Dated{{row.getColumn(first).getDouble(), row.getColumn(first + 1).getDouble()},
                 QDate::fromString(StatementBinding::text(row, first + 2), Qt::ISODate)};
}

} // namespace

MemoryStates::MemoryStates(TDM1& dm) : m_dm(dm) {}

void MemoryStates::ensure(SQLite::Database& db, const QDate& today)
{
    if (hasTable(db))
        return;
    // The table and its seed come together: a bank either has both or neither.
    SQLite::Transaction transaction(db);
    db.exec(CreateTables);
    seed(db, today);
    transaction.commit();
}

void MemoryStates::review(const QString& key, bool wrong)
{
    const QDate today = m_dm.clock().today();
    // Built once, with the default weights, for all calls.
    static const Fsrs fsrs;
    sqlGuarded([&] {
        auto& read =
            StoreConnection::prepared(m_dm, u"SELECT S, D, day, S0, D0, day0 FROM tab_memory WHERE A1 = ?"_s);
        StatementBinding::bindText(read, 1, key);
        std::optional<Dated> before;
        const bool known = read.executeStep();
        if (known) {
            const std::optional<Dated> latest = dated(read, 0);
            // When the latest review was today, the state before today is used, so today's earlier
            // review is replaced rather than stacked on.
            before = latest && latest->day == today ? dated(read, 3) : latest;
        }
        // The statement is shared, so it must be reset before the next prepared statement runs.
        read.reset();
        const Fsrs::Grade grade = wrong ? Fsrs::Grade::Again : Fsrs::Grade::Good;
        // A state last reviewed three days ago steps with 3 elapsed days. A key with no earlier
        // state starts with first.
        const Fsrs::State next =
            before ? fsrs.next(before->state, double(before->day.daysTo(today)), grade) : fsrs.first(grade);
        auto& write = StoreConnection::prepared(
            m_dm,
            known
                ? u"UPDATE tab_memory SET S = ?2, D = ?3, day = ?4, S0 = ?5, D0 = ?6, day0 = ?7 WHERE A1 = ?1"_s
                : u"INSERT INTO tab_memory (A1, S, D, day, S0, D0, day0) VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
        // The UPDATE's numbered parameters and the INSERT's positional ones both take indexes 1 to
        // 7. Indexes 5 to 7 are bound only when there is an earlier state.
        StatementBinding::bindText(write, 1, key);
        write.bind(2, next.stability);
        write.bind(3, next.difficulty);
        StatementBinding::bindText(write, 4, today.toString(Qt::ISODate));
        if (before) {
            write.bind(5, before->state.stability);
            write.bind(6, before->state.difficulty);
            StatementBinding::bindText(write, 7, before->day.toString(Qt::ISODate));
        }
        write.exec();
    });
}

QVector<ReviewPlan::Item> MemoryStates::items()
{
    return sqlGuarded([&] {
        // The engine turns the day into a day number, cheaper than parsing 50,000 date texts here.
        // Keys are stored exactly as the bank spells them: an exact comparison finds them by the key.
        auto& query = StoreConnection::prepared(
            m_dm, u"SELECT m.A1, a.A10, m.S, m.D, CAST(julianday(m.day) + 0.5 AS INTEGER)"
                  u" FROM tab_answ a JOIN tab_memory m ON m.A1 = a.A1 COLLATE BINARY"
                  u" WHERE coalesce(a.F1, 0) <> 1 AND coalesce(a.E2, '') NOT IN ('', 'zero')"
                  u" AND julianday(m.day) IS NOT NULL AND m.S > 0"_s);
        QVector<ReviewPlan::Item> items;
        // Neighbouring keys mostly share a chapter: its text is shared, not copied.
        QByteArray chapterBytes;
        QString chapter;
        while (query.executeStep()) {
            const SQLite::Column column = query.getColumn(1);
            const QByteArrayView bytes(static_cast<const char*>(column.getBlob()), column.getBytes());
            // A10 is compared as raw bytes and decoded only when it changes, so a run of rows in
            // one chapter shares one QString.
            if (bytes != chapterBytes) {
                chapterBytes = bytes.toByteArray();
                chapter = QString::fromUtf8(chapterBytes);
            }
            items.append({StatementBinding::text(query, 0),
                          chapter,
                          {query.getColumn(2).getDouble(), query.getColumn(3).getDouble()},
                          QDate::fromJulianDay(query.getColumn(4).getInt64())});
        }
        query.reset();
        return items;
    });
}

void MemoryStates::saveForecast(const QDate& day, double followed)
{
    sqlGuarded([&] {
        auto& write = StoreConnection::prepared(
            m_dm, u"INSERT OR REPLACE INTO tab_memory_forecast (day, followed) VALUES (?, ?)"_s);
        StatementBinding::bindText(write, 1, day.toString(Qt::ISODate));
        write.bind(2, followed);
        write.exec();
    });
}

QVector<std::pair<QDate, double>> MemoryStates::forecasts(const QDate& first, const QDate& last)
{
    return sqlGuarded([&] {
        auto& query = StoreConnection::prepared(
            m_dm, u"SELECT day, followed FROM tab_memory_forecast WHERE day BETWEEN ? AND ? ORDER BY day"_s);
        StatementBinding::bindText(query, 1, first.toString(Qt::ISODate));
        StatementBinding::bindText(query, 2, last.toString(Qt::ISODate));
        QVector<std::pair<QDate, double>> days;
        while (query.executeStep())
            days.append({QDate::fromString(StatementBinding::text(query, 0), Qt::ISODate),
                         query.getColumn(1).getDouble()});
        query.reset();
        return days;
    });
}
