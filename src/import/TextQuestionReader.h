#pragma once

#include "store/QuestionFile.h"

// A plain text file of numbered questions ("1." "1、" "（1）"), options on their own
// lines or inline ("A." "A、" "A)"), "答案：" and "解析：" lines, optional type tags
// ("【单选题】") or type headings ("一、单项选择题"), chapter headings ("第一章 …", "# …").
// Everything stays plain text, whatever it looks like.
class TextQuestionReader
{
public:
    static QuestionFile read(const QByteArray& bytes);
};
