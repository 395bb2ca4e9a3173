#pragma once

#include <functional>
#include <vector>

namespace vxo {

// When a packet sent from the left at barriers that run along y has met
// them, read from what the packet does there, whatever the barriers pass:
// once the region between their outer faces holds a fortieth of it, once a
// hundredth has passed beyond them, or once what is left of the near face
// has turned back (its centroid a tenth of the packet's width behind the
// furthest it reached). Before the meeting the part left of the face only
// moves on: a packet in free flight keeps its centroid moving at <p> / m,
// the face cutting off its front moves the rest's centroid on as well, and
// a band taking its slow tail moves it further; only reflection moves it
// back. A barrier that passes almost nothing is met at its turn.
//
// It also keeps what the absorbing layer had taken of the packet when it
// met the barriers, which no reading can count as scattered.
class BarrierArrival {
public:
    // Forgets every look; `packetWidth` is the start's sigma of |psi|^2.
    void start(double packetWidth);

    // One look: the shares of what the box holds between the outer faces
    // and right of them, the x-marginal `columns` of |psi|^2 on cells of
    // width `dx` centred on the origin with the near face at `face`, and the
    // share of the whole packet the layer has taken so far. Returns met().
    bool observe(double inside, double passed, const std::vector<double>& columns, double dx, double face,
                 double taken);

    bool met() const { return met_; }
    // What the layer had taken when the packet met the barriers (so far,
    // before it has).
    double takenBeforeMeeting() const { return takenBefore_; }

private:
    double width_ = 0.0;
    double furthest_ = 0.0;
    bool seen_ = false;
    bool met_ = false;
    double takenBefore_ = 0.0;
};

// What of a Gaussian packet's transmission is still on its way to the near
// face at `time`: the components of momentum p > 0 (spread `spread` about
// `momentum`) that, leaving `x0` at p / m, have not yet reached `face`,
// weighted by the plane-wave transmission T(E). A slow packet spreads: the
// region between the faces may already be empty while its slowest
// components, which may still pass, are counted left of the barriers; no
// reading is whole before this is small.
double transmissionStillToCome(const std::function<double(double energy)>& transmission, double x0, double momentum,
                               double spread, double mass, double face, double time);

// The centroid of `columns` (an x-marginal on cells of width `dx` centred on
// the origin) over the cells whose centres lie left of `face`; NaN when they
// hold nothing.
double centroidLeftOf(const std::vector<double>& columns, double dx, double face);

} // namespace vxo
