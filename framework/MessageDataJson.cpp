/*
 * Builds payloads from JSON, sorting each member by its type into the matching setter.
 * FromJsonText checks the text and its root before handing over to FromJson.
 */
#include "framework/MessageData.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Oskel {

MessageData MessageData::FromJson(const Engine::Json::Value& object) {
    MessageData data;
    for (const Engine::Json::Value::Member& member : object.members()) {
        std::string key(member.key);
        const Engine::Json::Value& value = member.value;
        // isInt is asked before isNumber so that whole numbers keep their kind: 5 is stored as
        // Int, while 2.5 and 3000000000, which is too large for 32 bits, become Float. What is
        // left, such as null, is stored as an empty any, which kindOf reports as Other.
        if (value.isBool())
            data.setBool(std::move(key), value.asBool());
        else if (value.isInt())
            data.setInt(std::move(key), value.asInt());
        else if (value.isNumber())
            data.setFloat(std::move(key), value.asDouble());
        else if (value.isString())
            data.setString(std::move(key), std::string(value.asString()));
        else
            data._values.insert_or_assign(std::move(key), Value{std::any()});
    }
    return data;
}

std::optional<MessageData> MessageData::FromJsonText(std::string_view text) {
    Engine::Json::Document document = Engine::Json::Document::parse(text);
    if (!document.ok()) {
        Engine::Log::error("MessageData: the payload is not valid JSON: " + document.error());
        return std::nullopt;
    }
    // Checked here because FromJson would turn an array or a bare number into an empty payload
    // without a word.
    if (!document.root().isObject()) {
        Engine::Log::error("MessageData: the payload must be a JSON object");
        return std::nullopt;
    }
    return FromJson(document.root());
}

} // namespace Oskel
