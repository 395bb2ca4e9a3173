/*
 * Damps a complex field near the box edges with a fixed per-cell mask and, on request, reports how
 * much probability each edge took. prepare must run first: it checks the settings, builds one
 * profile per axis and the mask exp(-(px+py)·strength·dt), and counts the damped columns at each
 * end. apply and applyCountingBands both go through dampLayer, which touches only cells whose mask
 * can differ from 1. Any later call on a field whose grid differs from the prepared one throws. A
 * disabled config leaves an all-ones mask and makes every call a no-op.
 */
#include "core/AbsorbingBoundary2D.h"

#include "core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vxo {

// The value is ((w-d)/w)^exponent, where d is the cell centre's distance to the nearer edge. For
// example, count=10, w=0.2 and exponent=2 give 0.75² = 0.5625 at index 0 (d=0.05), and 0 from
// index 2 on (d=0.25).
float AbsorbingBoundary2D::edgeProfile(std::uint64_t index, std::uint64_t count, float widthFraction, float exponent)
{
    if (count == 0 || !(widthFraction > 0.0f))
        return 0.0f;
    const float u = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float d = std::min(u, 1.0f - u);
    if (d >= widthFraction)
        return 0.0f;
    const float t = std::clamp((widthFraction - d) / widthFraction, 0.0f, 1.0f);
    return std::pow(t, exponent);
}

void AbsorbingBoundary2D::prepare(const ComplexField2D& field, float dt, const AbsorbingBoundaryConfig& config)
{
    // Every check comes before any member is written, so a throw leaves the previous preparation
    // intact.
    if (!isFinitePositive(dt))
        throw std::invalid_argument("AbsorbingBoundary2D: dt must be finite and positive");
    if (!isFinite(config.widthFraction) || !(config.widthFraction > 0.0f) || !(config.widthFraction < 0.5f))
        throw std::invalid_argument("AbsorbingBoundary2D: widthFraction must be in (0, 0.5)");
    if (!isFinitePositive(config.strength))
        throw std::invalid_argument("AbsorbingBoundary2D: strength must be finite and positive");
    if (!isFinitePositive(config.exponent))
        throw std::invalid_argument("AbsorbingBoundary2D: exponent must be finite and positive");
    if (field.empty())
        throw std::invalid_argument("AbsorbingBoundary2D: field must not be empty");

    config_ = config;
    grid_ = GridKey2D::of(field);
    dt_ = dt;
    // The mask, the profiles and the band counts are reset before the enabled check, so a disabled
    // layer leaves a full all-ones mask.
    mask_.assign(field.size(), 1.0f);
    minimumMask_ = 1.0f;
    maximumMask_ = 1.0f;
    const std::uint64_t nx = grid_.nx;
    const std::uint64_t ny = grid_.ny;
    profileX_.assign(nx, 0.0f);
    profileY_.assign(ny, 0.0f);
    leftBandColumns_ = 0;
    rightBandColumns_ = 0;
    if (!config_.enabled)
        return;

    // Corner cells add both profiles, so they are damped more than either edge alone.
    const float s = config_.strength * dt;
    // The x profile is the same in every row: one power per column, not per cell.
    for (std::uint64_t i = 0; i < nx; ++i)
        profileX_[i] = edgeProfile(i, nx, config_.widthFraction, config_.exponent);
    // The profile falls towards the middle of the axis, so its nonzero
    // columns are the two ends; a band never reaches past the middle, where
    // a layer of nearly half the box would meet the other one.
    while (leftBandColumns_ < nx / 2 && profileX_[leftBandColumns_] != 0.0f)
        ++leftBandColumns_;
    // The bounds nx/2 and nx - nx/2 split the columns without overlap. For nx=5 the left scan
    // stops by 2 and the right scan by 3.
    while (rightBandColumns_ < nx - nx / 2 && profileX_[nx - 1 - rightBandColumns_] != 0.0f)
        ++rightBandColumns_;
    for (std::uint64_t j = 0; j < ny; ++j) {
        const float py = edgeProfile(j, ny, config_.widthFraction, config_.exponent);
        profileY_[j] = py;
        float* row = mask_.data() + j * nx;
        for (std::uint64_t i = 0; i < nx; ++i) {
            const float m = std::exp(-(profileX_[i] + py) * s);
            row[i] = m;
            minimumMask_ = std::min(minimumMask_, m);
            maximumMask_ = std::max(maximumMask_, m);
        }
    }
}

