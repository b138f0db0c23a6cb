#pragma once

#include <sqlite3.h>

// A VFS over the default one that fails one chosen write, sync or truncation, as a
// full disk or a failing device would. Registered under Name for its lifetime; the
// bank is opened through it by name. Counts every such call, so a run without a
// fault tells how many there are to fail.
class FaultyVfs
{
public:
    static constexpr const char* Name = "faulty";

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // The nth call from now (1 is the next) fails with error (SQLITE_IOERR_WRITE,
    // SQLITE_FULL, ...); later calls pass again.
    void failCall(int nth, int error);
    void disarm() { m_failAt = 0; }
    // Calls since the count was last reset.
    int calls() const { return m_calls; }
    void resetCount() { m_calls = 0; }
    bool failed() const { return m_failed; }

    // For the file methods: the error the current call returns, SQLITE_OK when it goes through.
    int nextCall();
    sqlite3_vfs* real() const { return m_real; }

private:
    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_real = nullptr;
    int m_calls = 0;
    int m_failAt = 0;
    int m_error = SQLITE_IOERR;
    bool m_failed = false;
};
