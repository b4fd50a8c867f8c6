/*
 * Stores and reads back the keyed values of a payload. A setter replaces an earlier value under
 * the same key, whatever its kind, and returns the object so that calls can be chained. The
 * readers look the key up with find() and then test which type the variant holds, and they differ
 * in what they give for a wrong kind.
 */
#include "framework/MessageData.h"

namespace Oskel {

MessageData& MessageData::setInt(std::string key, int value) {
    _values.insert_or_assign(std::move(key), Value{value});
    return *this;
}

MessageData& MessageData::setFloat(std::string key, double value) {
    _values.insert_or_assign(std::move(key), Value{value});
    return *this;
}

MessageData& MessageData::setBool(std::string key, bool value) {
    _values.insert_or_assign(std::move(key), Value{value});
    return *this;
}

MessageData& MessageData::setString(std::string key, std::string value) {
    _values.insert_or_assign(std::move(key), Value{std::move(value)});
    return *this;
}

// The map's transparent comparator allows the lookup by string_view without building a string. The
// result points into the map, so it must not be kept across a change to that entry.
const MessageData::Value* MessageData::find(std::string_view key) const {
    auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

MessageValueKind MessageData::kindOf(std::string_view key) const {
    const Value* value = find(key);
    if (!value)
        return MessageValueKind::Missing;
    // The case numbers are the positions of the types in Value; reordering that variant means
    // changing them too.
    switch (value->index()) {
    case 0:
        return MessageValueKind::Int;
    case 1:
        return MessageValueKind::Float;
    case 2:
        return MessageValueKind::Bool;
    case 3:
        return MessageValueKind::Text;
    default:
        return MessageValueKind::Other;
    }
}

MessageData::IntReading MessageData::readInt(std::string_view key, int fallback) const {
    const Value* value = find(key);
    if (!value)
        return {fallback, false};
    if (const int* number = std::get_if<int>(value))
        return {*number, false};
    // Decimal numbers are not narrowed: a stored 7.0 reads as 0 with wrongKind set, whatever the
    // fallback.
    return {0, true};
}

double MessageData::getFloat(std::string_view key, double fallback) const {
    const Value* value = find(key);
    if (!value)
        return fallback;
    if (const double* number = std::get_if<double>(value))
        return *number;
    // A stored 3 reads as 3.0, so a poster may use setInt for a decimal key.
    if (const int* number = std::get_if<int>(value))
        return *number;
    return fallback;
}

bool MessageData::getBool(std::string_view key, bool fallback) const {
    const Value* value = find(key);
    const bool* flag = value ? std::get_if<bool>(value) : nullptr;
    return flag ? *flag : fallback;
}

std::optional<std::string> MessageData::getString(std::string_view key) const {
    const Value* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::string MessageData::getString(std::string_view key, std::string fallback) const {
    const Value* value = find(key);
    if (!value)
        return fallback;
    const std::string* text = std::get_if<std::string>(value);
    // With the fallback "x", a missing key gives "x" but a key holding the number 5 gives an empty
    // text.
    return text ? *text : std::string();
}

} // namespace Oskel
