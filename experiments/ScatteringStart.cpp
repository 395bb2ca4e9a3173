#include "experiments/ScatteringStart.h"

#include "core/Numeric.h"
#include "experiments/PacketAverage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vxo {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// The packet's parts are taken to three widths of its centre and three
// momentum spreads of its mean.
constexpr double kFastSpreads = 3.0;
constexpr double kFrontWidths = 3.0;

} // namespace

ScatteringBox ScatteringBox::ofLayer(const std::vector<float>& mask, std::uint64_t nx, std::uint64_t ny,
                                     std::uint64_t row, double dx, double dt)
{
    ScatteringBox box;
    box.halfWidth = 0.5 * static_cast<double>(nx) * dx;
    box.leftRim = -box.halfWidth;
    box.rightRim = box.halfWidth;
    if (mask.size() != nx * ny || nx == 0 || row >= ny || !isFinitePositive(dt))
        return box;
    const float* line = mask.data() + row * nx;
    // The rate of a cell: its mask is exp(-rate dt).
    const auto rate = [&](std::uint64_t i) { return -std::log(static_cast<double>(line[i])) / dt; };
    std::uint64_t left = 0;
    while (left < nx / 2 && line[left] < 1.0f)
        box.leftOpacity += rate(left++) * dx;
    std::uint64_t right = nx;
    while (right > nx / 2 && line[right - 1] < 1.0f)
        box.rightOpacity += rate(--right) * dx;
    box.absorbing = left > 0 || right < nx;
    // The rims lie on the faces between the last band cell and the interior.
    box.leftRim = cellCentre(left, nx, dx) - 0.5 * dx;
    box.rightRim = cellCentre(right, nx, dx) - 0.5 * dx;
    return box;
}

StartJudgement judgeScatteringStart(const ScatteringPacket& packet, const ScatteringBox& box, double transmission)
{
    StartJudgement judgement;
    const double width = isFinitePositive(packet.sigma) ? packet.sigma : 0.0;
    // The nearer of the two rims, in packet widths (a zero width is as far
    // as its side allows).
    const double fromLeft = packet.x0 - box.leftRim;
    const double fromRight = box.rightRim - packet.x0;
    judgement.edge = fromLeft <= fromRight ? box.leftRim : box.rightRim;
    const double distance = std::min(fromLeft, fromRight);
    judgement.clearance = width > 0.0 ? distance / width : (distance >= 0.0 ? kNever : -kNever);
    if (!(std::abs(packet.x0) <= box.halfWidth)) {
        judgement.fault = StartFault::OutsideBox;
        return judgement;
    }
    if (judgement.clearance < kClearWidths) {
        judgement.fault = box.absorbing ? StartFault::InBand : StartFault::AtEdge;
        return judgement;
    }
    if (box.absorbing) {
        // A component of speed |v| keeps exp(-2 opacity / |v|) of its
        // probability across a band. What crosses the edge out of one band
        // goes on through the other before it reaches the far side's
        // interior: both bands' opacity, both directions of the distribution.
        const double opacity = box.leftOpacity + box.rightOpacity;
        const double spread = gaussianMomentumSpread(width, packet.hbar);
        const auto kept = [&](double energy) {
            const double speed = std::sqrt(2.0 * energy / packet.mass);
            return speed > 0.0 ? std::exp(-2.0 * opacity / speed) : 0.0;
        };
        judgement.leak = packetAveragedTransmission(kept, packet.momentum, spread, packet.mass) +
                         packetAveragedTransmission(kept, -packet.momentum, spread, packet.mass);
        const double shareT = std::clamp(std::isfinite(transmission) ? transmission : 0.0, 0.0, 1.0);
        judgement.misbooked = judgement.leak * std::max(shareT, 1.0 - shareT);
        if (judgement.misbooked > kMiscountTolerance)
            judgement.fault = StartFault::LeaksThrough;
    }
    return judgement;
}

double earliestEdgeCrossing(const ScatteringPacket& packet, const ScatteringBox& box, double face)
{
    if (!isFinitePositive(packet.mass))
        return kNever;
    const double width = isFinitePositive(packet.sigma) ? packet.sigma : 0.0;
    const double spread = gaussianMomentumSpread(width, packet.hbar);
    const double front = packet.x0 + kFrontWidths * width;
    const double back = packet.x0 - kFrontWidths * width;
    const double fast = (packet.momentum + kFastSpreads * spread) / packet.mass;
    const double backwards = (kFastSpreads * spread - packet.momentum) / packet.mass;
    const auto time = [](double distance, double speed) {
        return speed > 0.0 ? std::max(distance, 0.0) / speed : kNever;
    };
    const double through = time(box.halfWidth - front, fast);
    const double sentBack = time(std::max(face - front, 0.0) + face + box.halfWidth, fast);
    const double leftward = time(back + box.halfWidth, backwards);
    return std::min({through, sentBack, leftward});
}

} // namespace vxo
