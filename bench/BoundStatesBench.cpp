// The bound-state search of the two-level pages (the double well's lowest
// pair) as the window runs it, a coarse relaxation whose pair starts the
// fine one, beside its reference: the coarse relaxation alone, which the
// window ran before its pair had to hold the levels. Both timed on the
// thread's CPU clock.

#include "ThreadCpuClock.h"
#include "experiments/TwoLevelFixtures.h"

#include <benchmark/benchmark.h>

namespace vxo {
namespace {

void timeSearch(benchmark::State& state, double imaginaryTimeStep)
{
    const std::uint64_t n = static_cast<std::uint64_t>(state.range(0));
    const PotentialField2D well = fixtures::rasterise(fixtures::doubleWellScene(false), n, 4, 16.0, 2.0);
    BoundStateSettings settings = fixtures::pairSettings();
    settings.imaginaryTimeStep = imaginaryTimeStep;
    for (auto _ : state) {
        const double start = bench::threadCpuMilliseconds();
        const BoundStateResult pair = BoundStates1D::compute(well, settings);
        state.SetIterationTime(1e-3 * (bench::threadCpuMilliseconds() - start));
        benchmark::DoNotOptimize(pair.states.data());
    }
}

void BM_BoundStatePairAsTheWindowRunsIt(benchmark::State& state)
{
    timeSearch(state, BoundStateSettings().imaginaryTimeStep);
}
BENCHMARK(BM_BoundStatePairAsTheWindowRunsIt)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reference: the coarse relaxation alone.
void BM_BoundStatePairCoarseAlone(benchmark::State& state)
{
    timeSearch(state, BoundStates1D::kCoarseImaginaryTimeStep);
}
BENCHMARK(BM_BoundStatePairCoarseAlone)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vxo
