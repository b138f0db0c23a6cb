#pragma once

#include "store/QuestionFile.h"

#include <QHash>

// The rows of a sheet or CSV file as questions: the first row that names a stem column
// is the header (a few title rows may stand above it); every later row is one question.
// Shared by the XLSX and CSV readers so that both accept the same headers, types and answers.
class QuestionTable
{
public:
    explicit QuestionTable(QuestionFile& file);

    // One row of cells in column order; number is the row as a spreadsheet shows it.
    // Throws QuestionFileError when the header has no stem column.
    void addRow(int number, const QStringList& cells);
    // Throws QuestionFileError when no header came.
    void finish() const;

private:
    enum class Column
    {
        Type,
        Stem,
        Answer,
        Explanation,
        Chapter,
        Points,
        OptionA
    };

    void readHeader(const QStringList& cells);
    void readQuestion(int number, const QStringList& cells);
    QString cell(const QStringList& cells, Column column, int offset = 0) const;
    QStringList options(const QStringList& cells) const;

    QuestionFile& m_file;
    bool m_hasHeader = false;
    int m_titleRows = 0;
    qint64 m_chars = 0;
    QHash<int, qsizetype> m_columns; // Column (+ option offset) -> cell index
};
