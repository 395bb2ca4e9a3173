#pragma once

#include "experiments/ScatteringStart.h"

#include <QString>

namespace vxo {

// Why a barrier page certifies nothing, in its probabilities row after
// "not certified: "; empty where the start allows a reading. The figures
// are those the judgement was made on, so that a class can see how far the
// start is from being clear.
QString startFaultText(const StartJudgement& judgement, const ScatteringPacket& packet, const ScatteringBox& box);

// `share` of the packet starts inside the absorbing bands.
QString startInBandsText(double share);

// `share` of the packet lies beyond the barrier before it has moved.
QString beyondAtStartText(double share);

// The layer took `taken` of the packet before it met the barriers.
QString takenBeforeMeetingText(double taken);

// Without a layer, part of the packet can have crossed the periodic edge by
// `crossing`, before the reading at `readAt`.
QString crossedEdgeText(double crossing, double readAt);

// "   | not certified: <why>", or nothing where `why` is empty.
QString notCertifiedNote(const QString& why);

} // namespace vxo
