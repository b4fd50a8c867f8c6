/*
 * Turns the player's data into the backup's JSON text and back, with the entry checks both
 * directions share. Reading goes step by step: parse, look for repeated top-level names, check the
 * header, then read the store and the settings, each step running only while no problem has been
 * found. A problem is a sentence passed up as an optional string, and an empty optional means all
 * is well. The entry readers build a value by its kind and then put it through StoreEntryProblem
 * or SettingsEntryProblem, the checks an export also runs. WriteDataDocument checks nothing
 * itself.
 */
#include "framework/DataDocument.h"

#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <type_traits>
#include <variant>

namespace Norvell {

namespace {

using Engine::PreferenceKind;
using Engine::PreferenceValue;
using Engine::Json::Value;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The limit counts bytes, not characters, and a key of exactly MaxDataKeyBytes passes. The
// sentence leaves the key out, so an overlong one does not swell the message.
std::optional<std::string> keyProblem(std::string_view key) {
    if (key.empty())
        return std::string("an entry has an empty key");
    if (key.size() > MaxDataKeyBytes)
        return "an entry's key is longer than " + std::to_string(MaxDataKeyBytes) + " bytes";
    return std::nullopt;
}

std::optional<std::string> floatProblem(std::string_view key, float value) {
    if (!std::isfinite(value))
        return "the entry " + quoted(key) + " holds a decimal number that is not finite";
    return std::nullopt;
}

// The first member name an object holds twice: JSON readers disagree on which one counts, so
// such a document is refused rather than read one way.
std::optional<std::string_view> repeatedMember(Value object) {
    std::set<std::string_view> seen;
    for (Value::Member member : object.members())
        if (!seen.insert(member.key).second)
            return member.key;
    return std::nullopt;
}

std::optional<std::string> repeatedProblem(Value object, std::string_view where) {
    if (std::optional<std::string_view> key = repeatedMember(object))
        return std::string(where) + " names " + quoted(*key) + " twice";
    return std::nullopt;
}

// The float a number stands for, when it stands for a finite one. The shortest text of the
// largest floats ("3.4028235e+38") reads as a double a little past the largest float, yet
// rounds to it; only from halfway to the next power of two on does a number round to infinity.
std::optional<float> readFloat(Value value) {
    if (!value.isNumber())
        return std::nullopt;
    const double number = value.asDouble();
    const double largest = std::numeric_limits<float>::max();
    // The largest float is 2^128 - 2^104 and floats just below it lie 2^104 apart, so half a step
    // is 2^103 and the bound is 2^128 - 2^103. A double holds that sum exactly. The bound itself
    // is refused too, hence >= below: a tie there rounds to infinity.
    const double roundsToInfinity = largest + std::ldexp(1.0, 103); // half a step at the top
    if (!std::isfinite(number) || std::fabs(number) >= roundsToInfinity)
        return std::nullopt;
    // Converting a double beyond the float range is undefined behaviour in C++, so the narrow band
    // between the largest float and the bound is clamped by hand. "-3.4028235e+38" lands here and
    // becomes the lowest finite float, copysign keeping the minus.
    if (std::fabs(number) > largest)
        return static_cast<float>(std::copysign(largest, number));
    // Numbers too small for a float are not refused: 1e-50 becomes 0.
    return static_cast<float>(number);
}

std::string_view storeKindName(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int:
        return "int";
    case PreferenceKind::Float:
        return "float";
    case PreferenceKind::String:
        return "string";
    }
    // Reached only when the kind is none of the cases above; it gives such a value a name rather
    // than running off the end of the function.
    return "string";
}

// The kind decides which one of the value's fields is written; the other two are not looked at.
// The names from storeKindName must stay the ones readStoreEntry compares with, or an export could
// not be read back.
void writeStoreEntry(Engine::Json::Writer& out, const PreferenceValue& value) {
    out.beginObject();
    out.field("kind", storeKindName(value.kind));
    out.key("value");
    switch (value.kind) {
    case PreferenceKind::Int:
        out.value(value.intValue);
        break;
    case PreferenceKind::Float:
        out.value(value.floatValue);
        break;
    case PreferenceKind::String:
        out.value(std::string_view(value.stringValue));
        break;
    }
    out.endObject();
}

// WriteSettingsValue writes bare fields, so the object around them is opened and closed here.
void writeSettingsEntry(Engine::Json::Writer& out, const PlayerPrefsValue& value) {
    out.beginObject();
    WriteSettingsValue(out, value);
    out.endObject();
}

// An entry object's kind and value, or why they do not make a value of that section.
struct EntryReader {
    std::string_view section; // "the store" or "the settings"
    std::string_view key;
    Value entry;

