#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace SQLite {
class Database;
}

// An upgrade file from outside, open for reading only on a connection of its own.
// Nothing in it is trusted: a table is read only after tableProblem() has accepted
// it, and only through the columns it was accepted with. Store-internal.
class UpgradeSourceFile
{
public:
    // The file's identity: its first tab_sj row, blank when the table is empty.
    struct Identity
    {
        QString sjbs;
        QString cpbs;
    };

    // Opens the file and runs quick_check on it. Throws StoreError saying why it cannot be read.
    explicit UpgradeSourceFile(const QString& path);
    ~UpgradeSourceFile();
    UpgradeSourceFile(const UpgradeSourceFile&) = delete;
    UpgradeSourceFile& operator=(const UpgradeSourceFile&) = delete;

    // Empty when table is a plain table (not a view or a virtual table, no trigger, no
    // hidden or generated column) whose columns are exactly columns, in any order and
    // case; otherwise what is wrong with it, for the user.
    QString tableProblem(const QString& table, const QStringList& columns);
    // Only once tab_sj has been accepted. Throws StoreError.
    Identity identity();

    SQLite::Database& db() { return *m_db; }

private:
    std::unique_ptr<SQLite::Database> m_db;
};
