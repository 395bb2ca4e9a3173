#include "experiments/BarrierArrival.h"
#include "experiments/ScatteringStart.h"

#include "core/AbsorbingBoundary2D.h"
#include "core/ComplexField2D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vxo {
namespace {

// The layer of the form's rule on an nx x ny grid of cells dx x dy, read
// along the middle row.
ScatteringBox layerBox(std::uint64_t nx, std::uint64_t ny, double dx, double dy, double fraction, bool enabled = true)
{
    ComplexField2D field(nx, ny, static_cast<float>(dx), static_cast<float>(dy));
    AbsorbingBoundaryConfig config;
    config.enabled = enabled;
    config.widthFraction = static_cast<float>(fraction);
    config.strength = 8.0f;
    config.exponent = 3.0f;
    AbsorbingBoundary2D layer;
    layer.prepare(field, 0.02f, config);
    return ScatteringBox::ofLayer(enabled ? layer.mask() : std::vector<float>{}, nx, ny, ny / 2, dx, 0.02);
}

// The bands span the layer's fraction of the width at each end, and a wave
// crossing one meets strength x width / (exponent + 1) of rate: the integral
// of the cubic profile.
TEST(ScatteringStart, TheBoxReadsItsBandsOffTheLayer)
{
    const ScatteringBox box = layerBox(256, 128, 0.16, 0.24, 0.15);
    const double half = 0.5 * 256 * 0.16, band = 0.15 * 256 * 0.16;
    EXPECT_DOUBLE_EQ(box.halfWidth, half);
    EXPECT_TRUE(box.absorbing);
    EXPECT_NEAR(box.leftRim, -half + band, 0.16);
    EXPECT_NEAR(box.rightRim, half - band, 0.16);
    EXPECT_NEAR(box.leftOpacity, 8.0 * band / 4.0, 0.02 * 8.0 * band / 4.0);
    EXPECT_NEAR(box.rightOpacity, box.leftOpacity, 1e-3);
    const ScatteringBox periodic = layerBox(256, 128, 0.16, 0.24, 0.15, false);
    EXPECT_FALSE(periodic.absorbing);
    EXPECT_EQ(periodic.leftRim, -half);
    EXPECT_EQ(periodic.rightRim, half);
}

// Each fault on both sides of its edge: the start two packet widths inside
// the band's rim (or the periodic edge), the centre inside the universe, the
// bands' leak at two thousandths.
TEST(ScatteringStart, AStartIsClearOnlyTwoWidthsInsideTheBandsAndTheBox)
{
    const ScatteringBox box = layerBox(512, 256, 0.08, 0.12, 0.15);
    const ScatteringBox periodic = layerBox(512, 256, 0.08, 0.12, 0.15, false);
    const double sigma = 1.3, off = 1e-3;
    const struct {
        const char* name;
        ScatteringBox box;
        double x0;
        StartFault fault;
    } cases[] = {
        {"two widths inside the left rim", box, box.leftRim + 2.0 * sigma + off, StartFault::None},
        {"a hair less", box, box.leftRim + 2.0 * sigma - off, StartFault::InBand},
        {"in the band", box, box.leftRim - 0.5, StartFault::InBand},
        {"near the right rim", box, box.rightRim - 2.0 * sigma + off, StartFault::InBand},
        {"outside the universe", box, -box.halfWidth - off, StartFault::OutsideBox},
        {"on its edge", box, -box.halfWidth, StartFault::InBand},
        {"periodic, clear", periodic, -periodic.halfWidth + 2.0 * sigma + off, StartFault::None},
        {"periodic, at the edge", periodic, -periodic.halfWidth + 2.0 * sigma - off, StartFault::AtEdge},
    };
    for (const auto& c : cases) {
        const StartJudgement judged = judgeScatteringStart({c.x0, sigma, 1.0, 1.0, 1.0}, c.box, 0.5);
        EXPECT_EQ(judged.fault, c.fault) << c.name << ", clearance " << judged.clearance;
    }
    // The clearance is measured from the nearer rim, in widths.
    const StartJudgement judged = judgeScatteringStart({box.leftRim + 0.65, sigma, 1.0, 1.0, 1.0}, box, 0.5);
    EXPECT_DOUBLE_EQ(judged.edge, box.leftRim);
    EXPECT_NEAR(judged.clearance, 0.5, 1e-12);
}

// A narrow momentum distribution keeps exp(-2 (opacity of both bands) / v)
// across them; the verdict turns where that, times the larger of R and T,
// passes two thousandths.
TEST(ScatteringStart, BandsTooThinForAFastPacketAreNamed)
{
    ScatteringBox box; // wide enough for a packet of narrow momenta
    box.halfWidth = 1000.0;
    box.leftRim = -900.0;
    box.rightRim = 900.0;
    box.leftOpacity = 3.0;
    box.rightOpacity = 5.0;
    box.absorbing = true;
    const double opacity = box.leftOpacity + box.rightOpacity;
    const double wide = 40.0; // a momentum spread of 1/80
    for (const double speed : {1.5, 2.5, 4.0}) {
        const StartJudgement judged = judgeScatteringStart({0.0, wide, speed, 1.0, 1.0}, box, 0.2);
        EXPECT_NEAR(judged.leak, std::exp(-2.0 * opacity / speed), 0.05 * std::exp(-2.0 * opacity / speed) + 1e-12)
            << "v " << speed;
        EXPECT_NEAR(judged.misbooked, 0.8 * judged.leak, 1e-15) << "the larger share, R, lands among T";
    }
    // The verdict turns where the leak times the larger of R and T passes
    // the tolerance: twice the leak at T = R as at T = 0 or 1.
    for (const double t : {0.0, 0.5, 1.0}) {
        const double edgeSpeed = 2.0 * opacity / -std::log(kMiscountTolerance / std::max(t, 1.0 - t));
        EXPECT_EQ(judgeScatteringStart({0.0, wide, 0.98 * edgeSpeed, 1.0, 1.0}, box, t).fault, StartFault::None) << t;
        EXPECT_EQ(judgeScatteringStart({0.0, wide, 1.02 * edgeSpeed, 1.0, 1.0}, box, t).fault,
                  StartFault::LeaksThrough)
            << t;
    }
    const double edgeSpeed = 2.0 * opacity / -std::log(kMiscountTolerance);
    EXPECT_EQ(judgeScatteringStart({0.0, wide, 1.02 * edgeSpeed, 2.0, 1.0}, box, 0.0).fault, StartFault::None);
}

// Without a layer: the packet's front at three widths reaches the right edge
// at three spreads above its speed, or comes back past the face to the left
// edge; a packet whose spread is three times its momentum also sends parts
// left.
TEST(ScatteringStart, WithoutALayerThePeriodicEdgeIsReachedByTheFastestPart)
{
    const ScatteringBox periodic = layerBox(256, 64, 0.16, 0.32, 0.15, false);
    const double half = periodic.halfWidth;
    const double sigma = 2.0, spread = 1.0 / (2.0 * sigma), p = 2.0, face = -1.0, x0 = -8.0;
    const double fast = p + 3.0 * spread;
    const double through = (half - (x0 + 3.0 * sigma)) / fast;
    const double back = (face - (x0 + 3.0 * sigma) + face + half) / fast;
    EXPECT_NEAR(earliestEdgeCrossing({x0, sigma, p, 1.0, 1.0}, periodic, face), std::min(through, back), 1e-12);
    // Half the mass, twice as fast.
    EXPECT_NEAR(earliestEdgeCrossing({x0, sigma, p, 0.5, 1.0}, periodic, face), 0.5 * std::min(through, back), 1e-12);
    const double slow = 0.1, left = (x0 - 3.0 * sigma + half) / (3.0 * spread - slow);
    EXPECT_NEAR(earliestEdgeCrossing({x0, sigma, slow, 1.0, 1.0}, periodic, face), left, 1e-12);
    EXPECT_TRUE(std::isinf(earliestEdgeCrossing({x0, 0.0, 0.0, 1.0, 1.0}, periodic, face)));
}

// The x-marginal of |psi|^2 of packets exp(-(x - c)^2 / (2 s^2)) with weights.
std::vector<double> marginal(const std::vector<std::array<double, 3>>& packets, std::size_t n, double dx)
{
    std::vector<double> columns(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = (static_cast<double>(i) - 0.5 * (n - 1)) * dx;
        for (const auto& [weight, centre, width] : packets)
            columns[i] += weight * std::exp(-(x - centre) * (x - centre) / (2.0 * width * width));
    }
    return columns;
}

// A packet in free flight that spreads, or whose slow tail a band eats, never
// meets the face; one that turns back at it does, as soon as what is left of
// the face has come back a tenth of a width, however little passes.
TEST(BarrierArrival, APacketMeetsTheBarriersWhenItTurnsBackWhateverItPasses)
{
    const double dx = 0.1, face = 0.0, sigma = 1.0;
    const std::size_t n = 400;
    BarrierArrival flight;
    flight.start(sigma);
    for (int k = 0; k <= 40; ++k) {
        const double t = 0.25 * k;
        const double centre = -15.0 + 0.5 * t, width = sigma * std::sqrt(1.0 + 0.05 * t * t);
        std::vector<double> columns = marginal({{1.0, centre, width}}, n, dx);
        // A band left of -17 takes the slow tail at a growing rate.
        for (std::size_t i = 0; i < n && (static_cast<double>(i) - 0.5 * (n - 1)) * dx < -17.0; ++i)
            columns[i] *= std::exp(-0.2 * t);
        EXPECT_FALSE(flight.observe(0.0, 0.0, columns, dx, face, 0.0)) << "t " << t;
    }
    // Reflection off the face: the incoming packet gives way to its mirror image.
    BarrierArrival reflected;
    reflected.start(sigma);
    double metAt = -1e9, furthest = -1e9, mirror = 0.0;
    for (int k = 0; k <= 80 && metAt == -1e9; ++k) {
        const double c = -6.0 + 0.1 * k;
        const auto columns = marginal({{1.0, c, sigma}, {1.0, -c, sigma}}, n, dx);
        const double centroid = centroidLeftOf(columns, dx, face);
        if (reflected.observe(0.0, 1e-5, columns, dx, face, 0.001 * k)) {
            metAt = centroid;
            mirror = -c;
        } else {
            furthest = std::max(furthest, centroid);
        }
    }
    ASSERT_GT(metAt, -1e9) << "a reflected packet never met the barrier";
    EXPECT_LT(metAt, furthest - 0.1 * sigma);
    EXPECT_GT(mirror, -sigma) << "met only once the reflected packet had left the face";
    EXPECT_GT(reflected.takenBeforeMeeting(), 0.0);
    // The shares' thresholds, each side.
    const struct {
        double inside, passed;
        bool met;
    } shares[] = {{0.0249, 0.0, false}, {0.0251, 0.0, true}, {0.0, 0.0099, false}, {0.0, 0.0101, true}};
    for (const auto& s : shares) {
        BarrierArrival arrival;
        arrival.start(sigma);
        EXPECT_EQ(arrival.observe(s.inside, s.passed, marginal({{1.0, -5.0, sigma}}, n, dx), dx, face, 0.0), s.met)
            << s.inside << " inside, " << s.passed << " passed";
    }
}

// With T = 1 what is still to come is the share of momenta between 0 and
// m (face - x0) / t, from the normal distribution (to the hundredth of a
// spread on which the distribution is sampled).
TEST(BarrierArrival, TheTransmissionStillToComeIsThatOfTheSlowestComponents)
{
    const double x0 = -8.0, face = -1.0, p = 0.3, spread = 0.5;
    for (const double mass : {1.0, 2.0}) {
        for (const double t : {10.0, 30.0, 80.0}) {
            const double arrived = mass * (face - x0) / t;
            const double share = 0.5 * (std::erf((arrived - p) / (spread * std::sqrt(2.0))) -
                                        std::erf((0.0 - p) / (spread * std::sqrt(2.0))));
            EXPECT_NEAR(transmissionStillToCome([](double) { return 1.0; }, x0, p, spread, mass, face, t), share, 5e-3)
                << "m " << mass << ", t " << t;
        }
    }
    // A barrier that passes nothing below an energy leaves nothing to come from there.
    EXPECT_EQ(transmissionStillToCome([](double e) { return e > 0.5 ? 1.0 : 0.0; }, x0, p, spread, 1.0, face, 30.0),
              0.0);
}

} // namespace
} // namespace vxo