    // For the key "Volume" in the store, the text "has no kind" becomes: the entry "Volume" of the
    // store has no kind.
    std::string problem(const std::string& what) const {
        return "the entry " + quoted(key) + " of " + std::string(section) + " " + what;
    }

    // Both entry readers call this before kind() and value(), which count on an object whose
    // "kind" is text. The value is not judged here, because its right type depends on the kind.
    // Members with other names are neither refused nor kept.
    std::optional<std::string> shapeProblem() const {
        if (!entry.isObject())
            return problem("is not an object with a kind and a value");
        if (std::optional<std::string_view> repeated = repeatedMember(entry))
            return problem("names " + quoted(*repeated) + " twice");
        if (!entry["kind"].isString())
            return problem("has no kind");
        return std::nullopt;
    }

    std::string_view kind() const { return entry["kind"].asString(); }
    Value value() const { return entry["value"]; }
};

// On a refusal `out` may already hold the value, since the last check runs after the assignment;
// readSection throws it away in that case.
std::optional<std::string> readStoreEntry(const EntryReader& in, const DataRules& rules,
                                          PreferenceValue& out) {
    if (std::optional<std::string> shape = in.shapeProblem())
        return shape;
    const std::string_view kind = in.kind();
    const Value value = in.value();
    if (kind == "int") {
        if (!value.isInt())
            return in.problem("is of kind int but its value is not a whole number that fits");
        out = PreferenceValue{PreferenceKind::Int, value.asInt(), 0, {}};
    } else if (kind == "float") {
        std::optional<float> number = readFloat(value);
        if (!number)
            return in.problem("is of kind float but its value is not a finite float");
        out = PreferenceValue{PreferenceKind::Float, 0, *number, {}};
    } else if (kind == "string") {
        if (!value.isString())
            return in.problem("is of kind string but its value is not text");
        out = PreferenceValue{PreferenceKind::String, 0, 0, std::string(value.asString())};
    } else {
        // "bool" and "unread" end here as well: they are settings kinds, and PreferenceValue has
        // no place for them.
        return in.problem("has the unknown kind " + quoted(kind));
    }
    // The shape and kind are right by now; this adds the rules that depend on the key, such as
    // parsing the text of a saved game. Its sentence does not name the section, so that is put in
    // front.
    if (std::optional<std::string> entry = StoreEntryProblem(in.key, out, rules))
        return "in the store, " + *entry;
    return std::nullopt;
}

std::optional<std::string> readSettingsEntry(const EntryReader& in, PlayerPrefsValue& out) {
    if (std::optional<std::string> shape = in.shapeProblem())
        return shape;
    const std::string_view kind = in.kind();
    const Value value = in.value();
    if (kind == "int") {
        if (!value.isInt())
            return in.problem("is of kind int but its value is not a whole number that fits");
        // The explicit type picks the variant's integer alternative, and the braces make a
        // narrowing conversion a compile error.
        out = std::int32_t{value.asInt()};
    } else if (kind == "float") {
        std::optional<float> number = readFloat(value);
        if (!number)
            return in.problem("is of kind float but its value is not a finite float");
        out = *number;
    } else if (kind == "string") {
        if (!value.isString())
            return in.problem("is of kind string but its value is not text");
        out = std::string(value.asString());
    } else if (kind == "bool") {
        if (!value.isBool())
            return in.problem("is of kind bool but its value is not true or false");
        out = value.asBool();
    } else if (kind == "unread") {
        // An unread entry needs a third member, the type name, which may not be empty. Its text
        // may be empty, but must be there as a string.
        const Value type = in.entry["type"];
        if (!type.isString() || type.asString().empty() || !value.isString())
            return in.problem("is of kind unread but has no type name and text");
        out = UnreadValue{std::string(value.asString()), std::string(type.asString())};
    } else {
        return in.problem("has the unknown kind " + quoted(kind));
    }
    // Running the check an export uses keeps the two sides in step: a rule added to
    // SettingsEntryProblem holds for reading as well.
    if (std::optional<std::string> entry = SettingsEntryProblem(in.key, out))
        return "in the settings, " + *entry;
    return std::nullopt;
}

// The members of a section object, each read by `readEntry` into `target`.
template <class Target, class ReadEntry>
std::optional<std::string> readSection(Value root, std::string_view name, std::string_view section,
                                       Target& target, ReadEntry readEntry) {
    // The same sentence answers a section that is missing and one that is not an object, so both
    // sections must be present even when they are empty.
    const Value object = root[name];
    if (!object.isObject())
        return "it has no " + quoted(name) + " object";
    // Counted before the set of names and the map are built, so an oversized section is refused
    // cheaply. Exactly MaxDataEntries entries still pass.
    if (object.size() > MaxDataEntries)
        return std::string(section) + " holds more than " + std::to_string(MaxDataEntries) +
               " entries";
    if (std::optional<std::string> repeated = repeatedProblem(object, section))
        return repeated;
    for (Value::Member member : object.members()) {
        // Checked ahead of readEntry, whose sentences quote the key: an empty or overlong one
        // never reaches them.
        if (std::optional<std::string> key = keyProblem(member.key))
            return "in " + std::string(section) + ", " + *key;
        // The map's own value type is used, so one template serves both sections; readEntry must
        // take a reference to that type.
        typename Target::mapped_type value{};
        if (std::optional<std::string> problem =
                readEntry(EntryReader{section, member.key, member.value}, value))
            return problem;
        // emplace would silently keep the first of two equal keys, but the check for repeated
        // names above has ruled those out.
        target.emplace(std::string(member.key), std::move(value));
    }
    return std::nullopt;
}

// The format name comes first, so a foreign JSON file is told it is no backup instead of being
// faulted for its version. With DataFormatVersion at 1, version 0 is refused as not positive, 1
// passes and 2 is reported as written by a newer program.
std::optional<std::string> headerProblem(Value root) {
    const Value format = root["format"];
    if (!format.isString())
        return std::string("it is not a Cardora backup (it names no format)");
    if (format.asString() != DataFormatName)
        return "it is not a Cardora backup (its format is " + quoted(format.asString()) + ")";
    const Value version = root["version"];
    if (!version.isInt() || version.asInt() < 1)
        return std::string("its format version is missing or not a positive whole number");
    if (version.asInt() > DataFormatVersion)
        return "it was written by a newer Cardora (format version " +
               std::to_string(version.asInt()) + "); this one reads version " +
               std::to_string(DataFormatVersion);
    return std::nullopt;
}

} // namespace

