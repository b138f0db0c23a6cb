#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The question-file commands of velmarin-bank, on a bank that exists:
//   import BANK FILE [--parent CODE | --chapter CODE] [--dry-run]
//   export BANK FILE --chapter CODE [--wrong]
// import prints the preview's summary and each refused row (its line first) and writes
// unless --dry-run; export writes XLSX or Moodle XML by the file's extension.
// Exit status: 0 when at least one question was (or would be) imported or exported,
// 1 when the file or bank was refused, 2 for a usage error.
class QuestionFileCommand
{
public:
    static bool handles(const QString& command);
    static QString usage();
    // arguments: without the program name.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& errors);

private:
    struct Options
    {
        QString command;
        QString bank;
        QString file;
        QString parent;
        QString chapter;
        bool dryRun = false;
        bool wrong = false;
    };
    static bool parse(const QStringList& arguments, Options* options, QString* problem);
    static int runImport(const Options& options, QTextStream& out, QTextStream& errors);
    static int runExport(const Options& options, QTextStream& out, QTextStream& errors);
};
