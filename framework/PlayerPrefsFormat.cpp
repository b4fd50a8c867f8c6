/*
 * Converts the preferences table to text and back. Serialize escapes each key, value and type name
 * before joining them; Deserialize cuts at the separators first and unescapes afterwards, then
 * parses each value by its type name. An entry whose value cannot be parsed is carried through as
 * raw text and type name, so writing the table again keeps it. Bad entries do not stop the
 * reading: they are logged, and either kept raw or skipped and counted.
 */
#include "framework/PlayerPrefsFormat.h"

#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace Norvell::PlayerPrefsFormat {

namespace {

constexpr std::string_view StringType = "System.String";
constexpr std::string_view IntType = "System.Int32";
constexpr std::string_view FloatType = "System.Single";
constexpr std::string_view BoolType = "System.Boolean";

// The pieces are views into the text, so it has to outlive them. Without dropEmpty an empty field
// keeps its place: "k :  : System.String" gives "k", "" and the type, which is how an empty string
// value survives.
std::vector<std::string_view> split(std::string_view text, std::string_view separator,
                                    bool dropEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
        if (!dropEmpty || !piece.empty())
            pieces.push_back(piece);
        if (at == std::string_view::npos)
            return pieces;
        start = at + separator.size();
    }
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Folds only A to Z, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// from_chars ignores the locale but takes neither leading blanks nor a '+', so both are removed
// first. The whole text has to be used up: " +12 " gives 12, while "12a" and, for a 32-bit
// integer, "3000000000" give nullopt.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    if (auto value = parseNumber<float>(text))
        return value;
    // Files written on a device whose locale uses a decimal comma.
    std::string withPoint(text);
    // Only the first comma is replaced: "1,5" becomes 1.5, but "1,234,5" becomes "1.234,5" and is
    // rejected.
    if (auto comma = withPoint.find(','); comma != std::string::npos) {
        withPoint[comma] = '.';
        return parseNumber<float>(withPoint);
    }
    return std::nullopt;
}

// Text is taken as it stands, blanks included; numbers and flags are trimmed. An unknown type and
// an unparsable value both give nullopt, and the caller tells them apart with isKnownType.
std::optional<PlayerPrefsValue> parseValue(std::string_view text, std::string_view typeName) {
    if (typeName == StringType)
        return PlayerPrefsValue(std::string(text));
    if (typeName == IntType) {
        if (auto value = parseNumber<std::int32_t>(text))
            return PlayerPrefsValue(*value);
        return std::nullopt;
    }
    if (typeName == FloatType) {
        if (auto value = parseFloat(text))
            return PlayerPrefsValue(*value);
        return std::nullopt;
    }
    if (typeName == BoolType) {
        std::string_view flag = trimmed(text);
        if (equalsIgnoringCase(flag, "True"))
            return PlayerPrefsValue(true);
        if (equalsIgnoringCase(flag, "False"))
            return PlayerPrefsValue(false);
        return std::nullopt;
    }
    return std::nullopt;
}

bool isKnownType(std::string_view typeName) {
    return typeName == StringType || typeName == IntType || typeName == FloatType ||
           typeName == BoolType;
}

// to_chars gives the shortest text that reads back as the same float, so 0.1f is written as "0.1".
// The special names are read back by from_chars, which ignores their case.
std::string floatText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // 32 characters always hold the shortest form of a float
    return std::string(buffer, end);
}

} // namespace

std::string Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ':')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash before any other character, or at the very end, is kept as it is. Skipping
        // the second character of a pair stops an escaped backslash from also escaping what
        // follows it.
        if (c == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == '\\' || next == ';' || next == ':') {
                plain += next;
                ++i;
                continue;
            }
        }
        plain += c;
    }
    return plain;
}

std::string TypeName(const PlayerPrefsValue& value) {
    struct Namer {
        std::string operator()(const std::string&) const { return std::string(StringType); }
        std::string operator()(std::int32_t) const { return std::string(IntType); }
        std::string operator()(float) const { return std::string(FloatType); }
        std::string operator()(bool) const { return std::string(BoolType); }
        // Gives back the name found in the file, which may be a known type whose value did not
        // parse.
        std::string operator()(const UnreadValue& unread) const { return unread.typeName; }
    };
    return std::visit(Namer{}, value);
}

std::string ValueText(const PlayerPrefsValue& value) {
    struct Texter {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return floatText(number); }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(const UnreadValue& unread) const { return unread.text; }
    };
    return std::visit(Texter{}, value);
}

std::string Serialize(const PlayerPrefsTable& table) {
    std::string text;
    for (const auto& [key, value] : table) {
        // An entry adds at least its separators, so the text is empty only before the first one.
        if (!text.empty())
            text += EntrySeparator;
        text += Escape(key);
        text += FieldSeparator;
        text += Escape(ValueText(value));
        text += FieldSeparator;
        text += Escape(TypeName(value));
    }
    return text;
}

ParseResult Deserialize(std::string_view text) {
    ParseResult result;
    // Without this, a file holding only a line break would count as one skipped entry.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    for (std::string_view entry : split(text, EntrySeparator, true)) {
        // Splitting works on the escaped text: a key "a : b" is stored as "a \: b", which holds no
        // separator.
        std::vector<std::string_view> fields = split(entry, FieldSeparator, false);
        if (fields.size() != 3)
            Engine::Log::warning("PlayerPrefs::Deserialize() parameterContent has " +
                                 std::to_string(fields.size()) + " elements");
        if (fields.size() < 3) {
            ++result.skippedEntries;
            continue;
        }
        std::string key = Unescape(fields[0]);
        std::string valueText = Unescape(fields[1]);
        // Blanks around a type name are no part of it (the last one may carry the line end).
        std::string typeName = Unescape(trimmed(fields[2]));
        if (auto value = parseValue(valueText, typeName)) {
            // For a repeated key the last entry wins.
            result.table.insert_or_assign(std::move(key), std::move(*value));
            continue;
        }
        if (isKnownType(typeName))
            Engine::Log::error("PlayerPrefs::Deserialize() invalid " + typeName + " value for " +
                               key);
        else
            Engine::Log::error("Unsupported type: " + typeName);
        result.table.insert_or_assign(std::move(key),
                                      UnreadValue{std::move(valueText), std::move(typeName)});
    }
    return result;
}

} // namespace Norvell::PlayerPrefsFormat
