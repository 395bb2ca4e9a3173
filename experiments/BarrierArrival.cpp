#include "experiments/BarrierArrival.h"

#include "core/Numeric.h"
#include "experiments/PacketAverage.h"

#include <cmath>
#include <limits>

namespace vxo {

namespace {

// A fortieth between the faces, a hundredth beyond them: the packet is there.
constexpr double kInteraction = 0.025;
constexpr double kPassed = 0.01;
// A turn of a tenth of the packet's width is no rounding of the sums.
constexpr double kTurnWidths = 0.1;

} // namespace

double centroidLeftOf(const std::vector<double>& columns, double dx, double face)
{
    double weight = 0.0, moment = 0.0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double x = cellCentre(i, columns.size(), dx);
        if (x >= face)
            break;
        weight += columns[i];
        moment += columns[i] * x;
    }
    return weight > 0.0 ? moment / weight : std::numeric_limits<double>::quiet_NaN();
}

double transmissionStillToCome(const std::function<double(double energy)>& transmission, double x0, double momentum,
                               double spread, double mass, double face, double time)
{
    if (!isFinitePositive(mass) || !isFinitePositive(time))
        return packetAveragedTransmission(transmission, momentum, spread, mass);
    // Slower than this, a component has not covered the way to the face.
    const double arrived = mass * (face - x0) / time;
    const auto pending = [&](double energy) {
        return std::sqrt(2.0 * mass * energy) < arrived ? transmission(energy) : 0.0;
    };
    return packetAveragedTransmission(pending, momentum, spread, mass);
}

void BarrierArrival::start(double packetWidth)
{
    *this = BarrierArrival{};
    width_ = isFinitePositive(packetWidth) ? packetWidth : 0.0;
}

bool BarrierArrival::observe(double inside, double passed, const std::vector<double>& columns, double dx, double face,
                             double taken)
{
    if (met_)
        return true;
    if (isFiniteNonNegative(taken))
        takenBefore_ = taken;
    const double centroid = centroidLeftOf(columns, dx, face);
    bool turned = false;
    if (std::isfinite(centroid)) {
        turned = seen_ && centroid < furthest_ - kTurnWidths * width_ && width_ > 0.0;
        furthest_ = seen_ ? std::max(furthest_, centroid) : centroid;
        seen_ = true;
    }
    met_ = inside > kInteraction || passed > kPassed || turned;
    return met_;
}

} // namespace vxo
