#pragma once

#include "store/QuestionFile.h"

// Aiken: a stem, options "A. " or "A) " on their own lines, then "ANSWER: B".
class AikenQuestionReader
{
public:
    static QuestionFile read(const QByteArray& bytes);
    // Whether a .txt file is Aiken rather than numbered questions: it has an "ANSWER:" line.
    static bool looksLikeAiken(const QByteArray& bytes);
};
