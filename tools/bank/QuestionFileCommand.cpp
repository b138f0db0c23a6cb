/*
 * Implements the import and export commands of velmarin-bank. parse splits the arguments into
 * options and exactly three positionals: command, bank and file. run dispatches on the command and
 * turns a StoreError or QuestionFileError into a message and the Refused status. Import reads the
 * question file, opens the bank, prints a preview, and writes only when the preview allows it and
 * --dry-run is absent. Export checks the extension, collects the chapter's questions and writes
 * them with the matching writer.
 */
#include "QuestionFileCommand.h"

#include "BankCommand.h"
#include "import/MoodleXmlQuestionWriter.h"
#include "import/QuestionFileError.h"
#include "import/QuestionFileReader.h"
#include "import/XlsxQuestionWriter.h"
#include "platform/SystemClock.h"
#include "store/QuestionExport.h"
#include "store/QuestionImport.h"
#include "store/StoreError.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bank as the program opens it; its program folder is the folder above data/.
std::unique_ptr<TDM1> openBank(const QString& path, const Clock& clock)
{
    // Checked before TDM1 is built, so a wrong path is reported by name.
    if (!QFileInfo(path).isFile())
        throw StoreError(u"%1：题库文件不存在"_s.arg(path));
    const QFileInfo bank(path);
    // A bank at /p/data/b.db gets /p as its program folder.
    auto dm = std::make_unique<TDM1>(QDir(bank.absolutePath() + u"/.."_s).absolutePath(),
                                     bank.absoluteFilePath(), clock);
    // Any successFlag other than 1 means the open failed, and its openError text is thrown.
    if (dm->successFlag() != 1)
        throw StoreError(dm->openError());
    return dm;
}

} // namespace

bool QuestionFileCommand::handles(const QString& command)
{
    return command == u"import"_s || command == u"export"_s;
}

QString QuestionFileCommand::usage()
{
    return u"      velmarin-bank import BANK FILE [--parent CODE | --chapter CODE] [--dry-run]\n"
           u"      velmarin-bank export BANK FILE --chapter CODE [--wrong]\n"_s;
}

bool QuestionFileCommand::parse(const QStringList& arguments, Options* options, QString* problem)
{
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Options may appear anywhere among the positionals; a repeated option keeps its last
        // value.
        if (argument == u"--parent"_s || argument == u"--chapter"_s) {
            // A trailing "--parent" or "--chapter" has no value to take.
            if (i + 1 >= arguments.size()) {
                *problem = u"%1 后面缺少章节代码"_s.arg(argument);
                return false;
            }
            (argument == u"--parent"_s ? options->parent : options->chapter) = arguments[++i];
        } else if (argument == u"--dry-run"_s) {
            options->dryRun = true;
        } else if (argument == u"--wrong"_s) {
            options->wrong = true;
        } else if (argument.startsWith(u"--"_s)) {
            *problem = u"未知选项 %1"_s.arg(argument);
            return false;
        } else {
            positional.append(argument);
        }
    }
    // The command word is one of the three positionals, so the arguments must still include it.
    if (positional.size() != 3) {
        *problem = u"参数不对"_s;
        return false;
    }
    options->command = positional[0];
    options->bank = positional[1];
    options->file = positional[2];
    // Any command other than "import" is checked as an export here.
    const bool importing = options->command == u"import"_s;
    // Each branch sets problem only when options conflict; when all fit, problem stays empty and
    // parse succeeds.
    if (importing && !options->parent.isEmpty() && !options->chapter.isEmpty())
        *problem = u"--parent 和 --chapter 只能选一个"_s;
    else if (importing && options->wrong)
        *problem = u"--wrong 只用于 export"_s;
    else if (!importing && (options->chapter.isEmpty() || !options->parent.isEmpty() || options->dryRun))
        *problem = u"export 需要 --chapter，且不用 --parent 和 --dry-run"_s;
    return problem->isEmpty();
}

int QuestionFileCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& errors)
{
    Options options;
    QString problem;
    if (!parse(arguments, &options, &problem)) {
        // A usage error prints the full usage of the program, not only these commands.
        errors << problem << u'\n' << BankCommand::usage();
        errors.flush();
        return BankCommand::UsageError;
    }
    try {
        // Only these two exception types become Refused; any other propagates to the caller.
        return options.command == u"import"_s ? runImport(options, out, errors)
                                              : runExport(options, out, errors);
    } catch (const StoreError& e) {
        errors << u"velmarin-bank: "_s << e.message() << u'\n';
    } catch (const QuestionFileError& e) {
        errors << u"velmarin-bank: "_s << e.message() << u'\n';
    }
    errors.flush();
    return BankCommand::Refused;
}

int QuestionFileCommand::runImport(const Options& options, QTextStream& out, QTextStream& errors)
{
    const QuestionFile file = QuestionFileReader::read(options.file);
    const SystemClock clock;
    const auto dm = openBank(options.bank, clock);
    // Without a destination the questions go into new chapters under the first subject.
    const QuestionImport::Destination destination{
        options.chapter.isEmpty() ? QuestionImport::Destination::Kind::NewChapters
                                  : QuestionImport::Destination::Kind::Chapter,
        options.chapter.isEmpty() ? (options.parent.isEmpty() ? u"1"_s : options.parent) : options.chapter};
    QuestionImport import(*dm, file, options.file);
    const QuestionImport::Preview preview = import.preview(destination);
    for (const QString& line : preview.summary())
        out << line << u'\n';
    // Refused rows are printed even when the file can still be imported.
    for (const FileRefusal& refusal : preview.refusals)
        out << refusal.text() << u'\n';
    out.flush();
    if (!preview.canImport())
        return BankCommand::Refused;
    // A dry run stops after a passing preview and reports success without writing.
    if (options.dryRun)
        return BankCommand::Success;
    const QuestionImport::Result result = import.write(destination);
    (result.imported ? out : errors) << result.message << u'\n';
    out.flush();
    errors.flush();
    return result.imported ? BankCommand::Success : BankCommand::Refused;
}

int QuestionFileCommand::runExport(const Options& options, QTextStream& out, QTextStream& /*errors*/)
{
    // Lowercased, so "Q.XLSX" is accepted; any other extension is refused before the bank is
    // opened.
    const QString suffix = QFileInfo(options.file).suffix().toLower();
    if (suffix != u"xlsx"_s && suffix != u"xml"_s)
        throw StoreError(u"%1：只能导出为 .xlsx 或 .xml（Moodle XML）文件"_s.arg(options.file));
    const SystemClock clock;
    const auto dm = openBank(options.bank, clock);
    const QVector<FileQuestion> questions = QuestionExport(*dm).chapter(options.chapter, options.wrong);
    // Nothing is written when the chapter yields no questions.
    if (questions.isEmpty())
        throw StoreError(u"章节“%1”中没有可以导出的试题"_s.arg(options.chapter));
    if (suffix == u"xlsx"_s)
        XlsxQuestionWriter::write(options.file, questions);
    else
        MoodleXmlQuestionWriter::write(options.file, questions);
    out << u"已导出 %1 道试题到 %2\n"_s.arg(questions.size()).arg(options.file);
    out.flush();
    return BankCommand::Success;
}
