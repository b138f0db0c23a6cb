/*
 * Reads and updates one type table, named either by BankSchema for a given subject or by the data
 * module's current table. rows() lists every row in rowid order, and setTime writes one row's
 * minutes by its A1 code. totalPaperScore sums B2 times B3 over rows(), and intervalOf turns
 * minutes into a clamped int.
 */
#include "TypeTable.h"

#include "BankSchema.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TDM1.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

TypeTable::TypeTable(TDM1& dm, int subject) : m_dm(dm), m_name(BankSchema::typeTableName(subject)) {}

TypeTable::TypeTable(TDM1& dm) : m_dm(dm), m_name(dm.typeTable()) {}

QVector<TypeTable::Row> TypeTable::rows()
{
    // A NULL time, B2 or B3 comes back as 0, and rowid order keeps the table's own order.
    return sqlGuarded([&] {
        StatementReader query(m_dm,
                              u"SELECT A1, B1, coalesce(time, 0), coalesce(B2, 0), coalesce(B3, 0) FROM "_s +
                                  m_name + u" ORDER BY rowid"_s);
        QVector<Row> rows;
        while (query->executeStep()) {
            Row row;
            row.A1 = query->getColumn(0).getInt();
            row.B1 = StatementBinding::text(*query, 1);
            row.time = query->getColumn(2).getDouble();
            row.B2 = query->getColumn(3).getDouble();
            row.B3 = query->getColumn(4).getDouble();
            rows.append(row);
        }
        return rows;
    });
}

bool TypeTable::setTime(int code, double minutes)
{
    return sqlGuarded([&] {
        StatementReader update(m_dm, u"UPDATE "_s + m_name + u" SET time = ? WHERE A1 = ?"_s);
        update->bind(1, minutes);
        update->bind(2, code);
        // True only when a row changed, so a code absent from the table returns false.
        return update->exec() > 0;
    });
}

int TypeTable::totalPaperScore()
{
    qint64 total = 0;
    for (const Row& row : rows())
        total += qRound64(row.B2) * qRound64(row.B3);
    return int(total);
}

int TypeTable::intervalOf(double minutes)
{
    // The small allowance keeps 4.1 min at 2460 ms although 4.1 x 600 is 2459.99... in binary.
    const double ms = minutes * 600.0;
    // A bank from outside may hold any number; beyond int range the conversion is undefined.
    constexpr double Longest = std::numeric_limits<int>::max();
    // NaN fails the test and gives 0; plus infinity or anything at or above int max gives int max;
    // minus infinity or anything that low gives 0.
    if (!(std::abs(ms) < Longest))
        return ms > 0 ? int(Longest) : 0;
    // The allowance follows the sign, so -4.1 lands on -2460 as well.
    return int(std::trunc(ms + std::copysign(1e-6, ms)));
}