void WriteSettingsValue(Engine::Json::Writer& out, const PlayerPrefsValue& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The lambda is compiled once for each alternative of the variant, and if constexpr
            // keeps only the fitting branch. The last branch takes whatever is left, so a new
            // alternative without typeName and text stops the build here. The kind names must
            // match those in readSettingsEntry.
            if constexpr (std::is_same_v<T, std::string>) {
                out.field("kind", "string");
                out.field("value", std::string_view(v));
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                out.field("kind", "int");
                out.field("value", int{v});
            } else if constexpr (std::is_same_v<T, float>) {
                out.field("kind", "float");
                out.field("value", v);
            } else if constexpr (std::is_same_v<T, bool>) {
                out.field("kind", "bool");
                out.field("value", v);
            } else {
                // Kept word for word from a file this build cannot read.
                out.field("kind", "unread");
                out.field("type", std::string_view(v.typeName));
                out.field("value", std::string_view(v.text));
            }
        },
        value);
}

std::optional<std::string> StoreEntryProblem(std::string_view key, const PreferenceValue& value,
                                             const DataRules& rules) {
    if (std::optional<std::string> problem = keyProblem(key))
        return problem;
    // A float is settled here by its finiteness alone, since JSON has no way to write infinity or
    // NaN.
    if (value.kind == PreferenceKind::Float)
        return floatProblem(key, value.floatValue);
    const bool holdsJson = std::find(rules.jsonTextKeys.begin(), rules.jsonTextKeys.end(), key) !=
                           rules.jsonTextKeys.end();
    if (!holdsJson)
        return std::nullopt;
    if (value.kind != PreferenceKind::String)
        return "the saved game " + quoted(key) + " is not text";
    // Parsed only to learn whether it is valid; the parsed form is dropped and the entry keeps its
    // text unchanged.
    Engine::Json::Document game = Engine::Json::Document::parse(value.stringValue);
    if (!game.ok())
        return "the saved game " + quoted(key) + " is not valid JSON (" + game.error() + ")";
    return std::nullopt;
}

