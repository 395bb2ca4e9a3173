/*
 * Defines the settings-object codecs of the kicked-rotor, Zeno, scar, Berry-loop, Loschmidt-echo,
 * Moshinsky-shutter and Kapitza-Dirac records, and the public reader and writer of each. Each
 * codec pairs a root JSON key and a document member with a field list, its read messages, a value
 * check and, for the Berry loop and the shutter only, a scene check. The generic
 * readSettingsObject and writeSettingsObject templates run the reader, range-checker and writer
 * visitors over that one field list. The four functions at the end take the two scene-dependent
 * records through the generic refusal, switch-off and waiting rules.
 */
#include "document/LaterExperimentJson.h"

#include "document/SettingsObjectCodec.h"

namespace vxo {

namespace {

// Fields are listed in writer order, and that order matters beyond output: the range checker names
// the first out-of-range number it meets, and valueCheckFault pairs members by their index in this
// list.
void kickedRotorFields(SettingsFieldVisitor& v, KickedRotorConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("firstKickTime", r.firstKickTime);
    v.number("kickPeriod", r.kickPeriod);
    v.number("phaseStrength", r.phaseStrength);
}

void kickedRotorInitialFields(SettingsFieldVisitor& v, KickedRotorInitialStateConfig& r)
{
    v.number("yCenter", r.yCenter);
    v.number("ySigma", r.ySigma);
    // A mode that is fractional, or outside 32 bits, reads as 0. Unless the range table rounds it
    // as a count, the reader refuses a fractional mode and names it when no box shows it.
    v.integer("initialMomentumMode", r.initialMomentumMode, 0);
}

void zenoFields(SettingsFieldVisitor& v, ZenoConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("firstMeasurementTime", r.firstMeasurementTime);
    v.number("measurementPeriod", r.measurementPeriod);
    v.number("laneSplitY", r.laneSplitY);
    v.number("survivalBoundaryX", r.survivalBoundaryX);
    v.number("edgeWidth", r.edgeWidth);
}

void zenoInitialFields(SettingsFieldVisitor& v, ZenoInitialStateConfig& r)
{
    v.number("centerX", r.centerX);
    v.number("controlLaneY", r.controlLaneY);
    v.number("watchedLaneY", r.watchedLaneY);
    v.number("sigma", r.sigma);
    v.number("momentumX", r.momentumX);
    v.number("relativePhaseDegrees", r.relativePhaseDegrees);
}

void scarFields(SettingsFieldVisitor& v, ScarConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("orbitBandHalfWidth", r.orbitBandHalfWidth);
    v.number("referenceEnergy", r.referenceEnergy);
}

void berryFields(SettingsFieldVisitor& v, BerryConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("anisotropy", r.anisotropy);
    v.number("startTime", r.startTime);
    v.number("duration", r.duration);
    v.integer("winding", r.winding, 0);
}

void loschmidtFields(SettingsFieldVisitor& v, LoschmidtConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("reversalTime", r.reversalTime);
    v.number("momentumErrorX", r.momentumErrorX);
    v.number("momentumErrorY", r.momentumErrorY);
}

void moshinskyInitialFields(SettingsFieldVisitor& v, MoshinskyInitialStateConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("shutterX", r.shutterX);
    v.number("envelopeCenterX", r.envelopeCenterX);
    v.number("envelopeSigmaX", r.envelopeSigmaX);
    v.number("centerY", r.centerY);
    v.number("transverseSigmaY", r.transverseSigmaY);
    v.number("momentumX", r.momentumX);
    v.number("edgeWidth", r.edgeWidth);
}

void moshinskyFields(SettingsFieldVisitor& v, MoshinskyConfig& r)
{
    v.flag("enabled", r.enabled);
    // An absent or unreadable id reads as 0 and is never a read fault. shutterSceneFault later
    // reports 0 through targetFault as naming no target.
    v.objectId("shutterObjectId", r.shutterObjectId);
    v.number("openTime", r.openTime);
    v.number("detectorX", r.detectorX);
    v.number("analysisEndTime", r.analysisEndTime);
}

void kapitzaDiracInitialFields(SettingsFieldVisitor& v, KapitzaDiracInitialStateConfig& r)
{
    v.number("centerX", r.centerX);
    v.number("centerY", r.centerY);
    v.number("sigmaX", r.sigmaX);
    v.number("sigmaY", r.sigmaY);
    v.number("momentumX", r.momentumX);
    v.number("momentumY", r.momentumY);
}

void kapitzaDiracFields(SettingsFieldVisitor& v, KapitzaDiracConfig& r)
{
    v.flag("enabled", r.enabled);
    v.number("latticePeriod", r.latticePeriod);
    v.number("latticeDepth", r.latticeDepth);
    v.number("latticePhaseDegrees", r.latticePhaseDegrees);
    v.number("pulseStartTime", r.pulseStartTime);
    v.number("pulseDuration", r.pulseDuration);
    v.number("analysisEndTime", r.analysisEndTime);
    v.integer("maximumOrder", r.maximumOrder, 0);
}

// The object the Berry loop's trap analysis stops at: the first enabled
// object that is no Harmonic trap, else a second Harmonic trap, else the one
// trap (whose curvatures, or the loop's anisotropy, do not fit); none in a
// scene without enabled objects.
const PotentialObject* berryTrapObject(const PotentialScene& scene)
{
    // Holds the first enabled Harmonic trap seen; it is returned only if no other enabled object
    // follows.
    const PotentialObject* harmonic = nullptr;
    for (const PotentialObject& object : scene.objects()) {
        if (!object.enabled)
            continue;
        // For example, scene [Harmonic #3 on, Harmonic #5 on] returns #5, and [Harmonic #3 off,
        // Wall #4 on] returns #4. The result is null only when no object is enabled.
        if (object.kind != PotentialObjectKind::Harmonic || harmonic != nullptr)
            return &object;
        harmonic = &object;
    }
    return harmonic;
}

// An enabled loop needs the scene's single isotropic trap and must fit it.
QString berrySceneFault(const BerryConfig& config, const ExperimentDocument& document)
{
    // analyzeTrap must find the scene's trap before validateLoop can judge the loop against it.
    // Either one leaves its reason in `fault`. The config's enabled flag is not consulted here;
    // callers decide that.
    BerryTrap trap;
    const char* fault = nullptr;
    if (QuantumBerryPhase2D::analyzeTrap(document.potentialScene, trap, &fault) &&
        QuantumBerryPhase2D::validateLoop(config, trap, &fault))
        return {};
    // At least one object is enabled, so the message names the object the analysis stopped at,
    // with the analyzer's reason.
    if (const PotentialObject* object = berryTrapObject(document.potentialScene))
        return QStringLiteral("it cannot act on object #%1: %2").arg(QString::number(object->id), checkMessage(fault));
    // A trap switched off is named, as a drive's target is.
    for (const PotentialObject& object : document.potentialScene.objects()) {
        // Every object is switched off here. The first Harmonic trap among them is named as off
        // rather than reported as absent.
        if (object.kind == PotentialObjectKind::Harmonic)
            return QStringLiteral("its trap, object #%1, is switched off").arg(object.id);
    }
    // No trap exists, on or off. An empty scene never reaches this point, because sceneRefusal
    // reports it first.
    return QStringLiteral("its scene holds no trap: %1").arg(checkMessage(fault));
}

// An enabled shutter needs its object, a tall and narrow wall upstream of
// the detector.
QString shutterSceneFault(const MoshinskyConfig& config, const ExperimentDocument& document)
{
    // Id 0, an id missing from the scene, or a switched-off target is reported before any geometry
    // check.
    const QString unreachable = targetFault(document.potentialScene, config.shutterObjectId);
    if (!unreachable.isEmpty())
        return unreachable;
    const char* fault = nullptr;
    if (QuantumMoshinsky2D::validateShutter(document.potentialScene, config, nullptr, &fault))
        return {};
    return QStringLiteral("it cannot act on object #%1: %2")
        .arg(QString::number(config.shutterObjectId), checkMessage(fault));
}

// The document does not know the solver's hbar; the pulse is judged at hbar 1.
bool pulseValid(const KapitzaDiracConfig& config, const ExperimentDocument&)
{
    // Used directly as the value check because the validator needs an hbar argument that
    // validatedBy cannot supply. The document argument is unused.
    return QuantumKapitzaDirac2D::validatePulse(config, 1.0, nullptr);
}

} // namespace

// Each object's codec (const, so internal to this file) and its reader and writer.

const SettingsObject<KickedRotorConfig> kKickedRotor = {
    "kickedRotor",
    &ExperimentDocument::kickedRotor,
    kickedRotorFields,
    "Experiment schema 16/17/18/19/20/21/22/23 is missing a valid kickedRotor object.",
    "Experiment kickedRotor contains invalid fields.",
    "Experiment kickedRotor contains invalid fields.",
    {validatedBy<KickedRotorConfig, QuantumKickedRotor2D::validateKick>,
     "Experiment kickedRotor values are out of range."},
    nullptr,
};
// The enabled flag and the other fields share one message. readSettingsObject refuses a record
// that validateKick rejects only when some number of the record lacks a range-table row.
VXO_SETTINGS_OBJECT_FUNCTIONS(readKickedRotorConfig, writeKickedRotorConfig, kKickedRotor)

const SettingsObject<KickedRotorInitialStateConfig> kKickedRotorInitialState = {
    "kickedRotorInitialState",
    &ExperimentDocument::kickedRotorInitialState,
    kickedRotorInitialFields,
    "Experiment schema 16/17/18/19/20/21/22/23 is missing a valid kickedRotorInitialState object.",
    "Experiment kickedRotorInitialState contains invalid fields.",
    "Experiment kickedRotorInitialState contains invalid fields.",
    {validatedBy<KickedRotorInitialStateConfig, QuantumKickedRotor2D::validateInitialState>,
     "Experiment kickedRotorInitialState values are out of range."},
    nullptr,
};
// Expands to readKickedRotorInitialState and writeKickedRotorInitialState with the header's
// signatures, both forwarding to the generic templates with this codec.
VXO_SETTINGS_OBJECT_FUNCTIONS(readKickedRotorInitialState, writeKickedRotorInitialState, kKickedRotorInitialState)

const SettingsObject<ZenoConfig> kQuantumZeno = {
    "quantumZeno",
    &ExperimentDocument::quantumZeno,
    zenoFields,
    "Experiment schema 17/18 is missing a valid quantumZeno object.",
    "Experiment quantumZeno contains invalid fields.",
    "Experiment quantumZeno contains invalid fields.",
    {validatedBy<ZenoConfig, QuantumZeno2D::validateMeasurement>, "Experiment quantumZeno values are out of range."},
    nullptr,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readZenoConfig, writeZenoConfig, kQuantumZeno)

const SettingsObject<ZenoInitialStateConfig> kQuantumZenoInitialState = {
    "quantumZenoInitialState",
    &ExperimentDocument::quantumZenoInitialState,
    zenoInitialFields,
    "Experiment schema 17/18 is missing a valid quantumZenoInitialState object.",
    "Experiment quantumZenoInitialState contains invalid fields.",
    "Experiment quantumZenoInitialState contains invalid fields.",
    {validatedBy<ZenoInitialStateConfig, QuantumZeno2D::validateInitialState>,
     "Experiment quantumZenoInitialState values are out of range."},
    nullptr,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readZenoInitialState, writeZenoInitialState, kQuantumZenoInitialState)

const SettingsObject<ScarConfig> kQuantumScar = {
    "quantumScar",
    &ExperimentDocument::quantumScar,
    scarFields,
    "Experiment schema 18 is missing a valid quantumScar object.",
    "Experiment quantumScar contains invalid fields.",
    "Experiment quantumScar contains invalid fields.",
    {validatedBy<ScarConfig, QuantumScar2D::validateConfiguration>, "Experiment quantumScar values are out of range."},
    nullptr,
};
// The same pattern applies to the scar record, with validateConfiguration as its check.
VXO_SETTINGS_OBJECT_FUNCTIONS(readScarConfig, writeScarConfig, kQuantumScar)

const SettingsObject<BerryConfig> kQuantumBerry = {
    "quantumBerry",
    &ExperimentDocument::quantumBerry,
    berryFields,
    "Experiment schema 19 is missing a valid quantumBerry object.",
    "Experiment quantumBerry contains invalid fields.",
    "Experiment quantumBerry contains invalid fields.",
    {nullptr, nullptr},
    berrySceneFault,
};
// No value check applies, since passes is null and readSettingsObject skips it. The loop's fit is
// judged only against the scene, through berrySceneFault, once the whole file is read.
VXO_SETTINGS_OBJECT_FUNCTIONS(readBerryConfig, writeBerryConfig, kQuantumBerry)

const SettingsObject<LoschmidtConfig> kQuantumLoschmidt = {
    "quantumLoschmidt",
    &ExperimentDocument::quantumLoschmidt,
    loschmidtFields,
    "Experiment schema 20 is missing a valid quantumLoschmidt object.",
    "Experiment quantumLoschmidt contains invalid fields.",
    "Experiment quantumLoschmidt contains invalid fields.",
    {validatedBy<LoschmidtConfig, QuantumLoschmidt2D::validateConfiguration>,
     "Experiment quantumLoschmidt values are out of range."},
    nullptr,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readLoschmidtConfig, writeLoschmidtConfig, kQuantumLoschmidt)

const SettingsObject<MoshinskyInitialStateConfig> kMoshinskyInitialState = {
    "moshinskyInitialState",
    &ExperimentDocument::moshinskyInitialState,
    moshinskyInitialFields,
    "Experiment schema 21 is missing a valid moshinskyInitialState object.",
    "Experiment moshinskyInitialState has invalid enabled field.",
    "Experiment moshinskyInitialState contains invalid numeric fields.",
    {validatedBy<MoshinskyInitialStateConfig, QuantumMoshinsky2D::validateInitialState>,
     "Experiment moshinskyInitialState values are out of range."},
    nullptr,
};
// Unlike most codecs, a non-bool "enabled" and a non-number numeric member get different messages
// here.
VXO_SETTINGS_OBJECT_FUNCTIONS(readMoshinskyInitialState, writeMoshinskyInitialState, kMoshinskyInitialState)

const SettingsObject<MoshinskyConfig> kQuantumMoshinsky = {
    "quantumMoshinsky",
    &ExperimentDocument::quantumMoshinsky,
    moshinskyFields,
    "Experiment schema 21 is missing a valid quantumMoshinsky object.",
    "Experiment quantumMoshinsky contains invalid fields.",
    "Experiment quantumMoshinsky contains invalid fields.",
    {nullptr, nullptr},
    shutterSceneFault,
};
// Like the Berry loop, the shutter is checked only against the scene, through shutterSceneFault.
VXO_SETTINGS_OBJECT_FUNCTIONS(readMoshinskyConfig, writeMoshinskyConfig, kQuantumMoshinsky)

const SettingsObject<KapitzaDiracInitialStateConfig> kKapitzaDiracInitialState = {
    "kapitzaDiracInitialState",
    &ExperimentDocument::kapitzaDiracInitialState,
    kapitzaDiracInitialFields,
    "Experiment schema 22 is missing a valid kapitzaDiracInitialState object.",
    "Experiment kapitzaDiracInitialState contains invalid numeric fields.",
    "Experiment kapitzaDiracInitialState contains invalid numeric fields.",
    {validatedBy<KapitzaDiracInitialStateConfig, QuantumKapitzaDirac2D::validateInitialState>,
     "Experiment kapitzaDiracInitialState values are out of range."},
    nullptr,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readKapitzaDiracInitialState, writeKapitzaDiracInitialState, kKapitzaDiracInitialState)

const SettingsObject<KapitzaDiracConfig> kQuantumKapitzaDirac = {
    "quantumKapitzaDirac",
    &ExperimentDocument::quantumKapitzaDirac,
    kapitzaDiracFields,
    "Experiment schema 22 is missing a valid quantumKapitzaDirac object.",
    "Experiment quantumKapitzaDirac contains invalid fields.",
    "Experiment quantumKapitzaDirac contains invalid fields.",
    {pulseValid, "Experiment quantumKapitzaDirac values are out of range."},
    nullptr,
};
// The pulse is checked at hbar 1 through pulseValid, not through validatedBy.
VXO_SETTINGS_OBJECT_FUNCTIONS(readKapitzaDiracConfig, writeKapitzaDiracConfig, kQuantumKapitzaDirac)

QString loopOrShutterSceneRefusal(const ExperimentDocument& document, const QString& record)
{
    // Matches the exact codec key, such as "quantumBerry"; any other record name yields an empty
    // string.
    if (record == QLatin1String(kQuantumBerry.key))
        return sceneRefusal(kQuantumBerry, document);
    if (record == QLatin1String(kQuantumMoshinsky.key))
        return sceneRefusal(kQuantumMoshinsky, document);
    return {};
}

void disableLoopAndShutterTheSceneRefuses(ExperimentDocument& document)
{
    // `noted` is false, so the records are switched off silently without adding to switchedOff.
    // Only enabled records are touched.
    switchOffWhereTheSceneRefuses(kQuantumBerry, document, false);
    switchOffWhereTheSceneRefuses(kQuantumMoshinsky, document, false);
}

void switchOffLoopAndShutterTheSceneRefuses(ExperimentDocument& document)
{
    // Same as above, but each record switched off also gets a {key, title, reason} entry in
    // document.switchedOff.
    switchOffWhereTheSceneRefuses(kQuantumBerry, document, true);
    switchOffWhereTheSceneRefuses(kQuantumMoshinsky, document, true);
}

QStringList loopAndShutterWaitingForTheScene(const ExperimentDocument& document)
{
    QStringList titles;
    // A record is listed only when it is enabled, the scene is unticked and the scene has objects.
    // The Berry loop's title always comes before the shutter's.
    if (waitsForTheScene(kQuantumBerry, document))
        titles << settingsObjectTitle(kQuantumBerry.key);
    if (waitsForTheScene(kQuantumMoshinsky, document))
        titles << settingsObjectTitle(kQuantumMoshinsky.key);
    return titles;
}

} // namespace vxo
