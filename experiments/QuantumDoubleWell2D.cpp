/*
 * Reads a mirror-symmetric double well out of a potential scene and measures wave functions
 * against it and against a pair of bound states. extractFromScene turns three enabled positive
 * Rectangles into x-intervals for two wells and a barrier, which regionProbabilities then uses to
 * bin a field's column densities. The pair functions take a BoundStateResult and two state
 * indices, gate on isValidPair or pairInRange, and integrate the sampled real eigenfunctions phi
 * over the shared x axis with spacing dx. Overloads taking a ComplexField2D build DensitySums2D or
 * ColumnAmplitudes2D and delegate, so a caller holding those sums can skip rereading the field.
 */
#include "experiments/QuantumDoubleWell2D.h"

#include "core/CellDecisionPoint.h"
#include "core/ColumnAmplitudes2D.h"
#include "core/ComplexField2D.h"
#include "core/DensitySums2D.h"
#include "core/Numeric.h"
#include "core/PotentialScene.h"
#include "experiments/BoundStateResult.h"
#include "experiments/SceneChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vxo {

namespace {

const char* const kMessageTwoLinear = "Double-well analysis accepts at most one enabled Linear bias object.";
const char* const kMessageUnexpectedObject =
    "Double-well analysis expects three enabled positive Rectangle barriers plus at most one Linear bias object.";
const char* const kMessageExactlyThree = "Double-well analysis expects exactly three enabled Rectangle barriers.";
const char* const kMessageNotSymmetric = "The three barriers are not sufficiently symmetric about x=0.";
const char* const kMessageNoWells = "No two open wells remain between the outer walls and central barrier.";

// Relative tolerance of the mirror-symmetry test of the three barriers.
constexpr double kSymmetryTolerance = 0.03;

// Returns 0 rather than dividing when total is at most 1e-30, so an empty or zero field yields
// zero fractions instead of NaN or infinity.
double fractionOf(double part, double total) { return total > 1e-30 ? part / total : 0.0; }

// Checks only ok and the indices, not phi lengths; twoLevelParameters uses it alone because it
// reads only energies. Equal indices fail, so (1, 1) is never a pair.
bool pairInRange(const BoundStateResult& result, int i, int j)
{
    const int count = static_cast<int>(result.states.size());
    return result.ok && i >= 0 && j >= 0 && i != j && i < count && j < count;
}

// No bounds check: callers must have passed pairInRange first.
const std::vector<float>& phiOf(const BoundStateResult& result, int index)
{
    return result.states[static_cast<std::size_t>(index)].phi;
}

} // namespace

double DoubleWellRegions::leftWellFraction() const { return fractionOf(leftWell, total); }
double DoubleWellRegions::rightWellFraction() const { return fractionOf(rightWell, total); }
double DoubleWellRegions::barrierFraction() const { return fractionOf(barrier, total); }
double DoubleWellRegions::outsideFraction() const { return fractionOf(outside, total); }

