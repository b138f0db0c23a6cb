// corpus_replay TARGET FOLDER: feeds every file of FOLDER to the fuzz entry TARGET
// ("bank-source" or "upgrade-file"), so that each input the fuzzers kept, and each
// crash they found, stays a regression test without libFuzzer. An entry that finds
// a fault aborts, which fails the test with the file named just before.
#include "BankSourceFuzz.h"
#include "UpgradeFileFuzz.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    if (argc != 3 ||
        (std::strcmp(argv[1], "bank-source") != 0 && std::strcmp(argv[1], "upgrade-file") != 0)) {
        std::fprintf(stderr, "usage: corpus_replay bank-source|upgrade-file FOLDER\n");
        return 2;
    }
    const bool source = std::strcmp(argv[1], "bank-source") == 0;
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
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        if (source)
            BankSourceFuzz::run(data, std::size_t(bytes.size()));
        else
            UpgradeFileFuzz::run(data, std::size_t(bytes.size()));
    }
    std::printf("%lld files replayed\n", static_cast<long long>(names.size()));
    return 0;
}
