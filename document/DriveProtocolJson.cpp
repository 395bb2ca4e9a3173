/*
 * Reads and writes the four drive protocols (quench, periodic drive, linear sweep, Ramsey
 * sequence), each through one SettingsObject codec. Each codec holds the object's key, the
 * document member it fills, a field visitor listing its members, its error messages, a check that
 * the varied parameter lies in the scene-parameter range, and a check of whether an enabled drive
 * can act on its target. A macro turns each codec into the read and write functions the header
 * declares. The scene-facing functions below run the same four codecs in one fixed order to switch
 * off, explain or list drives the scene refuses.
 */
#include "document/DriveProtocolJson.h"

#include "document/SettingsObjectCodec.h"

namespace vxo {

namespace {

// Every drive names the object parameter it varies by its index 0..7.
template <typename Drive>
bool supportedParameter(const Drive& drive, const ExperimentDocument&)
{
    // The check is inclusive at both ends, so the first and last listed parameters both pass and
    // any other integer is refused at read time.
    return drive.parameter >= SceneParameterValue && drive.parameter <= SceneParameterSlopeY;
}

// The parameters as the drive pages' parameter lists name them, by index.
const char* const kSceneParameterTitles[] = {
    "Object value / amplitude", "Center X",       "Center Y",       "Harmonic kX", "Harmonic kY",
    "Harmonic kX + kY",         "Linear slope X", "Linear slope Y",
};

// Why an enabled drive cannot act on its target: none named, none such in
// the scene, or one without the parameter it varies (a Harmonic kX on what
// is now a rectangle).
template <typename Drive, bool (*validate)(const PotentialScene&, const Drive&)>
QString driveSceneFault(const Drive& drive, const ExperimentDocument& document)
{
    const PotentialScene& scene = document.potentialScene;
    // The target must be found first, because the dereference of scene.find below relies on the
    // object existing.
    const QString unreachable = targetFault(scene, drive.targetObjectId);
    if (!unreachable.isEmpty())
        return unreachable;
    double value = 0.0;
    // Only the success flag matters here; the value read out is discarded.
    if (!sceneObjectParameter(*scene.find(drive.targetObjectId), drive.parameter, value)) {
        // A parameter outside the listed range is shown as its number rather than used as an
        // index, which keeps the lookup inside the eight-entry title table.
        const bool listed = drive.parameter >= SceneParameterValue && drive.parameter <= SceneParameterSlopeY;
        return QStringLiteral("its target, object #%1, has no \"%2\"")
            .arg(QString::number(drive.targetObjectId),
                 listed ? QLatin1String(kSceneParameterTitles[drive.parameter]) : QString::number(drive.parameter));
    }
    // The protocol's own validator runs only after the target and parameter are known to exist, so
    // it may assume both.
    if (!validate(scene, drive))
        return QStringLiteral("its settings do not fit its target, object #%1").arg(drive.targetObjectId);
    // An empty string means the drive can act on its target.
    return {};
}

// Each visitor call names the JSON key and the field it binds, so one list serves both reading and
// writing.
void quenchFields(SettingsFieldVisitor& v, QuantumQuench& r)
{
    v.flag("enabled", r.enabled);
    v.objectId("targetObjectId", r.targetObjectId);
    v.integer("parameter", r.parameter, -1);
    v.number("time", r.time);
    v.number("before", r.before);
    v.number("after", r.after);
}

void periodicDriveFields(SettingsFieldVisitor& v, PeriodicDrive& r)
{
    v.flag("enabled", r.enabled);
    v.objectId("targetObjectId", r.targetObjectId);
    v.integer("parameter", r.parameter, -1);
    v.number("mean", r.mean);
    v.number("amplitude", r.amplitude);
    v.number("angularFrequency", r.angularFrequency);
    v.number("phaseDegrees", r.phaseDegrees);
}

void linearSweepFields(SettingsFieldVisitor& v, LinearSweep& r)
{
    v.flag("enabled", r.enabled);
    v.objectId("targetObjectId", r.targetObjectId);
    v.integer("parameter", r.parameter, -1);
    v.number("startValue", r.startValue);
    v.number("endValue", r.endValue);
    v.number("startTime", r.startTime);
    v.number("duration", r.duration);
    // The three return-leg members are optional, and each one has its own refusal message when
    // present but invalid.
    v.optionalFlag("returnEnabled", r.returnEnabled, "Experiment linearSweep returnEnabled is invalid.");
    v.optionalNumber("holdDuration", r.holdDuration, "Experiment linearSweep holdDuration is invalid.");
    v.optionalNumber("returnDuration", r.returnDuration, "Experiment linearSweep returnDuration is invalid.");
}

void ramseySequenceFields(SettingsFieldVisitor& v, RamseySequence& r)
{
    v.flag("enabled", r.enabled);
    v.objectId("targetObjectId", r.targetObjectId);
    v.integer("parameter", r.parameter, -1);
    v.number("mean", r.mean);
    v.number("amplitude", r.amplitude);
    v.number("angularFrequency", r.angularFrequency);
    v.number("firstPhaseDegrees", r.firstPhaseDegrees);
    v.number("secondPhaseDegrees", r.secondPhaseDegrees);
    v.number("startTime", r.startTime);
    v.number("pulseDuration", r.pulseDuration);
    v.number("freeEvolutionDuration", r.freeEvolutionDuration);
    // The echo members are read through lenient calls, unlike the required members above them.
    v.lenientFlag("echoEnabled", r.echoEnabled);
    v.lenientNumber("echoPulseDuration", r.echoPulseDuration);
    v.lenientNumber("echoPulsePhaseDegrees", r.echoPulsePhaseDegrees);
}

} // namespace

// Each object's codec (const, so internal to this file) and its reader and writer.

const SettingsObject<QuantumQuench> kQuantumQuench = {
    "quantumQuench",
    &ExperimentDocument::quantumQuench,
    quenchFields,
    "Experiment schema 6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23 is missing a valid quantumQuench object.",
    "Experiment quantumQuench contains invalid fields.",
    "Experiment quantumQuench contains invalid fields.",
    {supportedParameter<QuantumQuench>, "Experiment quantumQuench has an unsupported parameter."},
    driveSceneFault<QuantumQuench, validateQuench>,
};
// Expands into readQuantumQuench and writeQuantumQuench, both bound to the codec above.
VXO_SETTINGS_OBJECT_FUNCTIONS(readQuantumQuench, writeQuantumQuench, kQuantumQuench)

const SettingsObject<PeriodicDrive> kPeriodicDrive = {
    "periodicDrive",
    &ExperimentDocument::periodicDrive,
    periodicDriveFields,
    "Experiment schema 7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23 is missing a valid periodicDrive object.",
    "Experiment periodicDrive contains invalid fields.",
    "Experiment periodicDrive contains invalid fields.",
    {supportedParameter<PeriodicDrive>, "Experiment periodicDrive has an unsupported parameter."},
    driveSceneFault<PeriodicDrive, validatePeriodicDrive>,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readPeriodicDrive, writePeriodicDrive, kPeriodicDrive)

const SettingsObject<LinearSweep> kLinearSweep = {
    "linearSweep",
    &ExperimentDocument::linearSweep,
    linearSweepFields,
    "Experiment schema 8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23 is missing a valid linearSweep object.",
    "Experiment linearSweep contains invalid fields.",
    "Experiment linearSweep contains invalid fields.",
    {supportedParameter<LinearSweep>, "Experiment linearSweep has an unsupported parameter."},
    driveSceneFault<LinearSweep, validateLinearSweep>,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readLinearSweep, writeLinearSweep, kLinearSweep)

const SettingsObject<RamseySequence> kRamseySequence = {
    "ramseySequence",
    &ExperimentDocument::ramseySequence,
    ramseySequenceFields,
    "Experiment schema 10/11/12/13/14/15/16/17/18/19/20/21/22/23 is missing a valid ramseySequence object.",
    "Experiment ramseySequence contains an invalid enabled field.",
    "Experiment ramseySequence contains invalid numeric fields.",
    {supportedParameter<RamseySequence>, "Experiment ramseySequence has an unsupported parameter."},
    driveSceneFault<RamseySequence, validateRamseySequence>,
};
VXO_SETTINGS_OBJECT_FUNCTIONS(readRamseySequence, writeRamseySequence, kRamseySequence)

namespace {

// The four codecs are handled in one order. The noted flag decides whether each switched-off drive
// is also recorded in the document's switchedOff list.
void switchOffDrives(ExperimentDocument& document, bool noted)
{
    switchOffWhereTheSceneRefuses(kQuantumQuench, document, noted);
    switchOffWhereTheSceneRefuses(kPeriodicDrive, document, noted);
    switchOffWhereTheSceneRefuses(kLinearSweep, document, noted);
    switchOffWhereTheSceneRefuses(kRamseySequence, document, noted);
}

} // namespace

// The record name is matched against each codec's key. An unmatched name returns empty, so a
// caller can go on to check other scene protocols.
QString driveSceneRefusal(const ExperimentDocument& document, const QString& record)
{
    if (record == QLatin1String(kQuantumQuench.key))
        return sceneRefusal(kQuantumQuench, document);
    if (record == QLatin1String(kPeriodicDrive.key))
        return sceneRefusal(kPeriodicDrive, document);
    if (record == QLatin1String(kLinearSweep.key))
        return sceneRefusal(kLinearSweep, document);
    if (record == QLatin1String(kRamseySequence.key))
        return sceneRefusal(kRamseySequence, document);
    return {};
}

// Switches drives off silently, without noting them in the document.
void disableDrivesTheSceneRefuses(ExperimentDocument& document) { switchOffDrives(document, false); }

// Switches drives off and notes each one; the document reader calls this after reading every
// member.
void switchOffDrivesTheSceneRefuses(ExperimentDocument& document) { switchOffDrives(document, true); }

QStringList drivesWaitingForTheScene(const ExperimentDocument& document)
{
    QStringList titles;
    // The lambda is generic because the four codecs have different types.
    const auto note = [&](const auto& codec) {
        if (waitsForTheScene(codec, document))
            titles << settingsObjectTitle(codec.key);
    };
    note(kQuantumQuench);
    note(kPeriodicDrive);
    note(kLinearSweep);
    note(kRamseySequence);
    // Titles follow the codec order, so a quench that is waiting is always listed first.
    return titles;
}

} // namespace vxo