bool QuantumDoubleWell2D::extractFromScene(const PotentialScene& scene, DoubleWellConfig& config, std::string* error)
{
    // Reset first, so every failure path leaves valid false and all bounds at zero.
    config = DoubleWellConfig();
    clearAnalysisError(error);

    std::vector<const PotentialObject*> walls;
    int linearCount = 0;
    // Disabled objects are ignored. One Linear object is skipped because it does not bound the
    // wells; a second one, any other kind, or a Rectangle whose value is not above zero (NaN
    // included, through the negated test) aborts.
    for (const PotentialObject& object : scene.objects()) {
        if (!object.enabled)
            continue;
        if (object.kind == PotentialObjectKind::Linear) {
            if (++linearCount > 1)
                return failAnalysis(error, kMessageTwoLinear);
            continue;
        }
        if (object.kind != PotentialObjectKind::Rectangle || !(object.value > 0.0f))
            return failAnalysis(error, kMessageUnexpectedObject);
        walls.push_back(&object);
    }
    if (walls.size() != 3)
        return failAnalysis(error, kMessageExactlyThree);
    // Ordering by centre assigns left, middle and right; stable_sort keeps scene order for equal
    // centres, so the assignment is deterministic.
    std::stable_sort(walls.begin(), walls.end(),
                     [](const PotentialObject* a, const PotentialObject* b) { return a->centerX < b->centerX; });
    const PotentialObject& left = *walls[0];
    const PotentialObject& middle = *walls[1];
    const PotentialObject& right = *walls[2];

    const double leftX = left.centerX;
    const double middleX = middle.centerX;
    const double rightX = right.centerX;
    // Example: walls at -4 and 4.1 give a tolerance of 0.03 * 4.1 = 0.123, so |leftX + rightX| =
    // 0.1 passes. The value tolerance scales in the same way with the left wall's height.
    const double tolerance = kSymmetryTolerance * std::max({1.0, std::fabs(leftX), std::fabs(rightX)});
    const double valueTolerance = kSymmetryTolerance * std::max(1.0, static_cast<double>(left.value));
    // The outer walls must lie on opposite sides of zero, and the middle wall near zero. Their
    // centres must mirror each other, with matching widths and heights; the middle wall's width
    // and height are not compared.
    const bool symmetric =
        leftX < 0.0 && rightX > 0.0 && std::fabs(middleX) <= tolerance && std::fabs(leftX + rightX) <= tolerance &&
        std::fabs(static_cast<double>(left.width) - static_cast<double>(right.width)) <= tolerance &&
        std::fabs(static_cast<double>(left.value) - static_cast<double>(right.value)) <= valueTolerance;
    if (!symmetric)
        return failAnalysis(error, kMessageNotSymmetric);

    // Wells are the gaps between the walls' inner edges. Example: walls at -4 and 4 of width 2,
    // middle at 0 of width 1, give a left well (-3, -0.5), a barrier [-0.5, 0.5] and a right well
    // (0.5, 3).
    const double leftWellStart = leftX + static_cast<double>(left.width) / 2.0;
    const double leftWellEnd = middleX - static_cast<double>(middle.width) / 2.0;
    const double barrierEnd = middleX + static_cast<double>(middle.width) / 2.0;
    const double rightWellEnd = rightX - static_cast<double>(right.width) / 2.0;
    // Negated comparisons also reject NaN edges; overlapping walls leave no open gap and fail
    // here.
    if (!(leftWellEnd > leftWellStart) || !(rightWellEnd > barrierEnd))
        return failAnalysis(error, kMessageNoWells);

    config.leftWellStart = leftWellStart;
    config.leftWellEnd = leftWellEnd;
    // The barrier shares its edges with the wells; regionProbabilities tests wells as open and the
    // barrier as closed intervals, so an edge point counts as barrier.
    config.barrierStart = leftWellEnd;
    config.barrierEnd = barrierEnd;
    config.rightWellStart = barrierEnd;
    config.rightWellEnd = rightWellEnd;
    config.barrierHeight = middle.value;
    config.valid = true;
    return true;
}

DoubleWellRegions QuantumDoubleWell2D::regionProbabilities(const ComplexField2D& psi, const DoubleWellConfig& config)
{
    DensitySums2D sums;
    sums.compute(psi);
    return regionProbabilities(sums, config);
}

DoubleWellRegions QuantumDoubleWell2D::regionProbabilities(const DensitySums2D& sums, const DoubleWellConfig& config)
{
    DoubleWellRegions regions;
    // Empty sums or a config that was never filled give all-zero regions, whose fractions are then
    // 0.
    if (sums.empty() || !config.valid)
        return regions;
    // Each column's value scaled by the cell area dx * dy is taken as that column's probability.
    const double cell = sums.dx() * sums.dy();
    const std::vector<double>& columns = sums.columns();
    for (std::uint64_t i = 0; i < columns.size(); ++i) {
        // Wells are the open gaps between the painted walls, the barrier
        // the middle wall's cells, decided where the painters decide.
        const double x = cellDecisionX(i, columns.size(), sums.dx());
        const double p = columns[i] * cell;
        regions.total += p;
        // Wells are tested first, then the barrier; every other column, including those inside or
        // beyond the outer walls, is outside, so the four parts always add up to total.
        if (x > config.leftWellStart && x < config.leftWellEnd)
            regions.leftWell += p;
        else if (x >= config.barrierStart && x <= config.barrierEnd)
            regions.barrier += p;
        else if (x > config.rightWellStart && x < config.rightWellEnd)
            regions.rightWell += p;
        else
            regions.outside += p;
    }
    return regions;
}

bool QuantumDoubleWell2D::isValidPair(const BoundStateResult& result, int i, int j)
{
    // Both phi arrays must hold one sample per x, because every loop below indexes phi by the x
    // index.
    return pairInRange(result, i, j) && phiOf(result, i).size() == result.x.size() &&
           phiOf(result, j).size() == result.x.size();
}

