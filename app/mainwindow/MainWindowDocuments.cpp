/*
 * Turns the window's state into an experiment document and back again. Capture reads each named
 * control in a fixed list, plus the optional stadium controls, the potential scene, the initial
 * preparation and the settings records. Apply first checks every control without changing the
 * window, then rounds numbers to what their boxes show and stops the run. It writes the domain
 * controls, then the other controls, then the geometry pages again when the scene is off, then the
 * settings records, and rebuilds the simulation. After the rebuild it sets the cross-section
 * position, restores a saved bound state and brings forward the analysis pages the document's
 * experiment uses.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/mainwindow/ApplyingExperimentScope.h"
#include "app/form/BoxRounding.h"
#include "app/form/ControlValue.h"
#include "app/form/DomainSpinRanges.h"
#include "app/form/FormIndices.h"
#include "app/form/QuietControlWrites.h"
#include "app/text/ExperimentFileName.h"
#include "app/form/ExperimentSettingsForm.h"
#include "app/mainwindow/StatusDurations.h"
#include "core/Numeric.h"
#include "document/DisplayText.h"
#include "document/ExperimentCatalogue.h"
#include "document/ExperimentDocumentJson.h"
#include "document/ExperimentFile.h"
#include "ui/MainWindowForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSpinBox>
#include <QStringList>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

namespace vxo {

namespace {

// The six controls that set the grid, applied first so that the ranges of
// the position controls follow the document's domain.
const char* const kDomainControls[] = {
    "universeWidthSpinBox", "universeHeightSpinBox", "gridResolutionComboBox",
    "boundaryModeComboBox", "absorbingWidthSpinBox", "absorbingStrengthSpinBox",
};

// The controls a document carries, in the order they are captured, checked
// and applied.
const char* const kDocumentControls[] = {
    "speedComboBox",
    "universeWidthSpinBox",
    "universeHeightSpinBox",
    "gridResolutionComboBox",
    "boundaryModeComboBox",
    "absorbingWidthSpinBox",
    "absorbingStrengthSpinBox",
    "geometryComboBox",
    "viewportEditToolComboBox",
    "rectangleV0SpinBox",
    "rectangleCenterXSpinBox",
    "rectangleCenterYSpinBox",
    "rectangleWidthSpinBox",
    "rectangleHeightSpinBox",
    "circleV0SpinBox",
    "circleCenterXSpinBox",
    "circleCenterYSpinBox",
    "circleRadiusSpinBox",
    "barrierV0SpinBox",
    "barrierCenterXSpinBox",
    "barrierCenterYSpinBox",
    "barrierLengthSpinBox",
    "barrierThicknessSpinBox",
    "singleSlitV0SpinBox",
    "singleSlitCenterXSpinBox",
    "singleSlitWallWidthSpinBox",
    "singleSlitCenterYSpinBox",
    "singleSlitHeightSpinBox",
    "doubleSlitV0SpinBox",
    "doubleSlitCenterXSpinBox",
    "doubleSlitWallWidthSpinBox",
    "doubleSlitCenterYSpinBox",
    "doubleSlitSeparationSpinBox",
    "doubleSlitHeightSpinBox",
    "polygonV0SpinBox",
    "polygonCenterXSpinBox",
    "polygonCenterYSpinBox",
    "polygonWidthSpinBox",
    "polygonHeightSpinBox",
    "gaussianAmplitudeSpinBox",
    "gaussianCenterXSpinBox",
    "gaussianCenterYSpinBox",
    "gaussianSigmaXSpinBox",
    "gaussianSigmaYSpinBox",
    "harmonicOffsetSpinBox",
    "harmonicCenterXSpinBox",
    "harmonicCenterYSpinBox",
    "harmonicKxSpinBox",
    "harmonicKySpinBox",
    "linearOffsetSpinBox",
    "linearCenterXSpinBox",
    "linearCenterYSpinBox",
    "linearSlopeXSpinBox",
    "linearSlopeYSpinBox",
    "radialCouplingSpinBox",
    "radialCenterXSpinBox",
    "radialCenterYSpinBox",
    "radialSofteningSpinBox",
    "centerXSpinBox",
    "centerYSpinBox",
    "sigmaSpinBox",
    "momentumSpinBox",
    "momentumYSpinBox",
    "massSpinBox",
    "measurementShotsComboBox",
    "measurementVisibleCheckBox",
    "measurementPointSizeSpinBox",
    "measurementModeComboBox",
    "detectorXSpinBox",
    "detectorThicknessSpinBox",
    "detectorBinsSpinBox",
    "detectorVisibleCheckBox",
    "detectorReferenceCheckBox",
    "spaceComboBox",
    "viewComboBox",
    "paletteComboBox",
    "potentialOverlayCheckBox",
    "potentialOverlayOpacitySpinBox",
    "potentialContoursCheckBox",
    "potentialContourLevelsSpinBox",
    "potentialContourWidthSpinBox",
    "potentialContourOpacitySpinBox",
    "probabilityContoursCheckBox",
    "probabilityContourSpacingComboBox",
    "probabilityContourLevelsSpinBox",
    "probabilityContourDecadesSpinBox",
    "probabilityContourWidthSpinBox",
    "probabilityContourOpacitySpinBox",
    "currentOverlayCheckBox",
    "currentModeComboBox",
    "currentSpacingSpinBox",
    "currentScaleSpinBox",
    "streamlineLengthSpinBox",
    "graphicsPresetComboBox",
    "displayScaleComboBox",
    "exposureSpinBox",
    "gammaSpinBox",
    "postPreviewComboBox",
    "brightThresholdSpinBox",
    "brightKneeSpinBox",
    "blurSpreadSpinBox",
    "bloomStrengthSpinBox",
    "toneMapComboBox",
    "crossSectionAxisComboBox",
    "crossSectionPositionSpinBox",
    "crossSectionCurveComboBox",
    "crossSectionLineCheckBox",
    "timeSeriesQuantityComboBox",
};

// Its range follows the rebuilt grid, so its value is applied after the rebuild.
const char* const kCrossSectionPosition = "crossSectionPositionSpinBox";

// The page of the legacy Stadium Exterior geometry has no entry in the list
// above. Documents carry it as extra controls, which files without them
// simply lack.
const char* const kStadiumControls[] = {
    "stadiumV0SpinBox",       "stadiumCenterXSpinBox", "stadiumCenterYSpinBox",
    "stadiumStraightSpinBox", "stadiumRadiusSpinBox",
};

// True only for an enabled record whose parameter is SceneParameterSlopeX;
// restoreDocumentBoundState uses it to choose which double-well page a restored bound state opens
// on.
bool drivesSlopeX(bool enabled, std::int32_t parameter) { return enabled && parameter == SceneParameterSlopeX; }

} // namespace

// Builds the document Save writes: control values keyed by object name, the scene, the preparation
// and the settings records, read from the window without changing it.
ExperimentDocument MainWindow::captureExperimentDocument() const
{
    ExperimentDocument document;

    const QString libraryText = ui->experimentPresetComboBox->currentText();
    // Without its own title the document takes the preset combo's text, so a fresh window saves
    // under the selected preset's title; sourcePreset falls back the same way.
    document.name = experimentTitle.isEmpty() ? libraryText : experimentTitle;
    document.sourcePreset = sourcePresetName.isEmpty() ? libraryText : sourcePresetName;

    // A control whose value comes back invalid is left out of the map; validateDocumentControls
    // later refuses a document that lacks any kDocumentControls entry.
    const auto captureControl = [&](const char* name) {
        const QString key = QLatin1String(name);
        const QVariant value = controlValue(findChild<QWidget*>(key));
        if (value.isValid())
            document.controls.insert(key, value);
    };
    for (const char* name : kDocumentControls)
        captureControl(name);
    // The stadium controls are captured when found, but reading accepts a document without them.
    for (const char* name : kStadiumControls)
        captureControl(name);

    document.potentialScene = potentialScene;
    // An empty scene is never saved as active, which matches the check applyDocument makes when it
    // ticks the box again.
    document.potentialSceneActive = ui->potentialSceneActiveCheckBox->isChecked() && !potentialScene.empty();

    document.initialPreparation.type = preparationType;
    document.initialPreparation.stateA = boundStateA;
    document.initialPreparation.stateB = boundStateB;
    // Stored in radians, saved in degrees: a phase of pi/2 is saved as 90.
    document.initialPreparation.relativePhaseDegrees = boundRelativePhase * 180.0 / kPi;
    // The collapse resolution is not in the control list; it travels as its own field and is
    // applied separately, after the domain.
    document.measurementCollapseResolution = ui->collapseResolutionSpinBox->value();

    // The initial states have no controls: the stored copies are the record.
    // The kicked-rotor, Zeno and scar pages are read as they stand, Apply
    // pressed or not.
    static_cast<ExperimentSettingsRecords&>(document) = stored;
    // The copy of stored above fills every record; these lines then replace those read from the
    // form, so any record not reassigned keeps its stored copy.
    document.quantumQuench = formSettings<QuantumQuench>();
    document.periodicDrive = formSettings<PeriodicDrive>();
    document.linearSweep = formSettings<LinearSweep>();
    document.ramseySequence = formSettings<RamseySequence>();
    document.ramseyEnsemble = formSettings<RamseyEnsemble>();
    // These three readers take the stored record as their starting value rather than using
    // formSettings.
    document.kickedRotor = readSettingsFromForm(*ui, stored.kickedRotor);
    document.quantumZeno = readSettingsFromForm(*ui, stored.quantumZeno);
    document.quantumScar = readSettingsFromForm(*ui, stored.quantumScar);
    document.quantumBerry = formSettings<BerryConfig>();
    document.quantumLoschmidt = formSettings<LoschmidtConfig>();
    document.quantumMoshinsky = formSettings<MoshinskyConfig>();
    document.quantumKapitzaDirac = formSettings<KapitzaDiracConfig>();
    document.quantumAharonovBohm = formSettings<AharonovBohmConfig>();
    document.quantumLandau = formSettings<LandauConfig>();
    document.quantumHallEdge = formSettings<HallEdgeConfig>();
    document.quantumBackflow = formSettings<BackflowConfig>();
    document.quantumZitterbewegung = formSettings<ZitterbewegungConfig>();
    document.quantumKleinTunneling = formSettings<KleinTunnelingConfig>();
    // A protocol greyed out by an unticked scene is saved as the window shows
    // it, ticked: it acts again once the scene is ticked.
    if (!potentialScene.empty() && !ui->potentialSceneActiveCheckBox->isChecked()) {
        // A protocol with targetObjectId 0 is saved as off even if its box is ticked; Berry has no
        // target and follows its box alone.
        const auto asShown = [](const QCheckBox* box, std::uint64_t target) { return box->isChecked() && target != 0; };
        document.quantumQuench.enabled = asShown(ui->quenchEnabledCheckBox, document.quantumQuench.targetObjectId);
        document.periodicDrive.enabled = asShown(ui->periodicDriveEnabledCheckBox, document.periodicDrive.targetObjectId);
        document.linearSweep.enabled = asShown(ui->linearSweepEnabledCheckBox, document.linearSweep.targetObjectId);
        document.ramseySequence.enabled =
            asShown(ui->ramseyEnabledCheckBox, document.ramseySequence.targetObjectId);
        document.quantumBerry.enabled = ui->berryEnabledCheckBox->isChecked();
    }
    // A record the scene leaves nothing to act on runs as off: it is kept
    // off, which the reader accepts.
    disableRecordsTheSceneRefuses(document);
    return document;
}

// Checks the document before anything in the window changes, stopping at the first fault with a
// message naming the control: first a missing entry, then a control this window lacks, then a
// value the control refuses.
bool MainWindow::validateDocumentControls(const ExperimentDocument& document, QString& error) const
{
    for (const char* name : kDocumentControls) {
        const QString key = QLatin1String(name);
        const auto entry = document.controls.constFind(key);
        if (entry == document.controls.constEnd()) {
            error = QStringLiteral("Experiment document is missing control '%1'.").arg(key);
            return false;
        }
        const QWidget* widget = findChild<QWidget*>(key);
        if (widget == nullptr) {
            error = QStringLiteral("This build does not contain control '%1'.").arg(key);
            return false;
        }
        error = controlValueFault(widget, key, entry.value());
        if (!error.isEmpty())
            return false;
    }
    // The stadium controls are optional: each is checked only when both the document and the
    // window have it.
    for (const char* name : kStadiumControls) {
        const QString key = QLatin1String(name);
        const auto entry = document.controls.constFind(key);
        const QWidget* widget = findChild<QWidget*>(key);
        if (entry != document.controls.constEnd() && widget != nullptr) {
            error = controlValueFault(widget, key, entry.value());
            if (!error.isEmpty())
                return false;
        }
    }
    // Cross-checks numbers across controls and records, only after each listed control has passed
    // on its own.
    error = documentNumbersFault(*ui, *this, documentControlWidgets(), document);
    return error.isEmpty();
}

// The found widgets in list order, stadium ones last; names with no widget are skipped. Rounding
// and the numbers check both work on this list.
std::vector<QWidget*> MainWindow::documentControlWidgets() const
{
    std::vector<QWidget*> widgets;
    const auto add = [this, &widgets](const char* name) {
        if (QWidget* widget = findChild<QWidget*>(QLatin1String(name)))
            widgets.push_back(widget);
    };
    for (const char* name : kDocumentControls)
        add(name);
    for (const char* name : kStadiumControls)
        add(name);
    return widgets;
}

bool MainWindow::applyExperimentDocument(const ExperimentDocument& document, QString& error)
{
    // Only a full application counts as success: a Partial result returns false although the
    // window now holds the document, and error then names the bound state that was not restored.
    return applyDocument(document, error) == DocumentApplication::Applied;
}

// Exact, case-sensitive match: a title that differs only in case gives -1, as does an index that
// isValidPresetIndex refuses.
int MainWindow::presetIndexOfTitle(const QString& title) const
{
    const int index = ui->experimentPresetComboBox->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 && isValidPresetIndex(static_cast<std::uint32_t>(index)) ? index : -1;
}

// Refused leaves the window untouched; Partial applies all but a saved bound state; Applied
// applies everything. The roundings made to fit the boxes are handed back only when a vector is
// given.
MainWindow::DocumentApplication MainWindow::applyDocument(const ExperimentDocument& file, QString& error,
                                                          std::vector<BoxRounding>* roundings)
{
    // Cleared so that a message left in the caller's string does not ride along with an Applied
    // result.
    error.clear();
    if (!validateDocumentControls(file, error))
        return DocumentApplication::Refused;
    // Nothing in the window has changed up to here. Each number as its box
    // shows it, so that the box, the run and the next Save hold one value.
    ExperimentDocument document = file;
    // Rounding works on the copy, so the caller's document is unchanged.
    std::vector<BoxRounding> rounded = roundDocumentForBoxes(*ui, documentControlWidgets(), document);
    if (roundings != nullptr)
        *roundings = std::move(rounded);

    // Looked up before any change, since the scale, the source page and the experiment pages below
    // all depend on it.
    const int sourcePresetIndex = presetIndexOfTitle(document.sourcePreset);
    // The timer and transport stop before any control is written, so no step runs on a
    // half-written form.
    runTimer->stop();
    transport.stop();
    ui->quantumView->resetView();

    // Built here and released just before rebuildSimulation, so every control write below happens
    // inside the scope and the rebuild outside it.
    ApplyingExperimentScope scope(applyingExperiment);
    const auto documentType = document.initialPreparation.type;
    // Only the experiments' own states live on in preparationType; a bound
    // preparation is restored from the spectrum below.
    const bool experimentState = documentType >= InitialPreparationType::TalbotComb &&
                                 documentType <= InitialPreparationType::DiracKleinTunnelingState;
    // A preparation type from TalbotComb to DiracKleinTunnelingState is kept as it is; any other
    // type, a bound one included, becomes Gaussian here and is restored after the rebuild.
    preparationType = experimentState ? documentType : InitialPreparationType::Gaussian;
    stored = static_cast<const ExperimentSettingsRecords&>(document);
    // Emptied before the new document's switch-offs are noted, so notes from the previous document
    // do not carry over.
    protocolOffNotes = {};
    noteDocumentSwitchOffs(document);
    // The document's identity before the rebuild, whose recorders key on it.
    experimentTitle = document.name.trimmed();
    sourcePresetName = document.sourcePreset;
    // A document whose source preset is not found in the combo gets a default-built scale mapping.
    currentScale = sourcePresetIndex >= 0
                       ? makeExperimentPreset(static_cast<std::uint32_t>(sourcePresetIndex)).realWorldScale
                       : RealWorldScaleMapping{};

    forgetBoundPreparation();

    // Skips names the document lacks; after validation only the stadium controls can be missing.
    const auto applyNamed = [&](const char* name) {
        const QString key = QLatin1String(name);
        const auto entry = document.controls.constFind(key);
        if (entry != document.controls.constEnd())
            applyControlValue(findChild<QWidget*>(key), entry.value());
    };
    for (const char* name : kDomainControls)
        applyNamed(name);
    // The spacing label follows the new domain before the controls that depend on it are written.
    updateDomainSpacingLabel();
    // After the domain: the resolution's minimum follows the grid spacing,
    // and the old grid's minimum would clamp a finer document's value.
    setValueQuietly(ui->collapseResolutionSpinBox, document.measurementCollapseResolution);
    // As for a guided load, each strength box admits the document's own value
    // and the scene's strongest and deepest object, so that no wall is
    // weakened and no well filled on the way into the form.
    double lowest = std::numeric_limits<double>::infinity();
    // The range starts out empty, from plus to minus infinity. With no objects, each box admits
    // just its own value; with objects of -5 and 40 and a box value of 10, the box admits -5 to
    // 40.
    double highest = -lowest;
    for (const PotentialObject& object : document.potentialScene.objects()) {
        lowest = std::min(lowest, static_cast<double>(object.value));
        highest = std::max(highest, static_cast<double>(object.value));
    }
    for (QDoubleSpinBox* strength : {ui->rectangleV0SpinBox, ui->circleV0SpinBox, ui->barrierV0SpinBox,
                                     ui->singleSlitV0SpinBox, ui->doubleSlitV0SpinBox, ui->polygonV0SpinBox}) {
        // Validation has made sure this entry is present.
        const double value = document.controls.value(strength->objectName()).toDouble();
        admitRangeQuietly(strength, std::min(lowest, value), std::max(highest, value));
    }
    // The second pass writes all but the six domain controls, already written, and the
    // cross-section position, which waits for the rebuild; names are compared by content with
    // qstrcmp.
    for (const char* name : kDocumentControls) {
        const bool domain = std::any_of(std::begin(kDomainControls), std::end(kDomainControls),
                                        [name](const char* other) { return qstrcmp(name, other) == 0; });
        if (!domain && qstrcmp(name, kCrossSectionPosition) != 0)
            applyNamed(name);
    }
    // The stacked page follows the geometry combo just written.
    ui->geometryParametersStackedWidget->setCurrentIndex(ui->geometryComboBox->currentIndex());

    potentialScene = document.potentialScene;
    // As in capture, the scene is ticked only when the document asks for it and the scene has
    // objects.
    setCheckedQuietly(ui->potentialSceneActiveCheckBox, document.potentialSceneActive && !potentialScene.empty());
    refreshSceneObjectList(0);
    // Selecting the first scene object has just loaded it into the geometry
    // pages. With the scene off the saved pages are the potential itself:
    // put them back. With the scene on the pages are the inspector of the
    // highlighted object and stay as the refresh left them, or "Apply
    // changes" would write another object's values, even its kind, into it.
    const bool sceneOn = ui->potentialSceneActiveCheckBox->isChecked();
    // With the scene off, the geometry combo, every control inside the geometry stack and the
    // stadium controls are written again over what the object-list refresh loaded.
    if (!sceneOn) {
        applyNamed("geometryComboBox");
        for (const char* name : kDocumentControls) {
            const QWidget* widget = findChild<QWidget*>(QLatin1String(name));
            if (widget != nullptr && ui->geometryParametersStackedWidget->isAncestorOf(widget))
                applyNamed(name);
        }
        for (const char* name : kStadiumControls)
            applyNamed(name);
        ui->geometryParametersStackedWidget->setCurrentIndex(ui->geometryComboBox->currentIndex());
    }
    // The records are applied after the controls and before the rebuild.
    applySettingsRecords(document);

    // Every load ends with viewport editing switched off, its tool combo and hint greyed out.
    setCheckedQuietly(ui->viewportEditCheckBox, false);
    ui->viewportEditToolComboBox->setEnabled(false);
    ui->viewportEditorHintLabel->setEnabled(false);
    syncViewportEditTool();
    ui->quantumView->setViewportEditEnabled(false);

    // The speed comes from the speed combo just applied.
    transport.setSpeed(speedFactor());
    updateTimerInterval();
    updateRenderingControlStates();

    scope.release();
    // The rebuild runs after the scope is released and prepares the packet the bound-state restore
    // may then replace.
    rebuildSimulation();

    // The source page is shown first; restoring a bound state and the experiment pages may then
    // bring other pages forward, and the last one shown stays in front.
    showDocumentSourcePage(sourcePresetIndex);
    // A bound state that cannot be prepared again leaves the packet the
    // rebuild prepared; the rest of the document is applied all the same, so
    // the window holds the whole document but for that state.
    const bool boundStateRestored = restoreDocumentBoundState(document, error);
    // Runs whether or not the bound state was restored.
    showDocumentExperimentPages(document, sourcePresetIndex);

    updateCrossSectionPanel();
    const auto position = document.controls.constFind(QLatin1String(kCrossSectionPosition));
    // The position is written only now that the rebuilt grid has set its range; the panel is
    // refreshed again only when the value was applied.
    if (position != document.controls.constEnd() &&
        applyControlValue(ui->crossSectionPositionSpinBox, position.value()))
        updateCrossSectionPanel();
    updateRenderingControlStates();
    updateMeasurementModeTexts();
    updateTransportUi();
    refreshViews();
    // A failed restore has already put its message into error, which the caller shows as a note.
    return boundStateRestored ? DocumentApplication::Applied : DocumentApplication::Partial;
}

// Returns true at once, changing nothing, for any preparation that is neither a bound eigenstate
// nor a bound superposition; both failure cases return false with their own message.
bool MainWindow::restoreDocumentBoundState(const ExperimentDocument& document, QString& error)
{
    const InitialPreparation& saved = document.initialPreparation;
    const bool eigenstate = saved.type == InitialPreparationType::BoundEigenstate;
    if (!eigenstate && saved.type != InitialPreparationType::BoundSuperposition)
        return true;

    // The saved phase as it is: a document keeps the phase it was saved with.
    switch (restoreBoundPreparation(saved, true, false)) {
    case BoundRestore::NoBoundStates:
        error = QStringLiteral("Saved bound-state preparation cannot be reconstructed for the loaded potential.");
        return false;
    case BoundRestore::SameStateTwice:
        error = QStringLiteral("Saved bound-state superposition refers to the same state twice.");
        return false;
    case BoundRestore::Prepared:
        break;
    }

    // Only a ticked scene from which a double well can be extracted moves the analysis dock. The
    // Ramsey sequence wins over a linear sweep, which wins over a periodic drive. A sweep with
    // returnEnabled opens the Stueckelberg page, otherwise Landau-Zener; with no slope-driving
    // record the double-well page opens.
    DoubleWellConfig wells;
    if (ui->potentialSceneActiveCheckBox->isChecked() &&
        QuantumDoubleWell2D::extractFromScene(potentialScene, wells, nullptr)) {
        QWidget* page = ui->doubleWellTab;
        if (drivesSlopeX(document.ramseySequence.enabled, document.ramseySequence.parameter))
            page = ui->ramseyTab;
        else if (drivesSlopeX(document.linearSweep.enabled, document.linearSweep.parameter))
            page = document.linearSweep.returnEnabled ? ui->stueckelbergTab : ui->landauZenerTab;
        else if (drivesSlopeX(document.periodicDrive.enabled, document.periodicDrive.parameter))
            page = ui->rabiTab;
        showAnalysisPage(page);
        ui->analysisDockWidget->show();
    }
    // These panels are refreshed whether or not a page was brought forward.
    updateDoubleWellPanel();
    updateRabiPanel();
    updateLandauZenerPanel();
    updateStueckelbergPanel(true);
    updateRamseyPanel(true);
    return true;
}

// Shows the analysis page of the document's preset, or the first page when the preset is unknown
// or has no page of its own.
void MainWindow::showDocumentSourcePage(int sourcePresetIndex)
{
    // The page the document's guided experiment opens, or the first page for
    // a document of no guided experiment, as in a new window: the page of
    // the experiment before it would otherwise stay with its hints.
    QWidget* page = sourcePresetIndex >= 0 ? analysisPageOfPreset(sourcePresetIndex) : nullptr;
    if (page != nullptr) {
        showAnalysisPage(page);
        return;
    }
    // The blocker stops the combo's handler while both widgets are set to the first page directly.
    const QSignalBlocker blocker(ui->analysisPageComboBox);
    ui->analysisStackedWidget->setCurrentIndex(0);
    ui->analysisPageComboBox->setCurrentIndex(0);
}

// Walks a table of pages, each matched by the preparation type or an enabled record. Every
// matching row is shown in turn, so when several match, the last one is left in front. Each shown
// row may also set the control sub-tab and the space selector and refresh its panels.
void MainWindow::showDocumentExperimentPages(const ExperimentDocument& document, int sourcePresetIndex)
{
    using Panel = void (MainWindow::*)();
    // One row per analysis page; a null controlPage leaves the time-dependent sub-tab as it is.
    struct PageRow {
        bool matches;
        QWidget* page;
        QWidget* controlPage;
        std::optional<SpaceIndex> space; // none: the space selector stays
        std::initializer_list<Panel> panels;
    };
    const auto type = document.initialPreparation.type;
    const auto is = [type](InitialPreparationType other) { return type == other; };
    QWidget* kleinPage = ui->kleinTab;
    // Preset indices 50 to 53 each open their own tab for the Klein row; any other index opens
    // kleinTab.
    switch (sourcePresetIndex) {
    case 50:
        kleinPage = ui->kleinAngleScanTab;
        break;
    case 51:
        kleinPage = ui->kleinHeightScanTab;
        break;
    case 52:
        kleinPage = ui->kleinMassScanTab;
        break;
    case 53:
        kleinPage = ui->diracMasslessTab;
        break;
    default:
        break;
    }
    using It = InitialPreparationType;
    // An empty optional leaves the space selector alone; the kicked-rotor row switches to momentum
    // and most other rows to position.
    constexpr std::optional<SpaceIndex> keep{}, position = SpaceIndex::Position, momentum = SpaceIndex::Momentum;
    const PageRow rows[] = {
        {is(It::TalbotComb), ui->talbotTab, nullptr, keep, {&MainWindow::updateTalbotPanel}},
        {is(It::Vortex), ui->vortexTab, nullptr, keep, {&MainWindow::updateVortexPanel}},
        {is(It::AndersonDualLane), ui->andersonTab, nullptr, keep, {&MainWindow::updateAndersonPanel}},
        {is(It::KickedRotor), ui->kickedRotorTab, nullptr, momentum, {&MainWindow::updateKickedRotorPanel}},
        {is(It::QuantumZeno), ui->zenoTab, nullptr, position, {&MainWindow::updateZenoPanel}},
        {document.quantumScar.enabled, ui->scarsTab, nullptr, position, {&MainWindow::updateScarsPanel}},
        {document.quantumBerry.enabled || is(It::BerryFirstExcited),
         ui->berryTab,
         nullptr,
         position,
         {&MainWindow::updateBerryPanel}},
        {document.quantumLoschmidt.enabled, ui->loschmidtTab, nullptr, position, {&MainWindow::updateLoschmidtPanel}},
        {document.quantumMoshinsky.enabled || is(It::MoshinskyShutter),
         ui->moshinskyTab,
         ui->moshinskyControlPage,
         position,
         {&MainWindow::updateMoshinskyPanel}},
        {document.quantumKapitzaDirac.enabled || is(It::KapitzaDiracBeam),
         ui->kapitzaDiracTab,
         ui->kapitzaDiracControlPage,
         position,
         {&MainWindow::updateKapitzaDiracPanel}},
        {document.quantumAharonovBohm.enabled || is(It::AharonovBohmBeam),
         ui->aharonovBohmTab,
         ui->aharonovBohmControlPage,
         position,
         {&MainWindow::updateAharonovBohmPanel}},
        {document.quantumLandau.enabled || is(It::LandauMagneticState),
         ui->landauTab,
         ui->landauControlPage,
         position,
         {&MainWindow::updateLandauPanel}},
        {document.quantumHallEdge.enabled || is(It::QuantumHallEdgeState),
         ui->hallEdgeTab,
         ui->hallEdgeControlPage,
         position,
         {&MainWindow::updateHallEdgePanel}},
        {document.quantumBackflow.enabled || is(It::QuantumBackflowState),
         ui->backflowTab,
         ui->backflowControlPage,
         position,
         {&MainWindow::updateBackflowPanel}},
        {document.quantumZitterbewegung.enabled || is(It::DiracZitterbewegungState),
         ui->zitterTab,
         ui->zitterControlPage,
         position,
         {&MainWindow::updateZitterbewegungPanel}},
        {document.quantumKleinTunneling.enabled || is(It::DiracKleinTunnelingState),
         kleinPage,
         ui->kleinControlPage,
         position,
         {&MainWindow::updateKleinPanel, &MainWindow::updateKleinAngleScanPanel,
          &MainWindow::updateKleinHeightScanPanel, &MainWindow::updateKleinMassScanPanel,
          &MainWindow::updateDiracMasslessPanel}},
    };
    for (const PageRow& row : rows) {
        if (!row.matches)
            continue;
        showAnalysisPage(row.page);
        ui->analysisDockWidget->show();
        // Only rows with a control page switch the sub-tab.
        if (row.controlPage != nullptr)
            ui->timeDependentSubTabWidget->setCurrentWidget(row.controlPage);
        // Set quietly, so the space combo's own handler does not run.
        if (row.space)
            setIndexQuietly(ui->spaceComboBox, indexOf(*row.space));
        // Each panel is called through its member pointer; the Klein row refreshes all five of its
        // panels, whichever page it shows.
        for (const Panel panel : row.panels)
            (this->*panel)();
    }
}

} // namespace vxo
