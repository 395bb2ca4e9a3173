// The window at the knobs' ends: every barrier and two-level experiment and
// a sample of the others, each with one knob at an end of its range or a
// step inside it (Universe X and Y, the packet's momentum) on the coarsest
// and the finest grid, played at 16x through the window's own Play until the
// run pauses itself at its reading and the pages' work after it (the barrier
// pages' check of their cells) has ended, or for a bound of steps. A timer of
// no interval probes the event loop; every wait between two of its answers
// is kept on the GUI thread's CPU clock, and those that held a tick of the
// run give the run's median tick. Each run reports its longest wait beside
// its own median tick: a page, a check or a relayout that stalls the window
// shows as a ratio well above 1, whatever the machine.
//
// A virtual machine's CPU clock itself jitters: a loop of fixed work reads
// up to ten times its median now and then (`BM_FixedWorkJitter` shows it
// beside the walk). A stall comes back at the same point of the run, jitter
// does not: each case is played VXO_WALK_REPEATS times (default 5), and a
// wait counts at what it cost in the repeat where it cost least, the
// repeats' waits matched by the step the run had reached (within one tick's
// steps). `longest_ms` is that; `raw_longest_ms` the first repeat's own;
// `pausing_ms` the first repeat's wait that held the tick in which the run
// paused itself at its reading, `after_pause_ms` the longest after it.
//
// Beside it, the docks: each floated and docked again, and all floated at
// once, on the GUI thread's CPU clock beside loading a preset in the same
// window. Run it on a display (QT_QPA_PLATFORM=xcb under xvfb-run) to see
// what a window manager's frames add.
//
// Steps of each run at most: VXO_WALK_STEPS (default 25000, 500 time units
// at the presets' dt: past the slowest reading and its check). Runs are
// bounded by steps, not seconds, so that on a loaded machine as on an idle
// one every run reaches its reading and the table holds its ticks.

#include "app/TransportClock.h"
#include "app/mainwindow/MainWindow.h"
#include "common/MainWindowProbe.h"
#include "document/ExperimentCatalogue.h"

