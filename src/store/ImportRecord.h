#pragma once

#include <QByteArray>
#include <QString>

class TDM1;

// The program's own record of the question files imported into the bank, by the
// SHA-256 of their bytes, so that the same file is not imported twice. It lives in a
// table of its own, made when the first import is written: the bank's own tables stay
// as they are, and restoring a backup taken before an import forgets the import too.
class ImportRecord
{
public:
    struct Entry
    {
        QString fileName;
        QString importedAt; // yyyy-MM-dd HH:mm:ss
        int questions = 0;
    };

    explicit ImportRecord(TDM1& dm);

    // The earlier import of a file with these bytes; false when there is none. Thrown as StoreError.
    bool find(const QByteArray& sha256, Entry* entry);
    // Records an import; joins the caller's transaction. Thrown as StoreError.
    void add(const QByteArray& sha256, const Entry& entry);

private:
    TDM1& m_dm;
};
