// corpus_replay TARGET FOLDER: feeds every file of FOLDER to the fuzz entry TARGET
// ("bank-source", "upgrade-file", or a question file format: "xlsx", "csv", "text",
// "moodle-xml", "gift", "aiken"), so that each input the fuzzers kept, and each crash
// they found, stays a regression test without libFuzzer. An entry that finds a fault
// aborts, which fails the test with the file named just before.
#include "BankSourceFuzz.h"
#include "QuestionFileFuzz.h"
#include "UpgradeFileFuzz.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

using Entry = std::function<void(const std::uint8_t*, std::size_t)>;

Entry questionFile(const QString& fileName)
{
    return [fileName](const std::uint8_t* data, std::size_t size) {
        QuestionFileFuzz::run(data, size, fileName);
    };
}

const std::map<std::string, Entry>& entries()
{
    static const std::map<std::string, Entry> all{
        {"bank-source", BankSourceFuzz::run},   {"upgrade-file", UpgradeFileFuzz::run},
        {"xlsx", questionFile(u"fuzz.xlsx"_s)}, {"csv", questionFile(u"fuzz.csv"_s)},
        {"text", questionFile(u"fuzz.txt"_s)},  {"moodle-xml", questionFile(u"fuzz.xml"_s)},
        {"gift", questionFile(u"fuzz.gift"_s)}, {"aiken", questionFile(u"fuzz.aiken"_s)},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    const auto entry = argc == 3 ? entries().find(argv[1]) : entries().end();
    if (entry == entries().end()) {
        std::fprintf(stderr,
                     "usage: corpus_replay bank-source|upgrade-file|xlsx|csv|text|moodle-xml|gift|aiken "
                     "FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no corpus files in %s\n", argv[2]);
        return 1;
    }
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s\n", qPrintable(name));
        std::fflush(stdout);
        entry->second(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    }
    std::printf("%lld files replayed\n", static_cast<long long>(names.size()));
    return 0;
}
