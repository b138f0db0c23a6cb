/*
 * Reads a question file into a QuestionFile, picking a reader by the lowercased extension. Around
 * that it applies the common checks: the size limit, an empty file, and a result with neither
 * questions nor refusals. Each check fails with a QuestionFileError carrying a sentence for the
 * user. A successful result also carries the SHA-256 of the raw bytes.
 */
#include "QuestionFileReader.h"

#include "AikenQuestionReader.h"
#include "CsvQuestionReader.h"
#include "FileLimits.h"
#include "GiftQuestionReader.h"
#include "MoodleXmlQuestionReader.h"
#include "QuestionFileError.h"
#include "TextQuestionReader.h"
#include "XlsxQuestionReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void tooLarge()
{
    // The limit is shown in whole megabytes, FileLimits::FileBytes divided by 1024 × 1024 with
    // integer division.
    throw QuestionFileError(u"文件超过 %1 MB，不能导入。"_s.arg(FileLimits::FileBytes / (1024 * 1024)));
}

} // namespace

QStringList QuestionFileReader::fileDialogFilters()
{
    return {u"所有试题文件 (*.xlsx *.csv *.tsv *.txt *.xml *.gift *.aiken)"_s,
            u"Excel 工作簿 (*.xlsx)"_s,
            u"CSV/TSV 表格 (*.csv *.tsv)"_s,
            u"文本文件 (*.txt)"_s,
            u"Moodle XML (*.xml)"_s,
            u"GIFT (*.gift)"_s,
            u"Aiken (*.aiken *.txt)"_s};
}

QuestionFile QuestionFileReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuestionFileError(
            u"无法读取文件“%1”：%2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.size() > FileLimits::FileBytes)
        tooLarge();
    // Reading one byte past the limit lets the byte-count check in the other overload catch a file
    // that grew after its size was taken.
    const QByteArray bytes = file.read(FileLimits::FileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw QuestionFileError(
            u"无法读取文件“%1”：%2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
    return read(bytes, path);
}

QuestionFile QuestionFileReader::read(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() > FileLimits::FileBytes)
        tooLarge();
    // Bytes that are only whitespace count as an empty file.
    if (bytes.trimmed().isEmpty())
        throw QuestionFileError(u"文件是空的。"_s);
    QuestionFile file = readFormat(bytes, QFileInfo(fileName).suffix().toLower());
    if (file.questions.isEmpty() && file.refusals.isEmpty())
        throw QuestionFileError(u"文件中没有找到试题。"_s);
    // The hash is taken over the undecoded bytes, so the same text saved in another encoding
    // hashes differently.
    file.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return file;
}

QuestionFile QuestionFileReader::readFormat(const QByteArray& bytes, const QString& suffix)
{
    if (suffix == u"xlsx")
        return XlsxQuestionReader::read(bytes);
    if (suffix == u"csv")
        return CsvQuestionReader::read(bytes);
    if (suffix == u"tsv")
        return CsvQuestionReader::read(bytes, '\t');
    if (suffix == u"xml")
        return MoodleXmlQuestionReader::read(bytes);
    if (suffix == u"gift")
        return GiftQuestionReader::read(bytes);
    // For .txt, the Aiken reader is used only when its detection accepts the bytes; any other .txt
    // falls to the numbered-question text reader.
    if (suffix == u"aiken" || (suffix == u"txt" && AikenQuestionReader::looksLikeAiken(bytes)))
        return AikenQuestionReader::read(bytes);
    if (suffix == u"txt")
        return TextQuestionReader::read(bytes);
    throw QuestionFileError(
        u"不支持的文件类型“.%1”：请选择 XLSX、CSV、TSV、TXT、Moodle XML、GIFT 或 Aiken 文件。"_s.arg(suffix));
}
