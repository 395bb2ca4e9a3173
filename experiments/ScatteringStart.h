#pragma once

#include <cstdint>
#include <vector>

namespace vxo {

// Whether what a barrier page counts as reflected and transmitted can be the
// packet's own scattering, judged from where the packet starts in the box.
//
// The pages split the box at the barriers and count what lies left of them as
// reflected and what lies right as transmitted, with what the absorbing layer
// took booked by the way it moved. That holds only for a packet that starts
// whole inside the box, left of the barriers and clear of the absorbing
// bands: a start in a band is partly taken before it meets anything (and a
// right-moving part so taken books as transmitted), and a start across the
// periodic edge is partly on the far side of the barriers already. Clear
// means kClearWidths packet widths (sigma of |psi|^2) from a band's inner
// rim, or from the box's edge where there is no layer: beyond two widths a
// Gaussian holds 2.3% of itself, which the band's weakest part (its rate
// grows as the cube of the depth) meets first; what the band takes of it
// before the packet meets the barriers is counted during the run
// (BarrierArrival). What crosses the periodic edge after the start is judged
// by the bands' opacity here and, without a layer, at the reading
// (earliestEdgeCrossing).

constexpr double kClearWidths = 2.0;

// The box along the packet's line as the scattering sees it.
struct ScatteringBox {
    double halfWidth = 0.0;  // the universe spans -halfWidth .. halfWidth along x
    double leftRim = 0.0;    // inner rim of the left band (-halfWidth without a layer)
    double rightRim = 0.0;   // inner rim of the right band (+halfWidth without a layer)
    double leftOpacity = 0.0;  // integral of the layer's rate across the left band (strength x profile dx)
    double rightOpacity = 0.0; // the same across the right band
    bool absorbing = false;

    // The box of a layer prepared as `mask` (row-major, nx x ny, the rate
    // exp(-rate dt) per step) read along the row `row`: its bands are the runs
    // of cells at either end whose mask is below 1. Without a layer (an empty
    // mask) the box is the universe's, with no bands.
    static ScatteringBox ofLayer(const std::vector<float>& mask, std::uint64_t nx, std::uint64_t ny,
                                 std::uint64_t row, double dx, double dt);
};

// A packet sent along x: centre, width (sigma of |psi|^2), mean momentum,
// mass and hbar.
struct ScatteringPacket {
    double x0 = 0.0;
    double sigma = 0.0;
    double momentum = 0.0;
    double mass = 1.0;
    double hbar = 1.0;
};

enum class StartFault {
    None,         // whole in the box, clear of the bands
    OutsideBox,   // the centre lies outside the universe (a universe narrowed under it)
    InBand,       // within kClearWidths widths of an absorbing band's inner rim, or in it
    AtEdge,       // without a layer, within kClearWidths widths of the periodic edge
    LeaksThrough, // what the bands let across the edge can move more than kMiscountTolerance of a reading
};

// The most of a packet that a reading may count on a side it never reached
// (carried across the periodic edge through both bands, or taken by a band
// before the packet met the barriers): two thousandths, within which the
// pages' readings agree with their references.
constexpr double kMiscountTolerance = 0.002;

struct StartJudgement {
    StartFault fault = StartFault::None;
    double edge = 0.0;      // the rim or edge the start was measured from
    double clearance = 0.0; // the start's distance from it, in packet widths (negative: beyond it)
    double leak = 0.0;      // the share of the packet the bands let across the edge
    double misbooked = 0.0; // how much of a reading that can move to the wrong side (LeaksThrough)
};

// Judges the start of `packet` in `box`. The leak is what of the packet's
// momentum distribution, moving either way, the two bands let through from
// one side's interior to the other's: exp(-2 opacity / |v|) for a component
// of speed |v|, with the opacity of both bands. (What has crossed the edge
// and is still inside the far band at a reading is not counted: the band
// takes it.) Both sides leak alike: the reflected part lands among the
// transmitted and the transmitted part among the reflected, so a reading
// moves by leak x |R - T|, at most leak x max(T, 1 - T) for a packet whose
// T across the barriers is `transmission`; that is what is judged.
StartJudgement judgeScatteringStart(const ScatteringPacket& packet, const ScatteringBox& box, double transmission);

// Without a layer, the earliest time at which a part of the packet within
// three momentum spreads of its mean can have crossed the periodic edge: the
// part that goes through the barriers (starting at `face`, the near face)
// reaching the right edge, the part sent back from the near face reaching
// the left edge, or a part moving left from the start. Infinite where no
// such part moves (a packet at rest with no spread).
double earliestEdgeCrossing(const ScatteringPacket& packet, const ScatteringBox& box, double face);

} // namespace vxo
