// Times the program's start on the large bank, from the platform services to the
// main menu on screen: where the bank lives, its check, the data module, the main
// window with its menu and the shared windows. Offscreen, with the real services.
// Also the resident memory of a process that has started on the large bank and opened
// the practice window on a 5,000-question chapter: measured in a child process of its
// own (this program again, with --practice-window-memory), so that the bank's
// generation and the other benchmarks do not count.
#include "LargeBank.h"

#include "app/ProgramServices.h"
#include "app/StartUp.h"
#include "app/TFrmStart.h"
#include "store/BankLocation.h"
#include "store/TDM1.h"
#include "ui/Theme.h"

#include "practice/TFrmLxxt.h"
#include "store/PracticeQueries.h"
#include "ui/AppContext.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr const char* MemoryOption = "--practice-window-memory";

// The staged program folder: pictures, tunes and the menu; the bank is the large one.
const QString ProgramFolder = QStringLiteral(VELMARIN_PROGRAM_FOLDER);

void BM_StartUpToMenu(benchmark::State& state)
{
    const QString bankFolder = LargeBank::freshCopy();
    QTemporaryDir dataHome;
    for (auto _ : state) {
        auto services = std::make_unique<ProgramServices>();
        auto startUp =
            std::make_unique<StartUp>(services->forStartUp(), BankLocation(bankFolder, dataHome.path()),
                                      [](const QString& bankPath, const Clock& clock) {
                                          return std::make_unique<TDM1>(ProgramFolder, bankPath, clock);
                                      });
        if (!startUp->prepare()) {
            state.SkipWithError("start-up ended early");
            break;
        }
        startUp->mainWindow()->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        startUp.reset(); // never closed: no backup at close is timed
        services.reset();
        state.ResumeTiming();
    }
}

// This process's resident memory now and at its peak, in MB, as the kernel counts them.
QString memoryLine()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(status.readAll());
    const auto kilobytes = [&](const QString& field) {
        const QRegularExpressionMatch m = QRegularExpression(field + u":\\s*(\\d+) kB"_s).match(text);
        return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1.0;
    };
    return u"rss %1 peak %2"_s.arg(kilobytes(u"VmRSS"_s)).arg(kilobytes(u"VmHWM"_s));
}

// The child: start-up on the bank folder, the menu shown, then the practice window open on
// the 5,000-question chapter; prints its memory and ends.
int practiceWindowMemory(const QString& bankFolder)
{
    QTemporaryDir dataHome;
    ProgramServices services;
    StartUp startUp(services.forStartUp(), BankLocation(bankFolder, dataHome.path()),
                    [](const QString& bankPath, const Clock& clock) {
                        return std::make_unique<TDM1>(ProgramFolder, bankPath, clock);
                    });
    if (!startUp.prepare())
        return 1;
    startUp.mainWindow()->show();
    AppContext& ctx = *startUp.context();
    ctx.PracticeQuery =
        PracticeQueries::chapterSet(PracticeMode::NewQuestions, LargeBank::FiveThousandChapter);
    TFrmLxxt window(ctx, startUp.mainWindow());
    if (!window.LoadPracticeSet())
        return 1;
    window.show();
    QCoreApplication::processEvents();
    std::cout << memoryLine().toStdString() << std::endl;
    return 0;
}

void BM_PracticeWindowMemory(benchmark::State& state)
{
    const QString bankFolder = LargeBank::freshCopy();
    QString line;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(MemoryOption), bankFolder});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the practice window did not open on the large bank");
            return;
        }
        line = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
    }
    const QStringList fields = line.split(u' ');
    if (fields.size() == 4) {
        state.counters["rss_MB"] = fields[1].toDouble();
        state.counters["peak_rss_MB"] = fields[3].toDouble();
    }
}

} // namespace

BENCHMARK(BM_PracticeWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_StartUpToMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Theme::apply(app);
    if (argc == 3 && std::strcmp(argv[1], MemoryOption) == 0)
        return practiceWindowMemory(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
