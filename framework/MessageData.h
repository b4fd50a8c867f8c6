#pragma once

// The payload of a bus message: a map from text keys to whole numbers, decimal numbers, flags,
// texts and opaque values such as result callbacks. Handlers read it tolerantly: every getter
// takes the handler's default for a missing key, so a message without payload, or with fewer
// keys than expected, still gets a sensible reading.

#include <any>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Json {
class Value;
}

namespace Oskel {

enum class MessageValueKind { Missing, Int, Float, Bool, Text, Other };

class MessageData {
public:
    // What a whole-number read found. A key holding another kind reads as 0 with wrongKind
    // set, so a handler can write its warning before going on with 0.
    struct IntReading {
        int value = 0;
        bool wrongKind = false;
    };

    MessageData() = default;

    // A payload from a JSON object: integers that fit 32 bits become whole numbers, other
    // numbers decimal numbers, and booleans and strings keep their kind. Nulls, arrays and
    // objects are kept as values of another kind, so handlers see a wrong kind, not a gap.
    // A value that is not an object gives an empty payload.
    static MessageData FromJson(const Engine::Json::Value& object);
    // Parses the text first; nullopt, with an error line, when it is not one JSON object.
    static std::optional<MessageData> FromJsonText(std::string_view text);

    MessageData& setInt(std::string key, int value);
    MessageData& setFloat(std::string key, double value);
    MessageData& setBool(std::string key, bool value);
    MessageData& setString(std::string key, std::string value);
    // Callbacks and other values the bus only carries; read back with getCallback<T>.
    template <class T>
    MessageData& setCallback(std::string key, T callback) {
        _values.insert_or_assign(std::move(key), Value{std::any(std::move(callback))});
        return *this;
    }

    bool has(std::string_view key) const { return _values.find(key) != _values.end(); }
    MessageValueKind kindOf(std::string_view key) const;
    std::size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }

    IntReading readInt(std::string_view key, int fallback) const;
    int getInt(std::string_view key, int fallback) const { return readInt(key, fallback).value; }
    // Whole numbers widen; any other kind gives the fallback.
    double getFloat(std::string_view key, double fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    // The text, or nullopt when the key is missing or holds another kind ("no text").
    std::optional<std::string> getString(std::string_view key) const;
    // The fallback when the key is missing; an empty text when it holds another kind.
    std::string getString(std::string_view key, std::string fallback) const;
    // The stored callback, or nullptr when the key is missing or holds another type.
    template <class T>
    const T* getCallback(std::string_view key) const {
        const Value* value = find(key);
        const std::any* any = value ? std::get_if<std::any>(value) : nullptr;
        return any ? std::any_cast<T>(any) : nullptr;
    }

private:
    using Value = std::variant<int, double, bool, std::string, std::any>;

    const Value* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Oskel