std::string QuantumDoubleWell2D::pairUnavailable(const BoundStateResult& result, int i, int j)
{
    if (isValidPair(result, i, j))
        return {};
    // A solver failure is reported with the solver's own message.
    if (!result.ok)
        return "the double well has no pair of states: " + result.message;
    // Any other failure with ok set is worded as too few states.
    return "the double well holds " + std::to_string(result.states.size()) +
           " bound state(s) on this grid and universe, fewer than the pair needs";
}

double WellExchange::leftAt(double t, double period) const
{
    // A period that is not positive freezes the beat at zero, giving mean + swing cos(phase); the
    // defaults then give 0.5 + 0.5 = 1 at every t.
    const double beat = period > 0.0 ? 2.0 * kPi * t / period : 0.0;
    return mean + swing * std::cos(beat - phase);
}

WellExchange QuantumDoubleWell2D::wellExchange(const BoundStateResult& result, int i, int j, ComplexD ci, ComplexD cj)
{
    if (!isValidPair(result, i, j))
        return {};
    const std::vector<float>& phiI = phiOf(result, i);
    const std::vector<float>& phiJ = phiOf(result, j);
    double leftI = 0.0, leftJ = 0.0, leftIJ = 0.0, total = 0.0;
    // One pass accumulates the pair's whole weight and the x < 0 integrals of phi_i^2, phi_j^2 and
    // phi_i phi_j. Samples at exactly x = 0 count as right.
    for (std::size_t k = 0; k < result.x.size(); ++k) {
        const double a = phiI[k], b = phiJ[k];
        total += (std::norm(ci) * a * a + std::norm(cj) * b * b) * result.dx;
        if (result.x[k] >= 0.0)
            continue;
        leftI += a * a * result.dx;
        leftJ += b * b * result.dx;
        leftIJ += a * b * result.dx;
    }
    // Zero amplitudes or vanishing eigenfunctions leave total at 0, and the default exchange is
    // returned.
    if (!(total > 1e-30))
        return {};
    // The sampled states are normalised to within their float samples: the
    // shares are of the pair's own sum, so that left and right add to one.
    return {(std::norm(ci) * leftI + std::norm(cj) * leftJ) / total, 2.0 * std::abs(ci) * std::abs(cj) * leftIJ / total,
            std::arg(cj) - std::arg(ci)};
}

double QuantumDoubleWell2D::leftWellProbability(const BoundStateResult& result, int i, int j, double phase)
{
    if (!isValidPair(result, i, j))
        return 0.0;
    const std::vector<float>& phiI = phiOf(result, i);
    const std::vector<float>& phiJ = phiOf(result, j);
    // e^{i phase} multiplies phi_j; the 1/sqrt 2 scale cancels in left / total.
    const ComplexD rotation = std::polar(1.0, phase);
    const double scale = 1.0 / std::sqrt(2.0);
    double left = 0.0;
    double total = 0.0;
    for (std::size_t k = 0; k < result.x.size(); ++k) {
        const ComplexD combination = (static_cast<double>(phiI[k]) + rotation * static_cast<double>(phiJ[k])) * scale;
        const double w = std::norm(combination) * result.dx;
        total += w;
        if (result.x[k] < 0.0)
            left += w;
    }
    // Only strictly negative x counts as left, as in wellExchange.
    return total > 1e-30 ? left / total : 0.0;
}

double QuantumDoubleWell2D::localizingPhase(const BoundStateResult& result, int i, int j, double* probability)
{
    // Only the phases 0 and pi are tried, and a tie resolves to 0.
    const double withZero = leftWellProbability(result, i, j, 0.0);
    const double withPi = leftWellProbability(result, i, j, kPi);
    if (probability)
        *probability = std::max(withZero, withPi);
    return withPi > withZero ? kPi : 0.0;
}

TwoLevelParameters QuantumDoubleWell2D::twoLevelParameters(const BoundStateResult& result, int i, int j, double hbar)
{
    TwoLevelParameters parameters;
    // Energies need no phi check; if phi lengths do not fit, localizingPhase yields 0 with
    // probability 0.
    if (!pairInRange(result, i, j) || !isFinitePositive(hbar))
        return parameters;
    parameters.energyI = result.states[static_cast<std::size_t>(i)].energy;
    parameters.energyJ = result.states[static_cast<std::size_t>(j)].energy;
    parameters.meanEnergy = 0.5 * (parameters.energyI + parameters.energyJ);
    parameters.splitting = std::fabs(parameters.energyJ - parameters.energyI);
    // A degenerate or non-finite splitting returns energies and mean filled but valid false.
    // Example: E_i = 1.00, E_j = 1.02, hbar = 1 give splitting 0.02, period 2 pi / 0.02 ≈ 314.16
    // and half period ≈ 157.08.
    if (!isFinite(parameters.splitting) || !(parameters.splitting > 1e-12))
        return parameters;
    parameters.tunnellingPeriod = 2.0 * kPi * hbar / parameters.splitting;
    parameters.halfPeriod = 0.5 * parameters.tunnellingPeriod;
    parameters.localizingPhase = localizingPhase(result, i, j, &parameters.localizedLeftProbability);
    parameters.valid = true;
    return parameters;
}