std::optional<std::string> SettingsEntryProblem(std::string_view key,
                                                const PlayerPrefsValue& value) {
    if (std::optional<std::string> problem = keyProblem(key))
        return problem;
    // Beyond the key, floats are the only settings values with a rule of their own; the other
    // alternatives pass as they are.
    if (const float* number = std::get_if<float>(&value))
        return floatProblem(key, *number);
    return std::nullopt;
}

std::string WriteDataDocument(const PlayerData& data, const DataDocumentInfo& info) {
    // An estimate of the text's length: 256 bytes for the frame, then each store entry's key and
    // text plus 48 for its punctuation and kind, and a flat 64 for each setting. "WinBestScore"
    // holding 1200 counts 12 + 0 + 48 = 60 and takes 43 with its comma. The quotes inside a saved
    // game are escaped when written, so the real text can be longer.
    std::size_t expected = 256;
    for (const auto& [key, value] : data.store)
        expected += key.size() + value.stringValue.size() + 48;
    Engine::Json::Writer out(expected + data.settings.size() * 64);
    out.beginObject();
    out.field("format", DataFormatName);
    out.field("version", DataFormatVersion);
    out.field("app", std::string_view(info.appVersion));
    out.field("written", std::string_view(info.writtenAt));
    out.key("store");
    out.beginObject();
    // StoreEntries is a sorted map, so equal stores come out in the same order however they were
    // filled.
    for (const auto& [key, value] : data.store) {
        out.key(key);
        writeStoreEntry(out, value);
    }
    out.endObject();
    out.key("settings");
    out.beginObject();
    for (const auto& [key, value] : data.settings) {
        out.key(key);
        writeSettingsEntry(out, value);
    }
    out.endObject();
    out.endObject();
    return out.take();
}

std::optional<PlayerData> ReadDataDocument(std::string_view text, const DataRules& rules,
                                           std::string& why) {
    // The length of the text is not limited here; the import applies MaxDataDocumentBytes when it
    // reads the file.
    Engine::Json::Document document = Engine::Json::Document::parse(text);
    if (!document.ok()) {
        why = "it is not JSON, or it is cut short (" + document.error() + ")";
        return std::nullopt;
    }
    const Value root = document.root();
    if (!root.isObject()) {
        why = "it is not a Cardora backup (not a JSON object)";
        return std::nullopt;
    }
    PlayerData data;
    // Done before any member is looked up by name: with two "store" objects the lookup would have
    // to choose one.
    std::optional<std::string> problem = repeatedProblem(root, "the document");
    if (!problem)
        problem = headerProblem(root);
    if (!problem)
        problem = readSection(root, "store", "the store", data.store,
                              [&rules](const EntryReader& in, PreferenceValue& out) {
                                  return readStoreEntry(in, rules, out);
                              });
    if (!problem)
        problem = readSection(root, "settings", "the settings", data.settings, readSettingsEntry);
    // `data` may be partly filled at this point, for instance with a whole store when the settings
    // fail. It is dropped here, so a caller gets everything or nothing. `why` is a problem's only
    // way out and means something only when nothing is returned.
    if (problem) {
        why = std::move(*problem);
        return std::nullopt;
    }
    return data;
}

} // namespace Norvell
