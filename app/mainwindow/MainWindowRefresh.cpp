/*
 * Pushes the current simulation state to the GL view and the analysis panels after a step or
 * rebuild. `refreshViews` picks the space and view, then sets every display option on the view. It
 * retraces potential contours only when the potential's revision or the level count changed.
 * Probability contours are traced on each refresh, and the frame is handed over last, from `psi`
 * or from the cached momentum field. The momentum field is recomputed by `ensureMomentumField`
 * only when the solver's step or time moved, so anything that changes `psi` between steps must
 * invalidate it. A scope guard closes the shared observables on every exit, including the early
 * ones.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/text/PanelText.h"

#include "app/form/FormIndices.h"
#include "app/mainwindow/FieldSpacing.h"

#include "core/CrossSectionProfile.h"
#include "document/DisplayText.h"
#include "ui/MainWindowForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vxo {

namespace {

// Longest side of the lattice the probability contours are traced on.
constexpr std::uint64_t kProbabilityContourCells = 384;

// A combo's index when it lies in [0, last], otherwise 0 (the first entry).
int indexOrFirst(const QComboBox* combo, int last)
{
    const int index = combo->currentIndex();
    // A combo with no selection reports -1 and maps to 0, as does an index past `last`: with last
    // 3, index 5 gives 0.
    return index >= 0 && index <= last ? index : 0;
}

// Same clamping, cast for the view's unsigned setters.
std::uint32_t unsignedIndexOrFirst(const QComboBox* combo, int last)
{
    return static_cast<std::uint32_t>(indexOrFirst(combo, last));
}

QString viewName(bool momentumSpace, int viewIndex)
{
    // Momentum space overrides the view index: only its density is drawn.
    if (momentumSpace)
        return QStringLiteral("Momentum Probability Density");
    switch (static_cast<ViewIndex>(viewIndex)) {
    case ViewIndex::Phase:
        return QStringLiteral("Phase");
    case ViewIndex::Real:
        return QStringLiteral("Real Component");
    case ViewIndex::Imaginary:
        return QStringLiteral("Imaginary Component");
    default:
        return QStringLiteral("Probability Density");
    }
}

// The momentum frame is shown over no potential at all; one empty field
// keeps its identity, so the viewport has nothing to re-upload.
const PotentialField2D& emptyPotential()
{
    // A function-local static: built once and returned by reference on each call, so the view sees
    // the same object every time.
    static const PotentialField2D empty;
    return empty;
}

} // namespace

// Skipped while a loader is filling the form or before the first rebuild has sized `psi`.
void MainWindow::refreshViews()
{
    // The refresh is the last reader of a tick's observables.
    struct CloseSharing {
        SharedObservables& shared;
        // The destructor runs on each return, including the early one below, so sharing is always
        // closed after a refresh.
        ~CloseSharing() { shared.close(); }
    } closeSharing{sharedObservables};
    if (applyingExperiment || psi.empty())
        return;
    Ui::MainWindow& form = *ui;
    QuantumGLView& view = *form.quantumView;

    const bool diracMode = diracModeInForm();
    const bool momentumSpace = momentumSpaceShown();
    // Momentum space and Dirac mode force the density view, whatever the view combo shows.
    const int viewIndex = momentumSpace || diracMode ? indexOf(ViewIndex::Probability)
                                                     : indexOrFirst(form.viewComboBox, indexOf(ViewIndex::Imaginary));
    if (momentumSpace)
        ensureMomentumField();

    // A loaded experiment's title wins; otherwise the preset combo's text names the run.
    const QString title = experimentTitle.isEmpty() ? form.experimentPresetComboBox->currentText() : experimentTitle;
    setWindowTitle(QStringLiteral("Ondrivel - %1 [%2 / %3]")
                       .arg(isolateForDisplay(title), viewName(momentumSpace, viewIndex), potentialSummaryText()));

    updateDetectorTvd();
    updateDiagnostics();
    updateScatteringPanel();

    const bool overlayChecked = form.potentialOverlayCheckBox->isChecked();
    form.spaceComboBox->setEnabled(!diracMode);
    form.viewLabel->setEnabled(!momentumSpace && !diracMode);
    form.viewComboBox->setEnabled(!momentumSpace && !diracMode);
    // The colour map belongs to the density view alone.
    const bool density = viewIndex == indexOf(ViewIndex::Probability);
    form.paletteLabel->setEnabled(density);
    form.paletteComboBox->setEnabled(density);
    form.potentialOverlayLabel->setEnabled(!momentumSpace);
    form.potentialOverlayCheckBox->setEnabled(!momentumSpace);
    form.potentialOverlayOpacityLabel->setEnabled(!momentumSpace && overlayChecked);
    form.potentialOverlayOpacitySpinBox->setEnabled(!momentumSpace && overlayChecked);
    form.potentialContoursGroupBox->setEnabled(!momentumSpace);
    form.currentGroupBox->setEnabled(!momentumSpace);

    view.setPalette(unsignedIndexOrFirst(form.paletteComboBox, indexOf(PaletteIndex::Grayscale)));
    // The view takes 1 for the logarithmic display scale and 0 for linear.
    view.setDisplayScale(isSelected(form.displayScaleComboBox, DisplayScaleIndex::Logarithmic) ? 1u : 0u);
    view.setExposureEv(static_cast<float>(form.exposureSpinBox->value()));
    view.setGamma(static_cast<float>(form.gammaSpinBox->value()));
    view.setPostPreview(unsignedIndexOrFirst(form.postPreviewComboBox, indexOf(PostPreviewIndex::Bloom)));
    view.setBloomThreshold(static_cast<float>(form.brightThresholdSpinBox->value()));
    view.setBloomSoftKnee(static_cast<float>(form.brightKneeSpinBox->value()));
    view.setBlurSpread(static_cast<float>(form.blurSpreadSpinBox->value()));
    view.setBloomStrength(static_cast<float>(form.bloomStrengthSpinBox->value()));
    view.setToneMapOperator(unsignedIndexOrFirst(form.toneMapComboBox, 2));
    view.setPotentialOverlayVisible(!momentumSpace && overlayChecked);
    view.setPotentialOverlayOpacity(static_cast<float>(form.potentialOverlayOpacitySpinBox->value()));
    const bool potentialContoursVisible = !momentumSpace && form.potentialContoursCheckBox->isChecked();
    view.setPotentialContoursVisible(potentialContoursVisible);
    view.setPotentialContourWidth(static_cast<float>(form.potentialContourWidthSpinBox->value()));
    view.setPotentialContourOpacity(static_cast<float>(form.potentialContourOpacitySpinBox->value()));

    // The potential changes only when a protocol or a rebuild rewrites it,
    // so its contours are traced again only then.
    if (potentialContoursVisible) {
        const std::int32_t levels = form.potentialContourLevelsSpinBox->value();
        // Retraced on a new potential revision or level count only. A negative level count is
        // clamped to 0.
        if (potentialContourRevision != potential.revision() || potentialContourLevels != levels) {
            potentialContours = buildPotentialContours(potential, static_cast<std::uint64_t>(std::max(levels, 0)));
            potentialContourRevision = potential.revision();
            potentialContourLevels = levels;
        }
        view.setPotentialContours(potentialContours);
    } else {
        view.clearPotentialContours();
    }

    const bool probabilityContoursVisible = form.probabilityContoursCheckBox->isChecked();
    view.setProbabilityContoursVisible(probabilityContoursVisible);
    view.setProbabilityContourWidth(static_cast<float>(form.probabilityContourWidthSpinBox->value()));
    view.setProbabilityContourOpacity(static_cast<float>(form.probabilityContourOpacitySpinBox->value()));
    const ComplexField2D& contourSource = momentumSpace ? momentumField.field : psi;
    // Unlike the potential, the density changes every step, so these contours are retraced on each
    // refresh. Hidden or empty-source contours are dropped, not kept.
    if (probabilityContoursVisible && !contourSource.empty()) {
        const std::int32_t levels = form.probabilityContourLevelsSpinBox->value();
        probabilityContours = buildProbabilityContours(
            contourSource, static_cast<std::uint64_t>(std::max(levels, 0)),
            isSelected(form.probabilityContourSpacingComboBox, ContourSpacingIndex::Logarithmic) ? 1 : 0,
            static_cast<float>(form.probabilityContourDecadesSpinBox->value()), kProbabilityContourCells);
        view.setProbabilityContours(probabilityContours);
    } else {
        probabilityContours = ProbabilityContourSet();
        view.clearProbabilityContours();
    }

    // The current overlay needs a position-space scalar field: off in momentum space and in Dirac
    // mode.
    const bool currentVisible = !momentumSpace && !diracMode && form.currentOverlayCheckBox->isChecked();
    view.setCurrentOverlayVisible(currentVisible);
    view.setCurrentMode(unsignedIndexOrFirst(form.currentModeComboBox, indexOf(CurrentModeIndex::Both)));
    view.setCurrentSpacing(form.currentSpacingSpinBox->value());
    view.setCurrentScale(static_cast<float>(form.currentScaleSpinBox->value()));
    view.setStreamlineLength(form.streamlineLengthSpinBox->value());
    if (currentVisible) {
        // Called before `probabilityCurrent` is handed over, so the view gets the field as
        // `observedCurrent` leaves it.
        observedCurrent();
        view.setCurrentField(std::shared_ptr<const ProbabilityCurrent2D>(probabilityCurrent));
    } else {
        view.clearCurrentField();
    }

    // Every mode other than the full plane uses the detector line.
    const bool detectorMode = !isSelected(form.measurementModeComboBox, MeasurementModeIndex::FullPlane);
    const bool temporalMode = isSelected(form.measurementModeComboBox, MeasurementModeIndex::TemporalDetector);
    view.setMeasurementMarkersVisible(!momentumSpace && form.measurementVisibleCheckBox->isChecked());
    view.setMeasurementMarkerSize(static_cast<float>(form.measurementPointSizeSpinBox->value()));
    view.setMeasurementMarkers(measurementHits);
    view.setDetectorVisible(!momentumSpace && detectorMode && form.detectorVisibleCheckBox->isChecked());
    view.setDetector(static_cast<float>(form.detectorXSpinBox->value()),
                     static_cast<float>(form.detectorThicknessSpinBox->value()), form.detectorBinsSpinBox->value());
    // The arrival distribution is drawn only for the temporal detector once flux has been
    // recorded.
    if (!momentumSpace && temporalMode && !detectorFlux.isEmpty())
        view.setDetectorDistribution(detectorFlux.rows(), form.detectorReferenceCheckBox->isChecked());
    else
        view.clearDetectorDistribution();
    view.setViewportEditEnabled(!momentumSpace && form.viewportEditCheckBox->isChecked());
    // The solenoid whose flux the field's links carry.
    const AharonovBohmConfig& tube = stored.quantumAharonovBohm;
    // The tube is drawn only when its links were built, so the marker matches the flux the field
    // actually carries.
    view.setFluxTube(!momentumSpace && tube.enabled && gaugeLinks.aharonovBohmLinksReady,
                     static_cast<float>(tube.solenoidX), static_cast<float>(tube.solenoidY),
                     static_cast<float>(tube.solenoidRadius), static_cast<float>(tube.fluxQuanta));

    updateTimeDock();

    // Momentum frames pass the shared empty potential and view 0 (density). An empty momentum
    // field falls back to the position frame.
    if (momentumSpace && !momentumField.field.empty())
        view.setFrame(momentumField.field, emptyPotential(), 0);
    else
        view.setFrame(psi, potential, static_cast<std::uint32_t>(viewIndex));

    updateCrossSectionPanel();
    updateTimeSeriesPanel();
    refreshExperimentPanels();
}

bool MainWindow::momentumSpaceShown() const
{
    // Dirac mode pins the display to position space.
    return isSelected(ui->spaceComboBox, SpaceIndex::Momentum) && !diracModeInForm();
}

void MainWindow::ensureMomentumField()
{
    // Nothing to transform: any old cache is dropped as well.
    if (psi.empty()) {
        invalidateMomentumField();
        return;
    }
    // Keyed to the solver state: anything that changes psi between steps
    // (kick, measurement, reversal, rebuild) drops the cache explicitly.
    const std::uint64_t step = solver.stepCount();
    const double t = solver.time();
    // Same step and time within 1e-12 reuses the cache; a reset clock or new step recomputes.
    if (!momentumField.field.empty() && momentumFieldStep == step && std::fabs(momentumFieldTime - t) <= 1e-12)
        return;
    MomentumSpace2D::computeInto(psi, solver.parameters().hbar, momentumField);
    momentumFieldTime = t;
    momentumFieldStep = step;
}

void MainWindow::updateCrossSectionPanel()
{
    if (psi.empty())
        return;
    Ui::MainWindow& form = *ui;
    // The stored Dirac settings decide here; the check boxes differ from them
    // only while a mode toggle is being applied.
    const bool momentumSpace = isSelected(form.spaceComboBox, SpaceIndex::Momentum) && !diracSettingsEnabled();
    if (momentumSpace) {
        ensureMomentumField();
        if (momentumField.field.empty())
            return;
    }
    const bool horizontal = isSelected(form.crossSectionAxisComboBox, CrossSectionAxisIndex::Horizontal);
    QDoubleSpinBox& position = *form.crossSectionPositionSpinBox;
    {
        // Blocks the spin box's signals while its range and step are rewritten, since narrowing
        // the range can move its value.
        const QSignalBlocker blocker(position);
        if (momentumSpace) {
            form.crossSectionPositionLabel->setText(horizontal ? QStringLiteral("Fixed p_y")
                                                               : QStringLiteral("Fixed p_x"));
            const std::vector<double>& fixedAxis = horizontal ? momentumField.pyAxis : momentumField.pxAxis;
            // An empty momentum axis leaves the previous range and step in place.
            if (!fixedAxis.empty()) {
                position.setRange(fixedAxis.front(), fixedAxis.back());
                position.setSingleStep(horizontal ? fieldDyOrZero(momentumField.field)
                                                  : fieldDxOrZero(momentumField.field));
            }
        } else {
            form.crossSectionPositionLabel->setText(horizontal ? QStringLiteral("Fixed Y") : QStringLiteral("Fixed X"));
            // nx points spaced dx span (nx-1)*dx, so the range is symmetric about zero: nx 512, dx
            // 0.1 gives +/-25.55.
            const double half = horizontal ? 0.5 * static_cast<double>(psi.ny() - 1) * psi.dy()
                                           : 0.5 * static_cast<double>(psi.nx() - 1) * psi.dx();
            position.setRange(-half, half);
            const SimulationDomain2D domain = currentSimulationDomain();
            // The step is at least 0.001 so the spin box can still move on a very fine grid.
            position.setSingleStep(std::max(static_cast<double>(horizontal ? domain.dy() : domain.dx()), 0.001));
        }
    }

    // A horizontal cut fixes y, which the profile functions take as axis 0.
    const std::uint32_t axis = horizontal ? 0u : 1u;
    const double coordinate = position.value();
    const CrossSectionProfile section = momentumSpace ? MomentumSpace2D::crossSection(momentumField, axis, coordinate)
                                                      : extractCrossSection(psi, axis, coordinate);
    // The curve combo applies to position space only; momentum sections use mode 0 and the combo
    // is disabled.
    const int mode =
        momentumSpace ? 0 : indexOrFirst(form.crossSectionCurveComboBox, indexOf(CrossSectionCurveIndex::Phase));
    form.crossSectionCurveComboBox->setEnabled(!momentumSpace);
    form.crossSectionPlotWidget->setMomentumSpace(momentumSpace);
    form.crossSectionPlotWidget->setDisplayMode(mode);
    form.crossSectionPlotWidget->setSection(section);

    const QString fixedName = momentumSpace ? (horizontal ? QStringLiteral("p_y") : QStringLiteral("p_x"))
                                            : (horizontal ? QStringLiteral("Y") : QStringLiteral("X"));
    // Shows the coordinate the section snapped to, which can differ from the spin box's value.
    form.crossSectionActualValueLabel->setText(
        QStringLiteral("%1 = %2").arg(fixedName, QString::number(section.snappedCoordinate, 'f', 3)));
    form.quantumView->setCrossSectionLineVisible(form.crossSectionLineCheckBox->isChecked());
    form.quantumView->setCrossSectionLine(axis, static_cast<float>(section.snappedCoordinate));
}

// All three plots share the one observable history, so a rebuild's `history.clear()` empties them
// together.
void MainWindow::updateTimeSeriesPanel()
{
    Ui::MainWindow& form = *ui;
    const std::vector<ObservableSample>& samples = history.samples();
    form.timeSeriesPlotWidget->setObservable(
        indexOrFirst(form.timeSeriesQuantityComboBox, indexOf(TimeSeriesQuantityIndex::RightWell)));
    form.timeSeriesPlotWidget->setSamples(samples);
    form.timeSeriesSampleCountLabel->setText(
        PanelText::countedText(history.size(), QLatin1String("sample"), QLatin1String("samples")));
    form.doubleWellPlotWidget->setSamples(samples);
    // An invalid two-level fit passes period 0 to the plot.
    form.doubleWellPlotWidget->setTunnellingPeriod(
        twoLevel.doubleWellParameters.valid ? twoLevel.doubleWellParameters.tunnellingPeriod : 0.0);
    form.doubleWellPlotWidget->setExchange(twoLevel.doubleWellExchange);
    form.rabiPlotWidget->setSamples(samples);
    form.rabiPlotWidget->setTwoLevelReference(twoLevel.rabiReference);
}

// The label stays "--" unless the temporal detector has both recorded flux and measured hits; a
// negative distance from the comparison also keeps "--".
void MainWindow::updateDetectorTvd()
{
    Ui::MainWindow& form = *ui;
    QString text = QStringLiteral("--");
    if (isSelected(form.measurementModeComboBox, MeasurementModeIndex::TemporalDetector) && !detectorFlux.isEmpty() &&
        !measurementHits.empty()) {
        const DetectorShotComparison comparison = DetectorTemporalFlux2D::compareShots(
            detectorFlux.rows(), detectorFlux.rowSpacing(), measurementHits,
            static_cast<std::uint64_t>(std::max(form.detectorBinsSpinBox->value(), 0)));
        // A negative distance is taken as no comparison.
        if (comparison.distance >= 0.0)
            text = QString::number(comparison.distance, 'f', 4);
    }
    form.detectorTvdValueLabel->setText(text);
}

// Runs on every refresh. Stueckelberg and Ramsey get false here, while the rebuild's panel update
// passes true.
void MainWindow::refreshExperimentPanels()
{
    updateDoubleWellPanel();
    updateQuenchPanel();
    updatePeriodicDrivePanel();
    updateRabiPanel();
    updateLandauZenerPanel();
    updateStueckelbergPanel(false);
    updateRamseyPanel(false);
    updateBlochPanel();
    updateRevivalsPanel();
    updateBilliardPanel();
    updateTalbotPanel();
    updateBouncerPanel();
    updateVortexPanel();
    updateAndersonPanel();
    updateKickedRotorPanel();
    updateZenoPanel();
    updateScarsPanel();
    updateBerryPanel();
    updateLoschmidtPanel();
    updateMoshinskyPanel();
    updateKapitzaDiracPanel();
    updateAharonovBohmPanel();
    updateLandauPanel();
    updateHallEdgePanel();
    updateBackflowPanel();
    updateZitterbewegungPanel();
    updateKleinPanel();
    updateKleinAngleScanPanel();
    updateKleinHeightScanPanel();
    updateKleinMassScanPanel();
    updateDiracMasslessPanel();
}

} // namespace vxo