#include "BenchWindow.h"
#include "ThreadCpuClock.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vxo {
namespace {

constexpr int kSpeed16x = 6;
constexpr int kCoarsestGrid = 0;
constexpr int kPresetGrid = -1; // the grid the preset loads
constexpr int kFinestGrid = 2;

int positiveFromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

int walkSteps() { return positiveFromEnvironment("VXO_WALK_STEPS", 25000); }
int walkRepeats() { return positiveFromEnvironment("VXO_WALK_REPEATS", 5); }

template <typename Widget>
Widget* named(QObject& window, const char* name)
{
    return window.findChild<Widget*>(QLatin1String(name));
}

// One knob moved from the preset: a spin box to the end of its range (or a
// step inside it), or to a value.
struct Setting {
    const char* box;
    enum { Low, LowPlusStep, HighMinusStep, High, Value } where;
    double value = 0.0;
};
// The knobs of one run (none: the preset as loaded).
struct Knob {
    const char* label;
    std::vector<Setting> settings;
};

const Knob kKnobs[] = {
    {"preset", {}},
    {"X_min", {{"universeWidthSpinBox", Setting::Low}}},
    {"X_min+1", {{"universeWidthSpinBox", Setting::LowPlusStep}}},
    {"X_max-1", {{"universeWidthSpinBox", Setting::HighMinusStep}}},
    {"X_max", {{"universeWidthSpinBox", Setting::High}}},
    {"Y_min", {{"universeHeightSpinBox", Setting::Low}}},
    {"Y_max", {{"universeHeightSpinBox", Setting::High}}},
    {"p0.5", {{"momentumSpinBox", Setting::Value, 0.5}}},
    {"p1.0", {{"momentumSpinBox", Setting::Value, 1.0}}},
    {"X_min+1_p1.0", {{"universeWidthSpinBox", Setting::LowPlusStep}, {"momentumSpinBox", Setting::Value, 1.0}}},
    {"X_min+1_p1.5", {{"universeWidthSpinBox", Setting::LowPlusStep}, {"momentumSpinBox", Setting::Value, 1.5}}},
};

// The barrier pages (1, 2, 7), the double well and the two-level pages
// (16-25), and a sample of the others: the free packet, the harmonic trap,
// the Zitterbewegung window and the massless Dirac packet.
const int kWalkedPresets[] = {1, 2, 7, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 0, 8, 46, 53};

void setKnob(MainWindow& window, const Knob& knob)
{
    for (const Setting& setting : knob.settings) {
        auto* box = named<QDoubleSpinBox>(window, setting.box);
        if (!box)
            continue;
        const double value = setting.where == Setting::Low             ? box->minimum()
                             : setting.where == Setting::LowPlusStep   ? box->minimum() + box->singleStep()
                             : setting.where == Setting::HighMinusStep ? box->maximum() - box->singleStep()
                             : setting.where == Setting::High          ? box->maximum()
                                                                       : setting.value;
        box->setValue(value);
    }
}

struct WalkRun {
    std::vector<double> tickMs;
    // The longest wait that ended at each step the run reached.
    std::map<std::uint64_t, double> longestAtStep;
    double longestMs = 0.0;
    // The wait that held the tick in which the run paused itself at its
    // reading, and the longest of those after it (the check of the cells).
    double pausingMs = 0.0;
    double afterPauseMs = 0.0;
    bool readingReached = false;
    // The sub-steps a step took on average (0: the spinor's step).
    double subStepsPerStep = 0.0;
};

// Answers of the probe with the run paused and no check going on, after
// which the run counts as settled (a check in slices keeps the loop busy).
constexpr int kSettledAnswers = 50;

// Plays until the run pauses itself and nothing runs after it, or until
// the run has taken `steps` steps.
WalkRun playAndProbe(MainWindow& window, int steps)
{
    WalkRun run;
    auto* runTimer = named<QTimer>(window, "runTimer");
    auto* cellsCheck = named<QTimer>(window, "cellsCheckTimer");
    bool tickRan = false;
    bool paused = false;
    const QMetaObject::Connection marking =
        QObject::connect(runTimer, &QTimer::timeout, [&tickRan] { tickRan = true; });
    double last = bench::threadCpuMilliseconds();
    QTimer probe;
    probe.setInterval(0);
    QEventLoop loop;
    int settledAnswers = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = bench::threadCpuMilliseconds();
        const double wait = now - last;
        last = now;
        if (wait > run.longestMs && std::getenv("VXO_WALK_TRACE"))
            std::fprintf(stderr, "longest so far: %.1f ms, tick %d, t=%.3f, running %d, checking %d\n", wait,
                         int(tickRan), window.schroedingerSolver().time(), int(runTimer->isActive()),
                         int(cellsCheck && cellsCheck->isActive()));
        run.longestMs = std::max(run.longestMs, wait);
        if (paused)
            run.afterPauseMs = std::max(run.afterPauseMs, wait);
        else if (!runTimer->isActive())
            run.pausingMs = wait;
        paused = paused || !runTimer->isActive();
        double& atStep = run.longestAtStep[window.schroedingerSolver().stepCount()];
        atStep = std::max(atStep, wait);
        if (tickRan)
            run.tickMs.push_back(wait);
        tickRan = false;
        const bool settled = !runTimer->isActive() && !(cellsCheck && cellsCheck->isActive());
        settledAnswers = settled ? settledAnswers + 1 : 0;
        if (settledAnswers > kSettledAnswers ||
            window.schroedingerSolver().stepCount() >= static_cast<std::uint64_t>(steps))
            loop.quit();
    });
    const double propagatedBefore = double(MainWindowProbe::subStepsPropagated(window));
    const double stepsBefore = double(window.schroedingerSolver().stepCount());
    named<QAbstractButton>(window, "playButton")->click();
    probe.start();
    loop.exec();
    const double stepsTaken = double(window.schroedingerSolver().stepCount()) - stepsBefore;
    if (stepsTaken > 0.0)
        run.subStepsPerStep = (double(MainWindowProbe::subStepsPropagated(window)) - propagatedBefore) / stepsTaken;
    run.readingReached = !runTimer->isActive();
    named<QAbstractButton>(window, "pauseButton")->click();
    QObject::disconnect(marking);
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The most a wait of `run` near `step` cost: the largest of its waits that
// ended within `reach` steps of it (0 where it has none there).
double mostNear(const WalkRun& run, std::uint64_t step, std::uint64_t reach)
{
    double most = 0.0;
    const auto last = run.longestAtStep.upper_bound(step + reach);
    for (auto at = run.longestAtStep.lower_bound(step > reach ? step - reach : 0); at != last; ++at)
        most = std::max(most, at->second);
    return most;
}

// The first run's longest wait that the other runs also paid near the same
// step: each wait at the least it cost in any of them.
double longestInEveryRun(const std::vector<WalkRun>& runs, std::uint64_t reach)
{
    double longest = 0.0;
    for (const auto& [step, ms] : runs.front().longestAtStep) {
        double least = ms;
        for (std::size_t r = 1; r < runs.size(); ++r)
            least = std::min(least, mostNear(runs[r], step, reach));
        longest = std::max(longest, least);
    }
    return longest;
}

