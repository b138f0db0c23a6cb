#pragma once

#include "store/FileQuestion.h"

// Turns the answer a file states into the bank's encoding, and finds the type from
// it where the file names none. Shared by every reader, so that all formats agree.
class FileAnswer
{
public:
    // Sets question.type (when 0), question.answer and, for 主观 types,
    // question.referenceAnswer; drops options of types that have none.
    // Returns why the question cannot be imported, empty when it can.
    static QString complete(FileQuestion& question, const QString& answer);

private:
    static QString typeFromAnswer(FileQuestion& question, const QString& answer);
    static QString choice(FileQuestion& question, const QString& answer);
    static QString lengthProblem(const FileQuestion& question, const QString& answer);
};
