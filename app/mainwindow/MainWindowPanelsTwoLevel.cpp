/*
 * Refreshes the five two-level analysis pages of the main window (double well, Rabi, Landau-Zener,
 * Stueckelberg and Ramsey). Each update reads the form's current protocol settings and decides
 * whether its page is set up. It then writes a summary label and a diagnostics row, and hands the
 * plot the reference, the sweep or sequence, any scans and the history samples. Everything shares
 * the `twoLevel` state. The double-well and Rabi updates compute their references here. The sweep
 * and Ramsey pages only read references already stored there. Their reference scans are cached in
 * `twoLevel.keptScans` under an input list, then copied into `twoLevel` for the plots.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/text/DiagnosticsRowLabels.h"
#include "app/text/PanelText.h"
#include "core/Numeric.h"
#include "experiments/BoundStateResult.h"
#include "experiments/DriveProtocols.h"
#include "experiments/ObservableHistory.h"
#include "experiments/ObservableSample.h"
#include "experiments/QuantumDoubleWell2D.h"
#include "experiments/QuantumLandauZener2D.h"
#include "experiments/QuantumRabi2D.h"
#include "experiments/QuantumRamsey2D.h"
#include "experiments/QuantumStueckelberg2D.h"
#include "plots/QuantumDoubleWellPlotWidget.h"
#include "plots/QuantumLandauZenerPlotWidget.h"
#include "plots/QuantumRabiPlotWidget.h"
#include "plots/QuantumRamseyPlotWidget.h"
#include "plots/QuantumStueckelbergPlotWidget.h"
#include "ui/MainWindowForm.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vxo {
namespace {

// A sweep or sequence page that predicts nothing: the plot is emptied and,
// with its protocol loaded, says the summary tells why.
template <typename Plot>
void clearForNoReading(Plot& plot, bool setUp)
{
    // The reset runs in both cases, so a page that loses its protocol drops its old curves. Only a
    // page whose protocol is set up also gets the reason text.
    plot.reset();
    if (setUp)
        plot.setEmptyReason(QStringLiteral("No reference to draw: the summary above says why."));
}

// The two-level analyses work on the lowest pair of the well.
constexpr int kLowerState = 0;
constexpr int kUpperState = 1;

// Points of the Stueckelberg hold scan and of the Ramsey free-time scans.
constexpr int kScanPoints = 121;

// Everything a reference scan is computed from, the basis whole and the
// settings, in one list that compares equal only when every input is the
// same (a NaN never is): a rebuild that leaves them as they were keeps the
// scan instead of computing it again.
std::vector<double> scanInputs(const BoundStateResult& basis, std::initializer_list<double> settings)
{
    // The settings come first and the basis follows. Two calls therefore compare equal only when
    // they were given the same settings in the same order.
    std::vector<double> inputs(settings);
    // `ok` enters as 1 or 0, so a failed basis never matches a successful one with the same
    // numbers.
    inputs.insert(inputs.end(), {basis.ok ? 1.0 : 0.0, basis.dx, basis.mass, basis.hbar, basis.continuumThreshold});
    inputs.insert(inputs.end(), basis.x.begin(), basis.x.end());
    inputs.insert(inputs.end(), basis.potential.begin(), basis.potential.end());
    // Each state adds three values (index, energy, nodes) plus its whole wavefunction, in state
    // order. With two states of 200 samples each, that is 2 × 203 = 406 values after the grid and
    // potential.
    for (const BoundState& state : basis.states) {
        inputs.insert(inputs.end(), {static_cast<double>(state.n), state.energy, static_cast<double>(state.nodes)});
        inputs.insert(inputs.end(), state.phi.begin(), state.phi.end());
    }
    return inputs;
}

// Lets booleans join the double-valued input lists as 1.0 or 0.0.
double flag(bool value) { return value ? 1.0 : 0.0; }

// States computed on these cells, for this mass, from the potential the run
// started from (`startFingerprint`): a drive moves the potential during the
// run, so the live one is not what the states are checked against.
bool statesFitTheRun(const BoundStateResult& states, const PotentialField2D& grid, double mass, double hbar,
                     std::uint64_t startFingerprint)
{
    // Relative tolerance of 1e-12 times |b|, but never below 1e-12 absolute. For b = 2 two values
    // may differ by up to 2e-12. For b = 0.5 they may differ by 1e-12.
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    // The states' x samples must number exactly the grid's nx. Cell size is compared exactly,
    // after widening the grid's dx to double.
    return states.ok && !grid.empty() && states.x.size() == grid.nx() && states.dx == static_cast<double>(grid.dx()) &&
           same(mass, states.mass) && same(hbar, states.hbar) && states.fingerprint == startFingerprint;
}

// Any stage value not listed, including the one before the first pulse starts, reads as "before".
QString ramseyStageName(std::int32_t stage)
{
    switch (stage) {
    case RamseyStagePulse1:
        return QStringLiteral("pulse 1");
    case RamseyStageFreeEvolution:
        return QStringLiteral("free evolution");
    case RamseyStageFreeFirstHalf:
        return QStringLiteral("free 1/2");
    case RamseyStageEchoPulse:
        return QStringLiteral("echo pi pulse");
    case RamseyStageFreeSecondHalf:
        return QStringLiteral("free 2/2");
    case RamseyStagePulse2:
        return QStringLiteral("pulse 2");
    case RamseyStageFinished:
        return QStringLiteral("finished");
    default:
        return QStringLiteral("before");
    }
}

// One two-level block of the observation: its validity flag, the two
// populations the panel quotes and the captured two-level weight.
struct HistoryBlock {
    // Pointers to members let a single `traceHistory` walk any of the four sample blocks. The
    // Landau-Zener, Stueckelberg and Ramsey pages each pass their own set.
    bool ObservableSample::*valid;
    double ObservableSample::*first;
    double ObservableSample::*second;
    double ObservableSample::*captured;
};

// The last valid sample's two populations and the smallest captured weight
// over the valid samples, each starting from the live value, so that an
// empty history reads as the live state.
struct HistoryTrace {
    double first;
    double second;
    double minCaptured;
};

// `trace` arrives holding the live values and is returned changed only by valid samples.
HistoryTrace traceHistory(const std::vector<ObservableSample>& samples, const HistoryBlock& block, HistoryTrace trace)
{
    for (const ObservableSample& sample : samples) {
        // Samples recorded while this analysis was not valid are passed over entirely. They
        // neither move the populations nor lower the minimum.
        if (!(sample.*block.valid))
            continue;
        // Overwritten on every valid sample, so the last valid one in the history wins.
        trace.first = sample.*block.first;
        trace.second = sample.*block.second;
        // The minimum starts at the live captured weight. With live 0.9 and valid samples at 0.95
        // and 0.8 the result is 0.8. With no valid samples it stays 0.9.
        trace.minCaptured = std::min(trace.minCaptured, sample.*block.captured);
    }
    return trace;
}

// The weight of the live field outside the lowest pair, 1 - P_lower - P_upper:
// the higher states and what the edge absorbed, which a two-level reference
// leaves out. Shown beside each such reference.
double outsidePair(double captured) { return std::max(0.0, 1.0 - captured); }

// Spread of the ensemble-averaged fringe: the largest minus the smallest
// mean P2 over the scan, 0 when the scan is empty or flat.
double ensembleFringeContrast(const std::vector<RamseyEnsemblePoint>& scan)
{
    // An empty scan has no fringe to measure.
    if (scan.empty())
        return 0.0;
    // The min and max are of averagePopulation2 alone. Points are compared by that field and
    // nothing else.
    const auto [lowest, highest] =
        std::minmax_element(scan.begin(), scan.end(), [](const RamseyEnsemblePoint& a, const RamseyEnsemblePoint& b) {
            return a.averagePopulation2 < b.averagePopulation2;
        });
    const double contrast = highest->averagePopulation2 - lowest->averagePopulation2;
    // Equal extremes give 0, so a flat scan reads as no contrast.
    return contrast > 0.0 ? contrast : 0.0;
}

} // namespace

// Recognises a double well in the scene and fits the lowest pair of bound states to it. It
// projects the live field on that pair to predict the well-to-well exchange, then reports the
// splitting, the tunnelling times and the region populations. The results are stored in `twoLevel`
// before the label, the diagnostics rows and the plot are written.
void MainWindow::updateDoubleWellPanel()
{
    Ui::MainWindow& form = *ui;
    QuantumDoubleWellPlotWidget& plot = *form.doubleWellPlotWidget;
    const std::vector<ObservableSample>& samples = history.samples();

    DoubleWellConfig config;
    // Without a recognisable double well, all three stored results are cleared, so no previous
    // scene's config or prediction survives. The plot still gets the samples, with a zero
    // tunnelling period.
    if (!sceneUsable() || !QuantumDoubleWell2D::extractFromScene(potentialScene, config, nullptr)) {
        twoLevel.doubleWellConfig = {};
        twoLevel.doubleWellParameters = {};
        twoLevel.doubleWellExchange = {};
        form.doubleWellSummaryLabel->setText(
            QStringLiteral("Coherent double-well analysis is inactive. Load the guided double-well experiment or "
                           "build three symmetric rectangular barriers."));
        plot.setTunnellingPeriod(0.0);
        plot.setSamples(samples);
        writeDiagnosticsRow(kDoubleWellSplittingRow, QStringLiteral("inactive"));
        writeDiagnosticsRow(kDoubleWellPopulationsRow, QStringLiteral("inactive"));
        return;
    }
    twoLevel.doubleWellConfig = config;
    // Region shares come from the observed density and need only the config, not the spectrum.
    // They are reported even when the states are stale.
    const DoubleWellRegions regions =
        QuantumDoubleWell2D::regionProbabilities(observedDensity(), twoLevel.doubleWellConfig);

    // The spectrum must describe the potential as it stands now: a drive that
    // has moved the bias since the states were computed makes it stale.
    const double hbar = static_cast<double>(solver.parameters().hbar);
    // At least two states are needed for the pair 0/1. Unlike the Rabi page, which checks the
    // states against the potential at the run's start, this page checks them against the live
    // potential.
    const bool spectrumCurrent = boundStates.ok && boundStates.states.size() >= 2 &&
                                 boundStates.isValidFor(potential, form.massSpinBox->value(), hbar);
    twoLevel.doubleWellParameters =
        spectrumCurrent ? QuantumDoubleWell2D::twoLevelParameters(boundStates, kLowerState, kUpperState, hbar)
                        : TwoLevelParameters{};
    // The prediction beats as the run's own start does, in whichever well
    // and with whatever phase Prepare (or the packet) put it: the pair's
    // amplitudes now, the upper one's phase turned back by omega t to t = 0.
    twoLevel.doubleWellExchange = {};
    // Filled only when the projection succeeds. Otherwise the exchange stays default-constructed,
    // and the plot receives that.
    ComplexD lower, upper;
    if (twoLevel.doubleWellParameters.valid &&
        QuantumDoubleWell2D::projectOnPair(observedColumnAmplitudes(), boundStates, kLowerState, kUpperState, lower,
                                           upper)) {
        const TwoLevelParameters& pair = twoLevel.doubleWellParameters;
        // Angular frequency of the pair's beat. For example, E2 − E1 = 0.05 with hbar = 1 gives
        // omega = 0.05.
        const double omega = (pair.energyJ - pair.energyI) / hbar;
        twoLevel.doubleWellExchange = QuantumDoubleWell2D::wellExchange(
            boundStates, kLowerState, kUpperState, lower, upper * std::polar(1.0, omega * solver.time()));
    }

    QString splitting;
    if (twoLevel.doubleWellParameters.valid) {
        const TwoLevelParameters& pair = twoLevel.doubleWellParameters;
        const double barrier = twoLevel.doubleWellConfig.barrierHeight;
        // The pair counts as below the barrier only when the barrier height exceeds both energies.
        // Otherwise the second label is shown.
        const bool belowBarrier = barrier > pair.energyI && barrier > pair.energyJ;
        // Energies and splitting are shown to 5 decimals. Barrier height, half period and full
        // period are shown to 3.
        splitting =
            PanelText(QStringLiteral("E1=%1  E2=%2  DeltaE=%3  Vbar=%4  transfer~%5  return~%6  %7"))
                .fixed({pair.energyI, pair.energyJ, pair.splitting}, 5)
                .fixed({barrier, pair.halfPeriod, pair.tunnellingPeriod}, 3)
                .word(belowBarrier ? QStringLiteral("BELOW BARRIER") : QStringLiteral("pair reaches/ exceeds barrier"))
                .text();
        writeDiagnosticsRow(kDoubleWellSplittingRow, splitting);
    } else {
        splitting = QStringLiteral("Compute the lowest bound states to obtain DeltaE and the tunnelling period.");
        // The diagnostics row gets a short status, while the summary label carries the longer
        // instruction.
        writeDiagnosticsRow(kDoubleWellSplittingRow, QStringLiteral("spectrum not computed / stale"));
    }

    // Four shares to 4 decimals: left well, barrier, right well and everything outside those
    // regions.
    const QString populations = PanelText(QStringLiteral("P_left=%1   P_bar=%2   P_right=%3   outside=%4"))
                                    .fixed({regions.leftWellFraction(), regions.barrierFraction(),
                                            regions.rightWellFraction(), regions.outsideFraction()},
                                           4)
                                    .text();
    writeDiagnosticsRow(kDoubleWellPopulationsRow, populations);
    form.doubleWellSummaryLabel->setText(replacedStartText() + splitting + QStringLiteral("   |   ") + populations);
    // A zero period is what the plot is given whenever the pair is not valid.
    plot.setTunnellingPeriod(twoLevel.doubleWellParameters.valid ? twoLevel.doubleWellParameters.tunnellingPeriod
                                                                 : 0.0);
    plot.setExchange(twoLevel.doubleWellExchange);
    plot.setSamples(samples);
}

// Builds the Rabi page: a two-level Rabi reference for a periodic drive on the slope-X parameter
// of a double well, the live pair populations, and the largest upper population and smallest
// captured weight seen in the history.
void MainWindow::updateRabiPanel()
{
    Ui::MainWindow& form = *ui;
    QuantumRabiPlotWidget& plot = *form.rabiPlotWidget;
    const std::vector<ObservableSample>& samples = history.samples();

    const PeriodicDrive drive = formSettings<PeriodicDrive>();
    DoubleWellConfig config;
    // Every condition must hold: a usable scene with a double well, at least two computed states,
    // and an enabled periodic drive on slope X that passes validation.
    const bool active = sceneUsable() && QuantumDoubleWell2D::extractFromScene(potentialScene, config, nullptr) &&
                        boundStates.ok && boundStates.states.size() >= 2 && drive.enabled &&
                        drive.parameter == SceneParameterSlopeX && validatePeriodicDrive(potentialScene, drive);
    // A run whose bound-state start was replaced says so first, whatever
    // the page then shows.
    const bool rabiRecipe = drive.enabled && drive.parameter == SceneParameterSlopeX;
    const QString start = rabiRecipe ? replacedStartText() : QString();
    if (!active) {
        twoLevel.rabiReference = RabiReference{};
        plot.setTwoLevelReference(twoLevel.rabiReference);
        plot.setSamples(samples);
        form.rabiSummaryLabel->setText(
            start + withOffLine(OffExperiment::PeriodicDrive,
                                QStringLiteral("Rabi analysis inactive. Use a symmetric double well, compute its two "
                                               "lowest states, and drive a Linear slope X parameter.")));
        writeDiagnosticsRow(kRabiRow, offLineOr(OffExperiment::PeriodicDrive, QStringLiteral("inactive")));
        return;
    }

    const double hbar = static_cast<double>(solver.parameters().hbar);
    // States computed on other cells, for another mass or from another
    // potential cannot carry this run: that is what to mend, not the drive.
    if (!statesFitTheRun(boundStates, startWell(), form.massSpinBox->value(), hbar, twoLevel.startPotentialFingerprint)) {
        twoLevel.rabiReference = RabiReference{};
        plot.setTwoLevelReference(twoLevel.rabiReference);
        plot.setSamples(samples);
        form.rabiSummaryLabel->setText(
            start + QStringLiteral("The bound states were computed for another grid, mass or potential: Compute "
                                   "states again (the drive is a valid Rabi drive)."));
        writeDiagnosticsRow(kRabiRow, QStringLiteral("states stale - recompute"));
        return;
    }
    twoLevel.rabiReference = QuantumRabi2D::compute(boundStates, drive, kLowerState, kUpperState, hbar);
    const TwoLevelPopulations live =
        QuantumDoubleWell2D::twoLevelPopulations(observedColumnAmplitudes(), boundStates, kLowerState, kUpperState);
    // The extremes start at 0 and 1, and only valid samples move them. `anyRecorded` decides
    // whether they are shown at all, so the starting values never reach the text.
    bool anyRecorded = false;
    double largestUpper = 0.0;
    double smallestCaptured = 1.0;
    for (const ObservableSample& sample : samples) {
        if (!sample.rabiValid)
            continue;
        anyRecorded = true;
        largestUpper = std::max(largestUpper, sample.rabiPopulation2);
        smallestCaptured = std::min(smallestCaptured, sample.rabiCaptured);
    }
    // The plot receives the reference and samples before validity is checked, so it updates even
    // when the summary reports an invalid drive.
    plot.setTwoLevelReference(twoLevel.rabiReference);
    plot.setSamples(samples);

    // Also taken when the live field cannot be projected on the pair, even if the reference itself
    // is valid.
    if (!twoLevel.rabiReference.valid || !live.valid) {
        form.rabiSummaryLabel->setText(start + QStringLiteral("The two-level basis is available, but the current "
                                                              "periodic-drive recipe is not a valid Linear-slope Rabi "
                                                              "drive."));
        writeDiagnosticsRow(kRabiRow, QStringLiteral("invalid drive"));
        return;
    }

    const QString recorded =
        anyRecorded
            ? PanelText(QStringLiteral("max P2=%1  min captured=%2")).fixed({largestUpper, smallestCaptured}, 3).text()
            : QStringLiteral("no history yet");
    const RabiReference& reference = twoLevel.rabiReference;
    // Frequencies and Rabi frequency are shown to 5 decimals and the dipole magnitude to 4. The
    // transfer amplitude, live shares and captured weight are shown to 3, and the first-maximum
    // time to 2.
    QString text =
        PanelText(QStringLiteral("omega12=%1  omega=%2  detuning=%3  |x12|=%4  OmegaR=%5  two-level model RWA max "
                                 "P2=%6  first max~%7  (live outside pair=%8) | P1=%9 P2=%10 captured=%11 | %12"))
            .fixed({reference.transitionFrequency, reference.driveFrequency, reference.detuning}, 5)
            .fixed(std::abs(reference.dipoleElement), 4)
            .fixed(reference.rabiFrequency, 5)
            .fixed(reference.transferAmplitude, 3)
            .fixed(reference.piPulseTime, 2)
            .fixed({outsidePair(live.captured), live.population1, live.population2, live.captured}, 3)
            .word(recorded)
            .text();
    text.prepend(start);
    form.rabiSummaryLabel->setText(text);
    writeDiagnosticsRow(kRabiRow, text);
}

// Shared fallback for the sweep and Ramsey pages. An unset protocol shows the page's own inactive
// text. A set-up one shows the stored reason the reference could not be built. In both cases the
// text is wrapped by `withOffLine` for the protocol.
void MainWindow::showNoTwoLevelReading(QLabel& summary, DiagnosticsRow row, OffExperiment protocol, bool setUp,
                                       const char* analysis, const std::string& reason, const QString& inactive)
{
    // With its protocol set up the page gives the reference's own reason
    // (the sweep misses zero bias, the well is not the same along y, no pair
    // of states) rather than asking for the protocol it has.
    const QString text = setUp ? replacedStartText() + QString::fromLatin1(analysis) +
                                     QStringLiteral(" reference unavailable: ") + QString::fromStdString(reason) +
                                     (reason.empty() || reason.back() == '.' ? QString() : QStringLiteral("."))
                               : inactive;
    summary.setText(withOffLine(protocol, text));
    writeDiagnosticsRow(row, offLineOr(protocol, setUp ? QStringLiteral("no reference") : QStringLiteral("inactive")));
}

// Reports a single one-way Landau-Zener passage. The reference is read from `twoLevel`, not
// computed here. This method adds the live bias, the sweep progress, live populations on the
// stepped pair and the history trace.
void MainWindow::updateLandauZenerPanel()
{
    Ui::MainWindow& form = *ui;
    QuantumLandauZenerPlotWidget& plot = *form.landauZenerPlotWidget;

    const LinearSweep sweep = formSettings<LinearSweep>();
    // Only a sweep without the return passage counts. A sweep with return belongs to the
    // Stueckelberg page.
    const bool setUp = sweep.enabled && !sweep.returnEnabled && sweep.parameter == SceneParameterSlopeX &&
                       validateLinearSweep(potentialScene, sweep);
    if (!setUp || !twoLevel.landauZenerReference.valid) {
        showNoTwoLevelReading(*form.landauZenerSummaryLabel, kLandauZenerRow, OffExperiment::LinearSweep, setUp,
                              "Landau-Zener", twoLevel.landauZenerReference.unavailable,
                              QStringLiteral("Landau-Zener analysis inactive. Use a double well with a Linear slope "
                                             "X sweep through zero bias."));
        clearForNoReading(plot, setUp);
        return;
    }

    // Bias the sweep applies at the solver's current time.
    const double bias = linearSweepValueAt(sweep, solver.time());
    // Populations come from projecting the live field on the stepped sweep pair, measured against
    // the stored reference.
    const SweepPopulations live = QuantumLandauZener2D::steppedPopulations(
        observedColumnAmplitudes(), steppedSweepPair(), twoLevel.landauZenerReference);
    const std::vector<ObservableSample>& samples = history.samples();
    // The plot is fed before the projection check, so it keeps drawing the reference and history
    // even when the live field cannot be projected.
    plot.setTwoLevelReference(twoLevel.landauZenerReference);
    plot.setSweep(sweep);
    plot.setSamples(samples);

    if (!live.valid) {
        form.landauZenerSummaryLabel->setText(
            replacedStartText() +
            QStringLiteral(
                "Landau-Zener reference basis is available, but the live field cannot be projected onto it."));
        writeDiagnosticsRow(kLandauZenerRow, QStringLiteral("projection unavailable"));
        return;
    }

    // This trace records the lower and the right-localised populations. Those are the "history
    // lower" and "right" fields of the text.
    const HistoryTrace recorded =
        traceHistory(samples,
                     {&ObservableSample::landauZenerValid, &ObservableSample::landauZenerLower,
                      &ObservableSample::landauZenerRight, &ObservableSample::landauZenerCaptured},
                     {live.lowerPopulation, live.rightPopulation, live.captured});
    // The text lists gap to 5 decimals, dipole to 4 and rate to 5, then probabilities, outside
    // share and bias to 3. Progress is a percentage with 1 decimal. The live and history values
    // follow, all to 3 decimals.
    const LandauZenerReference& reference = twoLevel.landauZenerReference;
    // The pair's left- and right-localised states are "Pleft-state" and
    // "Pright-state": the double well's P_left and P_right on the same
    // screen are the shares of its wells.
    QString text =
        PanelText(QStringLiteral("gap=%1  |x12|=%2  d(epsilon)/dt=%3  crossing=%4  asymptotic LZ Pdiab=%5  Pad=%6  "
                                 "(live outside pair=%7) | bias=%8 progress=%9% | Pleft-state=%10 Pright-state=%11  "
                                 "Plower=%12 Pupper=%13 captured=%14 | history lower=%15 right=%16 min captured=%17"))
            .fixed(reference.gap, 5)
            .fixed(std::abs(reference.dipoleElement), 4)
            .fixed(reference.diabaticRate, 5)
            .fixed(reference.crossingTime, 2)
            .fixed({reference.diabaticProbability, reference.adiabaticProbability, outsidePair(live.captured), bias}, 3)
            .fixed(100.0 * appliers.linearSweepApplier.progress(), 1)
            .fixed({live.leftPopulation, live.rightPopulation, live.lowerPopulation, live.upperPopulation,
                    live.captured, recorded.first, recorded.second, recorded.minCaptured},
                   3)
            .text();
    text.prepend(replacedStartText());
    form.landauZenerSummaryLabel->setText(text);
    writeDiagnosticsRow(kLandauZenerRow, text);
}

// Reports a Stueckelberg double passage: a sweep out, a hold and a return. When `recomputeScans`
// is set, it first refreshes the hold-time fringe scan, which is otherwise left as last stored.
void MainWindow::updateStueckelbergPanel(bool recomputeScans)
{
    Ui::MainWindow& form = *ui;
    QuantumStueckelbergPlotWidget& plot = *form.stueckelbergPlotWidget;

    const LinearSweep sweep = formSettings<LinearSweep>();
    // Needs the return passage enabled. This is the reverse of the Landau-Zener page's condition.
    const bool setUp = sweep.enabled && sweep.returnEnabled && sweep.parameter == SceneParameterSlopeX &&
                       validateLinearSweep(potentialScene, sweep);
    if (!setUp || !twoLevel.stueckelbergReference.valid) {
        showNoTwoLevelReading(*form.stueckelbergSummaryLabel, kStueckelbergRow, OffExperiment::LinearSweep, setUp,
                              "Stueckelberg", twoLevel.stueckelbergReference.unavailable,
                              QStringLiteral("Stueckelberg analysis inactive. Enable Return passage on a double-well "
                                             "Linear slope X sweep through zero bias."));
        clearForNoReading(plot, setUp);
        return;
    }

    // The scan is refreshed only on request. `scanStueckelbergHold` itself recomputes only when
    // its inputs changed.
    if (recomputeScans)
        scanStueckelbergHold(sweep);

    const double bias = linearSweepValueAt(sweep, solver.time());
    const StueckelbergReference& reference = twoLevel.stueckelbergReference;
    const SweepPopulations live =
        QuantumLandauZener2D::steppedPopulations(observedColumnAmplitudes(), steppedSweepPair(), reference.landauZener);
    const std::vector<ObservableSample>& samples = history.samples();
    plot.setTwoLevelReference(reference);
    plot.setSweep(sweep);
    plot.setFringeScan(twoLevel.stueckelbergHoldScan);
    plot.setSamples(samples);

    if (!live.valid) {
        form.stueckelbergSummaryLabel->setText(
            replacedStartText() +
            QStringLiteral(
                "Stueckelberg reference basis is available, but the live field cannot be projected onto it."));
        writeDiagnosticsRow(kStueckelbergRow, QStringLiteral("projection unavailable"));
        return;
    }

    const HistoryTrace recorded =
        traceHistory(samples,
                     {&ObservableSample::stueckelbergValid, &ObservableSample::stueckelbergLower,
                      &ObservableSample::stueckelbergUpper, &ObservableSample::stueckelbergCaptured},
                     {live.lowerPopulation, live.upperPopulation, live.captured});
    // The phase is also given in cycles, phase / 2π: 6.283 rad shows as 1.000 cycles. Crossing
    // times and hold are shown to 2 decimals.
    QString text =
        PanelText(QStringLiteral("cross1=%1 cross2=%2 | hold=%3 phase=%4 rad (%5 cycles) | single-pass Pdiab=%6 | "
                                 "two-level model final Plower=%7 Pupper=%8 (live outside pair=%9) | live bias=%10 "
                                 "progress=%11% Plower=%12 Pupper=%13 Pleft-state=%14 Pright-state=%15 captured=%16 | "
                                 "history lower=%17 upper=%18 min captured=%19"))
            .fixed({reference.firstCrossingTime, reference.secondCrossingTime, sweep.holdDuration}, 2)
            .fixed({reference.stueckelbergPhase, reference.stueckelbergPhase / (2.0 * kPi),
                    reference.landauZener.diabaticProbability, reference.finalLowerPopulation,
                    reference.finalUpperPopulation, outsidePair(live.captured), bias},
                   3)
            .fixed(100.0 * appliers.linearSweepApplier.progress(), 1)
            .fixed({live.lowerPopulation, live.upperPopulation, live.leftPopulation, live.rightPopulation,
                    live.captured, recorded.first, recorded.second, recorded.minCaptured},
                   3)
            .text();
    text.prepend(replacedStartText());
    form.stueckelbergSummaryLabel->setText(text);
    writeDiagnosticsRow(kStueckelbergRow, text);
}

// Computes the final populations against hold time, from 0 to `holdMax` in 121 points. The
// computation runs only when the basis or any sweep setting differs from the last computed scan.
// `computed` counts each recomputation.
void MainWindow::scanStueckelbergHold(const LinearSweep& sweep)
{
    // Long enough to show several fringes beyond the hold in use.
    const double holdMax = std::max(1.5 * sweep.holdDuration + 2.0, 12.0);
    const double hbar = static_cast<double>(solver.parameters().hbar);
    std::vector<double> inputs = scanInputs(
        twoLevel.sweepBoundStates,
        {flag(sweep.enabled), static_cast<double>(sweep.parameter), sweep.startValue, sweep.endValue, sweep.startTime,
         sweep.duration, flag(sweep.returnEnabled), sweep.holdDuration, sweep.returnDuration, hbar});
    TwoLevelState::KeptScans& kept = twoLevel.keptScans;
    // An exact comparison of the whole input list. Any changed setting or basis value, or a NaN
    // anywhere, forces a new scan.
    if (inputs != kept.stueckelbergInputs) {
        kept.stueckelbergHoldScan = QuantumStueckelberg2D::holdTimeScan(twoLevel.sweepBoundStates, sweep, 0.0, holdMax,
                                                                        kScanPoints, kLowerState, kUpperState, hbar);
        kept.stueckelbergInputs = std::move(inputs);
        ++kept.computed;
    }
    // Copied to `twoLevel` whether or not it was recomputed, so the plot always reads the kept
    // scan.
    twoLevel.stueckelbergHoldScan = kept.stueckelbergHoldScan;
}

// Computes the single-atom Ramsey fringe against free time, and, when an ensemble is enabled and
// valid, its averaged result and fringe. All are cached in `keptScans` under the sequence,
// ensemble and basis inputs.
void MainWindow::scanRamseyFreeTime(const RamseySequence& sequence, const RamseyEnsemble& ensemble)
{
    const double hbar = static_cast<double>(solver.parameters().hbar);
    // Free times up to well past the one in use, so the fringe shows several
    // periods of the detuning.
    const double freeMax = std::max(1.5 * sequence.freeEvolutionDuration + 5.0, 30.0);
    std::vector<double> inputs =
        scanInputs(twoLevel.ramseyBoundStates,
                   {flag(sequence.enabled), static_cast<double>(sequence.parameter), sequence.mean, sequence.amplitude,
                    sequence.angularFrequency, sequence.firstPhaseDegrees, sequence.secondPhaseDegrees,
                    sequence.startTime, sequence.pulseDuration, sequence.freeEvolutionDuration,
                    flag(sequence.echoEnabled), sequence.echoPulseDuration, sequence.echoPulsePhaseDegrees,
                    flag(ensemble.enabled), ensemble.detuningStdDev, static_cast<double>(ensemble.memberCount), hbar});
    TwoLevelState::KeptScans& kept = twoLevel.keptScans;
    if (inputs != kept.ramseyInputs) {
        const BoundStateResult& basis = twoLevel.ramseyBoundStates;
        kept.ramseyFringeScan =
            QuantumRamsey2D::fringeScan(basis, sequence, 0.0, freeMax, kScanPoints, kLowerState, kUpperState, hbar);
        // The ensemble results are emptied before any recompute. A disabled or invalid ensemble
        // therefore leaves no old ensemble curve in the cache.
        kept.ramseyEnsemble = RamseyEnsembleResult{};
        kept.ramseyEnsembleScan.clear();
        if (ensemble.enabled && isRamseyEnsembleValid(ensemble)) {
            kept.ramseyEnsemble =
                QuantumRamsey2D::ensembleResult(basis, sequence, ensemble, kLowerState, kUpperState, hbar);
            kept.ramseyEnsembleScan = QuantumRamsey2D::ensembleScan(basis, sequence, ensemble, 0.0, freeMax,
                                                                    kScanPoints, kLowerState, kUpperState, hbar);
        }
        kept.ramseyInputs = std::move(inputs);
        ++kept.computed;
    }
    // All three results are copied out on every call, cached or freshly computed.
    twoLevel.ramseyFringeScan = kept.ramseyFringeScan;
    twoLevel.ramseyEnsemble = kept.ramseyEnsemble;
    twoLevel.ramseyEnsembleScan = kept.ramseyEnsembleScan;
}

// Reports a Ramsey or Hahn-echo sequence: stage, echo settings, reference frequencies, pulse
// times, predicted final populations, live and recorded populations, and optionally the
// static-detuning ensemble.
void MainWindow::updateRamseyPanel(bool recomputeScans)
{
    Ui::MainWindow& form = *ui;
    QuantumRamseyPlotWidget& plot = *form.ramseyPlotWidget;

    const RamseySequence sequence = formSettings<RamseySequence>();
    const RamseyEnsemble ensemble = formSettings<RamseyEnsemble>();
    const bool setUp = sequence.enabled && sequence.parameter == SceneParameterSlopeX &&
                       validateRamseySequence(potentialScene, sequence);
    if (!setUp || !twoLevel.ramseyReference.valid) {
        showNoTwoLevelReading(
            *form.ramseySummaryLabel, kRamseyRow, OffExperiment::Ramsey, setUp, "Ramsey",
            twoLevel.ramseyReference.unavailable,
            QStringLiteral("Ramsey analysis inactive. Use a double well with a two-pulse Linear slope X sequence."));
        clearForNoReading(plot, setUp);
        return;
    }

    // Without a recompute, switching the ensemble off still clears the page's copies. The kept
    // cache is untouched, so a later recompute with unchanged inputs restores it.
    if (recomputeScans) {
        scanRamseyFreeTime(sequence, ensemble);
    } else if (!ensemble.enabled) {
        twoLevel.ramseyEnsemble = RamseyEnsembleResult{};
        twoLevel.ramseyEnsembleScan.clear();
    }

    // Live populations are projected on the Ramsey basis stored in `twoLevel`, not on the window's
    // own bound states.
    const TwoLevelPopulations live = QuantumRamsey2D::twoLevelPopulations(
        observedColumnAmplitudes(), twoLevel.ramseyBoundStates, kLowerState, kUpperState);
    const std::vector<ObservableSample>& samples = history.samples();
    plot.setTwoLevelReference(twoLevel.ramseyReference);
    plot.setPulseSequence(sequence);
    plot.setFringeScan(twoLevel.ramseyFringeScan);
    plot.setEnsemble(ensemble, twoLevel.ramseyEnsemble);
    plot.setEnsembleScan(twoLevel.ramseyEnsembleScan);
    plot.setSamples(samples);

    if (!live.valid) {
        form.ramseySummaryLabel->setText(
            replacedStartText() +
            QStringLiteral("Ramsey reference basis is available, but the live field cannot be projected onto it."));
        writeDiagnosticsRow(kRamseyRow, QStringLiteral("projection unavailable"));
        return;
    }

    // With the echo on, its pulse duration and phase are shown. Otherwise a fixed label is used.
    const QString echo = sequence.echoEnabled ? PanelText(QStringLiteral("Hahn echo ON (pi=%1, phase=%2 deg)"))
                                                    .fixed(sequence.echoPulseDuration, 2)
                                                    .fixed(sequence.echoPulsePhaseDegrees, 1)
                                                    .text()
                                              : QStringLiteral("Ramsey / echo OFF");
    const HistoryTrace recorded =
        traceHistory(samples,
                     {&ObservableSample::ramseyValid, &ObservableSample::ramseyPopulation1,
                      &ObservableSample::ramseyPopulation2, &ObservableSample::ramseyCaptured},
                     {live.population1, live.population2, live.captured});
    const RamseyReference& reference = twoLevel.ramseyReference;
    // Frequencies are shown to 6 decimals, dipole to 4 and Rabi frequency to 5. Pulse and free
    // times are shown to 2. Phase, cycles and all populations are shown to 3.
    QString text =
        PanelText(QStringLiteral("%1 | %2 | omega12=%3 omega=%4 | |x12|=%5 OmegaR=%6 | pi/2 ideal=%7 actual=%8 | "
                                 "free=%9 phase=%10 rad (%11 cycles) | two-level model final P1=%12 P2=%13 (live "
                                 "outside pair=%14) | live P1=%15 P2=%16 captured=%17 | history P1=%18 P2=%19 min "
                                 "captured=%20"))
            .word(ramseyStageName(appliers.ramseyApplier.stage()))
            .word(echo)
            .fixed({reference.transitionFrequency, sequence.angularFrequency}, 6)
            .fixed(std::abs(reference.dipoleElement), 4)
            .fixed(reference.rabiFrequency, 5)
            .fixed({reference.halfPiPulseTime, sequence.pulseDuration, sequence.freeEvolutionDuration}, 2)
            .fixed({reference.freePrecessionPhase, reference.freePrecessionPhase / (2.0 * kPi),
                    reference.finalPopulation1, reference.finalPopulation2, outsidePair(live.captured),
                    live.population1, live.population2, live.captured, recorded.first, recorded.second,
                    recorded.minCaptured},
                   3)
            .text();
    // The ensemble part is appended after the main text. The start notice is prepended afterwards,
    // so it still comes first.
    if (ensemble.enabled) {
        text +=
            twoLevel.ramseyEnsemble.valid
                ? PanelText(QStringLiteral(" | ensemble(static) sigma=%1 N=%2 mean P1=%3 P2=%4 fringe contrast=%5 "
                                           "[analysis only]"))
                      .fixed(ensemble.detuningStdDev, 4)
                      .integer(twoLevel.ramseyEnsemble.memberCount)
                      .fixed({twoLevel.ramseyEnsemble.averagePopulation1, twoLevel.ramseyEnsemble.averagePopulation2,
                              ensembleFringeContrast(twoLevel.ramseyEnsembleScan)},
                             3)
                      .text()
                : QStringLiteral(" | ensemble configuration invalid [analysis only]");
    }
    text.prepend(replacedStartText());
    form.ramseySummaryLabel->setText(text);
    writeDiagnosticsRow(kRamseyRow, text);
}

} // namespace vxo
