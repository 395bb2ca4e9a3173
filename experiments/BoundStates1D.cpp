/*
 * Finds the lowest bound states of a one-dimensional potential, the middle row of a grid that must
 * not vary along y, and writes chosen states back into a 2D wavefunction. compute either relaxes
 * directly or first relaxes at the coarse step and passes that result as the start of the fine
 * run. relaxed checks the grid and settings, builds the row operators with readRow, turns any
 * start pair with alignPair, then relaxes one candidate per seed by split-step imaginary time,
 * orthogonalising it against the stored basis after every step. Each accepted state goes through
 * storedState, and its single-precision copy joins the basis. fft keeps its swap and twiddle
 * tables in a per-thread plan for the last length it saw.
 */
#include "experiments/BoundStates1D.h"

#include "core/ComplexField2D.h"
#include "core/FourierGrid.h"
#include "core/Numeric.h"
#include "core/PotentialField2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace vxo {

namespace {

// The split step's error in the levels grows as 1/m (its kinetic energies
// scale so): a particle lighter than 1 relaxes at a step shorter by sqrt(m),
// which keeps it what mass 1 has.
double lightnessFactor(double mass) { return std::sqrt(std::min(mass, 1.0)); }

// a * b as the library computes it for finite operands.
std::complex<double> multiplied(const std::complex<double>& a, const std::complex<double>& b)
{
    // fft uses this both to build its twiddle tables and on every butterfly.
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// Upper bound of settings.maxStates in validSettings, which accepts 1..16.
constexpr int kMaxStatesLimit = 16;
// Smallest settings.maxIterations that validSettings accepts.
constexpr int kMinIterations = 50;
// Grids with fewer columns than this are refused with kMessageTooSmall.
constexpr int kMinColumns = 16;
// Energy is evaluated every kEnergyInterval steps; convergence needs
// kConvergedHits agreeing evaluations after at least kMinConvergedIteration steps.
constexpr int kEnergyInterval = 10;
constexpr int kConvergedHits = 4;
constexpr int kMinConvergedIteration = 120;
// Samples below this fraction of the peak do not take part in node counting.
constexpr double kNodeThreshold = 0.015;

// relaxed stores one of these messages as result.message; every refusal returns with ok still
// false.
const char* const kMessageTooSmall = "Potential grid is empty or too small.";
const char* const kMessageRadix2 = "Bound-state analysis requires a radix-2 X grid.";
const char* const kMessageParameters = "Invalid bound-state solver parameters.";
const char* const kMessageNotInvariant =
    "Potential is not invariant in Y. Use a well extended across Y for this 1D bound-state analysis.";
const char* const kMessageNonFinite = "Potential contains non-finite values.";
const char* const kMessageComputed = "Bound states computed.";
const char* const kMessageNoneFound = "No bound eigenstate was found below the edge continuum threshold.";

// Conjugates the first argument, so this is <a|b> with the sum times dx approximating the
// integral; b must be at least as long as a.
std::complex<double> innerProduct(const BoundStates1D::Vector& a, const BoundStates1D::Vector& b, double dx)
{
    const std::complex<double> sum = std::inner_product(
        a.begin(), a.end(), b.begin(), std::complex<double>(0.0, 0.0), std::plus<>(),
        [](const std::complex<double>& u, const std::complex<double>& v) { return std::conj(u) * v; });
    return sum * dx;
}

bool validSettings(const BoundStateSettings& s)
{
    // Every check must hold: positive finite physical values, maxIterations >= 50 and maxStates in
    // 1..16.
    return isFinitePositive(s.mass) && isFinitePositive(s.hbar) && isFinitePositive(s.imaginaryTimeStep) &&
           s.maxIterations >= kMinIterations && s.maxStates >= 1 && s.maxStates <= kMaxStatesLimit &&
           isFinitePositive(s.energyTolerance);
}

bool invariantAlongY(const PotentialField2D& grid, double tolerance)
{
    const std::uint64_t nx = grid.nx();
    const std::uint64_t ny = grid.ny();
    // Every row is compared with the middle row, the same row readRow later reads.
    const std::uint64_t middle = ny / 2;
    // The limit is relative to the largest |V| on the middle row but never below tolerance itself.
    // With peak 200 and tolerance 1e-5 the limit is 2e-3; with peak 0.1 the scale stays 1 and the
    // limit is 1e-5.
    double scale = 1.0;
    for (std::uint64_t i = 0; i < nx; ++i)
        scale = std::max(scale, std::fabs(static_cast<double>(grid.valueAt(i, middle))));
    const double limit = scale * tolerance;
    for (std::uint64_t j = 0; j < ny; ++j) {
        for (std::uint64_t i = 0; i < nx; ++i) {
            const double difference =
                static_cast<double>(grid.valueAt(i, j)) - static_cast<double>(grid.valueAt(i, middle));
            // A NaN difference never exceeds the limit, so non-finite values get past this test
            // and are rejected later by readRow.
            if (std::fabs(difference) > limit)
                return false;
        }
    }
    return true;
}

// Fixed start vector of the search for seed s: a low cosine mode plus xorshift
// noise, damped where the potential is high so the relaxation starts inside the well.
BoundStates1D::Vector initialVector(int seed, const std::vector<double>& potential, double vMin)
{
    const std::size_t nx = potential.size();
    double maxRise = 0.0;
    for (double v : potential)
        maxRise = std::max(maxRise, v - vMin);
    // w sets the scale of the damping and is at least 1. For a flat row maxRise is 0, w is 1 and
    // the envelope is 1 everywhere.
    const double w = std::max(0.25 * maxRise, 1.0);

    // The generator state depends only on the seed, so a given seed yields the same start vector
    // on every call.
    std::uint32_t state = (static_cast<std::uint32_t>(seed + 1) * 0x85ebca6bu) ^ 0x9e3779b9u;
    BoundStates1D::Vector phi(nx);
    for (std::size_t i = 0; i < nx; ++i) {
        // One xorshift step with shifts 13, 17 and 5.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits divided by 2^24 give u in [0, 1).
        const double u = static_cast<double>(state & 0xffffffu) / 16777216.0;
        // Seed s puts s + 1 cosine periods across the grid, so seed 0 has one.
        const double mode = std::cos(2.0 * kPi * (seed + 1) * static_cast<double>(i) / static_cast<double>(nx));
        // At V = vMin + w the envelope is exp(-0.35), about 0.70; where V rises by 4w it is
        // exp(-1.4), about 0.25.
        const double envelope = std::exp(-0.35 * (potential[i] - vMin) / w);
        // A quarter mode and three quarters noise in [-1, 1), purely real.
        phi[i] = std::complex<double>((0.25 * mode + 0.75 * (2.0 * u - 1.0)) * envelope, 0.0);
    }
    return phi;
}

int countNodes(const std::vector<float>& phi)
{
    double peak = 0.0;
    for (float v : phi)
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
    // An all-zero function has no nodes.
    if (!(peak > 0.0))
        return 0;
    int nodes = 0;
    int previous = 0;
    // Samples under the threshold are skipped without resetting the last sign, so a crossing
    // through small samples counts once. For example, +, +, tiny, -, - gives one node.
    for (float v : phi) {
        if (std::fabs(static_cast<double>(v)) < kNodeThreshold * peak)
            continue;
        const int sign = v >= 0.0f ? 1 : -1;
        if (previous != 0 && sign != previous)
            ++nodes;
        previous = sign;
    }
    return nodes;
}

// Rotates phi so that its largest-magnitude sample (the first one on ties) is real and positive.
void orient(BoundStates1D::Vector& phi)
{
    std::size_t peakIndex = 0;
    // Starting at -1 makes the first sample the peak even when every sample is zero.
    double peak = -1.0;
    for (std::size_t i = 0; i < phi.size(); ++i) {
        const double magnitude = std::abs(phi[i]);
        if (magnitude > peak) {
            peak = magnitude;
            peakIndex = i;
        }
    }
    // An all-zero vector is left as it is.
    if (peak > 0.0) {
        // Multiplying every sample by e^{-i arg} of the peak makes the peak real and positive
        // without changing any magnitude.
        const std::complex<double> rotation = std::polar(1.0, -std::arg(phi[peakIndex]));
        for (auto& v : phi)
            v *= rotation;
    }
}

// psi(i, j) = sum_k weights_k phi_k(i) / sqrt(ny dy) on every row, then normalised.
bool spreadOverRows(ComplexField2D& psi, const std::vector<const std::vector<float>*>& functions,
                    const std::vector<std::complex<double>>& weights)
{
    // A function with dx sum |phi|^2 = 1, copied onto ny rows of height dy, then has norm 1 over
    // the whole grid. This requires ny dy > 0, which fieldFitsResult checks.
    const double rowScale = 1.0 / std::sqrt(static_cast<double>(psi.ny()) * static_cast<double>(psi.dy()));
    const std::uint64_t nx = psi.nx();
    std::vector<Complex> row(nx);
    for (std::uint64_t i = 0; i < nx; ++i) {
        std::complex<double> value(0.0, 0.0);
        for (std::size_t k = 0; k < functions.size(); ++k)
            value += weights[k] * static_cast<double>((*functions[k])[i]);
        value *= rowScale;
        row[i] = Complex(static_cast<float>(value.real()), static_cast<float>(value.imag()));
    }
    for (std::uint64_t j = 0; j < psi.ny(); ++j)
        std::copy(row.begin(), row.end(), psi.data() + j * nx);
    // Callers return whatever psi.normalize reports.
    return psi.normalize();
}

bool fieldFitsResult(const ComplexField2D& psi, const BoundStateResult& result)
{
    // psi must match the result's width and have a positive total height, so rowScale is finite.
    return !psi.empty() && psi.nx() == result.x.size() &&
           static_cast<double>(psi.ny()) * static_cast<double>(psi.dy()) > 0.0;
}

} // namespace

void BoundStates1D::fft(Vector& data, bool inverse)
{
    const std::size_t n = data.size();
    // The length is checked before the cached plan is touched.
    if (!isPowerOfTwo(n))
        throw std::invalid_argument("BoundStates1D: X grid must be a power of two");

    // Relaxation runs thousands of transforms of one length per state: the
    // swaps of the bit reversal and every stage's twiddles are found once per
    // length (per thread) and read from then on. The twiddles of a stage come
    // by the same recurrence as always and the products are written out: the
    // same roundings (a product of finite values), without the library's
    // not-a-number recovery on every butterfly.
    struct Plan {
        std::size_t length = 0;
        std::vector<std::size_t> swaps;                // pairs of indices
        std::vector<std::complex<double>> twiddles[2]; // forward, inverse; stage after stage
    };
    // Each thread has its own plan. It is rebuilt whenever the length changes, so alternating
    // lengths rebuild it every call.
    thread_local Plan plan;
    if (plan.length != n) {
        plan.length = n;
        plan.swaps.clear();
        // j runs as a bit-reversed counter of i, and each pair is recorded once, where i < j. For
        // n = 8 the pairs are (1, 4) and (3, 6).
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) {
                plan.swaps.push_back(i);
                plan.swaps.push_back(j);
            }
        }
        // Both directions are tabulated. The forward table uses angle -2 pi / L, the inverse +2 pi
        // / L.
        for (const bool backward : {false, true}) {
            std::vector<std::complex<double>>& twiddles = plan.twiddles[backward];
            twiddles.clear();
            // Stage L adds L / 2 entries, so the stages lie back to back in one array of n - 1
            // values; for n = 8 that is 1 + 2 + 4 = 7.
            for (std::size_t length = 2; length <= n; length <<= 1) {
                const double angle = (backward ? 2.0 : -2.0) * kPi / static_cast<double>(length);
                const std::complex<double> step(std::cos(angle), std::sin(angle));
                std::complex<double> twiddle(1.0, 0.0);
                for (std::size_t k = 0; k < length / 2; ++k) {
                    twiddles.push_back(twiddle);
                    // Each twiddle is the previous one times the step, the recurrence the header
                    // comment refers to.
                    twiddle = multiplied(twiddle, step);
                }
            }
        }
    }

    std::complex<double>* x = data.data();
    for (std::size_t s = 0; s < plan.swaps.size(); s += 2)
        std::swap(x[plan.swaps[s]], x[plan.swaps[s + 1]]);
    const std::complex<double>* twiddles = plan.twiddles[inverse].data();
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2;
        for (std::size_t start = 0; start < n; start += length) {
            for (std::size_t k = 0; k < half; ++k) {
                const std::complex<double> even = x[start + k];
                const std::complex<double> odd = multiplied(x[start + k + half], twiddles[k]);
                x[start + k] = even + odd;
                x[start + k + half] = even - odd;
            }
        }
        // Moves to the next stage's block, matching the layout built above.
        twiddles += half;
    }
    // Only the inverse divides by n, so a forward transform followed by an inverse one returns the
    // input.
    if (inverse) {
        const double scale = 1.0 / static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] *= scale;
    }
}

