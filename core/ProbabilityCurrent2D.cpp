#include "core/ProbabilityCurrent2D.h"

#include "core/CovariantObservables2D.h"
#include "core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace vxo {

namespace {

void requireMassAndHbar(float hbar, float mass)
{
    if (!isFinitePositive(hbar))
        throw std::invalid_argument("ProbabilityCurrent2D: hbar must be finite and positive");
    if (!isFinitePositive(mass))
        throw std::invalid_argument("ProbabilityCurrent2D: mass must be finite and positive");
}

// Zero at every cell the interior pass does not write: the border rows and
// columns, or the whole grid when there is no interior.
void zeroBorder(std::vector<float>& component, std::uint64_t nx, std::uint64_t ny)
{
    if (nx < 3 || ny < 3) {
        std::fill(component.begin(), component.end(), 0.0f);
        return;
    }
    std::fill(component.begin(), component.begin() + static_cast<std::ptrdiff_t>(nx), 0.0f);
    std::fill(component.end() - static_cast<std::ptrdiff_t>(nx), component.end(), 0.0f);
    for (std::uint64_t j = 1; j + 1 < ny; ++j) {
        component[j * nx] = 0.0f;
        component[j * nx + nx - 1] = 0.0f;
    }
}

} // namespace

ProbabilityCurrent2D ProbabilityCurrent2D::compute(const ComplexField2D& psi, float hbar, float mass)
{
    ProbabilityCurrent2D current;
    computeInto(psi, hbar, mass, current);
    return current;
}

ProbabilityCurrent2D ProbabilityCurrent2D::computeWithGauge(const ComplexField2D& psi, const GaugeLinkField2D& links,
                                                            float hbar, float mass)
{
    ProbabilityCurrent2D current;
    computeWithGaugeInto(psi, links, hbar, mass, current);
    return current;
}

void ProbabilityCurrent2D::computeInto(const ComplexField2D& psi, float hbar, float mass, ProbabilityCurrent2D& current)
{
    if (psi.empty()) {
        current = {};
        return;
    }
    requireMassAndHbar(hbar, mass);
    current.zeroFor(psi);
    // The plain differences on the row code of the gauge-covariant current,
    // which vectorises them; no link is read.
    const CovariantObservables2D::Sums sums =
        CovariantObservables2D::plainPass(fft2d::bestKernelSet(), psi, nullptr, static_cast<double>(hbar),
                                          static_cast<double>(mass), false, current.jx.data(), current.jy.data());
    current.takeSums(sums.maxSquared, sums.integralJx, sums.integralJy);
}

void ProbabilityCurrent2D::computeWithGaugeInto(const ComplexField2D& psi, const GaugeLinkField2D& links, float hbar,
                                                float mass, ProbabilityCurrent2D& current)
{
    if (psi.empty()) {
        current = {};
        return;
    }
    requireMassAndHbar(hbar, mass);
    if (!links.matches(psi))
        throw std::invalid_argument("ProbabilityCurrent2D: gauge field does not match wavefunction grid");
    current.zeroFor(psi);
    // The hop out of a cell towards higher indices carries the link, the hop
    // in from the lower neighbour its conjugate.
    const CovariantObservables2D::Sums sums =
        CovariantObservables2D::pass(psi, nullptr, links, static_cast<double>(hbar), static_cast<double>(mass), false,
                                     current.jx.data(), current.jy.data());
    current.takeSums(sums.maxSquared, sums.integralJx, sums.integralJy);
}

void ProbabilityCurrent2D::zeroFor(const ComplexField2D& psi)
{
    nx = psi.nx();
    ny = psi.ny();
    dx = psi.dx();
    dy = psi.dy();
    jx.resize(psi.size());
    jy.resize(psi.size());
    zeroBorder(jx, nx, ny);
    zeroBorder(jy, nx, ny);
    maxMagnitude = 0.0f;
    integralJx = 0.0;
    integralJy = 0.0;
}

// The largest |J| is the rounded root of the largest |J|^2: rounding and
// the root never reverse an order, so one root serves the whole grid.
void ProbabilityCurrent2D::takeSums(double maxSquared, double sumJx, double sumJy)
{
    maxMagnitude = static_cast<float>(std::sqrt(maxSquared));
    integralJx = sumJx;
    integralJy = sumJy;
}

bool ProbabilityCurrent2D::isEmpty() const
{
    return nx == 0 || ny == 0 || jx.size() != nx * ny || jy.size() != nx * ny;
}

bool ProbabilityCurrent2D::sample(float x, float y, float& jxOut, float& jyOut) const
{
    jxOut = 0.0f;
    jyOut = 0.0f;
    if (isEmpty() || !isFinitePositive(dx) || !isFinitePositive(dy) || nx < 2 || ny < 2)
        return false;
    const double lastX = static_cast<double>(nx - 1);
    const double lastY = static_cast<double>(ny - 1);
    const double fx = static_cast<double>(x) / static_cast<double>(dx) + centreOffset(nx);
    const double fy = static_cast<double>(y) / static_cast<double>(dy) + centreOffset(ny);
    // Written so that a NaN index fails as well.
    if (!(fx >= 0.0 && fx <= lastX && fy >= 0.0 && fy <= lastY))
        return false;
    const auto i0 = static_cast<std::uint64_t>(std::floor(fx));
    const auto j0 = static_cast<std::uint64_t>(std::floor(fy));
    const std::uint64_t i1 = std::min(nx - 1, i0 + 1);
    const std::uint64_t j1 = std::min(ny - 1, j0 + 1);
    const double tx = fx - static_cast<double>(i0);
    const double ty = fy - static_cast<double>(j0);
    const auto bilinear = [&](const std::vector<float>& v) {
        const double v00 = v[j0 * nx + i0];
        const double v10 = v[j0 * nx + i1];
        const double v01 = v[j1 * nx + i0];
        const double v11 = v[j1 * nx + i1];
        return (1.0 - ty) * ((1.0 - tx) * v00 + tx * v10) + ty * ((1.0 - tx) * v01 + tx * v11);
    };
    jxOut = static_cast<float>(bilinear(jx));
    jyOut = static_cast<float>(bilinear(jy));
    return std::isfinite(jxOut) && std::isfinite(jyOut);
}

} // namespace vxo
