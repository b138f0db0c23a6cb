#pragma once

#include "FileRefusal.h"
#include "QuestionFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class TDM1;

// Maps the questions of a read question file onto the bank: the one entry point for
// the upgrade window and the command line. No widget, no prompt.
//
// preview() says what an import would do without writing: how many questions of each
// type, into which chapters (new ones made by ImportChapters), the first questions as
// they will be stored, and every row that cannot come in, the file's own refusals and
// the bank's (a type no subject's type table has, an answer that does not fit its type
// and options by AnswerFit, a point the bank lacks, a picture from outside pic/), by line.
// write() checks the same again, backs the bank up, then writes every question as
// question entry does (a key of its own, F1 = 2, C3 up the chapters, q on cited points
// and their catalogue nodes, the search index) with its new chapters and the record of
// the file, all in one transaction. The same file (by its bytes) is refused the second
// time, and a file that brings nothing is refused with a message that says so.
//
// Whatever the outcome other than imported, the bank is exactly as it was before.
class QuestionImport
{
public:
    struct Destination
    {
        enum class Kind
        {
            Chapter,    // every question into the existing leaf chapter `code`
            NewChapters // chapters from the file's paths under the chapter `code`
        };
        Kind kind = Kind::NewChapters;
        QString code;

        bool operator==(const Destination&) const = default;
    };

    struct TypeCount
    {
        int type = 0;
        QString name;
        int questions = 0;
    };
    struct ChapterCount
    {
        QString code;
        QString caption; // the names from the subject down
        bool isNew = false;
        int questions = 0;
    };
    struct Sample
    {
        FileQuestion source;
        QString key;
        QString chapter;
        QString stem;        // stored rich text, options included
        QString explanation; // stored rich text; null when none
    };

    struct Preview
    {
        QString format;
        int fileQuestions = 0; // questions and refused rows the file holds
        int accepted = 0;
        QVector<TypeCount> types;
        QVector<ChapterCount> chapters;
        QVector<Sample> samples; // the first questions
        QVector<FileRefusal> refusals;
        // Why nothing can be imported at all (same file again, no question, bad destination); empty
        // otherwise.
        QString problem;

        bool canImport() const { return problem.isEmpty() && accepted > 0; }
        // The summary lines: what comes in where, or why nothing does.
        QStringList summary() const;
    };

    struct Result
    {
        bool imported = false;
        // For the user: the headline, then what came in and where the backup is, or why not.
        QString message;
        QString backupPath;
        int questions = 0;
        QStringList chapters; // captions of the chapters that received questions
    };

    static constexpr int SampleCount = 5;
    // Keys "IM" + this many digits: no "U" (the user's keys) and no "-" (shared stems).
    static constexpr int KeyDigits = 8;

    // fileName: the file's name as the user chose it, for a chapter named after it and the record.
    QuestionImport(TDM1& dm, const QuestionFile& file, const QString& fileName);

    // Never throws.
    Preview preview(const Destination& destination);
    // Writes what the last preview of the same destination showed (or checks anew). Never throws.
    Result write(const Destination& destination);

private:
    struct Plan;
    // The plan a preview made, kept for the write: its keys and codes are checked again by the
    // bank's own keys when written, so a bank changed in between fails whole rather than clashing.
    std::shared_ptr<const Plan> m_plan;
    Destination m_planDestination;

    TDM1& m_dm;
    const QuestionFile& m_file;
    QString m_fileName;
};
