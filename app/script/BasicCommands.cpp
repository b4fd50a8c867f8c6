// The driver commands that need no game: time, the preferences store, the log, the shared
// random generator and quitting.

#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Cardora::App {
namespace {

bool parseDouble(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && std::isfinite(value);
}

template <class Int>
bool parseInteger(const std::string& text, Int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

std::string advance(ScriptDriver& driver, const std::vector<std::string>& words) {
    double seconds = 0;
    if (words.size() != 2 || !parseDouble(words[1], seconds) || seconds < 0)
        return ScriptDriver::error("advance needs a number of seconds that is not negative.");
    driver.runFor(seconds);
    return driver.stateOrOk();
}

std::string prefsValue(const std::string& key) {
    Engine::Json::Writer out;
    out.beginObject();
    out.field("key", key);
    std::optional<Engine::PreferenceValue> value = Engine::prefs().get(key);
    if (!value) {
        out.field("exists", false);
    } else {
        switch (value->kind) {
        case Engine::PreferenceKind::Int:
            out.field("kind", "int");
            out.field("value", value->intValue);
            break;
        case Engine::PreferenceKind::Float:
            out.field("kind", "float");
            out.field("value", value->floatValue);
            break;
        case Engine::PreferenceKind::String:
            out.field("kind", "string");
            out.field("value", std::string_view(value->stringValue));
            break;
        }
    }
    out.endObject();
    return out.take();
}

std::string prefs(ScriptDriver& driver, const std::vector<std::string>& words) {
    const std::string usage =
        "prefs takes 'get KEY', 'set KEY int|float|string VALUE' or 'delete KEY'.";
    if (words.size() < 3)
        return ScriptDriver::error(usage);
    const std::string& verb = words[1];
    const std::string& key = words[2];
    if (verb == "get" && words.size() == 3)
        return prefsValue(key);
    if (verb == "delete" && words.size() == 3) {
        Engine::prefs().deleteKey(key);
        return prefsValue(key);
    }
    if (verb != "set" || words.size() < 5)
        return ScriptDriver::error(usage);
    const std::string& kind = words[3];
    std::string value = driver.restOfLine(4);
    if (kind == "int") {
        int number = 0;
        if (!parseInteger(value, number))
            return ScriptDriver::error("prefs set int needs a whole number.");
        Engine::prefs().setInt(key, number);
    } else if (kind == "float") {
        double number = 0;
        if (!parseDouble(value, number))
            return ScriptDriver::error("prefs set float needs a number.");
        Engine::prefs().setFloat(key, static_cast<float>(number));
    } else if (kind == "string") {
        Engine::prefs().setString(key, value);
    } else {
        return ScriptDriver::error(usage);
    }
    return prefsValue(key);
}

std::string logs(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("logs takes no arguments.");
    Engine::Json::Writer out;
    out.beginObject();
    out.key("lines");
    out.beginArray();
    for (const Engine::LogLine& line : Engine::Log::takeCaptured()) {
        out.beginObject();
        out.field("level", Engine::Log::levelName(line.level));
        out.field("text", std::string_view(line.text));
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.take();
}

std::string seed(ScriptDriver&, const std::vector<std::string>& words) {
    std::uint64_t value = 0;
    if (words.size() != 2 || !parseInteger(words[1], value))
        return ScriptDriver::error("seed needs a whole number that is not negative.");
    Engine::Random::seed(value);
    return ScriptDriver::ok();
}

std::string quit(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("quit takes no arguments.");
    driver.runtime().notifyQuit();
    Engine::prefs().save();
    driver.requestQuit();
    return ScriptDriver::ok();
}

} // namespace

void registerBasicCommands(ScriptDriver& driver) {
    driver.registerCommand("advance", advance);
    driver.registerCommand("prefs", prefs);
    driver.registerCommand("logs", logs);
    driver.registerCommand("seed", seed);
    driver.registerCommand("quit", quit);
}

} // namespace Cardora::App