double BoundStates1D::applyHamiltonian(const Vector& phi, const std::vector<double>& potential,
                                       const std::vector<double>& kinetic, double dx)
{
    // Works on a copy so phi itself stays in position space for the potential term.
    Vector kineticPhi = phi;
    fft(kineticPhi, false);
    // kinetic must be in the same unshifted order that fft produces.
    std::transform(kineticPhi.begin(), kineticPhi.end(), kinetic.begin(), kineticPhi.begin(),
                   [](const std::complex<double>& value, double energy) { return value * energy; });
    fft(kineticPhi, true);
    double sum = 0.0;
    // This is an energy only for normalised phi; relaxed calls it right after orthogonalize, which
    // normalises.
    for (std::size_t i = 0; i < phi.size(); ++i)
        sum += (std::conj(phi[i]) * (kineticPhi[i] + potential[i] * phi[i])).real();
    return dx * sum;
}

void BoundStates1D::relaxationStep(Vector& phi, const std::vector<double>& potentialPropagator,
                                   const std::vector<double>& kineticPropagator)
{
    // Half potential step, full kinetic step, half potential step. Every propagator is at most 1,
    // so the norm can only shrink and callers renormalise afterwards.
    for (std::size_t i = 0; i < phi.size(); ++i)
        phi[i] *= potentialPropagator[i];
    fft(phi, false);
    for (std::size_t i = 0; i < phi.size(); ++i)
        phi[i] *= kineticPropagator[i];
    fft(phi, true);
    for (std::size_t i = 0; i < phi.size(); ++i)
        phi[i] *= potentialPropagator[i];
}

