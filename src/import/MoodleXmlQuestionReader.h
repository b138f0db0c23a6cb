#pragma once

#include "store/QuestionFile.h"

// Moodle XML: multichoice, truefalse, essay and shortanswer questions (shortanswer
// as a subjective question whose reference answer is its accepted answers);
// categories become chapter paths; HTML text stays HTML with its embedded pictures
// as data: URIs. Other question types are refused with their type named.
class MoodleXmlQuestionReader
{
public:
    static QuestionFile read(const QByteArray& bytes);
};
