/*
 * Builds the starting wave function for a rebuild, chosen by `preparationType`. Each experiment's
 * preparer writes into `psi`, or into `diracSpinor` for the two Dirac states, and fills `message`
 * when it refuses. A refusal resets the type to Gaussian and notes the message, and the rebuild
 * then falls back to the form's packet. The bound-state entry points store their chosen indices
 * and phase, set the type, rebuild through `rebuildIntoBoundState`, and report only when the
 * rebuild kept the bound start. `boundStartReplaced` remembers a bound start that fell back, so
 * `replacedStartText` can warn about it.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/mainwindow/StatusDurations.h"
#include "core/GaussianPacket2D.h"
#include "core/Numeric.h"
#include "document/ExperimentTitles.h"
#include "experiments/BoundStates1D.h"
#include "ui/MainWindowForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>

#include <cmath>
#include <string>
#include <type_traits>

namespace vxo {

// Returns true only when the selected experiment wrote its own start. On false the caller in the
// rebuild writes the form's Gaussian packet instead.
bool MainWindow::prepareExperimentInitialState()
{
    const double mass = solver.parameters().mass;
    const double hbar = solver.parameters().hbar;
    // The spectrum was computed with the form's mass in double precision; the
    // solver holds it rounded to single.
    const double formMass = ui->massSpinBox->value();

    // Filled only by the preparers that take a message pointer, and passed on as a rebuild failure
    // when nothing was prepared.
    std::string message;
    // The experiment's record read from the form: enabled, with what else it
    // needs (`ready`), and prepared; kept as the stored copy only then.
    const auto fromForm = [this](auto& storedRecord, bool ready, const auto& prepare) {
        // The record's type picks which form settings are read; `std::decay_t` strips the
        // reference that `decltype` yields for the reference parameter.
        const auto settings = formSettings<std::decay_t<decltype(storedRecord)>>();
        // Short-circuit: `prepare` runs only for an enabled experiment whose prerequisite holds,
        // so a refused one never touches `psi` or the spinor.
        const bool ok = settings.enabled && ready && prepare(settings);
        if (ok)
            storedRecord = settings;
        return ok;
    };
    bool prepared = false;
    // Gaussian leaves `prepared` false on purpose: the rebuild's fallback packet is the Gaussian
    // start.
    switch (preparationType) {
    case InitialPreparationType::Gaussian:
        break;
    case InitialPreparationType::BoundEigenstate:
        // The spectrum must still match the current well, form mass and hbar. A stale spectrum
        // skips preparation and falls back to the packet.
        prepared = boundStates.isValidFor(startWell(), formMass, hbar) &&
                   BoundStates1D::prepareEigenstate(psi, boundStates, boundStateA);
        break;
    case InitialPreparationType::BoundSuperposition:
        prepared = boundStates.isValidFor(startWell(), formMass, hbar) &&
                   BoundStates1D::prepareSuperposition(psi, boundStates, boundStateA, boundStateB, boundRelativePhase);
        break;
    case InitialPreparationType::TalbotComb:
        prepared = QuantumTalbot2D::prepareInitialState(psi, stored.talbotInitialState, hbar, &message);
        break;
    case InitialPreparationType::Vortex:
        prepared = QuantumVortex2D::prepareInitialState(psi, stored.vortexInitialState, &message);
        break;
    case InitialPreparationType::AndersonDualLane:
        prepared = QuantumAnderson2D::prepareInitialState(psi, stored.andersonInitialState, &message);
        break;
    case InitialPreparationType::KickedRotor:
        prepared = QuantumKickedRotor2D::prepareInitialState(psi, stored.kickedRotorInitialState, &message);
        break;
    case InitialPreparationType::QuantumZeno:
        prepared = QuantumZeno2D::prepareInitialState(psi, stored.quantumZenoInitialState, &message);
        break;
    case InitialPreparationType::BerryFirstExcited: {
        const BerryConfig settings = formSettings<BerryConfig>();
        BerryTrap trap;
        // Each check gates the next: the trap is analysed only when the scene is active, and the
        // loop is validated only against a found trap.
        prepared = ui->potentialSceneActiveCheckBox->isChecked() &&
                   QuantumBerryPhase2D::analyzeTrap(potentialScene, trap, nullptr) &&
                   QuantumBerryPhase2D::validateLoop(settings, trap, nullptr) &&
                   QuantumBerryPhase2D::prepareInitialState(psi, trap, settings, mass, hbar);
        // Settings and trap are kept only on success, so the recorders never see a trap from a
        // refused preparation.
        if (prepared) {
            stored.quantumBerry = settings;
            recorders.berryTrap = trap;
        }
        break;
    }
    case InitialPreparationType::MoshinskyShutter:
        prepared = QuantumMoshinsky2D::prepareInitialState(psi, stored.moshinskyInitialState, hbar, &message);
        break;
    case InitialPreparationType::KapitzaDiracBeam:
        prepared = QuantumKapitzaDirac2D::prepareInitialState(psi, stored.kapitzaDiracInitialState, hbar, &message);
        break;
    case InitialPreparationType::AharonovBohmBeam: {
        // The form's packet carrying the winding phase of the enclosed flux.
        const AharonovBohmConfig settings = formSettings<AharonovBohmConfig>();
        // No preparer can refuse here. Readiness is only the enabled flag plus the built gauge
        // links.
        prepared = settings.enabled && gaugeLinks.aharonovBohmLinksReady;
        if (prepared) {
            // The form's packet is written into `psi` first, and the Aharonov-Bohm preparation is
            // then handed that packet.
            prepareFormPacket();
            QuantumAharonovBohm2D::prepareInitialState(psi, settings);
            stored.quantumAharonovBohm = settings;
        }
        break;
    }
    case InitialPreparationType::LandauMagneticState:
        // The Landau and Hall-edge starts need their gauge links built during this rebuild, hence
        // the ready flags.
        prepared = fromForm(stored.quantumLandau, gaugeLinks.landauLinksReady, [&](const LandauConfig& settings) {
            return QuantumLandau2D::prepareInitialState(psi, settings, mass, hbar, &message);
        });
        break;
    case InitialPreparationType::QuantumHallEdgeState:
        prepared = fromForm(stored.quantumHallEdge, gaugeLinks.hallEdgeLinksReady, [&](const HallEdgeConfig& settings) {
            return QuantumHallEdge2D::prepareInitialState(psi, settings, mass, hbar, &message);
        });
        break;
    case InitialPreparationType::QuantumBackflowState:
        // `true` for readiness: these experiments need nothing beyond being enabled and their own
        // preparation.
        prepared = fromForm(stored.quantumBackflow, true, [&](const BackflowConfig& settings) {
            return QuantumBackflow2D::prepareInitialState(psi, settings, hbar, &message);
        });
        break;
    case InitialPreparationType::DiracZitterbewegungState:
        prepared = fromForm(stored.quantumZitterbewegung, true, [&](const ZitterbewegungConfig& settings) {
            // The Dirac experiments prepare the spinor, not `psi`. The spinor's density reaches
            // `psi` below.
            return QuantumZitterbewegung2D::prepareInitialState(diracSpinor, settings, hbar, &message);
        });
        break;
    case InitialPreparationType::DiracKleinTunnelingState:
        prepared = fromForm(stored.quantumKleinTunneling, true, [&](const KleinTunnelingConfig& settings) {
            return QuantumKleinTunneling2D::prepareInitialState(diracSpinor, settings, hbar, &message);
        });
        break;
    }

    // The spinor holds a field only when a Dirac state was prepared into it:
    // the tick steps a Dirac mode with an empty spinor as a scalar run, so the
    // fallback packet is evolved instead of being overwritten by the density
    // of an all-zero spinor. A prepared spinor's density becomes psi.
    const bool spinorPrepared = prepared && (preparationType == InitialPreparationType::DiracZitterbewegungState ||
                                             preparationType == InitialPreparationType::DiracKleinTunnelingState);
    if (spinorPrepared)
        syncSpinorDensity();
    else
        diracSpinor = DiracSpinor2D{};

    // Another experiment's state is a start chosen anew; the packet that
    // stands in for a bound state is not.
    const bool boundStart = preparationType == InitialPreparationType::BoundEigenstate ||
                            preparationType == InitialPreparationType::BoundSuperposition;
    // Gaussian leaves the flag as it was. A failed bound start sets it; another experiment, or a
    // bound start that succeeded, clears it.
    if (preparationType != InitialPreparationType::Gaussian)
        boundStartReplaced = boundStart && !prepared;

    // Resetting the type means later rebuilds start from the packet until a preparation is chosen
    // again.
    if (!prepared) {
        preparationType = InitialPreparationType::Gaussian;
        noteRebuildFailure(analysisMessageForWindow(QString::fromStdString(message)));
    }
    return prepared;
}

// Empty unless the last bound start fell back; otherwise a warning prefix ending in " | " to put
// in front of other text.
QString MainWindow::replacedStartText() const
{
    if (!boundStartReplaced)
        return {};
    return QStringLiteral("START REPLACED: the run began from the Gaussian packet, not the bound state assumed here "
                          "(no states fitting this grid, potential and mass at the last rebuild: Compute states and "
                          "Prepare, or Load again) | ");
}

// Silently does nothing without a computed spectrum or with an index outside the list, such as -1
// for an empty combo.
void MainWindow::prepareBoundEigenstate()
{
    if (!boundStates.ok)
        return;
    const int n = ui->boundStateComboBox->currentIndex();
    if (n < 0 || n >= static_cast<int>(boundStates.states.size()))
        return;

    boundStateA = n;
    // A rebuild that did not keep the bound start shows no success message.
    if (!rebuildIntoBoundState(InitialPreparationType::BoundEigenstate))
        return;

    const BoundState& state = boundStates.states[static_cast<std::size_t>(n)];
    showStatusMessage(QStringLiteral("Prepared bound eigenstate n=%1 at E=%2")
                          .arg(QString::number(state.n), QString::number(state.energy, 'f', 6)),
                      kStatusReportMs);
}

void MainWindow::prepareBoundSuperposition()
{
    if (!boundStates.ok)
        return;
    const int count = static_cast<int>(boundStates.states.size());
    const int a = ui->boundSuperpositionAComboBox->currentIndex();
    const int b = ui->boundSuperpositionBComboBox->currentIndex();
    // A superposition needs two distinct, existing states. Equal or out-of-range picks are
    // reported and nothing is rebuilt.
    if (a < 0 || b < 0 || a == b || a >= count || b >= count) {
        showStatusMessage(QStringLiteral("Choose two different bound states for the superposition."), kStatusReportMs);
        return;
    }

    boundStateA = a;
    boundStateB = b;
    // The spin box is in degrees: 90 gives pi/2 radians.
    boundRelativePhase = ui->boundRelativePhaseSpinBox->value() * kPi / 180.0;
    if (!rebuildIntoBoundState(InitialPreparationType::BoundSuperposition))
        return;

    const BoundState& first = boundStates.states[static_cast<std::size_t>(a)];
    const BoundState& second = boundStates.states[static_cast<std::size_t>(b)];
    const double gap = std::abs(second.energy - first.energy);
    // Beat period is 2*pi/|E_b - E_a|; energies 0.5 and 1.5 give 6.283. Near-degenerate pairs (gap
    // at most 1e-12) report 0 instead of dividing by almost nothing.
    const double beatPeriod = gap > 1e-12 ? 2.0 * kPi / gap : 0.0;
    showStatusMessage(
        QStringLiteral("Prepared coherent superposition n=%1 + n=%2; beat period ~ %3")
            .arg(QString::number(first.n), QString::number(second.n), QString::number(beatPeriod, 'f', 3)),
        kStatusExplanationMs);
}

// The type must be set before the rebuild, which reads it when preparing the start. A failure
// there resets it to Gaussian before `confirmBoundPreparation` runs.
bool MainWindow::rebuildIntoBoundState(InitialPreparationType type)
{
    preparationType = type;
    rebuildSimulation();
    if (!confirmBoundPreparation(type))
        return false;
    // The analysis dock opens on the bound-states tab only after a confirmed preparation.
    ui->analysisDockWidget->show();
    showAnalysisPage(ui->boundStatesTab);
    return true;
}

// Writes the form's packet into `psi`, already sized by the rebuild. The solver's hbar is used so
// the packet's momentum phase matches the evolution.
void MainWindow::prepareFormPacket()
{
    GaussianPacket2D packet;
    packet.x0 = static_cast<float>(ui->centerXSpinBox->value());
    packet.y0 = static_cast<float>(ui->centerYSpinBox->value());
    packet.sigma = static_cast<float>(ui->sigmaSpinBox->value());
    packet.px = static_cast<float>(ui->momentumSpinBox->value());
    packet.py = static_cast<float>(ui->momentumYSpinBox->value());
    packet.hbar = solver.parameters().hbar;
    GaussianPacket2D::prepare(psi, packet);
}

} // namespace vxo
