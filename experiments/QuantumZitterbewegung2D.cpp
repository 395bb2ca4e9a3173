/*
 * Prepares and measures a free two-component Dirac packet for the Zitterbewegung experiment.
 * prepareInitialState checks the spinor, hbar and configuration, writes a Gaussian into the upper
 * component, optionally projects it onto the positive-energy branch, and normalises it; it must
 * run before any sampling. makeSampleAbout then reads the centroid, the velocities c<sigma>, the
 * component weights and the optional column profile from one row-major pass of sumSpinor, and
 * subtracts the predicted drift line through the caller's reference centroid. energyBranchWeights
 * works in momentum space on copies. angularFrequency and period come from the central energy
 * alone.
 */
#include "experiments/QuantumZitterbewegung2D.h"

#include "core/FFT2D.h"
#include "core/FourierGrid.h"
#include "core/Numeric.h"
#include "core/PositionMoments.h"
#include "experiments/DiracWavePacket.h"
#include "experiments/GridCoordinates.h"
#include "experiments/SceneChecks.h"

#include <array>
#include <cmath>
#include <complex>
#include <exception>
#include <vector>

namespace vxo {

namespace {

constexpr const char* kInvalidConfig = "QuantumZitterbewegung2D: invalid configuration";
constexpr const char* kInvalidSpinor = "QuantumZitterbewegung2D: invalid spinor or hbar";
constexpr const char* kNormalisation = "QuantumZitterbewegung2D: normalization failed";
constexpr const char* kPreparationFailed = "QuantumZitterbewegung2D: state preparation failed";

// Every value has a bounded range; the comparisons are false for NaN and the
// bounds exclude infinities, so no separate finiteness test is needed.
bool configValid(const ZitterbewegungConfig& c)
{
    // preparationMode is unsigned, so the single upper bound admits exactly the two declared
    // modes, 0 and 1.
    return inClosedRange(c.lightSpeed, 0.05, 20.0) && inClosedRange(c.restMass, 0.02, 20.0) &&
           inClosedRange(c.sigma, 0.25, 20.0) && std::fabs(c.momentumX) <= 20.0 && std::fabs(c.momentumY) <= 20.0 &&
           std::fabs(c.centerX) <= 1000.0 && std::fabs(c.centerY) <= 1000.0 && c.preparationMode <= 1 &&
           inClosedRange(c.analysisEndTime, 0.2, 200.0);
}

// Predicted drift velocity along one axis for the central momentum component p.
double predictedDrift(const ZitterbewegungConfig& c, double p)
{
    // E is the same for both axes; only p changes between the x and y calls. Example with c = 1, m
    // = 0.5 and p = 0.5: E = sqrt(0.25 + 0.25) = 0.7071. Mode 1 gives 0.5 / 0.7071 = 0.707; mode 0
    // gives 0.5 * 0.5 / 0.5 = 0.5.
    const double E = centralDiracEnergy(c);
    // A zero or NaN energy yields no drift instead of a division by zero, so the detrended
    // coordinates become the raw centroid minus the reference.
    if (!(E > 0.0))
        return 0.0;
    const double c2 = c.lightSpeed * c.lightSpeed;
    if (c.preparationMode == 1)
        return c2 * p / E;
    return c2 * c2 * c.restMass * p / (E * E);
}

} // namespace

bool QuantumZitterbewegung2D::validateConfiguration(const ZitterbewegungConfig& config, std::string* error)
{
    if (!configValid(config))
        return failAnalysis(error, kInvalidConfig);
    return true;
}

bool QuantumZitterbewegung2D::prepareInitialState(DiracSpinor2D& spinor, const ZitterbewegungConfig& config,
                                                  double hbar, std::string* error)
{
    // Every check runs before the first write, so a rejected request leaves the spinor as it was.
    if (!diracSpinorUsable(spinor) || !FFT2D::isPowerOfTwoGrid(spinor.upper.nx(), spinor.upper.ny()) ||
        !isFinitePositive(hbar))
        return failAnalysisIfEmpty(error, kInvalidSpinor);
    if (!configValid(config))
        return failAnalysisIfEmpty(error, kInvalidConfig);
    // The Gaussian is anchored on the origin cell of each axis, the same (i - n/2) d grid that the
    // sums measure on. Mode 0 stops after this write and keeps both energy branches.
    writeUpperGaussian(spinor, diracGaussianOf(config, hbar), originCellIndex(spinor.upper.nx()),
                       originCellIndex(spinor.upper.ny()));
    if (config.preparationMode == 1) {
        try {
            // A throw here is turned into a false return so the function never throws. By this
            // point the upper component has already been overwritten.
            projectOnPositiveEnergy(spinor, config.lightSpeed, config.restMass, hbar);
        } catch (const std::exception&) {
            return failAnalysisIfEmpty(error, kPreparationFailed);
        }
    }
    // Normalising last gives unit norm in both modes, including after the projection has removed
    // the negative-branch weight.
    if (!spinor.normalize())
        return failAnalysisIfEmpty(error, kNormalisation);
    return true;
}

namespace {

// The middle of the box's coordinates (i - n/2) d, half a cell left of 0:
// about it every cell is its own nearest image.
double boxCentre(const ComplexField2D& field, bool alongX)
{
    // Example: nx = 8, dx = 0.5 gives coordinates -2 .. 1.5, whose midpoint is -0.25 = -0.5 dx.
    return -0.5 * static_cast<double>(alongX ? field.dx() : field.dy());
}

// The coordinate of each cell along one axis, taken as the image of the
// periodic box nearest to `about`.
std::vector<double> imagesAbout(std::uint64_t n, double d, double about)
{
    const double width = static_cast<double>(n) * d;
    std::vector<double> coordinates(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        const double x = originCellCoordinate(i, n, d);
        // Shifts x by whole box widths toward `about`. Example: n = 8, d = 1, x = 3, about = -4:
        // (-4 - 3) / 8 = -0.875 rounds to -1, so the cell is placed at -5, one unit from `about`
        // instead of seven.
        coordinates[i] = x + width * std::nearbyint((about - x) / width);
    }
    return coordinates;
}

// What a sample reads of the spinor, summed in one row-major pass: each
// component's |.|^2, the moments of the cells' probability at the images
// nearest (aboutX, aboutY), conj(upper) lower, and optionally the
// probability down each column. Unscaled by the cell's area. Each sum runs
// on four interleaved partials, cell k on partial k mod 4, closed as
// (p0 + p1) + (p2 + p3): the order of ComplexField2D::norm, whose bits the
// components' sums keep.
struct SpinorSums {
    double upper = 0.0;
    double lower = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
    std::complex<double> mixed;
};

SpinorSums sumSpinor(const DiracSpinor2D& spinor, double aboutX, double aboutY, std::vector<double>* columns)
{
    constexpr std::size_t kLanes = 4;
    enum Sum { Upper, Lower, MomentX, MomentY, MixedRe, MixedIm, kSums };
    const std::uint64_t nx = spinor.upper.nx();
    const std::uint64_t ny = spinor.upper.ny();
    const std::vector<double> xs = imagesAbout(nx, spinor.upper.dx(), aboutX);
    const std::vector<double> ys = imagesAbout(ny, spinor.upper.dy(), aboutY);
    if (columns)
        columns->assign(nx, 0.0);
    std::array<std::array<double, kLanes>, kSums> partial{};
    const Complex* u = spinor.upper.data();
    const Complex* l = spinor.lower.data();
    std::uint64_t k = 0;
    for (std::uint64_t j = 0; j < ny; ++j) {
        const double y = ys[j];
        for (std::uint64_t i = 0; i < nx; ++i, ++k) {
            // k runs over all cells without resetting per row, so the lanes follow the flat index
            // exactly as a single loop over the data would.
            const std::size_t lane = k % kLanes;
            const double ur = u[k].real(), ui = u[k].imag(), lr = l[k].real(), li = l[k].imag();
            const double nu = ur * ur + ui * ui;
            const double nl = lr * lr + li * li;
            const double w = nu + nl;
            partial[Upper][lane] += nu;
            partial[Lower][lane] += nl;
            partial[MomentX][lane] += w * xs[i];
            partial[MomentY][lane] += w * y;
            // conj(upper) lower
            partial[MixedRe][lane] += ur * lr + ui * li;
            partial[MixedIm][lane] += ur * li - ui * lr;
            // The column profile is added directly, not through the lanes, and like the other sums
            // it is not scaled by the cell area.
            if (columns)
                (*columns)[i] += w;
        }
    }
    // The fixed pairing (p0 + p1) + (p2 + p3) makes the components' sums reproduce the norm's
    // rounding.
    const auto closed = [&partial](Sum sum) {
        return (partial[sum][0] + partial[sum][1]) + (partial[sum][2] + partial[sum][3]);
    };
    return {closed(Upper), closed(Lower), closed(MomentX), closed(MomentY), {closed(MixedRe), closed(MixedIm)}};
}

} // namespace

void QuantumZitterbewegung2D::spinorCentroid(const DiracSpinor2D& spinor, double& x, double& y)
{
    spinorCentroidAbout(spinor, boxCentre(spinor.upper, true), boxCentre(spinor.upper, false), x, y);
}

void QuantumZitterbewegung2D::spinorCentroidAbout(const DiracSpinor2D& spinor, double aboutX, double aboutY,
                                                  double& x, double& y)
{
    x = 0.0;
    y = 0.0;
    if (!diracSpinorUsable(spinor))
        return;
    const SpinorSums sums = sumSpinor(spinor, aboutX, aboutY, nullptr);
    const double total = sums.upper + sums.lower;
    // A zero total, from an all-zero spinor, leaves the centroid at (0, 0).
    if (total > 0.0) {
        x = sums.momentX / total;
        y = sums.momentY / total;
    }
}

std::pair<double, double> QuantumZitterbewegung2D::energyBranchWeights(const DiracSpinor2D& spinor,
                                                                       const ZitterbewegungConfig& config, double hbar)
{
    if (!diracSpinorUsable(spinor) || !isFinitePositive(hbar))
        return {0.0, 0.0};
    try {
        // The forward transforms work in place, so they run on copies and the caller's spinor
        // stays in position space.
        ComplexField2D upper = spinor.upper;
        ComplexField2D lower = spinor.lower;
        FFT2D::forward(upper);
        FFT2D::forward(lower);
        const std::uint64_t nx = upper.nx();
        const std::uint64_t ny = upper.ny();
        const double c = config.lightSpeed;
        const double restEnergy = config.restMass * c * c;
        double positive = 0.0;
        double negative = 0.0;
        for (std::uint64_t n = 0; n < ny; ++n) {
            const double py = hbar * fftWaveNumber(n, ny, upper.dy());
            for (std::uint64_t m = 0; m < nx; ++m) {
                const double px = hbar * fftWaveNumber(m, nx, upper.dx());
                const double E = diracEnergy(px, py, c, restEnergy);
                // Each amplitude is copied into std::complex<double> so that the products below
                // run in double.
                const std::complex<double> u(upper.at(m, n).real(), upper.at(m, n).imag());
                const std::complex<double> l(lower.at(m, n).real(), lower.at(m, n).imag());
                const double w = std::norm(u) + std::norm(l);
                // psi^dagger H psi = m c^2 (|u|^2 - |l|^2) + 2 Re(conj(u) c (p_x - i p_y) l).
                const double expectation = restEnergy * (std::norm(u) - std::norm(l)) +
                                           2.0 * (std::conj(u) * std::complex<double>(c * px, -c * py) * l).real();
                // For a plane wave, the positive-branch projector gives (|psi|^2 + <H>/E) / 2, and
                // the negative gives the rest. When E is 0, h is set to 0 and the weight is split
                // evenly.
                const double h = E > 0.0 ? expectation / E : 0.0;
                positive += (w + h) / 2.0;
                negative += (w - h) / 2.0;
            }
        }
        // positive + negative equals the summed |psi|^2, so the transform's unnormalised scale
        // cancels in the ratio. For an all-zero spinor this falls through to (0, 0).
        const double sum = positive + negative;
        if (sum > 0.0)
            return {positive / sum, negative / sum};
        return {positive, negative};
    } catch (const std::exception&) {
        return {0.0, 0.0};
    }
}

ZitterbewegungSample QuantumZitterbewegung2D::makeSample(const DiracSpinor2D& spinor,
                                                         const ZitterbewegungConfig& config, double t, double x0,
                                                         double y0)
{
    return makeSampleAbout(spinor, config, t, x0, y0, boxCentre(spinor.upper, true), boxCentre(spinor.upper, false));
}

ZitterbewegungSample QuantumZitterbewegung2D::makeSampleAbout(const DiracSpinor2D& spinor,
                                                              const ZitterbewegungConfig& config, double t, double x0,
                                                              double y0, double aboutX, double aboutY,
                                                              std::vector<double>* columns)
{
    ZitterbewegungSample sample;
    sample.time = t;
    if (!diracSpinorUsable(spinor))
        return sample;
    const SpinorSums sums = sumSpinor(spinor, aboutX, aboutY, columns);
    const double total = sums.upper + sums.lower;
    if (total > 0.0) {
        sample.meanX = sums.momentX / total;
        sample.meanY = sums.momentY / total;
        // c <sigma_x> and c <sigma_y>: 2c Re and 2c Im of conj(upper) lower.
        sample.velocityX = 2.0 * config.lightSpeed * sums.mixed.real() / total;
        sample.velocityY = 2.0 * config.lightSpeed * sums.mixed.imag() / total;
    }
    // The drift line starts at the caller's reference (x0, y0) at t = 0. For the detrended curve
    // to show only the trembling, x0 and y0 must be the centroid taken at time 0.
    sample.detrendedX = sample.meanX - (predictedDrift(config, config.momentumX) * t + x0);
    sample.detrendedY = sample.meanY - (predictedDrift(config, config.momentumY) * t + y0);
    // The components' norms as ComplexField2D::norm scales them.
    const double dx = spinor.upper.dx(), dy = spinor.upper.dy();
    const double upperNorm = dx * sums.upper * dy;
    const double lowerNorm = dx * sums.lower * dy;
    // The sample's norm and weights use the same sums as the centroid. A zero norm leaves both
    // weights at 0.
    sample.norm = upperNorm + lowerNorm;
    if (sample.norm > 0.0) {
        sample.upperWeight = upperNorm / sample.norm;
        sample.lowerWeight = lowerNorm / sample.norm;
    }
    return sample;
}

double QuantumZitterbewegung2D::angularFrequency(const ZitterbewegungConfig& config, double hbar)
{
    if (!(hbar > 0.0))
        return 0.0;
    // Example from the header's energy: c = 1, m = 0.5 and p = (0.5, 0) give E = 0.7071, so omega
    // = 1.414 at hbar = 1.
    return 2.0 * centralDiracEnergy(config) / hbar;
}

double QuantumZitterbewegung2D::period(const ZitterbewegungConfig& config, double hbar)
{
    const double omega = angularFrequency(config, hbar);
    if (!(omega > 0.0))
        return 0.0;
    // Continuing the example, the period is 2 pi / 1.414 = 4.443.
    return 2.0 * kPi / omega;
}

double QuantumZitterbewegung2D::predictedDriftVelocityX(const ZitterbewegungConfig& config)
{
    return predictedDrift(config, config.momentumX);
}

} // namespace vxo
