// Benchmarks of the review plan on the generated bank with half of its questions answered.
#include "LargeBank.h"

#include "platform/SystemClock.h"
#include "store/ReviewPlan.h"
#include "store/ReviewPlanSource.h"
#include "store/TDM1.h"

#include <benchmark/benchmark.h>

namespace {

QString answeredCopy()
{
    const QString folder = LargeBank::freshCopy();
    LargeBank::answerHalf(folder, QDate::currentDate());
    return folder;
}

// Today's review list from 50,000 memory states: read, rank and cut to the day's amount.
void BM_ReviewPlanToday(benchmark::State& state)
{
    SystemClock clock;
    TDM1 dm(answeredCopy(), clock);
    qsizetype due = 0;
    qsizetype items = 0;
    for (auto _ : state) {
        const ReviewPlan plan = ReviewPlanSource(dm).plan();
        due = plan.todaysKeys().size();
        items = plan.items().size();
    }
    state.counters["answered"] = double(items);
    state.counters["due"] = double(due);
}

// The exam-day forecast: the plan followed day by day up to the exam (the study plan window, the chart).
void BM_ReviewForecast(benchmark::State& state)
{
    SystemClock clock;
    TDM1 dm(answeredCopy(), clock);
    const ReviewPlan plan = ReviewPlanSource(dm).plan();
    double followed = 0;
    for (auto _ : state)
        followed = plan.forecast().value_or(ReviewPlan::Forecast{}).followed;
    state.counters["followed"] = followed;
}

// The first open of a bank answered before memory states were kept seeds 50,000 of them.
void BM_SeedMemoryStates(benchmark::State& state)
{
    SystemClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = answeredCopy();
        state.ResumeTiming();
        TDM1 dm(folder, clock);
        benchmark::DoNotOptimize(dm.successFlag());
    }
}

} // namespace

BENCHMARK(BM_ReviewPlanToday)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReviewForecast)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SeedMemoryStates)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
