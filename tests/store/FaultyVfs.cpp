/*
 * Builds an SQLite VFS that passes every call to the default VFS, except that writes, truncations
 * and syncs first ask FaultyVfs::nextCall whether to fail. The constructor copies the default
 * VFS's file size and path limit into m_vfs, points pAppData at the FaultyVfs and registers it
 * under Name without making it the default. vfsOpen lays out each file as a FaultyFile header
 * followed directly by the default VFS's own file, in the one block SQLite allocates for szOsFile
 * bytes. Each file method finds that inner file through the header and calls its methods. failCall
 * arms an absolute call number against the running count; nextCall advances the count and returns
 * the chosen error once.
 */
#include "FaultyVfs.h"

#include <stdexcept>

namespace {

// The wrapper's file: ours first, the default VFS's file right behind it.
struct FaultyFile
{
    // Must stay the first member, so the sqlite3_file pointer SQLite hands back can be cast
    // straight to a FaultyFile.
    sqlite3_file base;
    // The object whose counter every write, truncation and sync of this file consults.
    FaultyVfs* vfs;
    // Points into the same allocation, just past this header; set by vfsOpen.
    sqlite3_file* real;
};

// Valid only for files opened by vfsOpen, where base sits at offset zero of a FaultyFile.
FaultyFile* wrapped(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file);
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return wrapped(file)->real;
}

// Only the inner file is closed; the block holding header and inner file is SQLite's.
int fileClose(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    // nextCall counts this call even when it passes, so a clean run's calls() is the number of
    // points that can fail. On an error the inner file is never touched, so nothing of this write
    // reaches the disk.
    if (const int error = wrapped(file)->vfs->nextCall(); error != SQLITE_OK)
        return error;
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    // Counted and failed just like a write; the file keeps its old length when the error is
    // returned.
    if (const int error = wrapped(file)->vfs->nextCall(); error != SQLITE_OK)
        return error;
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int fileSync(sqlite3_file* file, int flags)
{
    // Counted like a write; a failed sync leaves earlier writes unsynced, as a failing device
    // would.
    if (const int error = wrapped(file)->vfs->nextCall(); error != SQLITE_OK)
        return error;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

// Size, read, lock and shared-memory calls are not counted, so the numbers given to failCall step
// only through writes, truncations and syncs.
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int fileControl(sqlite3_file* file, int op, void* arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int fileSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// Version 3 like the default VFS's files, so WAL and memory-mapped reads work through it.
const sqlite3_io_methods FaultyMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

// SQLite passes a block of m_vfs.szOsFile bytes; this fills in the header and opens the default
// VFS's file in the rest of it.
int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // pAppData was set to the FaultyVfs in its constructor.
    auto* faulty = static_cast<FaultyVfs*>(vfs->pAppData);
    FaultyFile* ours = wrapped(file);
    ours->vfs = faulty;
    // ours + 1 is the first byte after the header, which szOsFile reserves for the inner file.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int result = faulty->real()->xOpen(faulty->real(), name, ours->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so the header mirrors the inner file: if the
    // inner open left no methods, the outer file has none either.
    ours->base.pMethods = ours->real->pMethods ? &FaultyMethods : nullptr;
    return result;
}

sqlite3_vfs* realVfs(sqlite3_vfs* vfs)
{
    return static_cast<FaultyVfs*>(vfs->pAppData)->real();
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    // Deletion and the other VFS-level calls are forwarded unchanged and not counted.
    return realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out)
{
    return realVfs(vfs)->xRandomness(realVfs(vfs), size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return realVfs(vfs)->xSleep(realVfs(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* out)
{
    return realVfs(vfs)->xCurrentTime(realVfs(vfs), out);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out)
{
    return realVfs(vfs)->xGetLastError(realVfs(vfs), size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

} // namespace

// sqlite3_vfs_find(nullptr) returns the default VFS, which is the one wrapped.
FaultyVfs::FaultyVfs() : m_real(sqlite3_vfs_find(nullptr))
{
    // Version 2 is needed because xCurrentTimeInt64 is forwarded below.
    if (!m_real || m_real->iVersion < 2)
        throw std::runtime_error("no default SQLite VFS to wrap");
    m_vfs.iVersion = 2;
    // Reserves header plus inner file; with a 24-byte header on a 64-bit build and an inner file
    // of, say, 120 bytes, SQLite allocates 144 per file.
    m_vfs.szOsFile = int(sizeof(FaultyFile)) + m_real->szOsFile;
    m_vfs.mxPathname = m_real->mxPathname;
    m_vfs.zName = Name;
    // Lets the free callbacks find this object; copying is deleted so the address stays valid.
    m_vfs.pAppData = this;
    m_vfs.xOpen = vfsOpen;
    m_vfs.xDelete = vfsDelete;
    m_vfs.xAccess = vfsAccess;
    m_vfs.xFullPathname = vfsFullPathname;
    m_vfs.xRandomness = vfsRandomness;
    m_vfs.xSleep = vfsSleep;
    m_vfs.xCurrentTime = vfsCurrentTime;
    m_vfs.xGetLastError = vfsGetLastError;
    m_vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // makeDflt is 0, so connections not asking for Name by name still use the default VFS.
    if (sqlite3_vfs_register(&m_vfs, 0) != SQLITE_OK)
        throw std::runtime_error("cannot register the faulty SQLite VFS");
}

FaultyVfs::~FaultyVfs()
{
    // Open files hold a pointer back to this object, so connections through it must be closed
    // before it is destroyed.
    sqlite3_vfs_unregister(&m_vfs);
}

// Turns the relative nth into an absolute call number: with m_calls at 7, failCall(3, e) sets
// m_failAt to 10, so calls 8 and 9 pass and call 10 returns e. Calling resetCount after this
// shifts when it fires, and an nth of 0 or less names a call already past.
void FaultyVfs::failCall(int nth, int error)
{
    m_failAt = m_calls + nth;
    m_error = error;
    // failed() afterwards reports only whether this arming fired.
    m_failed = false;
}

int FaultyVfs::nextCall()
{
    ++m_calls;
    // A zero m_failAt means disarmed, so no call can be chosen as number 0.
    if (m_failAt == 0 || m_calls != m_failAt)
        return SQLITE_OK;
    // Disarms after firing, so exactly one call fails per failCall.
    m_failAt = 0;
    m_failed = true;
    return m_error;
}
