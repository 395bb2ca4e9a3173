/*
 * Turns the judgement of a packet's start and the shares measured around a barrier into the
 * sentences a barrier page shows as its reason for not certifying a reading. Each function fills a
 * PanelText template with its figures at a fixed number of decimals and returns the text.
 * startFaultText picks its template from the judgement's fault. The others each word one share or
 * a pair of times, and notCertifiedNote adds the row's prefix to whichever reason is given.
 */
#include "app/text/ScatteringCertificationText.h"

#include "app/text/PanelText.h"

namespace vxo {

QString startFaultText(const StartJudgement& judgement, const ScatteringPacket& packet, const ScatteringBox& box)
{
    // StartFault::None gives an empty reason, which SeparationReading::certified() reads as a
    // certified reading.
    switch (judgement.fault) {
    case StartFault::None:
        return {};
    case StartFault::OutsideBox:
        // halfWidth fills both ends of the symmetric range, so a half width of 8 prints as "-8.00
        // to 8.00".
        return PanelText(QStringLiteral("the packet's centre x0=%1 lies outside the universe (-%2 to %3): it starts "
                                        "across the periodic edge, partly beyond the barrier"))
            .fixed({packet.x0, box.halfWidth, box.halfWidth}, 2)
            .text();
    case StartFault::InBand:
    // Both faults share one sentence: `band` chooses which boundary fills %3 and which consequence
    // fills %5, and kClearWidths prints with no decimals.
    case StartFault::AtEdge: {
        const bool band = judgement.fault == StartFault::InBand;
        return PanelText(QStringLiteral("the packet starts at x0=%1, %2 packet widths from %3 at %4; %5, so a start "
                                        "%6 widths clear of it is needed"))
            .fixed({packet.x0, judgement.clearance}, 2)
            .word(band ? QStringLiteral("the absorbing band's inner rim") : QStringLiteral("the periodic edge"))
            .fixed(judgement.edge, 2)
            .word(band ? QStringLiteral("the band takes what it holds before the packet meets the barrier")
                       : QStringLiteral("what lies across it starts beyond the barrier"))
            .fixed(kClearWidths, 0)
            .text();
    }
    case StartFault::LeaksThrough:
        // Both the leaked share and the share that may be booked on the wrong side print to four
        // decimals.
        return PanelText(QStringLiteral("the absorbing bands are too thin for this packet: they let %1 of it across "
                                        "the periodic edge, where up to %2 of the reading counts on the wrong side (a "
                                        "wider universe or absorbing width holds it)"))
            .fixed({judgement.leak, judgement.misbooked}, 4)
            .text();
    }
    // Reached only for a fault value that none of the cases above names, and gives an empty
    // reason.
    return {};
}

QString startInBandsText(double share)
{
    return PanelText(QStringLiteral("%1 of the packet starts inside the absorbing bands, which take it before the "
                                    "experiment reads it (a wider universe, or a start further from its edges, "
                                    "holds it)"))
        .fixed(share, 4)
        .text();
}

QString beyondAtStartText(double share)
{
    return PanelText(QStringLiteral("%1 of the packet lies beyond the barrier at the start, where it counts as "
                                    "transmitted without having crossed"))
        .fixed(share, 4)
        .text();
}

QString takenBeforeMeetingText(double taken)
{
    return PanelText(QStringLiteral("the absorbing band took %1 of the packet before it met the barrier: that part "
                                    "never scattered"))
        .fixed(taken, 4)
        .text();
}

QString crossedEdgeText(double crossing, double readAt)
{
    return PanelText(QStringLiteral("without an absorbing layer part of the packet can cross the periodic edge from "
                                    "t=%1, before the reading at t=%2, and count on the wrong side"))
        .fixed({crossing, readAt}, 2)
        .text();
}

QString notCertifiedNote(const QString& why)
{
    // A certified reading's empty reason adds nothing to the row.
    return why.isEmpty() ? QString() : QStringLiteral("   | not certified: ") + why;
}

} // namespace vxo
