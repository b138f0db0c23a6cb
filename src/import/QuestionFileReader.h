#pragma once

#include "store/QuestionFile.h"

// Reads a question file of any supported format, chosen by the file name's extension:
// .xlsx, .csv, .tsv, .txt (numbered questions, or Aiken when it has "ANSWER:" lines),
// .aiken, .xml (Moodle XML), .gift. Throws QuestionFileError for a file that cannot be
// read at all; rows that cannot be imported come back as refusals.
class QuestionFileReader
{
public:
    // Filters for the open dialog, all formats first.
    static QStringList fileDialogFilters();
    static QuestionFile read(const QString& path);
    static QuestionFile read(const QByteArray& bytes, const QString& fileName);

private:
    static QuestionFile readFormat(const QByteArray& bytes, const QString& suffix);
};
