/*
 * Checks that parseExperimentDocument refuses malformed experiment JSON with one exact message and
 * leaves its target document untouched. It also checks how counts and indices are rounded, and
 * checks the range helpers those messages come from. Most cases start from test::validFile(),
 * change one member through test::setPath, and parse into a sentinel document. The error text and
 * the document are then compared against expectations. Value-parameterised tables group the faults
 * by area: root, missing members, scene, preparation and settings. Hand-written tests then pin the
 * order of checks, the scene-size limit, all-or-nothing loading, rounding and the range table.
 */
#include "DocumentTestSupport.h"

#include "document/ExperimentDocumentJson.h"
#include "document/SettingsRanges.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vxo {
namespace {

// Reads `file` into a sentinel document: the read must fail with `message`
// and leave the sentinel exactly as it was.
void expectRefused(const QJsonObject& file, const QString& message, const std::string& context)
{
    // The parse target starts as a sentinel and is compared afterwards with a fresh sentinel, so
    // any member the parser wrote before failing shows up as a difference. This relies on
    // sentinelDocument building an equal document on every call.
    ExperimentDocument document = test::sentinelDocument();
    QString error;
    // EXPECT rather than ASSERT, so a parse that wrongly succeeds still reports the message and
    // document comparisons as well.
    EXPECT_FALSE(parseExperimentDocument(file, document, error)) << context;
    EXPECT_EQ(error.toStdString(), message.toStdString()) << context;
    // The first two checks stream the context themselves. expectSameDocument takes no message, so
    // the trace labels its failures instead.
    SCOPED_TRACE(context);
    test::expectSameDocument(document, test::sentinelDocument());
}

using test::validFile;

// One refusal case. The name labels the case in output and in the context string, path picks the
// member to change, value replaces it, and message is the error text expected verbatim.
struct Mutation {
    const char* name;
    QStringList path;
    QJsonValue value; // undefined: the member is removed
    const char* message;
};

// Lets googletest print a parameter by its readable name in failure output instead of dumping the
// struct's bytes.
std::ostream& operator<<(std::ostream& out, const Mutation& m) { return out << m.name; }

// Fixture shared by the five fault tables below; each INSTANTIATE_TEST_SUITE_P adds one prefix of
// cases to the same test.
class MalformedDocument : public ::testing::TestWithParam<Mutation> {};

TEST_P(MalformedDocument, IsRefusedWithItsMessageAndLeavesTheDocumentAlone)
{
    // The reference stays valid for the test body because ValuesIn keeps its own copies of the
    // table rows.
    const Mutation& m = GetParam();
    // A fresh valid file for each case, so the only fault present is the one this row introduces.
    QJsonObject file = validFile();
    // Path segments name nested members. Under "objects" a digit segment such as "1" addresses
    // that entry of the array, which the scene messages quoting the same index bear out.
    test::setPath(file, m.path, m.value);
    // The row's name doubles as the context streamed with each failure.
    expectRefused(file, QString::fromUtf8(m.message), m.name);
}

// Undefined makes setPath remove the member. QJsonValue() is a present null instead, and the
// tables use both to tell "missing" apart from "present with the wrong type".
const QJsonValue kAbsent(QJsonValue::Undefined);

// The format tag must be a string matching exactly, case included. schemaVersion must be a number
// naming a whole version from 1 to 28, and refusals echo the number as the file wrote it.
// 4294967324 is 2^32 + 28, so a reader that wrapped it to 32 bits would wrongly accept it as 28.
// 1e10 is printed in full, while 1e300 keeps exponent form. controls must be an object with at
// least one usable value; an empty object and one holding only null, array and object values both
// get the "no usable control values" message.
const Mutation kRootFaults[] = {
    {"format absent", {"format"}, kAbsent, "This JSON file is not a Ondrivel experiment document."},
    {"format in other case",
     {"format"},
     "ondrivel.experiment2d",
     "This JSON file is not a Ondrivel experiment document."},
    {"format misspelt", {"format"}, "Ondrivel.Experiment3D", "This JSON file is not a Ondrivel experiment document."},
    {"format not a string", {"format"}, 1, "This JSON file is not a Ondrivel experiment document."},
    {"version absent", {"schemaVersion"}, kAbsent, "Experiment document is missing a valid schemaVersion."},
    {"version as string", {"schemaVersion"}, "28", "Experiment document is missing a valid schemaVersion."},
    {"version 0",
     {"schemaVersion"},
     0,
     "Unsupported experiment schema version 0 (this build supports versions 1 through 28)."},
    {"version 29",
     {"schemaVersion"},
     29,
     "Unsupported experiment schema version 29 (this build supports versions 1 through 28)."},
    // The version is named as the file gives it, not as the -1 it reads as.
    {"version 2.5",
     {"schemaVersion"},
     2.5,
     "Unsupported experiment schema version 2.5 (this build supports versions 1 through 28)."},
    {"version beyond 32 bits",
     {"schemaVersion"},
     4294967324.0,
     "Unsupported experiment schema version 4294967324 (this build supports versions 1 through 28)."},
    {"version 1e10",
     {"schemaVersion"},
     1e10,
     "Unsupported experiment schema version 10000000000 (this build supports versions 1 through 28)."},
    {"version 1e300",
     {"schemaVersion"},
     1e300,
     "Unsupported experiment schema version 1e+300 (this build supports versions 1 through 28)."},
    {"version a ten-thousandth past 28",
     {"schemaVersion"},
     28.0001,
     "Unsupported experiment schema version 28.0001 (this build supports versions 1 through 28)."},
    {"version -0.25",
     {"schemaVersion"},
     -0.25,
     "Unsupported experiment schema version -0.25 (this build supports versions 1 through 28)."},
    {"version most negative",
     {"schemaVersion"},
     -2147483648.0,
     "Unsupported experiment schema version -2147483648 (this build supports versions 1 through 28)."},
    {"controls absent", {"controls"}, kAbsent, "Experiment document does not contain a valid controls object."},
    {"controls array", {"controls"}, QJsonArray{1}, "Experiment document does not contain a valid controls object."},
    {"controls empty", {"controls"}, QJsonObject{}, "Experiment document contains no usable control values."},
    {"controls unusable",
     {"controls"},
     QJsonObject{{"a", QJsonValue()}, {"b", QJsonArray{1}}, {"c", QJsonObject{}}},
     "Experiment document contains no usable control values."},
};
// Cases are numbered within the Root prefix; their names show through the operator<< above.
INSTANTIATE_TEST_SUITE_P(Root, MalformedDocument, ::testing::ValuesIn(kRootFaults));

// The valid file is schema 28, so every top-level settings object is required here. Each message
// names the schema that first required that object. A wrong type (a string, an empty array or
// null) gets the same message as removal, so "valid" means present and an object.
const Mutation kMissingMembers[] = {
    {"potentialScene",
     {"potentialScene"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid potentialScene object (every document since schema 2 has one)."},
    {"initialPreparation",
     {"initialPreparation"},
     "gaussian",
     "Experiment document of schema 28 is missing a valid initialPreparation object (every document since schema 4 has one)."},
    {"measurementCollapse",
     {"measurementCollapse"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid measurementCollapse object (every document since schema 5 has one)."},
    {"quantumQuench",
     {"quantumQuench"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumQuench object (every document since schema 6 has one)."},
    {"periodicDrive",
     {"periodicDrive"},
     QJsonArray{},
     "Experiment document of schema 28 is missing a valid periodicDrive object (every document since schema 7 has one)."},
    {"linearSweep",
     {"linearSweep"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid linearSweep object (every document since schema 8 has one)."},
    {"ramseySequence",
     {"ramseySequence"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid ramseySequence object (every document since schema 10 has one)."},
    {"ramseyEnsemble",
     {"ramseyEnsemble"},
     QJsonValue(),
     "Experiment document of schema 28 is missing a valid ramseyEnsemble object (every document since schema 12 has one)."},
    {"talbotInitialState",
     {"talbotInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid talbotInitialState object (every document since schema 13 has one)."},
    {"vortexInitialState",
     {"vortexInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid vortexInitialState object (every document since schema 14 has one)."},
    {"andersonInitialState",
     {"andersonInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid andersonInitialState object (every document since schema 15 has one)."},
    {"kickedRotor",
     {"kickedRotor"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid kickedRotor object (every document since schema 16 has one)."},
    {"kickedRotorInitialState",
     {"kickedRotorInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid kickedRotorInitialState object (every document since schema 16 has one)."},
    {"quantumZeno", {"quantumZeno"}, kAbsent, "Experiment document of schema 28 is missing a valid quantumZeno object (every document since schema 17 has one)."},
    {"quantumZenoInitialState",
     {"quantumZenoInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumZenoInitialState object (every document since schema 17 has one)."},
    {"quantumScar", {"quantumScar"}, kAbsent, "Experiment document of schema 28 is missing a valid quantumScar object (every document since schema 18 has one)."},
    {"quantumBerry", {"quantumBerry"}, kAbsent, "Experiment document of schema 28 is missing a valid quantumBerry object (every document since schema 19 has one)."},
    {"quantumLoschmidt",
     {"quantumLoschmidt"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumLoschmidt object (every document since schema 20 has one)."},
    {"moshinskyInitialState",
     {"moshinskyInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid moshinskyInitialState object (every document since schema 21 has one)."},
    {"quantumMoshinsky",
     {"quantumMoshinsky"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumMoshinsky object (every document since schema 21 has one)."},
    {"kapitzaDiracInitialState",
     {"kapitzaDiracInitialState"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid kapitzaDiracInitialState object (every document since schema 22 has one)."},
    {"quantumKapitzaDirac",
     {"quantumKapitzaDirac"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumKapitzaDirac object (every document since schema 22 has one)."},
    {"quantumAharonovBohm",
     {"quantumAharonovBohm"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumAharonovBohm object (every document since schema 23 has one)."},
    {"quantumLandau", {"quantumLandau"}, kAbsent, "Experiment document of schema 28 is missing a valid quantumLandau object (every document since schema 24 has one)."},
    {"quantumHallEdge",
     {"quantumHallEdge"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumHallEdge object (every document since schema 25 has one)."},
    {"quantumBackflow",
     {"quantumBackflow"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumBackflow object (every document since schema 26 has one)."},
    {"quantumZitterbewegung",
     {"quantumZitterbewegung"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumZitterbewegung object (every document since schema 27 has one)."},
    {"quantumKleinTunneling",
     {"quantumKleinTunneling"},
     kAbsent,
     "Experiment document of schema 28 is missing a valid quantumKleinTunneling object (every document since schema 28 has one)."},
};
// Same test body, with the MissingMember prefix.
INSTANTIATE_TEST_SUITE_P(MissingMember, MalformedDocument, ::testing::ValuesIn(kMissingMembers));

// Scene rules shown by these rows: active must be a bool and objects an array. An id must be a
// string of plain decimal digits, nonzero, with no sign or blank, fitting 64 bits;
// 18446744073709551616 is 2^64, one past the largest unsigned 64-bit value. The duplicate row
// relies on the valid file already having another entry with id 3. Types match case-sensitively.
// 1e39 exceeds the largest float, about 3.4e38. Optional numbers may be absent, but when present
// they must be numbers. Messages quote the entry's array position.
const Mutation kSceneFaults[] = {
    {"active absent",
     {"potentialScene", "active"},
     kAbsent,
     "Experiment potentialScene must contain active and objects fields."},
    {"active as string",
     {"potentialScene", "active"},
     "true",
     "Experiment potentialScene must contain active and objects fields."},
    {"objects as object",
     {"potentialScene", "objects"},
     QJsonObject{},
     "Experiment potentialScene must contain active and objects fields."},
    {"composition multiplicative",
     {"potentialScene", "composition"},
     "multiplicative",
     "Unsupported potential scene composition 'multiplicative'."},
    {"entry not an object", {"potentialScene", "objects", "1"}, 5, "Potential scene object 1 is not a JSON object."},
    {"id as number", {"potentialScene", "objects", "1", "id"}, 9, "Potential scene object 1 has an invalid id."},
    {"id zero", {"potentialScene", "objects", "2", "id"}, "0", "Potential scene object 2 has an invalid id."},
    {"id not digits", {"potentialScene", "objects", "0", "id"}, "x", "Potential scene object 0 has an invalid id."},
    {"id with sign", {"potentialScene", "objects", "0", "id"}, "+3", "Potential scene object 0 has an invalid id."},
    {"id with blank", {"potentialScene", "objects", "0", "id"}, " 3", "Potential scene object 0 has an invalid id."},
    {"id negative", {"potentialScene", "objects", "0", "id"}, "-3", "Potential scene object 0 has an invalid id."},
    {"id empty", {"potentialScene", "objects", "0", "id"}, "", "Potential scene object 0 has an invalid id."},
    {"id beyond 64 bits",
     {"potentialScene", "objects", "0", "id"},
     "18446744073709551616",
     "Potential scene object 0 has an invalid id."},
    {"id absent", {"potentialScene", "objects", "0", "id"}, kAbsent, "Potential scene object 0 has an invalid id."},
    {"duplicate id", {"potentialScene", "objects", "2", "id"}, "3", "Potential scene contains duplicate object id 3."},
    {"type in other case",
     {"potentialScene", "objects", "0", "type"},
     "Harmonic",
     "Potential scene object 0 has an unknown type."},
    {"type absent",
     {"potentialScene", "objects", "1", "type"},
     kAbsent,
     "Potential scene object 1 has an unknown type."},
    {"enabled as number",
     {"potentialScene", "objects", "0", "enabled"},
     1,
     "Potential scene object 0 has an invalid enabled flag."},
    {"value beyond float",
     {"potentialScene", "objects", "0", "value"},
     1e39,
     "Potential scene object 0 has invalid numeric field 'value'."},
    {"required number absent",
     {"potentialScene", "objects", "1", "centerX"},
     kAbsent,
     "Potential scene object 1 has invalid numeric field 'centerX'."},
    {"required number as string",
     {"potentialScene", "objects", "2", "slitSeparation"},
     "2",
     "Potential scene object 2 has invalid numeric field 'slitSeparation'."},
    {"optional number null",
     {"potentialScene", "objects", "0", "sigmaX"},
     QJsonValue(),
     "Potential scene object 0 has invalid numeric field 'sigmaX'."},
    {"optional number as bool",
     {"potentialScene", "objects", "2", "softening"},
     true,
     "Potential scene object 2 has invalid numeric field 'softening'."},
    {"invalid geometry",
     {"potentialScene", "objects", "2", "length"},
     0,
     "Potential scene object 2 contains invalid geometry dimensions."},
};
// Same test body, with the Scene prefix.
INSTANTIATE_TEST_SUITE_P(Scene, MalformedDocument, ::testing::ValuesIn(kSceneFaults));

// A wrong-typed state or a missing phase gets the type message, while a number outside 0..31 or a
// fraction gets the range message, so types are checked before values. 1.000001 is farther from 1
// than single precision allows and is refused, unlike the 7.0000004 accepted in DocumentCounts.
// The equal-states row relies on stateB being 4 in the valid file. The resolution must lie in (0,
// 20]: 0 and 20.0001 are both refused.
const Mutation kPreparationFaults[] = {
    {"type in other case",
     {"initialPreparation", "type"},
     "Gaussian",
     "Experiment initialPreparation has unknown type 'Gaussian'."},
    {"type absent", {"initialPreparation", "type"}, kAbsent, "Experiment initialPreparation has unknown type ''."},
    {"state as string",
     {"initialPreparation", "stateA"},
     "1",
     "Experiment initialPreparation contains invalid state/phase fields."},
    {"phase absent",
     {"initialPreparation", "relativePhaseDegrees"},
     kAbsent,
     "Experiment initialPreparation contains invalid state/phase fields."},
    {"state 32",
     {"initialPreparation", "stateA"},
     32,
     "Initial state: \"stateA\" is 32; the allowed values are whole numbers from 0 to 31."},
    {"state -1",
     {"initialPreparation", "stateB"},
     -1,
     "Initial state: \"stateB\" is -1; the allowed values are whole numbers from 0 to 31."},
    {"state not whole",
     {"initialPreparation", "stateA"},
     1.5,
     "Initial state: \"stateA\" is 1.5; the allowed values are whole numbers from 0 to 31."},
    {"state a digit past whole",
     {"initialPreparation", "stateB"},
     1.000001,
     "Initial state: \"stateB\" is 1.000001; the allowed values are whole numbers from 0 to 31."},
    {"kick mode a digit past whole",
     {"kickedRotorInitialState", "initialMomentumMode"},
     2.000001,
     "Kicked Rotor: \"initialMomentumMode\" is 2.000001; the allowed values are whole numbers."},
    {"equal states", {"initialPreparation", "stateA"}, 4, "Bound-state superposition requires two different states."},
    {"resolution as string",
     {"measurementCollapse", "resolution"},
     "1",
     "Experiment measurementCollapse contains an invalid resolution."},
    {"resolution 0",
     {"measurementCollapse", "resolution"},
     0,
     "Experiment measurement-collapse resolution is out of range."},
    {"resolution above 20",
     {"measurementCollapse", "resolution"},
     20.0001,
     "Experiment measurement-collapse resolution is out of range."},
};
// Same test body, with the Preparation prefix.
INSTANTIATE_TEST_SUITE_P(Preparation, MalformedDocument, ::testing::ValuesIn(kPreparationFaults));

// A parameter index outside its list gets the object's "unsupported parameter" message, but a
// fraction such as 2.5 is caught first by the whole-number check. Range messages quote the label
// of the control that shows the value ("Quench time", "Echo pi duration") and its limits. A
// Zitterbewegung preparation of 1.5 gets the range message, while a Landau mode of 0.5 gets the
// whole-number message; the order of checks differs between those objects. Infinity prints as
// "inf".
const Mutation kSettingsChecks[] = {
    {"quench parameter 8",
     {"quantumQuench", "parameter"},
     8,
     "Experiment quantumQuench has an unsupported parameter: \"parameter\" is 8."},
    {"quench parameter -1",
     {"quantumQuench", "parameter"},
     -1,
     "Experiment quantumQuench has an unsupported parameter: \"parameter\" is -1."},
    {"quench parameter 2.5",
     {"quantumQuench", "parameter"},
     2.5,
     "Quench: \"parameter\" is 2.5; the allowed values are whole numbers."},
    {"periodic parameter 8",
     {"periodicDrive", "parameter"},
     8,
     "Experiment periodicDrive has an unsupported parameter: \"parameter\" is 8."},
    {"sweep parameter -1",
     {"linearSweep", "parameter"},
     -1,
     "Experiment linearSweep has an unsupported parameter: \"parameter\" is -1."},
    {"quench time past its box",
     {"quantumQuench", "time"},
     1000.001,
     "Quench: \"Quench time\" is 1000.001; the allowed range is 0 to 1000."},
    {"sweep hold before its box",
     {"linearSweep", "holdDuration"},
     -1,
     "Linear sweep: \"Hold at End\" is -1; the allowed range is 0 to 1000."},
    {"sweep returnEnabled as number",
     {"linearSweep", "returnEnabled"},
     1,
     "Experiment linearSweep returnEnabled is invalid."},
    {"sweep holdDuration as string",
     {"linearSweep", "holdDuration"},
     "2",
     "Experiment linearSweep holdDuration is invalid."},
    {"sweep returnDuration null",
     {"linearSweep", "returnDuration"},
     QJsonValue(),
     "Experiment linearSweep returnDuration is invalid."},
    {"ramsey parameter 9",
     {"ramseySequence", "parameter"},
     9,
     "Experiment ramseySequence has an unsupported parameter: \"parameter\" is 9."},
    {"ramsey echo shorter than its box",
     {"ramseySequence", "echoPulseDuration"},
     0.01,
     "Ramsey: \"Echo pi duration\" is 0.01; the allowed range is 0.02 to 1000."},
    {"ensemble count 2",
     {"ramseyEnsemble", "memberCount"},
     2,
     "Ramsey: \"Members\" is 2; the allowed range is 3 to 201."},
    {"talbot period 0",
     {"talbotInitialState", "period"},
     0,
     "Experiment talbotInitialState values are out of range: \"period\" is 0."},
    {"vortex charge not whole",
     {"vortexInitialState", "charge"},
     1.5,
     "Vortex: \"charge\" is 1.5; the allowed values are whole numbers."},
    // A start no universe holds, or a momentum past the packet's box.
    {"talbot momentum past its range",
     {"talbotInitialState", "momentumY"},
     1e300,
     "Talbot: \"momentum y\" is 1e+300; the allowed range is -8 to 8."},
    {"zeno centre beyond every universe",
     {"quantumZenoInitialState", "centerX"},
     -40.97,
     "Zeno: \"center x\" is -40.97; the allowed range is -40.96 to 40.96."},
    {"anderson sigma 0",
     {"andersonInitialState", "sigma"},
     0,
     "Experiment andersonInitialState values are out of range: \"sigma\" is 0."},
    {"kick period 0",
     {"kickedRotor", "kickPeriod"},
     0,
     "Kicked Rotor: \"Kick period T\" is 0; the allowed range is 0.2 to 5."},
    // Values no control shows keep their experiment's range.
    {"first kick before the start",
     {"kickedRotor", "firstKickTime"},
     -1,
     "Kicked Rotor: \"first kick time\" is -1; the allowed range is 0 or more."},
    {"klein packet centre not finite",
     {"quantumKleinTunneling", "centerY"},
     std::numeric_limits<double>::infinity(),
     "Klein Tunneling: \"packet center Y\" is inf; the allowed range is any finite value."},
    {"rotor sigma 0",
     {"kickedRotorInitialState", "ySigma"},
     0,
     "Experiment kickedRotorInitialState values are out of range: \"ySigma\" is 0."},
    {"zeno period 0",
     {"quantumZeno", "measurementPeriod"},
     0,
     "Zeno: \"Measurement dt\" is 0; the allowed range is 0.04 to 5."},
    // The experiment would measure every 0.01; the box cannot show it.
    {"zeno period below its box",
     {"quantumZeno", "measurementPeriod"},
     0.01,
     "Zeno: \"Measurement dt\" is 0.01; the allowed range is 0.04 to 5."},
    {"zeno lanes swapped",
     {"quantumZenoInitialState", "watchedLaneY"},
     6.0,
     "Experiment quantumZenoInitialState values are out of range: \"watchedLaneY\" is 6."},
    {"scar band 0",
     {"quantumScar", "orbitBandHalfWidth"},
     0,
     "Scars: \"Orbit half-band\" is 0; the allowed range is 0.1 to 5."},
    {"berry winding not whole",
     {"quantumBerry", "winding"},
     1.5,
     "Berry Phase: \"Winding\" is 1.5; the allowed values are -1 and 1."},
    {"berry winding 0",
     {"quantumBerry", "winding"},
     0,
     "Berry Phase: \"Winding\" is 0; the allowed values are -1 and 1."},
    {"loschmidt reversal 0",
     {"quantumLoschmidt", "reversalTime"},
     0,
     "Loschmidt: \"Reversal time T\" is 0; the allowed range is 0.02 to 5000."},
    {"moshinsky edge 0",
     {"moshinskyInitialState", "edgeWidth"},
     0,
     "Experiment moshinskyInitialState values are out of range: \"edgeWidth\" is 0."},
    {"moshinsky opening before the start",
     {"quantumMoshinsky", "openTime"},
     -0.5,
     "Diffraction in Time: \"Opening time\" is -0.5; the allowed range is 0 to 1000."},
    {"kapitza sigma 0",
     {"kapitzaDiracInitialState", "sigmaX"},
     0,
     "Experiment kapitzaDiracInitialState values are out of range: \"sigmaX\" is 0."},
    {"kapitza order 13",
     {"quantumKapitzaDirac", "maximumOrder"},
     13,
     "Kapitza-Dirac: \"Orders shown +/-\" is 13; the allowed range is 1 to 12."},
    {"solenoid radius",
     {"quantumAharonovBohm", "solenoidRadius"},
     0.01,
     "Aharonov-Bohm: \"Solenoid radius\" is 0.01; the allowed range is 0.1 to 8."},
    {"landau index 9",
     {"quantumLandau", "landauIndex"},
     9,
     "Landau: \"Landau index n\" is 9; the allowed range is 0 to 8."},
    {"landau mode -1",
     {"quantumLandau", "preparationMode"},
     -1,
     "Landau: \"Initial state\" is -1; the allowed range is 0 to 1."},
    {"landau mode not whole",
     {"quantumLandau", "preparationMode"},
     0.5,
     "Landau: \"Initial state\" is 0.5; the allowed values are whole numbers."},
    {"landau mode a digit past single precision",
     {"quantumLandau", "preparationMode"},
     0.999999,
     "Landau: \"Initial state\" is 0.999999; the allowed values are whole numbers."},
    {"berry winding between the signs",
     {"quantumBerry", "winding"},
     -0.5,
     "Berry Phase: \"Winding\" is -0.5; the allowed values are -1 and 1."},
    {"hall edge above its box",
     {"quantumHallEdge", "edgeY"},
     9,
     "Hall Edge: \"Edge Y\" is 9; the allowed range is -18 to 8."},
    {"hall wall negative",
     {"quantumHallEdge", "wallHeight"},
     -1,
     "Hall Edge: \"Wall V0\" is -1; the allowed range is 0 to 2000."},
    {"backflow fast band beyond its box",
     {"quantumBackflow", "fastWaveNumber"},
     12.5,
     "Backflow: \"Fast k\" is 12.5; the allowed range is 0.1 to 12."},
    {"zitterbewegung mode not whole",
     {"quantumZitterbewegung", "preparationMode"},
     1.5,
     "Zitterbewegung: \"Preparation\" is 1.5; the allowed range is 0 to 1."},
    {"zitterbewegung mode 2",
     {"quantumZitterbewegung", "preparationMode"},
     2,
     "Zitterbewegung: \"Preparation\" is 2; the allowed range is 0 to 1."},
    {"klein packet without momentum",
     {"quantumKleinTunneling", "momentumX"},
     0.0,
     "Klein Tunneling: \"Momentum px\" is 0; the allowed range is 0.05 to 8."},
};
// Same test body, with the SettingsCheck prefix.
INSTANTIATE_TEST_SUITE_P(SettingsCheck, MalformedDocument, ::testing::ValuesIn(kSettingsChecks));

// The type-check messages of each settings object.
struct ObjectMessages {
    // Top-level key of the settings object in the valid file; also used as the test name, so it
    // must stay a plain identifier.
    const char* key;
    // Expected message when the enabled member is faulty. nullptr marks an object for which no
    // enabled check is declared; objectsWithEnabled leaves such rows out.
    const char* enabledMessage;
    // Expected message when any other type-checked member is missing or has the wrong type.
    const char* fieldsMessage;
};

// For most objects both messages are identical. Where they differ (ramseySequence,
// moshinskyInitialState, quantumAharonovBohm), the enabled test below can tell which check fired
// first.
const ObjectMessages kObjectMessages[] = {
    {"quantumQuench", "Experiment quantumQuench contains invalid fields.",
     "Experiment quantumQuench contains invalid fields."},
    {"periodicDrive", "Experiment periodicDrive contains invalid fields.",
     "Experiment periodicDrive contains invalid fields."},
    {"linearSweep", "Experiment linearSweep contains invalid fields.",
     "Experiment linearSweep contains invalid fields."},
    {"ramseySequence", "Experiment ramseySequence contains an invalid enabled field.",
     "Experiment ramseySequence contains invalid numeric fields."},
    {"ramseyEnsemble", "Experiment ramseyEnsemble contains invalid fields.",
     "Experiment ramseyEnsemble contains invalid fields."},
    {"talbotInitialState", nullptr, "Experiment talbotInitialState contains invalid fields."},
    {"vortexInitialState", nullptr, "Experiment vortexInitialState contains invalid fields."},
    {"andersonInitialState", nullptr, "Experiment andersonInitialState contains invalid fields."},
    {"kickedRotor", "Experiment kickedRotor contains invalid fields.",
     "Experiment kickedRotor contains invalid fields."},
    {"kickedRotorInitialState", nullptr, "Experiment kickedRotorInitialState contains invalid fields."},
    {"quantumZeno", "Experiment quantumZeno contains invalid fields.",
     "Experiment quantumZeno contains invalid fields."},
    {"quantumZenoInitialState", nullptr, "Experiment quantumZenoInitialState contains invalid fields."},
    {"quantumScar", "Experiment quantumScar contains invalid fields.",
     "Experiment quantumScar contains invalid fields."},
    {"quantumBerry", "Experiment quantumBerry contains invalid fields.",
     "Experiment quantumBerry contains invalid fields."},
    {"quantumLoschmidt", "Experiment quantumLoschmidt contains invalid fields.",
     "Experiment quantumLoschmidt contains invalid fields."},
    {"moshinskyInitialState", "Experiment moshinskyInitialState has invalid enabled field.",
     "Experiment moshinskyInitialState contains invalid numeric fields."},
    {"quantumMoshinsky", "Experiment quantumMoshinsky contains invalid fields.",
     "Experiment quantumMoshinsky contains invalid fields."},
    {"kapitzaDiracInitialState", nullptr, "Experiment kapitzaDiracInitialState contains invalid numeric fields."},
    {"quantumKapitzaDirac", "Experiment quantumKapitzaDirac contains invalid fields.",
     "Experiment quantumKapitzaDirac contains invalid fields."},
    {"quantumAharonovBohm", "Experiment quantumAharonovBohm contains an invalid enabled field.",
     "Experiment quantumAharonovBohm contains invalid numeric fields."},
    {"quantumLandau", "Experiment quantumLandau contains invalid fields.",
     "Experiment quantumLandau contains invalid fields."},
    {"quantumHallEdge", "Experiment quantumHallEdge contains invalid fields.",
     "Experiment quantumHallEdge contains invalid fields."},
    {"quantumBackflow", "Experiment quantumBackflow contains invalid fields.",
     "Experiment quantumBackflow contains invalid fields."},
    {"quantumZitterbewegung", "Experiment quantumZitterbewegung contains invalid fields.",
     "Experiment quantumZitterbewegung contains invalid fields."},
    {"quantumKleinTunneling", "Experiment quantumKleinTunneling contains invalid fields.",
     "Experiment quantumKleinTunneling contains invalid fields."},
};

// Members that are never type-checked: ids, and the optional and lenient
// members that have their own cases.
const std::set<QString> kNotTypeChecked = {
    QStringLiteral("targetObjectId"),    QStringLiteral("shutterObjectId"),       QStringLiteral("returnEnabled"),
    QStringLiteral("holdDuration"),      QStringLiteral("returnDuration"),        QStringLiteral("echoEnabled"),
    QStringLiteral("echoPulseDuration"), QStringLiteral("echoPulsePhaseDegrees"),
};

// Parameterised over kObjectMessages: one test per settings object, with each member's wrong
// values swept inside it.
class SettingsObjectTypes : public ::testing::TestWithParam<ObjectMessages> {};

TEST_P(SettingsObjectTypes, EveryRequiredMemberAbsentOrOfTheWrongTypeGivesTheObjectsMessage)
{
    const ObjectMessages& m = GetParam();
    const QString key = QString::fromLatin1(m.key);
    const QJsonObject written = validFile().value(key).toObject();
    // Guards against a typo in the key or an empty object, either of which would leave the loop
    // with nothing to check and let the test pass vacuously.
    ASSERT_FALSE(written.isEmpty());
    // Keys come from the valid file, so a member added to the writer joins the sweep without any
    // change here.
    for (const QString& member : written.keys()) {
        if (kNotTypeChecked.count(member) != 0)
            continue;
        const bool isEnabled = member == QLatin1String("enabled");
        // enabled gets its own message; for objects whose enabledMessage is null, no enabled
        // member is expected in the valid file.
        const QString expected = QString::fromLatin1(isEnabled ? m.enabledMessage : m.fieldsMessage);
        // Context such as "linearSweep.parameter" says which member failed, since one test covers
        // the whole object.
        const std::string context = std::string(m.key) + "." + member.toStdString();
        // The second wrong value is always the scalar kind the member does not use: 1 for the
        // boolean enabled, true for the numeric members. Each value is therefore of the wrong
        // kind, never merely out of range.
        const QJsonValue wrongValues[] = {QJsonValue(QStringLiteral("1")), isEnabled ? QJsonValue(1) : QJsonValue(true),
                                          QJsonValue(), kAbsent};
        for (const QJsonValue& wrong : wrongValues) {
            // A fresh file for each wrong value, so one refusal never hides behind a fault left by
            // another.
            QJsonObject file = validFile();
            test::setPath(file, {key, member}, wrong);
            expectRefused(file, expected, context);
        }
    }
}

// Names each test after its object key, giving readable names such as
// AllObjects/SettingsObjectTypes.EveryRequired.../quantumZeno.
INSTANTIATE_TEST_SUITE_P(AllObjects, SettingsObjectTypes, ::testing::ValuesIn(kObjectMessages),
                         [](const ::testing::TestParamInfo<ObjectMessages>& info) { return info.param.key; });

// Keeps only the rows with an enabled message. It runs at instantiation time, before any test, so
// changes to kObjectMessages flow through.
std::vector<ObjectMessages> objectsWithEnabled()
{
    std::vector<ObjectMessages> objects;
    for (const ObjectMessages& m : kObjectMessages) {
        if (m.enabledMessage != nullptr)
            objects.push_back(m);
    }
    return objects;
}

class SettingsObjectEnabled : public ::testing::TestWithParam<ObjectMessages> {};

// Breaks enabled and every numeric member at once by turning them into empty arrays. The expected
// message is the enabled one, which proves enabled is checked before the numbers. Members in
// kNotTypeChecked stay valid so that their own checks cannot fire first.
TEST_P(SettingsObjectEnabled, AFaultyEnabledIsReportedBeforeTheNumbers)
{
    const ObjectMessages& m = GetParam();
    const QString key = QString::fromLatin1(m.key);
    QJsonObject file = validFile();
    // toObject returns a separate QJsonObject, so edits here do not reach the file until it is
    // inserted back below.
    QJsonObject object = file.value(key).toObject();
    for (const QString& member : object.keys()) {
        if (kNotTypeChecked.count(member) == 0)
            object.insert(member, QJsonArray{});
    }
    // Writes the edited copy back; without this the file would still be valid and the parse would
    // succeed.
    file.insert(key, object);
    expectRefused(file, QString::fromLatin1(m.enabledMessage), m.key);
}

INSTANTIATE_TEST_SUITE_P(ObjectsWithEnabled, SettingsObjectEnabled, ::testing::ValuesIn(objectsWithEnabled()),
                         [](const ::testing::TestParamInfo<ObjectMessages>& info) { return info.param.key; });

// 512 scene objects load, and one more is refused with the count quoted, which pins the limit at
// exactly 512.
TEST(MalformedDocumentScene, TooManyObjectsIsRefusedAndTheLimitItselfLoads)
{
    QJsonObject file = validFile();
    const QJsonObject scene = file.value(QStringLiteral("potentialScene")).toObject();
    // Clones of the third entry fill the scene, so each added object is shaped like one the parser
    // already accepts.
    const QJsonObject model = scene.value(QStringLiteral("objects")).toArray().at(2).toObject();
    QJsonArray objects = scene.value(QStringLiteral("objects")).toArray();
    // Ids counting up from 100 keep the clones distinct from one another. The loop stops at 512
    // whatever number of entries the valid file started with.
    for (int id = 100; objects.size() < 512; ++id) {
        QJsonObject copy = model;
        copy.insert(QStringLiteral("id"), QString::number(id));
        objects.append(copy);
    }
    test::setPath(file, {"potentialScene", "objects"}, objects);
    // A default document here, since this half expects success and only the loaded count matters.
    ExperimentDocument loaded;
    QString error;
    // ASSERT, because the count check and the second half mean nothing if the 512-object file was
    // refused; the streamed error shows why.
    ASSERT_TRUE(parseExperimentDocument(file, loaded, error)) << error.toStdString();
    EXPECT_EQ(loaded.potentialScene.size(), 512u);

    QJsonObject extra = model;
    // Id 99 lies below every id the loop used, so the 513th object is unique among the clones and
    // the refusal must come from the count alone.
    extra.insert(QStringLiteral("id"), QStringLiteral("99"));
    objects.append(extra);
    test::setPath(file, {"potentialScene", "objects"}, objects);
    // Fed through expectRefused, so the oversized scene must also leave the sentinel unchanged.
    expectRefused(file, QStringLiteral("Potential scene contains too many objects (513)."), "513 objects");
}

TEST(MalformedDocumentSettings, TheParameterCheckComesBeforeTheOptionalMembers)
{
    QJsonObject file = validFile();
    test::setPath(file, {"linearSweep", "parameter"}, 9);
    test::setPath(file, {"linearSweep", "holdDuration"}, QStringLiteral("2"));
    expectRefused(file, QStringLiteral("Experiment linearSweep has an unsupported parameter: \"parameter\" is 9."),
                  "both faults");
}

TEST(MalformedDocumentSettings, AFailingLaterObjectPublishesNothingReadBeforeIt)
{
    // Every other object is valid and read into the scratch document before
    // the last one fails.
    QJsonObject file = validFile();
    // -1.5 is below the 0.05 minimum for this momentum.
    test::setPath(file, {"quantumKleinTunneling", "momentumX"}, -1.5);
    // The sentinel comparison inside expectRefused is what proves the earlier objects were not
    // copied out when this object failed.
    expectRefused(file, QStringLiteral("Klein Tunneling: \"Momentum px\" is -1.5; the allowed range is 0.05 to 8."),
                  "last object");
}

} // namespace
} // namespace vxo

namespace vxo {
namespace {

// A count its box shows is rounded to a whole number as the box rounds it,
// and kept for Load's note where that is more than noise; an index (a
// combo's entry, a sign) is taken within single precision of a whole number.
TEST(DocumentCounts, ACountIsRoundedAndNotedAnIndexTakenWithinSinglePrecision)
{
    // value is what the file holds, read what the written JSON must hold, and noted whether one
    // roundedCounts entry must be recorded.
    const struct {
        QStringList path;
        double value;
        double read; // what the record holds
        bool noted;
    } cases[] = {
        {{"ramseyEnsemble", "memberCount"}, 41.5, 42, true},
        {{"ramseyEnsemble", "memberCount"}, 41.49, 41, true},
        {{"ramseyEnsemble", "memberCount"}, 0.41 * 100, 41, false},
        {{"quantumKapitzaDirac", "maximumOrder"}, 2.5, 3, true},
        {{"quantumLandau", "landauIndex"}, 3.000001, 3, true},
        {{"quantumLandau", "preparationMode"}, 1.0000001, 1, false},
        {{"quantumBerry", "winding"}, -1.0000000000000002, -1, false},
        // Whole-number members of the initial states and the preparation
        // alike, within single precision of a whole number.
        {{"vortexInitialState", "charge"}, 1.0000001, 1, false},
        {{"initialPreparation", "stateB"}, 7.0000004, 7, false},
    };
    for (const auto& c : cases) {
        // std::to_string prints six decimals, so 1.0000001 shows as "1.000000"; the path in the
        // trace still tells the cases apart.
        SCOPED_TRACE(c.path.join('.').toStdString() + " " + std::to_string(c.value));
        QJsonObject file = validFile();
        // Each case starts from a fresh valid file, so only one value differs from it and at most
        // one note is possible.
        test::setPath(file, c.path, c.value);
        ExperimentDocument document;
        QString error;
        ASSERT_TRUE(parseExperimentDocument(file, document, error)) << error.toStdString();
        // Reading back through experimentDocumentToJson lets a single comparison cover members of
        // every object, without naming each record field.
        const QJsonObject written = experimentDocumentToJson(document);
        // Exact equality holds because every expected read is a whole number.
        EXPECT_EQ(written.value(c.path[0]).toObject().value(c.path[1]).toDouble(), c.read);
        // ASSERT, so that the [0] accesses below never run on an empty list.
        ASSERT_EQ(document.roundedCounts.size(), c.noted ? 1u : 0u);
        if (c.noted) {
            EXPECT_EQ(document.roundedCounts[0].object, c.path[0]);
            EXPECT_EQ(document.roundedCounts[0].field, c.path[1]);
            // fileValue keeps the number exactly as the file gave it, not a rounded one.
            EXPECT_EQ(document.roundedCounts[0].fileValue, c.value);
            EXPECT_EQ(document.roundedCounts[0].used, c.read);
        }
    }
    // The schema's version is a whole number alike.
    QJsonObject file = validFile();
    // 28.0000001 sits within single precision of 28 (28 * 2^-23 is about 3.3e-6) and is accepted,
    // while 28.0001 in kRootFaults is refused.
    file.insert(QStringLiteral("schemaVersion"), 28.0000001);
    ExperimentDocument document;
    QString error;
    EXPECT_TRUE(parseExperimentDocument(file, document, error)) << error.toStdString();
}

} // namespace
} // namespace vxo

namespace vxo {
namespace {

// What the range table says of a value: noise is relative to the value (a
// float's 12.3 is 12.3), and a position beyond the universe names the
// universe's extent along its own axis.
TEST(DocumentRanges, NoiseIsRelativeAndAPositionNamesItsOwnAxis)
{
    // The float nearest 12.3 widens to about 12.300000190734863, within noise of 12.3. A 2e-6 gap
    // is not noise, and 0.1 * 3 (0.30000000000000004) is.
    EXPECT_TRUE(isRoundingNoise(static_cast<double>(12.3f), 12.3));
    EXPECT_FALSE(isRoundingNoise(12.3 + 2e-6, 12.3));
    EXPECT_TRUE(isRoundingNoise(0.1 * 3, 0.3));
    // An index is taken within one step of single precision, relative to it.
    const struct {
        double value, whole;
        bool taken;
    } indices[] = {{1.0000001, 1, true}, {1.0000002, 1, false}, {-1.0000000000000002, -1, true},
                   {3.0000003, 3, true}, {3.0000005, 3, false}, {0.0000001, 0, true},
                   {0.0000002, 0, false}};
    for (const auto& index : indices)
        EXPECT_EQ(isWholeIndex(index.value, index.whole), index.taken) << index.value;
    // The step itself is taken, a hair past it is not.
    const double step = std::numeric_limits<float>::epsilon();
    // Exactly one step above 1 is still taken, so the bound is inclusive.
    EXPECT_TRUE(isWholeIndex(1.0 + step, 1.0));
    EXPECT_TRUE(isWholeIndex(step, 0.0));
    // A value just past one step from zero is refused, which shows that at zero the bound is one
    // absolute epsilon rather than zero.
    EXPECT_FALSE(isWholeIndex(1.005 * step, 0.0));
    // The first extent pairs with the message naming the width for solenoidX, and the second with
    // the height for solenoidY.
    const UniverseExtent universe{20.48, 16.0};
    const struct {
        const char* field;
        const char* extent;
    } positions[] = {{"solenoidX", "the universe's width"}, {"solenoidY", "the universe's height"}};
    // 11 is refused and 7 accepted along both axes, so one pair of values exercises both rows.
    for (const auto& p : positions) {
        // findSettingsRange looks a row up by object key and field, and returns nullptr when there
        // is none; the ASSERT stops a null dereference.
        const SettingsRange* row = findSettingsRange("quantumAharonovBohm", p.field);
        ASSERT_NE(row, nullptr);
        // Only the tail naming the extent is pinned, so the rest of the wording can change without
        // breaking this check.
        EXPECT_TRUE(row->outsideFault(11.0, universe).endsWith(QLatin1String(p.extent) + QLatin1String(".")))
            << row->outsideFault(11.0, universe).toStdString();
        // An empty string means the value is within range and no fault is reported.
        EXPECT_TRUE(row->outsideFault(7.0, universe).isEmpty());
    }
}

} // namespace
} // namespace vxo