void BoundStates1D::alignPair(std::vector<Vector>& starts, const std::vector<double>& potentialPropagator,
                              const std::vector<double>& kineticPropagator, double dx)
{
    // If starts[0] cannot be normalised or starts[1] does not survive orthogonalisation against
    // it, no turn is applied. The vectors stay as those calls left them.
    if (starts.size() < 2 || !normalize(starts[0], dx) || !orthogonalize(starts[1], {starts[0]}, dx))
        return;
    // One relaxation step T = P_V F^-1 P_K F P_V, the operator whose two
    // dominant eigenvectors the relaxation converges to (symmetric, so its
    // restriction to the span is too).
    const auto relaxed = [&](Vector phi) {
        relaxationStep(phi, potentialPropagator, kineticPropagator);
        return phi;
    };
    const Vector t0 = relaxed(starts[0]);
    const Vector t1 = relaxed(starts[1]);
    // These are the entries of the step operator in the orthonormal pair.
    const double t00 = innerProduct(starts[0], t0, dx).real();
    const double t11 = innerProduct(starts[1], t1, dx).real();
    // The two off-diagonal products are averaged so rounding cannot make the 2x2 matrix
    // asymmetric.
    const double t01 = 0.5 * (innerProduct(starts[0], t1, dx).real() + innerProduct(starts[1], t0, dx).real());
    // The dominant eigenvector of [[t00, t01], [t01, t11]] (the lower level)
    // is (cos a, sin a) with tan 2a = 2 t01 / (t00 - t11), a taken towards
    // the larger eigenvalue.
    const double a = 0.5 * std::atan2(2.0 * t01, t00 - t11);
    const double c = std::cos(a);
    const double sn = std::sin(a);
    Vector lower(starts[0].size()), upper(starts[0].size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // A rotation by a keeps the pair orthonormal.
        lower[i] = c * starts[0][i] + sn * starts[1][i];
        upper[i] = -sn * starts[0][i] + c * starts[1][i];
    }
    starts[0] = std::move(lower);
    starts[1] = std::move(upper);
}

