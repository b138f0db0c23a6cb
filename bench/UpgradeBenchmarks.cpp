// Merging a large upgrade file into the large bank, its backup included.
#include "LargeBank.h"

#include "platform/SystemClock.h"
#include "store/TDM1.h"
#include "store/UpgradeMerge.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int UpgradeQuestions = 10000;

void BM_MergeUpgrade(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/upgrade.mdb");
    LargeBank::generateUpgrade(file, UpgradeQuestions);
    SystemClock clock;
    for (auto _ : state) {
        // Each merge needs a bank that has not had this upgrade yet.
        state.PauseTiming();
        const QString copy = LargeBank::freshCopy();
        auto dm = std::make_unique<TDM1>(copy, clock);
        state.ResumeTiming();
        const UpgradeMerge::Result result = UpgradeMerge::run(*dm, file);
        if (result.outcome != UpgradeMerge::Outcome::Merged) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        dm.reset();
        QDir(copy).removeRecursively(); // the copy and its backup are large
        state.ResumeTiming();
    }
    state.counters["questions"] = UpgradeQuestions;
}

} // namespace

BENCHMARK(BM_MergeUpgrade)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
