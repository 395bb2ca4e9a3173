// The Zitterbewegung recorder's sample (the centroid, the current, the
// components' norms and the far seam's density, then the drift fit) beside
// its reference, one free Dirac step on the same grid: the run takes a
// sample every second step, so the sample should cost at most half a step.
// Both timed on the thread's CPU clock.

#include "ThreadCpuClock.h"
#include "core/DiracSplitStepSolver2D.h"
#include "experiments/DiracZitterbewegungRecorder.h"
#include "experiments/QuantumZitterbewegung2D.h"

#include <benchmark/benchmark.h>

namespace vxo {
namespace {

constexpr double kHbar = 1.0;
constexpr double kWidth = 81.92;

// The guided packet's settings on an n x n box 81.92 wide, prepared.
ZitterbewegungConfig preparedSpinor(DiracSpinor2D& spinor, std::uint64_t n)
{
    ZitterbewegungConfig config;
    config.enabled = true;
    const float d = static_cast<float>(kWidth / static_cast<double>(n));
    spinor.resize(n, n, d, d);
    QuantumZitterbewegung2D::prepareInitialState(spinor, config, kHbar, nullptr);
    return config;
}

void BM_ZitterbewegungSample(benchmark::State& state)
{
    DiracSpinor2D spinor;
    const ZitterbewegungConfig config = preparedSpinor(spinor, static_cast<std::uint64_t>(state.range(0)));
    DiracZitterbewegungRecorder recorder(4096);
    recorder.configure(spinor, config, kHbar);
    double t = 0.0;
    for (auto _ : state) {
        const double start = bench::threadCpuMilliseconds();
        recorder.record(t += 0.04, spinor);
        state.SetIterationTime(1e-3 * (bench::threadCpuMilliseconds() - start));
        benchmark::DoNotOptimize(recorder.samples().back().meanX);
    }
}
BENCHMARK(BM_ZitterbewegungSample)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reference: the free Dirac step the sample sits between.
void BM_ZitterbewegungFreeStep(benchmark::State& state)
{
    DiracSpinor2D spinor;
    const ZitterbewegungConfig config = preparedSpinor(spinor, static_cast<std::uint64_t>(state.range(0)));
    DiracSplitStepSolver2D solver;
    solver.configure(DiracParameters{static_cast<float>(kHbar), 0.02f, static_cast<float>(config.lightSpeed),
                                     static_cast<float>(config.restMass)});
    for (auto _ : state) {
        const double start = bench::threadCpuMilliseconds();
        solver.stepFree(spinor);
        state.SetIterationTime(1e-3 * (bench::threadCpuMilliseconds() - start));
        benchmark::DoNotOptimize(spinor.upper.data());
    }
}
BENCHMARK(BM_ZitterbewegungFreeStep)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vxo
