/*
 * Keeps the import record in question_import, keyed by the lower-case hex SHA-256 that both
 * methods make with toHex. find reports no earlier import while the table does not exist, so
 * reading never creates it. add creates the table on first use and then inserts.
 */
#include "ImportRecord.h"

#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "StoreConnection.h"

#include <SQLiteCpp/Database.h>

using namespace Qt::Literals::StringLiterals;

ImportRecord::ImportRecord(TDM1& dm) : m_dm(dm) {}

// entry is written only when a row is found, so it must point to an Entry.
bool ImportRecord::find(const QByteArray& sha256, Entry* entry)
{
    return sqlGuarded([&] {
        if (!StoreConnection::db(m_dm).tableExists("question_import"))
            return false;
        StatementReader query(
            m_dm, u"SELECT file_name, imported_at, questions FROM question_import WHERE sha256 = ?"_s);
        StatementBinding::bindText(*query, 1, QString::fromLatin1(sha256.toHex()));
        if (!query->executeStep())
            return false;
        *entry = {StatementBinding::text(*query, 0), StatementBinding::text(*query, 1),
                  query->getColumn(2).getInt()};
        return true;
    });
}

void ImportRecord::add(const QByteArray& sha256, const Entry& entry)
{
    sqlGuarded([&] {
        // sha256 is the primary key and the insert is a plain INSERT, so recording the same bytes
        // twice fails, and the failure comes out of sqlGuarded.
        StoreConnection::db(m_dm).exec("CREATE TABLE IF NOT EXISTS question_import ("
                                       "sha256 TEXT NOT NULL PRIMARY KEY, file_name TEXT, imported_at TEXT,"
                                       " questions INTEGER)");
        StatementReader insert(
            m_dm,
            u"INSERT INTO question_import (sha256, file_name, imported_at, questions) VALUES (?, ?, ?, ?)"_s);
        StatementBinding::bindText(*insert, 1, QString::fromLatin1(sha256.toHex()));
        StatementBinding::bindText(*insert, 2, entry.fileName);
        StatementBinding::bindText(*insert, 3, entry.importedAt);
        insert->bind(4, entry.questions);
        insert->exec();
    });
}
