/*
 * Wraps an XLSX file's bytes as a zip archive that is read from memory, with size limits on what
 * gets unpacked. The constructor points a QBuffer at its own copy of the bytes and opens QuaZip on
 * that buffer. It then checks every central-directory entry before anything is inflated, and
 * builds a lower-case name map. entry() looks names up through that map and inflates one entry in
 * chunks. Across all entry() calls it adds the real inflated bytes to m_inflated, so the limits
 * still hold when declared sizes lie.
 */
#include "XlsxPackage.h"

#include "FileLimits.h"
#include "QuestionFileError.h"

#include <quazipfile.h>
#include <quazipfileinfo.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The entry count is checked once, against the directory count, before the walk over entries
// starts.
constexpr int MaxEntries = 10000;
// Workbook XML rarely compresses beyond 100:1; a bomb reaches 1000:1.
constexpr qint64 MaxRatio = 500;
// The ratio test starts only above 1 MiB, so a small, highly repetitive part is allowed. For
// example, 2 MiB declared from 2 KiB packed gives a ratio of 1024, which is over 500 and is
// refused.
constexpr qint64 RatioFrom = 1024 * 1024;

[[noreturn]] void invalid(const QString& why)
{
    throw QuestionFileError(u"文件不是有效的 XLSX 工作簿：%1"_s.arg(why));
}

[[noreturn]] void bomb(const QString& name)
{
    throw QuestionFileError(u"工作簿中的“%1”解压后过大（疑似压缩炸弹），不能导入。"_s.arg(name));
}

} // namespace

XlsxPackage::XlsxPackage(const QByteArray& bytes) : m_bytes(bytes)
{
    // The buffer points at the member copy m_bytes, not at the caller's array. Because the members
    // are declared in the order m_bytes, m_buffer, m_zip, they are also built in that order.
    m_buffer.setBuffer(&m_bytes);
    m_zip.setIoDevice(&m_buffer);
    if (!m_zip.open(QuaZip::mdUnzip))
        invalid(u"不是 zip 压缩包。"_s);
    checkEntries();
}

XlsxPackage::~XlsxPackage()
{
    m_zip.close();
}

void XlsxPackage::checkEntries()
{
    if (m_zip.getEntriesCount() > MaxEntries)
        invalid(u"压缩包中的文件过多。"_s);
    qint64 total = 0;
    for (bool more = m_zip.goToFirstFile(); more; more = m_zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info))
            invalid(u"压缩包目录损坏。"_s);
        const qint64 size = qint64(info.uncompressedSize);
        // The packed size is clamped to at least 1, so an entry that declares zero compressed
        // bytes cannot divide by zero.
        const qint64 packed = qMax<qint64>(1, qint64(info.compressedSize));
        if (size < 0 || size > FileLimits::EntryBytes || (size > RatioFrom && size / packed > MaxRatio))
            bomb(info.name);
        total += size;
        if (total > FileLimits::TotalBytes)
            bomb(info.name);
        // A later entry whose lower-case name matches an earlier one replaces that mapping.
        m_names.insert(info.name.toLower(), info.name);
    }
    // goToNextFile() returns false both at the end and on an error, so the zip error is read here
    // to tell the two apart.
    if (m_zip.getZipError() != UNZ_OK)
        invalid(u"压缩包目录损坏。"_s);
}

bool XlsxPackage::contains(const QString& name) const
{
    return m_names.contains(name.toLower());
}

QByteArray XlsxPackage::entry(const QString& name)
{
    // An unknown name maps to an empty string, which fails here as missing.
    const QString stored = m_names.value(name.toLower());
    if (stored.isEmpty() || !m_zip.setCurrentFile(stored))
        invalid(u"缺少 %1。"_s.arg(name));
    QuaZipFile file(&m_zip);
    if (!file.open(QIODevice::ReadOnly))
        invalid(u"无法解压 %1。"_s.arg(name));
    QByteArray content;
    char chunk[65536];
    for (;;) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            invalid(u"无法解压 %1。"_s.arg(name));
        if (got == 0)
            break;
        // The count runs across every entry read from this package, not just this one.
        m_inflated += got;
        if (content.size() + got > FileLimits::EntryBytes || m_inflated > FileLimits::TotalBytes)
            bomb(name);
        content.append(chunk, got);
    }
    file.close();
    // The zip error is read after close(), because QuaZip reports a checksum mismatch of the fully
    // read entry when it is closed.
    if (file.getZipError() != UNZ_OK)
        invalid(u"%1 已损坏（校验不符）。"_s.arg(name));
    return content;
}
