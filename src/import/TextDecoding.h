#pragma once

#include <QByteArray>
#include <QString>

// The text of a question file: UTF-8 (with or without BOM) or GB18030, whichever the
// bytes are, with Windows line ends as "\n". UTF-16, NUL bytes and bytes that are neither are refused
// (QuestionFileError).
class TextDecoding
{
public:
    static QString decode(const QByteArray& bytes);
};
