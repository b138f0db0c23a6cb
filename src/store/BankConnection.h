#pragma once

#include <QString>

#include <exception>
#include <memory>

namespace SQLite {
class Database;
}

// Every connection to the user's bank is opened here, so that each one gets
// the same safety settings: the user may put any file in the bank's place.
class BankConnection
{
public:
    static constexpr int BusyTimeoutMs = 2000;

    enum class FileState
    {
        Sound,
        Damaged,
        Unreadable
    };
    struct FileCheck
    {
        FileState state = FileState::Sound;
        // quick_check's first finding, or why the file could not be read; empty when sound.
        QString problem;
    };

    struct Options
    {
        // The SQLite VFS the file is opened through; empty for the default one.
        QString vfs;
    };

    // Opens an existing bank for reading and writing; never creates one. Refuses a
    // bank that would open read-only or could not switch to WAL. Throws StoreError
    // carrying failureMessage().
    static std::unique_ptr<SQLite::Database> open(const QString& path, const Options& options = {});

    // Opens a file from outside for reading only, as immutable: nothing is written to it or
    // beside it, not even a journal, whatever the file claims. The same safety settings as the
    // bank's. Any path works (quotes, blanks, Chinese): it reaches SQLite percent-encoded in a
    // URI, never as SQL. Throws StoreError carrying why the file cannot be read.
    static std::unique_ptr<SQLite::Database> openUntrusted(const QString& path);
    // Opens a bank of the user's own for reading only, with the same safety settings: unlike
    // openUntrusted it sees what its write-ahead log still holds (a bank the program has open
    // keeps its latest rows there).
    static std::unique_ptr<SQLite::Database> openForReading(const QString& path);

    // "无法连接数据库！" and, on a second line, the file and why it could not be used.
    static QString failureMessage(const QString& path, const QString& reason);
    // A user-readable reason for an engine failure on the file at path, SQLite's own words included.
    static QString reasonOf(const std::exception& error, const QString& path);

    // Empty when PRAGMA quick_check finds nothing wrong, else its first finding.
    static QString quickCheck(SQLite::Database& db);
    // The same for a file, on a connection of its own that writes nothing. A file that cannot be
    // opened is damaged when SQLite says so, else unreadable (missing, locked, no access).
    static FileCheck checkFile(const QString& path);
};
