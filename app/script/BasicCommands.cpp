// The driver commands that need no game: time, the preferences store, the log, the shared
// random generator and quitting.

#include "app/script/CommandNumbers.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Cardora::App {
namespace {

// The quoted word, for error sentences.
std::string inQuotes(const std::string& word) {
    return "'" + word + "'";
}

// The range check happens before a single frame is run, so a refused number leaves the game where
// it was. `advance 2.5` runs 150 frames at 1/60 s. As the lowest value is 0, a word with a minus
// sign is turned down by the number reader.
std::string advance(ScriptDriver& driver, const std::vector<std::string>& words) {
    const std::string range =
        "seconds from 0 to 3600 (one hour of game time: 216000 frames of 1/60 s)";
    if (words.size() != 2)
        return ScriptDriver::error("advance takes one number of " + range + ".");
    std::optional<double> seconds =
        readNumber<double>(words[1], 0.0, ScriptDriver::kLongestRunSeconds);
    if (!seconds)
        return ScriptDriver::error("advance takes " + range + "; " + inQuotes(words[1]) +
                                   " is not such a number.");
    driver.runFor(*seconds);
    return driver.stateOrOk();
}

// Reads the key back from the store, so after a write the answer shows what is stored and not what
// was asked for. A missing key answers "exists":false with no kind or value; a key that is present
// has "kind" and "value" and no "exists" field.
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

// Every path that succeeds ends in prefsValue(), so get, set and delete answer in the same form;
// after a delete that is normally "exists":false. Surplus words after `get KEY` or `delete KEY`
// fall through to the usage error.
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
        // The answer vouches for the write: it is on disk before it is given.
        Engine::prefs().flush();
        return prefsValue(key);
    }
    // Five words are the least a `set` can have: prefs, set, the key, the kind and the start of
    // the value. This check also makes words[3] and the rest of the line from word 4 valid to
    // read.
    if (verb != "set" || words.size() < 5)
        return ScriptDriver::error(usage);
    const std::string& kind = words[3];
    // The value is the rest of the line, so a string may hold spaces: `prefs set title string Big
    // Win` stores "Big Win". For a number the whole rest must be the number, so `int 5 6` is
    // refused.
    std::string value = driver.restOfLine(4);
    if (kind == "int") {
        std::optional<int> number = readNumber<int>(value);
        if (!number)
            return ScriptDriver::error("prefs set int takes a whole number from -2147483648 to "
                                       "2147483647; " +
                                       inQuotes(value) + " is not one.");
        Engine::prefs().setInt(key, *number);
    } else if (kind == "float") {
        // A number too small for a float is still accepted and rounds to zero or a tiny float, as
        // 1e-50 does; 1e39 is too large and is refused.
        std::optional<float> number = readNumber<float>(value);
        if (!number)
            return ScriptDriver::error("prefs set float takes a finite number that a float holds "
                                       "(at most about 3.4e38 either side of 0); " +
                                       inQuotes(value) + " is not one.");
        Engine::prefs().setFloat(key, *number);
    } else if (kind == "string") {
        Engine::prefs().setString(key, value);
    } else {
        return ScriptDriver::error(usage);
    }
    // Reached after a write only: a bad number or an unknown kind has returned by now, with the
    // store untouched.
    Engine::prefs().flush();
    return prefsValue(key);
}

std::string logs(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("logs takes no arguments.");
    Engine::Json::Writer out;
    out.beginObject();
    out.key("lines");
    out.beginArray();
    // With nothing captured the answer still has "lines", as an empty array.
    for (const Engine::LogLine& line : Engine::Log::takeCaptured()) {
        out.beginObject();
        out.field("level", Engine::Log::levelName(line.level));
        out.field("text", std::string_view(line.text));
        out.field("t", line.t);
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.take();
}

std::string seed(ScriptDriver&, const std::vector<std::string>& words) {
    const std::string range = "whole number from 0 to 18446744073709551615";
    if (words.size() != 2)
        return ScriptDriver::error("seed takes one " + range + ".");
    // The type is unsigned, so "-1" is refused and does not wrap round to the largest value. The
    // full 64-bit range is open to scripts.
    std::optional<std::uint64_t> value = readNumber<std::uint64_t>(words[1]);
    if (!value)
        return ScriptDriver::error("seed takes a " + range + "; " + inQuotes(words[1]) +
                                   " is not one.");
    Engine::Random::seed(*value);
    return ScriptDriver::ok();
}

std::string quit(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("quit takes no arguments.");
    // The order matters: the game is told first, so preferences it writes in response are in the
    // store when it is saved. The quit is requested last, and the command still gives its answer.
    driver.runtime().notifyQuit();
    Engine::prefs().save();
    driver.requestQuit();
    return ScriptDriver::ok();
}

} // namespace

// The name is the first word of the command line and handlers get it as words[0], so a command
// without arguments sees exactly one word.
void registerBasicCommands(ScriptDriver& driver) {
    driver.registerCommand("advance", advance);
    driver.registerCommand("prefs", prefs);
    driver.registerCommand("logs", logs);
    driver.registerCommand("seed", seed);
    driver.registerCommand("quit", quit);
}

} // namespace Cardora::App