BoundState BoundStates1D::storedState(Vector phi, double energy, int number)
{
    // Orienting before taking the real part keeps the discarded imaginary part small for a real
    // eigenstate.
    orient(phi);
    BoundState state;
    state.n = number;
    state.energy = energy;
    state.phi.resize(phi.size());
    state.relaxed.resize(phi.size());
    for (std::size_t i = 0; i < phi.size(); ++i) {
        // relaxed keeps the double-precision samples for a later start through vectorOf; phi holds
        // the single-precision copy.
        state.relaxed[i] = phi[i].real();
        state.phi[i] = static_cast<float>(phi[i].real());
    }
    // Nodes are counted on the single-precision samples.
    state.nodes = countNodes(state.phi);
    return state;
}

BoundStates1D::Vector BoundStates1D::vectorOf(const BoundState& state)
{
    // The double copy is used when its length matches phi, otherwise the float samples.
    return state.relaxed.size() == state.phi.size() ? Vector(state.relaxed.begin(), state.relaxed.end())
                                                    : Vector(state.phi.begin(), state.phi.end());
}

bool BoundStates1D::normalize(Vector& v, double dx)
{
    double sum = 0.0;
    for (const auto& value : v)
        sum += std::norm(value);
    // A negative dx * sum becomes 0 and a NaN stays NaN; both give false below and leave v
    // unchanged.
    const double norm = std::sqrt(std::max(dx * sum, 0.0));
    if (!std::isfinite(norm) || !(norm > 1e-30))
        return false;
    for (auto& value : v)
        value /= norm;
    return true;
}