void walkCase(benchmark::State& state, int preset, int grid, const Knob& knob)
{
    MainWindow& window = bench::sharedBenchWindow();
    std::vector<WalkRun> runs;
    for (auto _ : state) {
        runs.clear();
        for (int repeat = 0; repeat < walkRepeats(); ++repeat) {
            window.loadGuidedExperiment(preset);
            setKnob(window, knob);
            if (grid != kPresetGrid)
                named<QComboBox>(window, "gridResolutionComboBox")->setCurrentIndex(grid);
            window.rebuildSimulation();
            MainWindowProbe::setSpeedIndex(window, kSpeed16x);
            runs.push_back(playAndProbe(window, walkSteps()));
        }
        state.SetIterationTime(runs.front().longestMs / 1000.0);
    }
    const WalkRun& run = runs.front();
    TransportClock at16x;
    at16x.setSpeed(TransportClock::speedOfChoice(kSpeed16x));
    const double longest = longestInEveryRun(runs, static_cast<std::uint64_t>(at16x.stepsPerTick()));
    const double tick = median(run.tickMs);
    state.counters["raw_longest_ms"] = run.longestMs;
    state.counters["longest_ms"] = longest;
    state.counters["median_tick_ms"] = tick;
    state.counters["ratio"] = tick > 0.0 ? longest / tick : 0.0;
    state.counters["ticks"] = static_cast<double>(run.tickMs.size());
    state.counters["reading"] = run.readingReached ? 1.0 : 0.0;
    state.counters["pausing_ms"] = run.pausingMs;
    state.counters["after_pause_ms"] = run.afterPauseMs;
    state.counters["sub_steps"] = run.subStepsPerStep;
}

const bool walkRegistered = [] {
    for (const int preset : kWalkedPresets)
        for (const int grid : {kCoarsestGrid, kPresetGrid, kFinestGrid})
            for (const Knob& knob : kKnobs) {
                const std::string name = std::string("BM_KnobEndsWalk/") + std::to_string(preset) + "_" +
                                         presetSlug(static_cast<std::uint32_t>(preset)) + "/" +
                                         (grid == kFinestGrid     ? "1024/"
                                          : grid == kCoarsestGrid ? "256/"
                                                                  : "own/") +
                                         knob.label;
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [preset, grid, &knob](benchmark::State& state) { walkCase(state, preset, grid, knob); })
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
    return true;
}();

// The machine's own jitter: one piece of fixed work (about a coarse grid's
// tick) timed over and over on the same clock as the walk; its longest over
// its median is what the clock alone adds to a walk's raw ratio.
void BM_FixedWorkJitter(benchmark::State& state)
{
    std::vector<float> cells(256 * 256);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int round = 0; round < 400; ++round) {
            const double start = bench::threadCpuMilliseconds();
            for (int pass = 0; pass < 16; ++pass)
                for (std::size_t i = 0; i < cells.size(); ++i)
                    cells[i] = 0.999f * cells[i] + std::sin(float(i + pass));
            benchmark::DoNotOptimize(cells.data());
            ms.push_back(bench::threadCpuMilliseconds() - start);
        }
    }
    const double middle = median(ms);
    state.counters["median_ms"] = middle;
    state.counters["longest_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["ratio"] = middle > 0.0 ? state.counters["longest_ms"] / middle : 0.0;
}
BENCHMARK(BM_FixedWorkJitter)->Iterations(1)->Unit(benchmark::kMillisecond);

// Floating and docking, on the GUI thread's CPU clock with the events they
// post run, beside loading preset 0 in the same shown window.
double cpuMsOf(const std::function<void()>& action)
{
    const double start = bench::threadCpuMilliseconds();
    action();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    return bench::threadCpuMilliseconds() - start;
}

void BM_DockFloatBesideLoad(benchmark::State& state)
{
    MainWindow& window = bench::sharedBenchWindow();
    window.show();
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    double load = 0.0, one = 0.0, back = 0.0, all = 0.0;
    for (auto _ : state) {
        load = cpuMsOf([&] { window.loadGuidedExperiment(0); });
        one = back = 0.0;
        for (QDockWidget* dock : docks) {
            one = std::max(one, cpuMsOf([dock] { dock->setFloating(true); }));
            back = std::max(back, cpuMsOf([dock] { dock->setFloating(false); }));
        }
        all = cpuMsOf([&] {
            for (QDockWidget* dock : docks)
                dock->setFloating(true);
        });
        cpuMsOf([&] {
            for (QDockWidget* dock : docks)
                dock->setFloating(false);
        });
        state.SetIterationTime(all / 1000.0);
    }
    state.counters["load_ms"] = load;
    state.counters["one_float_ms"] = one;
    state.counters["one_dock_ms"] = back;
    state.counters["all_float_ms"] = all;
    window.hide();
}
BENCHMARK(BM_DockFloatBesideLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vxo
