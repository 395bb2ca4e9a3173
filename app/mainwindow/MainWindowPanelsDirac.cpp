/*
 * Builds the text and plots of the main window's Dirac pages: the zitterbewegung and Klein pages
 * from their live recorders, and four Klein reference pages (angle, barrier height, mass,
 * massless) from stationary plane-wave references computed from the stored Klein settings. Each
 * update method reads the stored settings and checks its source first. If the experiment is off,
 * the recorder is unconfigured or empty, or the reference is invalid, it clears the plot and shows
 * a hint or reason. Otherwise it fills a PanelText format whose %n placeholders are consumed in
 * call order. The reference pages share kleinPacketMaximum and kleinNotCertified, so the red
 * packet point and the certification note all come from the one Klein recorder.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/text/DiagnosticsRowLabels.h"
#include "app/panels/KleinReferencePages.h"
#include "app/text/PanelText.h"
#include "app/text/ScatteringCertificationText.h"
#include "ui/MainWindowForm.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vxo {

namespace {

// Every format string in these pages passes through this Latin-1 wrap before PanelText fills it.
QString latin1(const char* text) { return QString::fromLatin1(text); }

// A reference page without a curve: the plot emptied, the hint or the reason
// in the summary.
template <typename Plot>
void clearReferencePage(Plot& plot, QLabel& summary, const QString& text)
{
    // The plot type is the caller's page widget; each reference page passes its own, so only that
    // page's curve is dropped.
    plot.reset();
    summary.setText(text);
}
// Lets callers pass a string literal directly; it forwards to the QString overload through latin1.
template <typename Plot>
void clearReferencePage(Plot& plot, QLabel& summary, const char* text)
{
    clearReferencePage(plot, summary, latin1(text));
}

// Why the massless page has no comparison. At V0 = E the wave inside the
// barrier has no energy left: its spinor ratio c q / (E - V0 + mc^2) is 0/0
// for the massless wave, and the plane-wave reference is undefined there.
// Below the control's rest energy no massive particle of the same E exists.
QString masslessComparisonUnavailable(const KleinTunnelingConfig& settings)
{
    // The fixed energy comes from the same QuantumKleinTunneling2D helper the Klein page shows, so
    // both pages quote the same E.
    const double energy = QuantumKleinTunneling2D::energy(settings);
    const double c = settings.lightSpeed;
    const double controlRest = kKleinReferenceControlMass * c * c;
    const QString heading = QStringLiteral("Massless Dirac fixed-energy comparison unavailable");
    // The V0 = E test is relative: the tolerance is 1e-9 times max(E, 1). For E = 0.5 it is 1e-9,
    // and for E = 200 it is 2e-7. This case is tested first, so when V0 = E and E is also below
    // the control's rest energy, the 0/0 reason is the one shown.
    if (std::abs(energy - settings.barrierHeight) <= 1e-9 * std::max(energy, 1.0))
        return heading + PanelText(QStringLiteral(" at V0 = E = %1: inside the barrier the wave has no energy left "
                                                  "(E - V0 = 0), where the plane-wave reference is 0/0. Move V0 "
                                                  "off E."))
                             .fixed(energy, 4)
                             .text();
    // The threshold is the control mass times c squared. With c = 2 the rest energy is four times
    // kKleinReferenceControlMass. An E equal to it also counts as unavailable.
    if (energy <= controlRest)
        return heading + PanelText(QStringLiteral(": no particle of the control's mass m=%1 has E=%2, below its rest "
                                                  "energy mc^2=%3."))
                             .fixed(kKleinReferenceControlMass, 2)
                             .fixed({energy, controlRest}, 4)
                             .text();
    // If neither known cause holds, the heading ends with a full stop and gives no reason.
    return heading + QStringLiteral(".");
}

// "Dirac/... recorder inactive" hints: the settings' enabled flag, the
// recorder's configured flag and its sample count.
template <typename Recorder>
QString recorderHint(const char* format, bool enabled, const Recorder& recorder)
{
    // The placeholders are filled in order: %1 is the settings' flag, %2 is the recorder's
    // configured flag and %3 is the sample count. Both callers' formats list them in that order.
    return PanelText(latin1(format))
        .flag(enabled)
        .flag(recorder.isConfigured())
        .count(recorder.samples().size())
        .text();
}

// From the time the recorder marked, what may have wrapped round the
// periodic box: the page says that the window outgrew the box, which figures
// it no longer gives, and over which span the fit's figures were read. The
// bound on what crossed counts every pass of the density over the far seam,
// so past the whole packet it only says that all of it may have.
QString zitterbewegungWrapText(const DiracZitterbewegungRecorder& recorder)
{
    // Before the mark, this returns an empty string, so the caller's summary gains no tail.
    if (!recorder.pastValidity())
        return {};
    // This is only called after the caller has checked that samples() is non-empty, so
    // samples().back() in the text below has a last sample to read.
    const double bound = recorder.wrappedShareBound();
    // The share is printed as a percentage with three decimals. A bound of 0.0125 reads "up to
    // 1.250% of it", while any bound of 1 or more reads "all of it". The reading end time below is
    // clamped at 0, so a negative end shows as 0.00.
    const QString share = bound < 1.0 ? PanelText(latin1("up to %1% of it")).fixed(100.0 * bound, 3).text()
                                      : latin1("all of it");
    // Up to the mark the wrap could move <x> by less than the marked shift.
    return PanelText(latin1("\nWINDOW PAST ITS VALIDITY: from t=%1 the packet's two ends meet across the periodic "
                            "box (by t=%2 %3 may have wrapped round): <x> and detrendedX not given; the fit is that "
                            "of t <= %4, where <x> is off by at most %5"))
        .fixed({recorder.wrapMarkTime(), recorder.samples().back().time}, 2)
        .word(share)
        .fixed(std::max(recorder.readingEndTime(), 0.0), 2)
        .fixed(recorder.markedCentroidShift(), 4)
        .text();
}

// A figure of the fit, and past the box's validity the span it was read over.
// Whether the drift lines were fitted through two samples or more: a line
// through one sample has no slope and leaves no residual to read.
bool fitRead(const DiracZitterbewegungRecorder& recorder)
{
    // Counts the samples at or before the reading end time. For samples at t = 0, 0.5 and 1.0 with
    // an end of 0.4, one is counted and the fit is not read.
    const double end = recorder.readingEndTime();
    const auto read = std::count_if(recorder.samples().begin(), recorder.samples().end(),
                                    [end](const ZitterbewegungSample& sample) { return sample.time <= end; });
    return read >= 2;
}

// Returns one of three things. With fewer than two samples read, it gives kNotAvailable. Inside
// the box's validity, it gives the bare figure. Past it, it gives the figure with its span, for
// example "0.12345 (t<=3.20)".
QString fitFigure(const DiracZitterbewegungRecorder& recorder, double value, int decimals)
{
    if (!fitRead(recorder))
        return PanelText::kNotAvailable;
    const QString figure = PanelText::fixedText(value, decimals);
    if (!recorder.pastValidity())
        return figure;
    return PanelText(latin1("%1 (t<=%2)")).word(figure).fixed(std::max(recorder.readingEndTime(), 0.0), 2).text();
}

} // namespace

// Returns -1 when the Klein recorder is unconfigured. The reference pages test packet >= 0.0 and
// show kNoValue in that case, so no red point value is quoted.
double MainWindow::kleinPacketMaximum() const
{
    return recorders.kleinRecorder.isConfigured() ? recorders.kleinRecorder.maxRightProbability() : -1.0;
}

// Returns an empty string when the recorder is unconfigured or nothing is flagged. Otherwise it
// returns the first fault found, in this order: a bad start, probability already beyond the
// barrier at the start, then probability taken before the packet meets the barrier.
QString MainWindow::kleinNotCertified() const
{
    const DiracKleinRecorder& recorder = recorders.kleinRecorder;
    if (!recorder.isConfigured())
        return {};
    // The start is judged against the periodic edge alone: what the bands
    // take is measured as the run goes.
    const KleinTunnelingConfig& settings = recorder.config();
    ScatteringBox box;
    // The box is centred on x = 0 with a half-width of nx·dx/2 from the upper spinor component's
    // grid. For nx = 512 and dx = 0.05, the half-width is 12.8 and the rims are at ±12.8.
    box.halfWidth = 0.5 * static_cast<double>(diracSpinor.upper.nx()) * diracSpinor.upper.dx();
    box.leftRim = -box.halfWidth;
    box.rightRim = box.halfWidth;
    ScatteringPacket packet;
    packet.x0 = settings.centerX;
    packet.sigma = settings.sigma;
    const StartJudgement start = judgeScatteringStart(packet, box, 0.0);
    if (start.fault != StartFault::None)
        return startFaultText(start, packet, box);
    // Both recorder counts must strictly exceed kMiscountTolerance to be reported. A value equal
    // to the tolerance passes as certified.
    if (recorder.beyondAtStart() > kMiscountTolerance)
        return beyondAtStartText(recorder.beyondAtStart());
    return recorder.takenBeforeMeeting() > kMiscountTolerance ? takenBeforeMeetingText(recorder.takenBeforeMeeting())
                                                              : QString();
}

// Shows either an inactive hint or the full summary. In both cases it writes the same page's
// summary label and its diagnostics row, so the two never disagree on whether the run is live.
void MainWindow::updateZitterbewegungPanel()
{
    const ZitterbewegungConfig& settings = stored.quantumZitterbewegung;
    const DiracZitterbewegungRecorder& recorder = recorders.zitterbewegungRecorder;
    // Any one failing condition shows the hint. The plot is detached from the recorder so it stops
    // drawing samples that are not summarised.
    if (!settings.enabled || !recorder.isConfigured() || recorder.samples().empty()) {
        ui->zitterPlotWidget->clearRecorder();
        const QString hint =
            withOffLine(OffExperiment::Zitterbewegung,
                        recorderHint("Dirac/ZB recorder inactive: enabled=%1  configured=%2  samples=%3",
                                     settings.enabled, recorder));
        ui->zitterSummaryLabel->setText(hint);
        writeDiagnosticsRow(kZitterbewegungRow, hint);
        return;
    }

    // hbar is taken from the solver's parameters as a double, and the same value feeds both omega
    // and the period shown beside it.
    const double hbar = static_cast<double>(solver.parameters().hbar);
    const double omega = QuantumZitterbewegung2D::angularFrequency(settings, hbar);
    const double period = QuantumZitterbewegung2D::period(settings, hbar);
    // The empty case returned above, so the last sample exists here.
    const ZitterbewegungSample& last = recorder.samples().back();
    // Every preparation mode other than kMixedBranches is labelled as the positive-energy control.
    const QString preparation = settings.preparationMode != ZitterbewegungConfig::kMixedBranches
                                    ? latin1("positive-energy control")
                                    : latin1("mixed +/- energy");
    // Past the box's validity the figures of the fit are those read before
    // the wrap, and those of the last sample are not given (the tail says why).
    const bool wrapped = recorder.pastValidity();
    // The fifteen placeholders are filled in call order, and a fixed call with a list fills
    // consecutive ones, so P+ and P- take %5 and %6. Past validity, <x> and detrendedX of the last
    // sample show kNotAvailable, while vx and norm are still printed. The fit figures go through
    // fitFigure to carry their span.
    const QString summary = PanelText(latin1("%1   samples=%2   t=%3 / %4\n"
                                             "P+=%5   P-=%6   omega_ZB=%7   T_ZB=%8\n"
                                             "<x>=%9   <vx>=%10   detrendedX=%11   max|detrendedX|=%12   norm=%13\n"
                                             "fit vx=%14   central-p estimate=%15"))
                                .word(preparation)
                                .count(recorder.samples().size())
                                .fixed(last.time, 3)
                                .fixed(settings.analysisEndTime, 2)
                                .fixed({recorder.positiveEnergyWeight(), recorder.negativeEnergyWeight()}, 6)
                                .fixed({omega, period}, 5)
                                .fixedOr(!wrapped, last.meanX, 4, PanelText::kNotAvailable)
                                .fixed(last.velocityX, 5)
                                .fixedOr(!wrapped, last.detrendedX, 5, PanelText::kNotAvailable)
                                .word(fitFigure(recorder, recorder.maxAbsDetrendedX(), 5))
                                .fixed(last.norm, 7)
                                .word(fitFigure(recorder, recorder.fittedDriftVelocityX(), 6))
                                .fixed(QuantumZitterbewegung2D::predictedDriftVelocityX(settings), 6)
                                .text() +
                            zitterbewegungWrapText(recorder) +
                            windowClosedText(settings.analysisEndTime, last.time);
    ui->zitterSummaryLabel->setText(summary);
    // The diagnostics row is a short form. maxR is gated by fitRead, just as fitFigure gates the
    // summary. Past validity, the row adds the reading span, with a negative end clamped at 0.
    writeDiagnosticsRow(kZitterbewegungRow,
                        PanelText(latin1("P-=%1  omega=%2  maxR=%3"))
                                .fixed({recorder.negativeEnergyWeight(), omega}, 4)
                                .fixedOr(fitRead(recorder), recorder.maxAbsDetrendedX(), 4, PanelText::kNotAvailable)
                                .text() +
                            (wrapped ? PanelText(latin1(" (t<=%1, then the packet wraps round the box)"))
                                           .fixed(std::max(recorder.readingEndTime(), 0.0), 2)
                                           .text()
                                     : QString()));
    // The plot keeps the address of the recorder held in the recorders member, not a copy of its
    // samples.
    ui->zitterPlotWidget->setRecorder(&recorder);
}

// Follows the same shape as the zitterbewegung page: an inactive hint when the experiment is off,
// unconfigured or empty, and otherwise a summary, a diagnostics row and a plot bound to the
// recorder.
void MainWindow::updateKleinPanel()
{
    const KleinTunnelingConfig& settings = stored.quantumKleinTunneling;
    const DiracKleinRecorder& recorder = recorders.kleinRecorder;
    if (!settings.enabled || !recorder.isConfigured() || recorder.samples().empty()) {
        ui->kleinPlotWidget->clearRecorder();
        const QString hint =
            withOffLine(OffExperiment::Klein, recorderHint("Dirac/Klein recorder inactive: enabled=%1 configured=%2 "
                                                           "samples=%3",
                                                           settings.enabled, recorder));
        ui->kleinSummaryLabel->setText(hint);
        writeDiagnosticsRow(kKleinRow, hint);
        return;
    }

    const double energy = QuantumKleinTunneling2D::energy(settings);
    const double angle = QuantumKleinTunneling2D::incidenceAngleDegrees(settings);
    // The regime is an integer code. Only kKleinRegimeSupercritical marks the Klein zone as YES,
    // and the same code is turned into the name shown in both the summary and the row.
    const std::int32_t regime = QuantumKleinTunneling2D::regime(settings);
    const QString regimeText = latin1(QuantumKleinTunneling2D::regimeName(regime));
    const KleinSample& last = recorder.samples().back();
    // The certification note is computed once and appended to both the summary and the diagnostics
    // row. When kleinNotCertified returns nothing, notCertifiedNote receives an empty string.
    const QString uncertified = notCertifiedNote(kleinNotCertified());
    const QString summary =
        PanelText(latin1("|p|=%1  E=%2  V0=%3  V0/E=%4  angle=%5 deg  regime=%6  Klein zone=%7\n"
                         "E-V0=%8  kx_inside^2=%9  normal thresholds: E-mc^2=%10  E+mc^2=%11\n"
                         "t=%12/%13  Pleft=%14  Pbarrier=%15  Pright=%16  max Pright=%17  detector flux int=%18  "
                         "norm=%19"))
            .fixed({QuantumKleinTunneling2D::momentumMagnitude(settings), energy}, 5)
            .fixed(settings.barrierHeight, 4)
            .fixed(settings.barrierHeight / energy, 3)
            .fixed(angle, 2)
            .word(regimeText)
            .word(regime == kKleinRegimeSupercritical ? latin1("YES") : latin1("no"))
            .fixed({QuantumKleinTunneling2D::energyAboveBarrier(settings),
                    QuantumKleinTunneling2D::barrierMomentumXSquared(settings),
                    QuantumKleinTunneling2D::lowerThreshold(settings),
                    QuantumKleinTunneling2D::kleinThreshold(settings)},
                   5)
            .fixed(last.time, 3)
            .fixed(settings.analysisEndTime, 2)
            .fixed({last.leftProbability, last.barrierProbability, last.rightProbability,
                    recorder.maxRightProbability(), recorder.integratedDetectorFlux()},
                   5)
            .fixed(last.norm, 7)
            .text() +
        uncertified + windowClosedText(settings.analysisEndTime, last.time);
    // The summary's window-closed tail compares the analysis end time with the last sample's time,
    // so it reflects how far the run has gone.
    ui->kleinSummaryLabel->setText(summary);
    writeDiagnosticsRow(kKleinRow, PanelText(latin1("%1  V0=%2 angle=%3 T~%4"))
                                           .word(regimeText)
                                           .fixed(settings.barrierHeight, 2)
                                           .fixed(angle, 1)
                                           .fixed(recorder.maxRightProbability(), 3)
                                           .text() +
                                       uncertified);
    ui->kleinPlotWidget->setRecorder(&recorder);
}

// The angular reference page shows the plane-wave curve against angle, the current angle's T and
// R, and the live packet's maximum right-hand probability as the red point.
void MainWindow::updateKleinAngleScanPanel()
{
    auto& plot = *ui->kleinAngleScanPlotWidget;
    QLabel& summary = *ui->kleinAngleScanSummaryLabel;
    const KleinTunnelingConfig& settings = stored.quantumKleinTunneling;
    // Returning the void call keeps each early exit to a single line; the plot is reset and the
    // hint is shown.
    if (!settings.enabled)
        return clearReferencePage(plot, summary, "Load the Klein Transmission vs Incidence Angle preset.");
    const double hbar = static_cast<double>(diracSolver.parameters().hbar);
    const KleinAngleScan scan = buildKleinAngleReference(settings, hbar);
    // A scan flagged valid but holding no points is treated as unavailable too, so setScan always
    // gets at least one point.
    if (!scan.valid || scan.points.empty())
        return clearReferencePage(plot, summary, "Klein angular reference unavailable.");

    const double marker = kleinReferenceMarkerAngle(settings);
    // An invalid reference carries T = R = 0, which the summary shows as such.
    const KleinAngleScanPoint point = kleinBarrierReference(settings, marker, hbar);
    // This is -1 when the Klein recorder is unconfigured; the summary then shows kNoValue and
    // setScan receives the -1.
    const double packet = kleinPacketMaximum();
    const QString packetNote = kleinNotCertified();
    summary.setText(PanelText(latin1("Fixed |p|=%1  E=%2  V0=%3  width=%4\n"
                                     "current angle=%5 deg  plane-wave T=%6  R=%7  packet max P_right=%8\n"
                                     "cyan curve: stationary square-barrier reference; red point: finite 2D "
                                     "time-domain packet"))
                        .fixed({scan.momentumMagnitude, scan.energy}, 5)
                        .fixed(scan.barrierHeight, 4)
                        .fixed(scan.barrierWidth, 3)
                        .fixed(QuantumKleinTunneling2D::incidenceAngleDegrees(settings), 2)
                        .fixed({point.transmission, point.reflection}, 5)
                        .fixedOr(packet >= 0.0, packet, 5, PanelText::kNoValue)
                        .text() +
                    notCertifiedNote(packetNote));
    // The marker angle passed here is the same one used for the T and R quoted in the summary.
    plot.setScan(scan, marker, packet);
}

// The barrier-height page follows the same pattern as the angle page, with the current V0 as the
// marker.
void MainWindow::updateKleinHeightScanPanel()
{
    auto& plot = *ui->kleinHeightScanPlotWidget;
    QLabel& summary = *ui->kleinHeightScanSummaryLabel;
    const KleinTunnelingConfig& settings = stored.quantumKleinTunneling;
    if (!settings.enabled)
        return clearReferencePage(plot, summary, "Load the Klein Transmission vs Barrier Height preset.");
    const double hbar = static_cast<double>(diracSolver.parameters().hbar);
    const KleinHeightScan scan = buildKleinHeightReference(settings, hbar);
    if (!scan.valid || scan.points.empty())
        return clearReferencePage(plot, summary, "Klein barrier-height reference unavailable.");

    // The point is evaluated at the stored V0. If it is invalid, T and R show kNoValue, but the
    // regime name is still printed.
    const KleinHeightScanPoint point = kleinHeightScanPoint(settings, settings.barrierHeight, hbar);
    const double packet = kleinPacketMaximum();
    const QString packetNote = kleinNotCertified();
    summary.setText(PanelText(latin1("Fixed |p|=%1  E=%2  angle=%3 deg  width=%4\n"
                                     "thresholds: E-mc^2=%5  E+mc^2=%6   current V0=%7  regime=%8\n"
                                     "plane-wave T=%9  R=%10  packet max P_right=%11"))
                        .fixed({scan.momentumMagnitude, scan.energy}, 5)
                        .fixed(scan.incidenceAngleDegrees, 2)
                        .fixed(scan.barrierWidth, 3)
                        .fixed({scan.lowerThreshold, scan.kleinThreshold}, 5)
                        .fixed(settings.barrierHeight, 4)
                        .word(latin1(QuantumKleinTunneling2D::regimeName(point.regime)))
                        .fixedOr(point.valid, point.transmission, 5, PanelText::kNoValue)
                        .fixedOr(point.valid, point.reflection, 5, PanelText::kNoValue)
                        .fixedOr(packet >= 0.0, packet, 5, PanelText::kNoValue)
                        .text() +
                    notCertifiedNote(packetNote));
    // The current barrier height is the marker on the height axis, matching the point quoted
    // above.
    plot.setScan(scan, settings.barrierHeight, packet);
}

// The mass page holds the total energy fixed and scans rest mass. A mass at or above E/c^2 has no
// kinematic solution.
void MainWindow::updateKleinMassScanPanel()
{
    auto& plot = *ui->kleinMassScanPlotWidget;
    QLabel& summary = *ui->kleinMassScanSummaryLabel;
    const KleinTunnelingConfig& settings = stored.quantumKleinTunneling;
    if (!settings.enabled)
        return clearReferencePage(plot, summary, "Load the Klein Transmission vs Mass preset.");
    // Written as !(last > first) so that a NaN last mass is also rejected. A last mass equal to
    // kKleinReferenceFirstMass leaves no interval to scan.
    if (!(kleinMassReferenceLastMass(settings) > kKleinReferenceFirstMass))
        return clearReferencePage(plot, summary, "Klein mass reference unavailable: no kinematic scan interval.");
    const double hbar = static_cast<double>(diracSolver.parameters().hbar);
    const KleinMassScan scan = buildKleinMassReference(settings, hbar);
    if (!scan.valid || scan.points.empty())
        return clearReferencePage(plot, summary, "Klein mass reference unavailable.");

    // Evaluated at the stored rest mass. When that mass has no valid point, the gap, |p|, regime,
    // T and R all show kNoValue, while the scan's transition and maximum masses are still printed.
    const KleinMassScanPoint point = kleinMassScanPoint(settings, settings.restMass, hbar);
    const double packet = kleinPacketMaximum();
    const QString packetNote = kleinNotCertified();
    summary.setText(
        PanelText(latin1("Fixed total E=%1  angle=%2 deg  V0=%3  width=%4\n"
                         "current m=%5  gap=2mc^2=%6  adjusted |p|=%7  regime=%8\n"
                         "normal-incidence transition m*=%9  kinematic m<E/c^2=%10\n"
                         "plane-wave T=%11  R=%12  packet max P_right=%13"))
            .fixed(scan.energy, 6)
            .fixed(scan.incidenceAngleDegrees, 2)
            .fixed(scan.barrierHeight, 4)
            .fixed(scan.barrierWidth, 3)
            .fixed(settings.restMass, 4)
            .fixedOr(point.valid, point.gap, 5, PanelText::kNoValue)
            .fixedOr(point.valid, point.momentumMagnitude, 5, PanelText::kNoValue)
            .word(point.valid ? latin1(QuantumKleinTunneling2D::regimeName(point.regime)) : PanelText::kNoValue)
            .fixed({scan.transitionMass, scan.maximumMass}, 5)
            .fixedOr(point.valid, point.transmission, 6, PanelText::kNoValue)
            .fixedOr(point.valid, point.reflection, 6, PanelText::kNoValue)
            .fixedOr(packet >= 0.0, packet, 6, PanelText::kNoValue)
            .text() +
        notCertifiedNote(packetNote));
    // The stored rest mass is the marker on the mass axis.
    plot.setScan(scan, settings.restMass, packet);
}

// The massless page compares the exact m = 0 reference with a same-energy massive control of mass
// kKleinReferenceControlMass.
void MainWindow::updateDiracMasslessPanel()
{
    auto& plot = *ui->diracMasslessPlotWidget;
    QLabel& summary = *ui->diracMasslessSummaryLabel;
    const KleinTunnelingConfig& settings = stored.quantumKleinTunneling;
    if (!settings.enabled)
        return clearReferencePage(plot, summary, "Load the Massless Dirac / Graphene-like Klein Analogue preset.");
    const double hbar = static_cast<double>(diracSolver.parameters().hbar);
    const DiracMasslessComparison scan = buildDiracMasslessReference(settings, hbar);
    if (!scan.valid || scan.points.empty()) {
        // The preset is loaded: the plot says there is nothing to draw, not to load it.
        clearReferencePage(plot, summary, masslessComparisonUnavailable(settings));
        return plot.setEmptyReason(QStringLiteral("No comparison to draw: the summary above says why."));
    }

    // The massless page takes its marker from kleinMasslessMarkerAngle, and the comparison point
    // is evaluated at that angle.
    const double marker = kleinMasslessMarkerAngle(settings);
    const DiracMasslessComparisonPoint point =
        diracMasslessComparisonPoint(settings, kKleinReferenceControlMass, marker, hbar);
    // The first scan point is the one quoted as normal incidence. The check above guarantees the
    // list is non-empty.
    const DiracMasslessComparisonPoint& normal = scan.points.front();
    // Only a massless packet is a time-domain counterpart of the m = 0 curve.
    const bool massless = std::fabs(settings.restMass) <= 1e-12;
    // A massive packet gets -1 and no note, so the red point value shows kNoValue and no
    // certification text is appended.
    const double packet = massless ? kleinPacketMaximum() : -1.0;
    const QString packetNote = massless ? kleinNotCertified() : QString();
    const double c = settings.lightSpeed;
    // The ratio mc^2/E uses the control mass and the scan's energy. For c = 1, a control mass of
    // 0.5 and E = 2, it reads 0.2500.
    summary.setText(PanelText(latin1("EXACT massless reference m=0   fixed E=%1   V0=%2   width=%3\n"
                                     "same-E control m=%4   p0=%5   p_massive=%6   mc^2/E(control)=%7\n"
                                     "normal incidence: T(m=0)=%8   T(m=%9)=%10\n"
                                     "current angle=%11 deg   T_massless=%12   T_massive=%13   packet max P_right=%14"))
                        .fixed(scan.energy, 6)
                        .fixed(scan.barrierHeight, 4)
                        .fixed({scan.barrierWidth, scan.massiveRestMass}, 3)
                        .fixed({scan.masslessMomentum, scan.massiveMomentum}, 6)
                        .fixed(kKleinReferenceControlMass * c * c / scan.energy, 4)
                        .fixedOr(normal.valid, normal.masslessTransmission, 6, PanelText::kNoValue)
                        .fixed(scan.massiveRestMass, 2)
                        .fixedOr(normal.valid, normal.massiveTransmission, 6, PanelText::kNoValue)
                        .fixed(kleinReferenceMarkerAngle(settings), 2)
                        .fixedOr(point.valid, point.masslessTransmission, 6, PanelText::kNoValue)
                        .fixedOr(point.valid, point.massiveTransmission, 6, PanelText::kNoValue)
                        .fixedOr(packet >= 0.0, packet, 6, PanelText::kNoValue)
                        .text() +
                    notCertifiedNote(packetNote));
    // The packet passed here is -1 unless the stored rest mass is zero within 1e-12.
    plot.setScan(scan, marker, packet);
}

} // namespace vxo