bool BoundStates1D::orthogonalize(Vector& v, const std::vector<Vector>& basis, double dx)
{
    // Two passes: the second removes what rounding left of the first projection.
    for (int pass = 0; pass < 2; ++pass) {
        // Subtracts the projection of the current v onto each basis vector. relaxed only stores
        // normalised vectors in the basis, which this needs.
        for (const Vector& u : basis) {
            const std::complex<double> overlap = innerProduct(u, v, dx);
            std::transform(
                v.begin(), v.end(), u.begin(), v.begin(),
                [overlap](const std::complex<double>& a, const std::complex<double>& b) { return a - overlap * b; });
        }
    }
    // With an empty basis this is just normalize, and false means v had no norm left outside the
    // basis.
    return normalize(v, dx);
}

double BoundStates1D::continuumThreshold(const std::vector<double>& potential)
{
    const std::size_t n = potential.size();
    if (n == 0)
        return 0.0;
    // m = max(n / 10, 4), capped at n. For n = 256, m = 25; for n = 16, m = 4; for n = 3, m = 3.
    const std::size_t m = std::min(std::max<std::size_t>(n / 10, 4), n);
    double left = 0.0;
    double right = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        left += potential[k];
        right += potential[n - m + k];
    }
    // The lower edge sets the threshold, since a state above it can leak out on that side.
    return std::min(left / static_cast<double>(m), right / static_cast<double>(m));
}

bool BoundStates1D::readRow(const PotentialField2D& grid, const BoundStateSettings& settings, RowOperators& row)
{
    const std::size_t n = static_cast<std::size_t>(grid.nx());
    const std::uint64_t middle = grid.ny() / 2;
    row.x.resize(n);
    row.potential.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        row.x[i] = grid.xAt(i);
        row.potential[i] = static_cast<double>(grid.valueAt(i, middle));
        // Stops at the first non-finite value, leaving the row only partly filled.
        if (!std::isfinite(row.potential[i]))
            return false;
    }
    const auto extremes = std::minmax_element(row.potential.begin(), row.potential.end());
    row.vMin = *extremes.first;
    row.vMax = *extremes.second;
    const double dx = static_cast<double>(grid.dx());
    const double hbar = settings.hbar;
    // A mass below 1 shortens the step by sqrt(m): mass 0.25 halves it, and a mass above 1 keeps
    // it.
    const double dtau = settings.imaginaryTimeStep * lightnessFactor(settings.mass);
    // Spectral kinetic energy in unshifted FFT order, and the two half-step propagators.
    row.kinetic.resize(n);
    row.kineticPropagator.resize(n);
    row.potentialPropagator.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The wave number for index i in unshifted FFT order.
        const double k = fftWaveNumber(i, n, dx);
        row.kinetic[i] = hbar * hbar * k * k / (2.0 * settings.mass);
        row.kineticPropagator[i] = std::exp(-row.kinetic[i] * dtau / hbar);
        // V is measured from vMin and K is non-negative, so both exponents are at most zero and
        // every propagator lies in (0, 1].
        row.potentialPropagator[i] = std::exp(-(row.potential[i] - row.vMin) * dtau / (2.0 * hbar));
    }
    return true;
}

