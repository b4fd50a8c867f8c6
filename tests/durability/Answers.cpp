/*
 * Turns the program's JSON answer lines into values that the durability tests can compare: one
 * preferences value, or a summary of a table. Both readers parse the whole line first and return
 * nothing when it is not the expected kind of answer, so a broken answer stays distinct from one
 * that says a key does not exist. The piles are also kept as raw text cut from the answer, so that
 * two tables can be compared as strings.
 */
#include "tests/durability/Answers.h"

#include "platform/Json.h"

#include <algorithm>

namespace CardoraTest {
namespace {

constexpr int kFoundationType = 2;

// The text of one member of a state object, from its name to the next member's.
std::string memberText(const std::string& answer, const std::string& member,
                       const std::string& next) {
    // The cut is made on the text, not on the parsed object, so it includes whatever stands
    // between the two names. For "piles" and "hints" it starts at `"piles":` and ends just before
    // `,"hints":`; when either name is missing the result is empty.
    const std::size_t from = answer.find("\"" + member + "\":");
    const std::size_t to = answer.find(",\"" + next + "\":", from);
    if (from == std::string::npos || to == std::string::npos)
        return {};
    return answer.substr(from, to - from);
}

} // namespace

std::optional<std::optional<StoredValue>> readPrefsAnswer(const std::string& answer,
                                                          const std::string& key) {
    const Engine::Json::Document document = Engine::Json::Document::parse(answer);
    const Engine::Json::Value root = document.root();
    if (!document.ok() || root["key"].asString() != key)
        return std::nullopt;
    // The outer optional is filled and the inner one empty: a good answer about a missing key. An
    // answer without "exists" goes on to its value.
    if (root.has("exists") && !root["exists"].asBool(true))
        return std::optional<StoredValue>{};
    StoredValue value;
    const std::string_view kind = root["kind"].asString();
    const Engine::Json::Value stored = root["value"];
    if (kind == "int" && stored.isNumber()) {
        value.kind = StoredValue::Kind::Int;
        value.number = stored.asInt64();
    } else if (kind == "float" && stored.isNumber()) {
        value.kind = StoredValue::Kind::Float;
        value.real = stored.asFloat();
    } else if (kind == "string" && stored.isString()) {
        value.kind = StoredValue::Kind::String;
        value.text = std::string(stored.asString());
    } else {
        return std::nullopt;
    }
    return std::optional<StoredValue>(std::move(value));
}

std::string describe(const std::optional<StoredValue>& value) {
    if (!value)
        return "no value";
    switch (value->kind) {
    case StoredValue::Kind::Int:
        return "int " + std::to_string(value->number);
    case StoredValue::Kind::Float:
        return "float " + std::to_string(value->real);
    case StoredValue::Kind::String:
        break;
    }
    // Only texts of 61 bytes or more are shortened, so taking the last 20 bytes cannot start
    // before the text does.
    if (value->text.size() <= 60)
        return "string \"" + value->text + "\"";
    return "string of " + std::to_string(value->text.size()) + " bytes ending \"" +
           value->text.substr(value->text.size() - 20) + "\"";
}

bool TableAnswer::shows(const std::string& window) const {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::optional<TableAnswer> readTableAnswer(const std::string& answer) {
    const Engine::Json::Document document = Engine::Json::Document::parse(answer);
    const Engine::Json::Value root = document.root();
    // An error or a plain {"ok":true} can be well-formed JSON, so the piles array is what marks a
    // table.
    if (!document.ok() || !root["piles"].isArray())
        return std::nullopt;
    TableAnswer table;
    table.scene = std::string(root["scene"].asString());
    table.started = root["started"].asBool();
    table.moves = root["moves"].asInt();
    table.rule = root["options"]["rule"].asInt();
    for (Engine::Json::Value window : root["windows"].elements())
        table.windows.emplace_back(window.asString());
    for (Engine::Json::Value hint : root["hints"].elements())
        table.hints.emplace_back(hint["card"].asInt(), hint["deck"].asInt());
    for (Engine::Json::Value pile : root["piles"].elements())
        if (pile["type"].asInt() != kFoundationType)
            table.cardsInPlay += static_cast<int>(pile["cards"].size());
    table.piles = memberText(answer, "piles", "hints");
    return table;
}

} // namespace CardoraTest
