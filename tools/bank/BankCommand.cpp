/*
 * Runs the velmarin-bank command line. Question-file commands are handed to QuestionFileCommand;
 * the rest are parsed into Options, and execute reads the source, checks it and writes either a
 * bank or an upgrade file. A usage problem returns UsageError together with the usage text. A
 * StoreError or other standard exception from reading, checking or writing is printed as one line
 * and returns Refused.
 */
#include "BankCommand.h"

#include "BankChecker.h"
#include "BankSource.h"
#include "BankWriter.h"
#include "QuestionFileCommand.h"
#include "store/BaseBank.h"

#include "store/StoreError.h"

#include <QTextStream>

#include <filesystem>
#include <optional>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

QString BankCommand::usage()
{
    return u"用法：velmarin-bank build SOURCE OUT [--force]\n"
           u"      velmarin-bank upgrade SOURCE OUT [--force] [--base BANK]\n"_s +
           QuestionFileCommand::usage();
}

bool BankCommand::parse(const QStringList& arguments, Options* options, QString* problem)
{
    QStringList positional;
    // Options may appear anywhere among the positional words. --base consumes the following
    // argument as its value, so the loop skips that argument.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--force"_s) {
            options->force = true;
        } else if (argument == u"--base"_s) {
            if (i + 1 >= arguments.size()) {
                *problem = u"--base 后面缺少题库文件"_s;
                return false;
            }
            options->base = arguments[++i];
        } else if (argument.startsWith(u"--"_s)) {
            *problem = u"未知选项 %1"_s.arg(argument);
            return false;
        } else {
            positional.append(argument);
        }
    }
    // Exactly three positional words are needed, and the first must be build or upgrade, as in
    // "upgrade src out.mdb --base bank.mdb".
    if (positional.size() != 3 || (positional[0] != u"build"_s && positional[0] != u"upgrade"_s)) {
        *problem = u"参数不对"_s;
        return false;
    }
    options->command = positional[0];
    options->source = positional[1];
    options->out = positional[2];
    // --base is refused for build because only an upgrade is checked against an existing bank.
    if (options->command == u"build"_s && !options->base.isEmpty()) {
        *problem = u"--base 只用于 upgrade"_s;
        return false;
    }
    return true;
}

void BankCommand::execute(const Options& options)
{
    const bool upgrade = options.command == u"upgrade"_s;
    const BankContent content = BankSource::read(options.source);
    std::optional<BaseBank> base;
    if (!options.base.isEmpty()) {
        // Compared as files, so that another spelling of the path or a link is found too.
        std::error_code error;
        // With the error_code form, equivalent returns false rather than throwing when it cannot
        // compare the paths, for example when OUT does not exist yet.
        if (std::filesystem::equivalent(options.out.toStdString(), options.base.toStdString(), error))
            throw StoreError(u"%1: 这是基础题库本身，升级文件不能写在它的位置上"_s.arg(options.out));
        base = BaseBank::read(options.base);
    }
    // The whole check runs before the writer is even created, so a refused source never touches
    // OUT.
    BankChecker(content, upgrade ? BankChecker::Target::Upgrade : BankChecker::Target::Bank,
                base ? &*base : nullptr)
        .check();
    const BankWriter writer(content);
    if (upgrade)
        writer.writeUpgrade(options.out, options.force);
    else
        writer.writeBank(options.out, options.force);
}

int BankCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& errors)
{
    // Import and export commands are recognised by their first word and follow their own argument
    // rules.
    if (!arguments.isEmpty() && QuestionFileCommand::handles(arguments.first()))
        return QuestionFileCommand::run(arguments, out, errors);
    Options options;
    QString problem;
    if (!parse(arguments, &options, &problem)) {
        errors << problem << u'\n' << usage();
        errors.flush();
        return UsageError;
    }
    try {
        execute(options);
        return Success;
    } catch (const StoreError& e) {
        errors << u"velmarin-bank: "_s << e.message() << u'\n';
    } catch (const std::exception& e) {
        errors << u"velmarin-bank: "_s << QString::fromLocal8Bit(e.what()) << u'\n';
    }
    errors.flush();
    return Refused;
}
