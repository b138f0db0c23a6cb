#pragma once

#include "store/FileQuestion.h"

#include <QVector>

// Writes questions as Moodle XML: a category question for each chapter path, then
// multichoice, truefalse and essay questions. The file appears under its name only
// when complete; any failure throws QuestionFileError.
class MoodleXmlQuestionWriter
{
public:
    static void write(const QString& path, const QVector<FileQuestion>& questions);
};
