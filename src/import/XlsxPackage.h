#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QString>

#include <quazip.h>

// The zip container of an XLSX workbook, read with limits: every entry's declared
// size and compression ratio is checked before anything is inflated, and what is
// inflated is counted, so a zip bomb ends in a QuestionFileError, not in memory.
class XlsxPackage
{
public:
    explicit XlsxPackage(const QByteArray& bytes);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool contains(const QString& name) const;
    // The inflated bytes of an entry (names compare without case); throws when it is missing.
    QByteArray entry(const QString& name);

private:
    void checkEntries();

    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
    QHash<QString, QString> m_names; // lower case -> as stored
    qint64 m_inflated = 0;
};
