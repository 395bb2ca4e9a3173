// A guided experiment's numbers come from the geometry it sets, not from the
// way its grid happens to cut that geometry: run on its own grid, the
// experiment gives what a finer grid gives.

#include "core/AbsorbingBoundary2D.h"
#include "core/ComplexField2D.h"
#include "core/GaussianPacket2D.h"
#include "core/Numeric.h"
#include "core/PotentialField2D.h"
#include "core/PotentialObject.h"
#include "core/SimulationDomain2D.h"
#include "core/SplitStepFourierSolver2D.h"
#include "document/ExperimentCatalogue.h"
#include "experiments/BoundStates1D.h"
#include "experiments/QuantumBilliard2D.h"
#include "experiments/QuantumResonance2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>

namespace {

constexpr std::uint32_t kDoubleSlit = 4;
constexpr std::uint32_t kResonantTunnelling = 7;
constexpr std::uint32_t kCoherentDoubleWell = 12;
constexpr std::uint32_t kRectangularBilliard = 29;
constexpr std::uint32_t kSinaiBilliard = 30;
constexpr std::uint64_t kFinestCells = 1024;

// Cells across the preset's own grid: the form offers 256, 512 and 1024.
std::uint64_t ownGridCells(const vxo::ExperimentPreset& preset)
{
    return std::uint64_t{256} << preset.gridResolutionIndex;
}

// The preset's potential: its scene when it has one, else the object of its
// geometry page.
void paintPreset(const vxo::ExperimentPreset& preset, vxo::PotentialField2D& potential)
{
    if (preset.sceneActive) {
        preset.scene.buildPotential(potential);
        return;
    }
    ASSERT_EQ(preset.geometryIndex, static_cast<std::uint32_t>(vxo::PotentialObjectKind::DoubleSlit));
    vxo::PotentialObject slits;
    slits.kind = vxo::PotentialObjectKind::DoubleSlit;
    slits.value = static_cast<float>(preset.geometryV0);
    slits.centerX = static_cast<float>(preset.geometryCenterX);
    slits.centerY = static_cast<float>(preset.geometryCenterY);
    slits.wallWidth = static_cast<float>(preset.geometrySizeA);
    slits.slitSeparation = static_cast<float>(preset.geometrySizeC);
    slits.slitHeight = static_cast<float>(preset.geometrySizeD);
    potential.fill(0.0f);
    vxo::PotentialObject::applyTo(slits, potential);
}

// The preset's packet, as the form holds it.
vxo::GaussianPacket2D presetPacket(const vxo::ExperimentPreset& preset)
{
    vxo::GaussianPacket2D packet;
    packet.x0 = static_cast<float>(preset.packetCenterX);
    packet.y0 = static_cast<float>(preset.packetCenterY);
    packet.sigma = static_cast<float>(preset.packetSigma);
    packet.px = static_cast<float>(preset.packetMomentumX);
    packet.py = static_cast<float>(preset.packetMomentumY);
    return packet;
}

// A grid of nx x ny cells over the preset's universe.
struct Cells {
    std::uint64_t nx;
    std::uint64_t ny;
};

// The preset run as the window runs it (its potential, packet, absorbing
// layer, mass and the solver's default step) on the given cells, to time t.
vxo::ComplexField2D presetRunAt(const vxo::ExperimentPreset& preset, Cells cells, double t)
{
    const vxo::SimulationDomain2D domain(cells.nx, cells.ny, static_cast<float>(preset.universeWidth),
                                         static_cast<float>(preset.universeHeight));
    vxo::ComplexField2D psi(cells.nx, cells.ny, domain.dx(), domain.dy());
    vxo::PotentialField2D potential(cells.nx, cells.ny, domain.dx(), domain.dy());
    paintPreset(preset, potential);
    vxo::GaussianPacket2D::prepare(psi, presetPacket(preset));
    vxo::SplitStepFourierSolver2D solver;
    vxo::SplitStepParameters parameters;
    parameters.mass = static_cast<float>(preset.mass);
    solver.configure(parameters);
    vxo::AbsorbingBoundary2D boundary;
    vxo::AbsorbingBoundaryConfig layer;
    layer.widthFraction = static_cast<float>(preset.absorbingWidthFraction);
    layer.strength = static_cast<float>(preset.absorbingStrength);
    boundary.prepare(psi, parameters.dt, layer);
    const auto steps = static_cast<std::uint64_t>(std::llround(t / parameters.dt));
    for (std::uint64_t s = 0; s < steps; ++s) {
        solver.step(psi, potential);
        boundary.apply(psi);
    }
    return psi;
}

// The probability beyond the second barrier at time t.
double resonantTransmittedAt(const vxo::ExperimentPreset& preset, Cells cells, double t)
{
    const vxo::ComplexField2D psi = presetRunAt(preset, cells, t);
    vxo::DoubleBarrierConfig barriers;
    EXPECT_TRUE(vxo::QuantumResonance2D::extractFromScene(preset.scene, barriers, nullptr));
    return vxo::QuantumResonance2D::regionProbabilities(psi, barriers).right;
}

// The probability beyond the slit wall at time t.
double slitsPassedAt(const vxo::ExperimentPreset& preset, Cells cells, double t)
{
    const vxo::ComplexField2D psi = presetRunAt(preset, cells, t);
    const double wallRight = preset.geometryCenterX + 0.5 * preset.geometrySizeA;
    double beyond = 0.0;
    for (std::uint64_t j = 0; j < psi.ny(); ++j)
        for (std::uint64_t i = 0; i < psi.nx(); ++i)
            if (vxo::cellCentre(i, psi.nx(), psi.dx()) > wallRight)
                beyond += std::norm(std::complex<double>(psi.at(i, j)));
    return beyond * psi.dx() * psi.dy();
}

// What `reading` gives at time t on the preset's own columns (512) is within
// 3% of what it gives on columns half as wide (1024), both on `rows` rows,
// where the finer run has passed at least `least`.
void expectOwnGridAsFiner(const vxo::ExperimentPreset& preset, double t,
                          double (*reading)(const vxo::ExperimentPreset&, Cells, double), std::uint64_t ownRows,
                          std::uint64_t fineRows, double least, const char* name)
{
    const double own = reading(preset, {512, ownRows}, t);
    const double fine = reading(preset, {1024, fineRows}, t);
    ASSERT_GT(fine, least) << "too little had passed for " << name << " to be compared";
    EXPECT_NEAR(own / fine, 1.0, 0.03) << name << " " << own << " on the preset's grid, " << fine << " on 1024 x "
                                       << fineRows;
}

// The preset's barriers (faces at +-0.88 and +-1.52) lie on cell centres of
// its own grid (cells 0.16 wide): painted a cell too wide, the cavity
// resonated below the packet's energy and let a quarter less through than the
// geometry set. The finer grid puts every face on a cell boundary. The
// barriers run 30 along y, across all the packet reaches there, where it
// moves freely: rows of 0.32 carry that motion as the preset's of 0.08 do
// (P_T on 128 rows and on 512 agrees to 1e-6 with the preset's columns, and
// to 6e-4 with columns half as wide on 128 rows and on 1024), so only the
// columns, which cut the faces, are refined, on 128 rows.
TEST(PresetGeometryConvergence, ResonantTunnellingTransmitsOnItsOwnGridAsOnAFinerOne)
{
    const vxo::ExperimentPreset preset = vxo::makeExperimentPreset(kResonantTunnelling);
    ASSERT_EQ(preset.gridResolutionIndex, 1u) << "the preset runs on 512 x 512 cells";
    ASSERT_TRUE(preset.sceneActive);
    // The packet (centre -12, speed 2.5) has met the barriers; what the
    // cavity has let through has moved clear of them.
    expectOwnGridAsFiner(preset, 14.0, resonantTransmittedAt, 128, 128, 0.1, "P_T");
}

// The openings are narrower than half the packet's wavelength, so what
// passes them grows steeply with their height (about a fifth per 0.04): an
// opening the preset's grid and a finer one cut to different whole numbers
// of rows would make the lesson's share depend on the grid.
TEST(PresetGeometryConvergence, DoubleSlitPassesOnItsOwnGridAsOnAFinerOne)
{
    const vxo::ExperimentPreset preset = vxo::makeExperimentPreset(kDoubleSlit);
    ASSERT_EQ(preset.gridResolutionIndex, 1u) << "the preset runs on 512 x 512 cells";
    ASSERT_FALSE(preset.sceneActive);
    // The packet (speed 2.5, from 8 before the wall) has crossed it.
    expectOwnGridAsFiner(preset, 6.0, slitsPassedAt, 512, 1024, 0.01, "P_right");
}

// The splitting of the double well's lowest pair on n columns (the well
// does not vary along y, so a few tall rows carry it), from imaginary-time
// relaxation at the window's step, which keeps the splitting within 0.02%
// of the levels however sharp the grid draws the walls.
double doubleWellSplittingOn(const vxo::ExperimentPreset& preset, std::uint64_t n)
{
    constexpr std::uint64_t rows = 8;
    vxo::PotentialField2D potential(n, rows, static_cast<float>(preset.universeWidth / n),
                                    static_cast<float>(preset.universeHeight / rows));
    preset.scene.buildPotential(potential);
    vxo::BoundStateSettings settings;
    settings.mass = preset.mass;
    settings.maxIterations = 40000;
    settings.maxStates = 2;
    const vxo::BoundStateResult pair = vxo::BoundStates1D::compute(potential, settings);
    EXPECT_TRUE(pair.ok && pair.states.size() == 2) << pair.message;
    return pair.states.size() == 2 ? pair.states[1].energy - pair.states[0].energy : 0.0;
}

// The pair's splitting falls by about 3% per 0.06 of the central barrier's
// width: a barrier the preset's grid and the finest cut to different whole
// numbers of columns gives the drives tuned to it (the Rabi resonance, the
// Ramsey carrier) another splitting on every grid. The levels converge
// spectrally once the faces lie on cell boundaries.
TEST(PresetGeometryConvergence, DoubleWellSplitsOnItsOwnGridAsOnTheFinest)
{
    const vxo::ExperimentPreset preset = vxo::makeExperimentPreset(kCoherentDoubleWell);
    const double own = doubleWellSplittingOn(preset, ownGridCells(preset));
    const double fine = doubleWellSplittingOn(preset, kFinestCells);
    EXPECT_NEAR(own / fine, 1.0, 0.01) << own << " on the preset's grid, " << fine << " on the finest";
}

// The billiard's occupied fraction (the page's "occupied") averaged over the
// steps from t = 20 to 40, on square cells of the given size over the box
// and its walls alone: nothing reaches past the walls, which close through
// the periodic edge of a universe of 20.48, and with the cells' edges where
// the preset's universe puts them the box is painted alike.
double billiardLevel(const vxo::ExperimentPreset& preset, float cell)
{
    constexpr double kUniverse = 20.48;
    const auto n = static_cast<std::uint64_t>(std::llround(kUniverse / cell));
    vxo::ComplexField2D psi(n, n, cell, cell);
    vxo::PotentialField2D potential(n, n, cell, cell);
    preset.scene.buildPotential(potential);
    vxo::GaussianPacket2D::prepare(psi, presetPacket(preset));
    vxo::BilliardConfig billiard;
    EXPECT_TRUE(vxo::QuantumBilliard2D::extractFromScene(preset.scene, billiard, nullptr));
    vxo::SplitStepFourierSolver2D solver;
    vxo::SplitStepParameters parameters;
    parameters.mass = static_cast<float>(preset.mass);
    solver.configure(parameters);
    const auto from = static_cast<std::uint64_t>(std::llround(20.0 / parameters.dt));
    const auto to = static_cast<std::uint64_t>(std::llround(40.0 / parameters.dt));
    double sum = 0.0;
    for (std::uint64_t s = 1; s <= to; ++s) {
        solver.step(psi, potential);
        if (s >= from)
            sum += vxo::QuantumBilliard2D::observables(psi, billiard, nullptr).occupiedFraction;
    }
    return sum / static_cast<double>(to - from + 1);
}

// At one instant the occupied fraction follows the interference pattern,
// whose phases the cells shift a little (the rectangle's carpet) or chaos
// amplifies (the disc), so its course depends on the grid, as the page says:
// at t = 40 the rectangle reads a fifth less on the preset's grid than on
// 1024 x 1024. Its level over time, which the guides compare, does not.
TEST(PresetGeometryConvergence, BilliardsFillTheirFreeAreaToOneLevelOnTheirOwnGridAndAFinerOne)
{
    for (const std::uint32_t index : {kRectangularBilliard, kSinaiBilliard}) {
        const vxo::ExperimentPreset preset = vxo::makeExperimentPreset(index);
        const float cell = static_cast<float>(preset.universeWidth / static_cast<double>(ownGridCells(preset)));
        const double own = billiardLevel(preset, cell);
        const double fine = billiardLevel(preset, 0.5f * cell);
        EXPECT_NEAR(own / fine, 1.0, 0.03)
            << "preset " << index << ": " << own << " on the preset's cells, " << fine << " on cells half as wide";
    }
}

} // namespace