template <typename Damped>
void AbsorbingBoundary2D::dampLayer(ComplexField2D& psi, Damped&& damped) const
{
    // This throws if prepare never ran, which leaves the mask empty, or if the field's grid
    // differs from the prepared one.
    if (mask_.empty() || !grid_.matches(psi))
        throw std::invalid_argument("AbsorbingBoundary2D: mask is not prepared for this field");
    const std::uint64_t nx = grid_.nx;
    for (std::uint64_t j = 0; j < grid_.ny; ++j) {
        Complex* row = psi.data() + j * nx;
        const float* mask = mask_.data() + j * nx;
        const auto dampColumns = [&](std::uint64_t from, std::uint64_t to) {
            for (std::uint64_t i = from; i < to; ++i) {
                const Complex before = row[i];
                row[i] = Complex(before.real() * mask[i], before.imag() * mask[i]);
                damped(i, j, before, row[i]);
            }
        };
        // Outside the y band, the middle columns have both profiles at zero and so a mask of
        // exactly 1. Skipping them leaves the field unchanged.
        if (profileY_[j] != 0.0f) {
            dampColumns(0, nx);
        } else {
            dampColumns(0, leftBandColumns_);
            dampColumns(nx - rightBandColumns_, nx);
        }
    }
}

void AbsorbingBoundary2D::apply(ComplexField2D& psi) const
{
    if (!config_.enabled)
        return;
    dampLayer(psi, [](std::uint64_t, std::uint64_t, const Complex&, const Complex&) {});
}

double AbsorbingBoundary2D::bandShare(const ComplexField2D& psi) const
{
    if (!config_.enabled || !grid_.matches(psi))
        return 0.0;
    double inBands = 0.0, total = 0.0;
    for (std::uint64_t k = 0; k < psi.size(); ++k) {
        const double density = std::norm(psi.data()[k]);
        total += density;
        // A mask below 1 marks a band cell. A field with no density gives 0, not a division by
        // zero.
        if (mask_[k] < 1.0f)
            inBands += density;
    }
    return total > 0.0 ? inBands / total : 0.0;
}

AbsorbedByBand AbsorbingBoundary2D::applyCountingBands(ComplexField2D& psi) const
{
    AbsorbedByBand removed;
    if (!config_.enabled)
        return removed;
    const auto density = [](const Complex& value) {
        const double re = value.real();
        const double im = value.imag();
        return re * re + im * im;
    };
    // The field as the step left it, before the layer damps it: which way
    // the probability in each cell moves along x.
    const ComplexField2D undamped = psi;
    const std::uint64_t nx = psi.nx();
    dampLayer(psi, [&](std::uint64_t i, std::uint64_t j, const Complex& before, const Complex& after) {
        const double taken = density(before) - density(after);
        const double px = profileX_[i];
        const double py = profileY_[j];
        // Removal is split in proportion to the profiles. px=0.2 and py=0.6 send 75% to
        // topAndBottom and 25% to the left or right edge.
        const double sideways = py == 0.0 ? 0.0 : px == 0.0 ? taken : taken * py / (px + py);
        if (taken != sideways) {
            // j_x ~ Im(psi* dpsi/dx), central differences on the periodic row.
            const Complex* row = undamped.data() + j * nx;
            const Complex slope = row[(i + 1) % nx] - row[(i + nx - 1) % nx];
            const double flux = double(before.real()) * slope.imag() - double(before.imag()) * slope.real();
            // With no flux, a cell in the left band counts as leaving to the left.
            const bool movingLeft = flux < 0.0 || (flux == 0.0 && i < leftBandColumns_);
            (movingLeft ? removed.left : removed.right) += taken - sideways;
        }
        removed.topAndBottom += sideways;
    });
    // The sums are per-cell densities; multiplying by the cell area dx·dy turns them into
    // probability.
    const double dx = psi.dx();
    const double dy = psi.dy();
    removed.left = dx * removed.left * dy;
    removed.right = dx * removed.right * dy;
    removed.topAndBottom = dx * removed.topAndBottom * dy;
    return removed;
}

} // namespace vxo
