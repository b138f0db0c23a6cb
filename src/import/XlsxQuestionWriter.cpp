#include "XlsxQuestionWriter.h"

#include "FormulaGuard.h"
#include "QuestionFileError.h"
#include "QuestionTypeNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int OptionCount = 6;

struct WorkbookClose
{
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

[[noreturn]] void failed(const QString& why)
{
    throw QuestionFileError(u"无法写出 XLSX 文件：%1"_s.arg(why));
}

QString answerCell(const FileQuestion& question)
{
    if (QuestionTypeNames::isSubjective(question.type))
        return question.referenceAnswer;
    if (question.type == QuestionTypeNames::TrueFalse)
        return question.answer == u"A" ? u"对"_s : u"错"_s;
    return question.answer;
}

} // namespace

QStringList XlsxQuestionWriter::header()
{
    QStringList names{u"题型"_s, u"题干"_s};
    for (int option = 0; option < OptionCount; ++option)
        names.append(u"选项"_s + QChar(char16_t(u'A' + option)));
    names << u"答案"_s << u"解析"_s << u"章节"_s << u"知识点"_s;
    return names;
}

QStringList XlsxQuestionWriter::cells(const FileQuestion& question)
{
    const QString typeName = QuestionTypeNames::nameOf(question.type);
    QStringList row{typeName.isEmpty() ? question.typeName : typeName, question.stem};
    for (int option = 0; option < OptionCount; ++option)
        row.append(option < question.options.size() ? question.options[option] : QString());
    row << answerCell(question) << question.explanation << question.chapterPath.join(u'/')
        << question.points.join(u',');
    return row;
}

void XlsxQuestionWriter::write(const QString& path, const QVector<FileQuestion>& questions)
{
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absoluteDir().filePath(u".%1.XXXXXX.xlsx"_s.arg(target.fileName())));
    if (!temporary.open())
        failed(temporary.errorString());
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    std::unique_ptr<lxw_workbook, WorkbookClose> workbook(workbook_new(temporaryName.constData()));
    if (!workbook)
        failed(u"无法创建工作簿。"_s);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "试题");
    lxw_format* bold = workbook_add_format(workbook.get());
    if (!sheet || !bold)
        failed(u"内存不足。"_s);
    format_set_bold(bold);
    const auto put = [&](lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format) {
        if (text.isEmpty())
            return;
        const QByteArray utf8 = FormulaGuard::guarded(text).toUtf8();
        const lxw_error error = worksheet_write_string(sheet, row, column, utf8.constData(), format);
        if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
            failed(u"第%1题有内容超过单元格的 32767 字上限（可导出为 Moodle XML）。"_s.arg(row));
        if (error != LXW_NO_ERROR)
            failed(QString::fromUtf8(lxw_strerror(error)));
    };
    const QStringList names = header();
    for (qsizetype column = 0; column < names.size(); ++column)
        put(0, lxw_col_t(column), names[column], bold);
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QStringList row = cells(questions[i]);
        for (qsizetype column = 0; column < row.size(); ++column)
            put(lxw_row_t(i + 1), lxw_col_t(column), row[column], nullptr);
    }
    worksheet_set_column(sheet, 1, 1, 60, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        failed(QString::fromUtf8(lxw_strerror(closed)));
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        failed(u"无法保存为“%1”。"_s.arg(target.fileName()));
    temporary.setAutoRemove(false);
}