BoundStateResult BoundStates1D::compute(const PotentialField2D& grid, const BoundStateSettings& settings)
{
    // Runs with an empty start, which never counts as started.
    return compute(grid, settings, BoundStateResult{});
}

BoundStateResult BoundStates1D::compute(const PotentialField2D& grid, const BoundStateSettings& settings,
                                        const BoundStateResult& start)
{
    // A start counts only if it succeeded and its first state has the grid's width.
    const bool started = start.ok && !start.states.empty() && start.states.front().phi.size() == grid.nx();
    // A NaN step fails the comparison and is relaxed directly; only a finite step below 0.02
    // without a start gets the coarse stage.
    if (started || !(settings.imaginaryTimeStep < kCoarseImaginaryTimeStep))
        return relaxed(grid, settings, start);
    BoundStateSettings coarse = settings;
    coarse.imaginaryTimeStep = kCoarseImaginaryTimeStep;
    // If the coarse run finds nothing, its ok is false and the fine run starts from the fixed
    // seeds.
    return relaxed(grid, settings, relaxed(grid, coarse, BoundStateResult{}));
}

BoundStateResult BoundStates1D::relaxed(const PotentialField2D& grid, const BoundStateSettings& settings,
                                        const BoundStateResult& start)
{
    // dx, mass, hbar and the fingerprint are filled in before any check, so refusals carry them
    // too.
    BoundStateResult result;
    result.dx = static_cast<double>(grid.dx());
    result.mass = settings.mass;
    result.hbar = settings.hbar;
    result.fingerprint = potentialGridFingerprint(grid);

    const std::uint64_t nx = grid.nx();
    if (grid.empty() || nx < static_cast<std::uint64_t>(kMinColumns) || grid.ny() == 0) {
        result.message = kMessageTooSmall;
        return result;
    }
    if (!isPowerOfTwo(nx)) {
        result.message = kMessageRadix2;
        return result;
    }
    if (!validSettings(settings)) {
        result.message = kMessageParameters;
        return result;
    }
    // yTolerance must be finite and non-negative before the y test runs.
    if (!isFiniteNonNegative(settings.yTolerance) || !invariantAlongY(grid, settings.yTolerance)) {
        result.message = kMessageNotInvariant;
        return result;
    }

    const std::size_t n = static_cast<std::size_t>(nx);
    RowOperators row;
    if (!readRow(grid, settings, row)) {
        result.message = kMessageNonFinite;
        return result;
    }
    result.x = row.x;
    result.potential = row.potential;
    const std::vector<double>& potential = row.potential;
    const std::vector<double>& kinetic = row.kinetic;
    const std::vector<double>& kineticPropagator = row.kineticPropagator;
    const std::vector<double>& potentialPropagator = row.potentialPropagator;
    const double dx = result.dx;
    result.continuumThreshold = continuumThreshold(potential);
    // With vMax - vMin = 50 the margin is 5e-4; for ranges up to 1 it is 1e-5.
    const double margin = row.continuumMargin();

    std::vector<Vector> starts;
    // Starts are a prefix of the start states: copying stops at the first state of the wrong width
    // or once maxStates is reached.
    for (const BoundState& state : start.ok ? start.states : std::vector<BoundState>{}) {
        if (state.phi.size() != n || static_cast<int>(starts.size()) >= settings.maxStates)
            break;
        starts.push_back(vectorOf(state));
    }
    alignPair(starts, potentialPropagator, kineticPropagator, dx);

    std::vector<Vector> basis;
    // Every pass either breaks or stores one state, so seed always equals the number of states
    // stored, and start number seed matches state number seed + 1.
    for (int seed = 0; static_cast<int>(result.states.size()) < settings.maxStates; ++seed) {
        const std::size_t number = static_cast<std::size_t>(seed);
        // A start aligned with the pair of this well (alignPair) is relaxed
        // only until its energy settles; a fixed start runs the full minimum.
        const bool aligned = number < starts.size() && starts.size() >= 2;
        // An aligned start may stop from iteration 40 (4 x 10); a fixed start only from 120.
        const int minIterations = aligned ? kConvergedHits * kEnergyInterval : kMinConvergedIteration;
        Vector phi = number < starts.size() ? starts[number] : initialVector(seed, potential, row.vMin);
        // A candidate that lies within the span of the stored states ends the search.
        if (!orthogonalize(phi, basis, dx))
            break;

        // The tolerance holds for the change over the imaginary time of
        // kEnergyInterval coarse steps: at a finer step the energy moves less
        // per evaluation, and an unscaled tolerance would stop the
        // relaxation further from its fixed point.
        const double tolerance = settings.energyTolerance * settings.imaginaryTimeStep / kCoarseImaginaryTimeStep;
        double previousEnergy = std::numeric_limits<double>::infinity();
        int hits = 0;
        for (int iteration = 0; iteration < settings.maxIterations; ++iteration) {
            relaxationStep(phi, potentialPropagator, kineticPropagator);
            // Renormalising every step undoes the decay of the relaxation, so phi keeps unit norm.
            if (!orthogonalize(phi, basis, dx))
                break;
            // The energy is evaluated at iterations 0, 10, 20 and so on.
            if (iteration % kEnergyInterval != 0)
                continue;
            const double energy = applyHamiltonian(phi, potential, kinetic, dx);
            // The change is relative to max(|E|, 1). The first evaluation only sets
            // previousEnergy, and any miss resets the count.
            if (std::isfinite(previousEnergy) &&
                std::fabs(energy - previousEnergy) <= std::max(std::fabs(energy), 1.0) * tolerance)
                ++hits;
            else
                hits = 0;
            previousEnergy = energy;
            // The earliest stop for a fixed start is 120, after agreements at 90, 100, 110 and
            // 120.
            if (iteration >= minIterations && hits >= kConvergedHits)
                break;
        }
        // Also covers a loop that ended on maxIterations or broke early, so the energy below is
        // taken on a normalised vector orthogonal to the basis.
        if (!orthogonalize(phi, basis, dx))
            break;

        const double energy = applyHamiltonian(phi, potential, kinetic, dx);
        // The search ends at the first candidate that is not finite or lies within margin of the
        // threshold; states found before it are kept.
        if (!std::isfinite(energy) || energy >= result.continuumThreshold - margin)
            break;

        // State numbers start at 1.
        BoundState state = storedState(std::move(phi), energy, static_cast<int>(result.states.size()) + 1);

        // Later states are kept orthogonal to the function as stored, in single precision.
        Vector stored(n);
        for (std::size_t i = 0; i < n; ++i)
            stored[i] = std::complex<double>(static_cast<double>(state.phi[i]), 0.0);
        // The rounded copy is renormalised because the basis must be unit vectors for
        // orthogonalize.
        normalize(stored, dx);
        basis.push_back(std::move(stored));
        result.states.push_back(std::move(state));
    }

    // Running out at maxStates or breaking early both succeed if at least one state was stored.
    result.ok = !result.states.empty();
    result.message = result.ok ? kMessageComputed : kMessageNoneFound;
    return result;
}

