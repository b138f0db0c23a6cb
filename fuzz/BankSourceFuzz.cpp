/*
 * Runs fuzz bytes as a JSON bank source through the read and the check, and writes a bank only for
 * content that passes. A StoreError before the write ends the input quietly, but one from the
 * write aborts the process.
 */
#include "BankSourceFuzz.h"

#include "FuzzApplication.h"

#include "BankChecker.h"
#include "BankSource.h"
#include "BankWriter.h"

#include "store/StoreError.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

void BankSourceFuzz::run(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication::ensure();
    // One temporary folder serves the whole process, and each passing input writes bank.mdb into
    // it again.
    static const QTemporaryDir folder;
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    BankContent content;
    try {
        BankSource source;
        source.readText(json, u"fuzz.json"_s);
        content = source.content();
        content.source = u"fuzz.json"_s;
        BankChecker(content, BankChecker::Target::Bank).check();
    } catch (const StoreError&) {
        return;
    }
    try {
        BankWriter(content).writeBank(folder.filePath(u"bank.mdb"_s), true);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "a checked source failed to write: %s\n", e.message().toUtf8().constData());
        std::abort();
    }
}