double QuantumDoubleWell2D::dipoleMatrixElement(const BoundStateResult& result, int i, int j)
{
    // Returns 0 for an invalid pair or a non-positive dx, which predict then treats as a vanishing
    // element.
    if (!isValidPair(result, i, j) || !(result.dx > 0.0))
        return 0.0;
    const std::vector<float>& phiI = phiOf(result, i);
    const std::vector<float>& phiJ = phiOf(result, j);
    double sum = 0.0;
    for (std::size_t k = 0; k < result.x.size(); ++k)
        sum += static_cast<double>(phiI[k]) * result.x[k] * static_cast<double>(phiJ[k]) * result.dx;
    return sum;
}

bool QuantumDoubleWell2D::projectOnPair(const ComplexField2D& psi, const BoundStateResult& result, int i, int j,
                                        ComplexD& ci, ComplexD& cj)
{
    return projectOnPair(ColumnAmplitudes2D::of(psi), result, i, j, ci, cj);
}

bool QuantumDoubleWell2D::projectOnPair(const ColumnAmplitudes2D& columns, const BoundStateResult& result, int i, int j,
                                        ComplexD& ci, ComplexD& cj)
{
    // Column k must pair with phi[k], so the field's column count has to equal the number of x
    // samples.
    if (!isValidPair(result, i, j) || columns.empty() || columns.nx() != result.x.size())
        return false;
    // ny * dy is the field's extent in y, over which the basis is spread flat.
    const double height = static_cast<double>(columns.ny()) * columns.dy();
    if (!(height > 0.0))
        return false;
    // The basis functions are spread evenly over y: phi(x) / sqrt(ny dy).
    const double weight = columns.dx() * columns.dy() / std::sqrt(height);
    const std::vector<float>& phiI = phiOf(result, i);
    const std::vector<float>& phiJ = phiOf(result, j);
    const std::vector<ComplexD>& sums = columns.columns();
    ComplexD sumI(0.0, 0.0);
    ComplexD sumJ(0.0, 0.0);
    // Forms sum over x of phi(x) times the column's amplitude sum; the weight then supplies dx dy
    // and the flat y profile.
    for (std::size_t column = 0; column < sums.size(); ++column) {
        sumI += static_cast<double>(phiI[column]) * sums[column];
        sumJ += static_cast<double>(phiJ[column]) * sums[column];
    }
    // ci and cj are written only on success and stay untouched when false is returned.
    ci = sumI * weight;
    cj = sumJ * weight;
    return true;
}

TwoLevelPopulations QuantumDoubleWell2D::twoLevelPopulations(const ComplexField2D& psi, const BoundStateResult& result,
                                                             int i, int j)
{
    return twoLevelPopulations(ColumnAmplitudes2D::of(psi), result, i, j);
}

TwoLevelPopulations QuantumDoubleWell2D::twoLevelPopulations(const ColumnAmplitudes2D& columns,
                                                             const BoundStateResult& result, int i, int j)
{
    TwoLevelPopulations populations;
    // On a failed projection everything stays zero and valid stays false.
    if (!projectOnPair(columns, result, i, j, populations.c1, populations.c2))
        return populations;
    populations.population1 = std::norm(populations.c1);
    populations.population2 = std::norm(populations.c2);
    populations.captured = populations.population1 + populations.population2;
    // Dividing by captured gives a unit Bloch vector for the pair's own part even after psi has
    // leaked out of the pair. c1 maps to +z; for c1 = c2 = 1/sqrt 2, blochX = 1 and blochZ = 0.
    if (populations.captured > 1e-15) {
        const ComplexD coherence = std::conj(populations.c1) * populations.c2;
        populations.blochX = 2.0 * coherence.real() / populations.captured;
        populations.blochY = 2.0 * coherence.imag() / populations.captured;
        populations.blochZ = (populations.population1 - populations.population2) / populations.captured;
    }
    // Valid even when almost nothing is captured; the Bloch components then stay 0.
    populations.valid = true;
    return populations;
}

} // namespace vxo
