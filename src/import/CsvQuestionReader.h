#pragma once

#include "store/QuestionFile.h"

// A CSV or TSV question file (UTF-8 with or without BOM, or GB18030): a header row
// and one question a row, parsed by libcsv in strict mode.
class CsvQuestionReader
{
public:
    // separator 0: comma, tab or semicolon, whichever the header line uses most.
    static QuestionFile read(const QByteArray& bytes, char separator = 0);

private:
    static char separatorOf(const QByteArray& firstLine);
};
