/*
 * Computes in one sweep over a 2D complex field the norm and potential sums, the kinetic sum of
 * the hopping operator and the probability current, with or without gauge links. passOver walks
 * the rows in order: border rows and the first and last cell of each interior row add only to the
 * norm and potential, while each interior row's other cells go to a row kernel chosen by
 * instruction set. The kernel adds into shared RunningSums, and its per-row kinetic part is moved
 * into a separate total after every row. The pass overloads that take links count themselves in
 * passesMade_; plainPass passes no links and does not count.
 */
#include "core/CovariantObservables2D.h"

#include "core/CovariantObservables2DRows.h"
#include "core/VectorKernels.h"

namespace vxo {

namespace covariant {

namespace {

// The products of one cell's two hops along an axis: U psi_next = (pr, pi)
// and conj(V) psi_previous = (t1 + t2, t3 - t4), in the operations of
// std::complex<double> multiplication on widened values.
struct HopTerms {
    double pr, pi, t1, t2, t3, t4;

    // The float parts are widened to double before any product, so both hops are exact double
    // arithmetic on the stored values.
    HopTerms(const Complex& u, const Complex& next, const Complex& v, const Complex& previous)
    {
        const double ur = u.real(), ui = u.imag(), vr = v.real(), vi = v.imag();
        const double ar = next.real(), ai = next.imag(), br = previous.real(), bi = previous.imag();
        pr = ur * ar - ui * ai;
        pi = ur * ai + ui * ar;
        // conj(v) previous = (vr br + vi bi) + i (vr bi - vi br), so the real part is t1 + t2 and
        // the imaginary part is t3 - t4.
        t1 = vr * br;
        t2 = vi * bi;
        t3 = vr * bi;
        t4 = vi * br;
    }
    // Both factors 1: the terms whose sums and differences are those of the
    // bare values, to the bit (adding -0 and subtracting 0 keep every value,
    // signed zeros included).
    HopTerms(const Complex& next, const Complex& previous)
        : pr(next.real()), pi(next.imag()), t1(previous.real()), t2(-0.0), t3(previous.imag()), t4(0.0)
    {
    }
    // The operator's hop: u psi_next + conj(v) psi_previous, summed term by term.
    double sumRe() const { return pr + t1 + t2; }
    double sumIm() const { return pi + t3 - t4; }
    // The central difference: u psi_next - conj(v) psi_previous.
    double differenceRe() const { return pr - (t1 + t2); }
    double differenceIm() const { return pi - (t3 - t4); }
};

} // namespace

void accumulateRowPortable(const RowStencil& row, std::uint64_t first, std::uint64_t last, const RowConstants& k,
                           RunningSums& sums)
{
    // Reading i - 1 and i + 1 needs 1 <= first and last <= nx - 1.
    for (std::uint64_t i = first; i < last; ++i) {
        const double re = row.centre[i].real();
        const double im = row.centre[i].imag();
        // The forward hop uses the link leaving cell i, and the backward hop uses the link of cell
        // i - 1, which points into i.
        const HopTerms x = row.linksX ? HopTerms(row.linksX[i], row.centre[i + 1], row.linksX[i - 1], row.centre[i - 1])
                                      : HopTerms(row.centre[i + 1], row.centre[i - 1]);
        // linksX alone decides for both axes, because passOver sets linksX, linksUp and linksDown
        // together.
        const HopTerms y = row.linksX ? HopTerms(row.linksUp[i], row.above[i], row.linksDown[i], row.below[i])
                                      : HopTerms(row.above[i], row.below[i]);
        if (row.energy) {
            const double rho = re * re + im * im;
            sums.norm += rho;
            if (row.potential)
                sums.potential += static_cast<double>(row.potential[i]) * rho;
            const double alongX = re * x.sumRe() + im * x.sumIm();
            const double alongY = re * y.sumRe() + im * y.sumIm();
            // Re(conj psi h) = re hRe + im hIm. For example, with no links and psi = 1 everywhere,
            // each hop sum is 2, so 2 rho - alongX = 0 and a uniform state has no kinetic term.
            sums.rowKinetic += k.cx * (2.0 * rho - alongX) + k.cy * (2.0 * rho - alongY);
        }
        if (row.jx) {
            // J = (hbar / m) Im(conj psi D), with D the central difference. The AVX2 component
            // multiplies a into the difference first, in this same order, so both paths give the
            // same bits.
            const double jx = (re * (x.differenceIm() * k.a) - im * (x.differenceRe() * k.a)) * k.k;
            const double jy = (re * (y.differenceIm() * k.b) - im * (y.differenceRe() * k.b)) * k.k;
            row.jx[i] = static_cast<float>(jx);
            row.jy[i] = static_cast<float>(jy);
            const double squared = jx * jx + jy * jy;
            // A NaN square fails this comparison and leaves the maximum as it was.
            if (squared > sums.maxSquared)
                sums.maxSquared = squared;
            // The integrals carry dA here, while the norm, potential and kinetic sums are left
            // without it.
            sums.integralJx += jx * k.dA;
            sums.integralJy += jy * k.dA;
        }
    }
}

} // namespace covariant

CovariantObservables2D::Sums CovariantObservables2D::pass(const ComplexField2D& psi, const float* V,
                                                          const GaugeLinkField2D& links, double hbar, double mass,
                                                          bool energy, float* jx, float* jy)
{
    return pass(fft2d::bestKernelSet(), psi, V, links, hbar, mass, energy, jx, jy);
}

CovariantObservables2D::Sums CovariantObservables2D::pass(fft2d::KernelSet path, const ComplexField2D& psi,
                                                          const float* V, const GaugeLinkField2D& links, double hbar,
                                                          double mass, bool energy, float* jx, float* jy)
{
    // Only the linked passes reach this counter.
    ++passesMade_;
    return passOver(path, psi, V, &links, hbar, mass, energy, jx, jy);
}

CovariantObservables2D::Sums CovariantObservables2D::plainPass(fft2d::KernelSet path, const ComplexField2D& psi,
                                                               const float* V, double hbar, double mass, bool energy,
                                                               float* jx, float* jy)
{
    return passOver(path, psi, V, nullptr, hbar, mass, energy, jx, jy);
}

CovariantObservables2D::Sums CovariantObservables2D::passOver(fft2d::KernelSet path, const ComplexField2D& psi,
                                                              const float* V, const GaugeLinkField2D* links,
                                                              double hbar, double mass, bool energy, float* jx,
                                                              float* jy)
{
    const std::uint64_t nx = psi.nx();
    const std::uint64_t ny = psi.ny();
    const double dx = psi.dx();
    const double dy = psi.dy();
    covariant::RowConstants k;
    k.cx = hbar * hbar / (2.0 * mass * dx * dx);
    k.cy = hbar * hbar / (2.0 * mass * dy * dy);
    k.a = 1.0 / (2.0 * dx);
    k.b = 1.0 / (2.0 * dy);
    k.k = hbar / mass;
    k.dA = dy * dx;
    // The row kernel is the portable or the AVX2 one, and both return identical sums.
    const auto accumulateRow = vectorKernels(path).covariantRow;

    const Complex* cells = psi.data();
    covariant::RunningSums running;
    // A cell the interior pass does not reach adds to the norm and <V> only.
    const auto edgeCell = [&](std::uint64_t c) {
        if (!energy)
            return;
        const double re = cells[c].real();
        const double im = cells[c].imag();
        const double rho = re * re + im * im;
        running.norm += rho;
        if (V)
            running.potential += static_cast<double>(V[c]) * rho;
    };
    double kinetic = 0.0;
    // Below 3 cells on either axis every cell is an edge cell, so kinetic, current and its
    // integrals stay 0. A 2 x 5 grid, for example, only adds norm and potential.
    const bool interior = nx >= 3 && ny >= 3;
    for (std::uint64_t j = 0; j < ny; ++j) {
        const std::uint64_t start = j * nx;
        // The first and last rows have no row on one side, so the stencil never wraps.
        if (!interior || j == 0 || j + 1 == ny) {
            for (std::uint64_t i = 0; i < nx; ++i)
                edgeCell(start + i);
            continue;
        }
        edgeCell(start);
        covariant::RowStencil row;
        row.centre = cells + start;
        row.below = row.centre - nx;
        row.above = row.centre + nx;
        if (links) {
            row.linksX = links->linksXData() + start;
            row.linksUp = links->linksYData() + start;
            // This is the y link of row j - 1, the one pointing up into row j.
            row.linksDown = row.linksUp - nx;
        }
        row.potential = V ? V + start : nullptr;
        row.energy = energy;
        row.jx = jx ? jx + start : nullptr;
        row.jy = jy ? jy + start : nullptr;
        // rowKinetic restarts at zero each row and is added to the separate kinetic total.
        running.rowKinetic = 0.0;
        accumulateRow(row, 1, nx - 1, k, running);
        kinetic += running.rowKinetic;
        // The last cell is taken after the interior, so the norm still adds the cells in their
        // order.
        edgeCell(start + nx - 1);
    }
    Sums sums;
    sums.norm = running.norm;
    sums.potential = running.potential;
    sums.kinetic = kinetic;
    sums.maxSquared = running.maxSquared;
    sums.integralJx = running.integralJx;
    sums.integralJy = running.integralJy;
    return sums;
}

} // namespace vxo
