// In-game days the automatic player plays per second of CPU, saves included: the speed of
// `quillmoor sim` from a fresh game over 100, 1000 and 3000 days, in its own temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/sim.h"

namespace quill {
namespace {

// Each iteration plays the same seed from its first day, so iterations compare.
void BM_SimSeason(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    long long played = 0, writes = 0;
    for (auto _ : state) {
        SimOptions options;
        options.seed = 1;
        options.assets = QUILL_BENCH_ASSETS;
        Simulation sim(options);
        for (int d = 0; d < days; ++d) sim.RunDay();
        played += days;
        writes += sim.saves();
    }
    state.counters["days_per_s"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["writes_per_day"] = static_cast<double>(writes) / static_cast<double>(played);
}
BENCHMARK(BM_SimSeason)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
