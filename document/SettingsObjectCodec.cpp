/*
 * Implements the visitors that readSettingsObject and writeSettingsObject run over one record's
 * field list. The required reader records type faults in flags instead of stopping, so the
 * template can report "enabled" ahead of other members. The range checker then judges the file's
 * numbers, and the optional reader takes the rest. Each visitor acts only on its own kinds of
 * member and leaves the others untouched. The writer emits every member, and stores unsigned
 * integers by their 32-bit signed pattern so the reader restores them exactly.
 */
#include "document/SettingsObjectCodec.h"

#include "document/JsonReading.h"

#include <cmath>

namespace vxo {

// An absent member is also not a double, so it counts as a field fault. On failure, `value` is
// left untouched.
bool SettingsRequiredReader::numberAt(const char* key, double& value)
{
    const QJsonValue member = object_.value(QLatin1String(key));
    if (!member.isDouble()) {
        fieldFault_ = true;
        return false;
    }
    value = member.toDouble();
    return true;
}

// Kept apart from fieldFault_ so the caller can give a faulty "enabled" its own message first.
void SettingsRequiredReader::flag(const char* key, bool& field)
{
    const QJsonValue member = object_.value(QLatin1String(key));
    if (!member.isBool()) {
        flagFault_ = true;
        return;
    }
    field = member.toBool();
}

void SettingsRequiredReader::number(const char* key, double& field) { numberAt(key, field); }

void SettingsRequiredReader::integer(const char* key, std::int32_t& field, std::int32_t notWhole)
{
    double value = 0.0;
    if (!numberAt(key, value))
        return;
    // A reader built without an object key never consults the range table.
    const SettingsRange* row = objectKey_ != nullptr ? findSettingsRange(objectKey_, key) : nullptr;
    if (row != nullptr && row->isCount() && std::isfinite(value)) {
        // Rounded as its box rounds it; said where that is more than noise
        // (a script's 0.41 * 100 is the 41 it stands for).
        const double used = row->shown(value);
        // A rounded count outside 32 bits becomes notWhole and is not recorded, leaving the range
        // check to refuse it.
        if (!wholeInt32(used, field)) {
            field = notWhole;
            return;
        }
        if (!isRoundingNoise(value, used))
            rounded_.push_back({QLatin1String(objectKey_), QLatin1String(key), value, field});
        return;
    }
    // When isWholeIndex accepts the rounded value, that value is used; otherwise the raw value is
    // tried as it stands.
    const double whole = std::round(value);
    if (!wholeInt32(isWholeIndex(value, whole) ? whole : value, field)) {
        field = notWhole;
        // A whole number past 32 bits is the value check's to refuse.
        if (notWholeKey_ == nullptr && !(std::isfinite(value) && std::trunc(value) == value)) {
            notWholeKey_ = key;
            notWholeValue_ = value;
        }
    }
}

void SettingsRequiredReader::unsignedInteger(const char* key, std::uint32_t& field, std::int32_t notWhole)
{
    // The signed reading's bit pattern.
    auto reading = static_cast<std::int32_t>(field);
    integer(key, reading, notWhole);
    field = static_cast<std::uint32_t>(reading);
}

void SettingsRequiredReader::objectId(const char* key, std::uint64_t& field)
{
    field = objectIdMember(object_, QLatin1String(key));
}

bool SettingsOptionalReader::take(const char* key, QJsonValue::Type type, const char* invalidMessage,
                                  QJsonValue& member)
{
    // Once one optional member has faulted, every later optional member is skipped.
    if (fault_ != nullptr)
        return false;
    member = object_.value(QLatin1String(key));
    // An absent member is no fault, and the field keeps its value.
    if (member.isUndefined())
        return false;
    if (member.type() != type)
        fault_ = invalidMessage;
    return fault_ == nullptr;
}

void SettingsOptionalReader::optionalFlag(const char* key, bool& field, const char* invalidMessage)
{
    QJsonValue member;
    if (take(key, QJsonValue::Bool, invalidMessage, member))
        field = member.toBool();
}

void SettingsOptionalReader::optionalNumber(const char* key, double& field, const char* invalidMessage)
{
    QJsonValue member;
    if (take(key, QJsonValue::Double, invalidMessage, member))
        field = member.toDouble();
}

void SettingsOptionalReader::lenientFlag(const char* key, bool& field)
{
    // Unlike lenientNumber, this always overwrites the field, with false when the member is absent
    // or not a bool.
    field = object_.value(QLatin1String(key)).toBool(false);
}

void SettingsOptionalReader::lenientNumber(const char* key, double& field)
{
    const QJsonValue member = object_.value(QLatin1String(key));
    if (member.isDouble())
        field = member.toDouble();
}

void SettingsRangeChecker::check(const char* key)
{
    const SettingsRange* range = findSettingsRange(object_, key);
    if (range == nullptr) {
        // A number without a row does not stop the checking; it only marks the object as not fully
        // covered.
        covered_ = false;
        return;
    }
    const QJsonValue member = json_.value(QLatin1String(key));
    // Only the first out-of-range number is kept as the fault. A non-number is left to the
    // readers.
    if (fault_.isEmpty() && member.isDouble())
        fault_ = range->outsideFault(member.toDouble(), universe_);
}

void SettingsWriter::flag(const char* key, bool& field) { object_.insert(QLatin1String(key), field); }

void SettingsWriter::number(const char* key, double& field) { object_.insert(QLatin1String(key), field); }

void SettingsWriter::integer(const char* key, std::int32_t& field, std::int32_t)
{
    // Written as a JSON double; every 32-bit integer is exactly representable.
    object_.insert(QLatin1String(key), static_cast<double>(field));
}

void SettingsWriter::unsignedInteger(const char* key, std::uint32_t& field, std::int32_t notWhole)
{
    // The 32-bit pattern, as the reader takes it: every value comes back unchanged.
    auto pattern = static_cast<std::int32_t>(field);
    integer(key, pattern, notWhole);
}

void SettingsWriter::objectId(const char* key, std::uint64_t& field)
{
    object_.insert(QLatin1String(key), decimalId(field));
}

// Optional and lenient members are always written, so a file that is saved and then read again
// restores them all.
void SettingsWriter::optionalFlag(const char* key, bool& field, const char*) { flag(key, field); }

void SettingsWriter::optionalNumber(const char* key, double& field, const char*) { number(key, field); }

void SettingsWriter::lenientFlag(const char* key, bool& field) { flag(key, field); }

void SettingsWriter::lenientNumber(const char* key, double& field) { number(key, field); }

} // namespace vxo
