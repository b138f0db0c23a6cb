#pragma once

#include "store/QuestionFile.h"

// GIFT: questions separated by blank lines, answers in braces: {=right ~wrong},
// {~%50%a ~%50%b ~%-100%c}, {T}, {}; ::title::, // comments, $CATEGORY: lines,
// [html] markers and backslash escapes. Matching, numerical and missing-word
// questions are skipped and named.
class GiftQuestionReader
{
public:
    static QuestionFile read(const QByteArray& bytes);
};
