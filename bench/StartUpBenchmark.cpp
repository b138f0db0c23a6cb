// Times the program's start on the large bank, from the platform services to the
// main menu on screen: where the bank lives, its check, the data module, the main
// window with its menu and the shared windows. Offscreen, with the real services.
#include "LargeBank.h"

#include "app/ProgramServices.h"
#include "app/StartUp.h"
#include "app/TFrmStart.h"
#include "store/BankLocation.h"
#include "store/TDM1.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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

} // namespace

BENCHMARK(BM_StartUpToMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Theme::apply(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
