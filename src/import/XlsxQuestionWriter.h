#pragma once

#include "store/FileQuestion.h"

#include <QVector>

// Writes questions as an XLSX workbook in the template the import reads: header row
// 题型 题干 选项A..选项F 答案 解析 章节 知识点, one question a row, every cell a string.
// The file appears under its name only when complete; any failure throws QuestionFileError.
class XlsxQuestionWriter
{
public:
    static void write(const QString& path, const QVector<FileQuestion>& questions);

    // The header row of the template.
    static QStringList header();
    // A question's cells under that header, formula guards not yet applied.
    static QStringList cells(const FileQuestion& question);

private:
    static QByteArray sheet(const QVector<FileQuestion>& questions);
};
