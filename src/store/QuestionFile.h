#pragma once

#include "FileQuestion.h"
#include "FileRefusal.h"

#include <QByteArray>
#include <QVector>

// What a question file holds, read but not yet checked against the bank.
struct QuestionFile
{
    QString format; // "XLSX", "CSV", "文本", "Moodle XML", "GIFT", "Aiken"
    QVector<FileQuestion> questions;
    QVector<FileRefusal> refusals; // rows/questions that cannot be imported, each with its line
    QByteArray sha256;             // of the file's bytes: the file's identity
};