bool BoundStates1D::prepareEigenstate(ComplexField2D& psi, const BoundStateResult& result, int n)
{
    // n is a zero-based index into states, while BoundState::n counts from 1.
    if (!result.ok || n < 0 || n >= static_cast<int>(result.states.size()) || !fieldFitsResult(psi, result))
        return false;
    const std::vector<float>& phi = result.states[static_cast<std::size_t>(n)].phi;
    if (phi.size() != result.x.size())
        return false;
    // psi is written only after every check has passed.
    return spreadOverRows(psi, {&phi}, {std::complex<double>(1.0, 0.0)});
}

bool BoundStates1D::prepareSuperposition(ComplexField2D& psi, const BoundStateResult& result, int a, int b,
                                         double phase)
{
    const int count = static_cast<int>(result.states.size());
    // Indices must be distinct and in range, and the phase must be finite.
    if (!result.ok || a < 0 || b < 0 || a == b || a >= count || b >= count || !std::isfinite(phase) ||
        !fieldFitsResult(psi, result))
        return false;
    const std::vector<float>& phiA = result.states[static_cast<std::size_t>(a)].phi;
    const std::vector<float>& phiB = result.states[static_cast<std::size_t>(b)].phi;
    if (phiA.size() != result.x.size() || phiB.size() != result.x.size())
        return false;
    // Equal weights of 1/sqrt 2. The normalisation in spreadOverRows absorbs any overlap the
    // single-precision states still have.
    const double scale = 1.0 / std::sqrt(2.0);
    return spreadOverRows(psi, {&phiA, &phiB}, {std::complex<double>(scale, 0.0), std::polar(scale, phase)});
}

} // namespace vxo
