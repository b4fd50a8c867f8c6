/*
 * Checks a keyed bag of values that is filled either by chained setters or from JSON text. Each
 * value keeps its kind, and a read depends on whether the key is missing, holds the kind asked for
 * or holds another one. Only a missing key yields the caller's default; a wrong kind yields a
 * fixed empty result instead.
 */
#include "framework/MessageData.h"

#include "platform/Log.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Oskel;

namespace {

TEST(MessageData, ReadsEachKindWithPerKeyDefaults) {
    MessageData data;
    data.setInt("level", 3).setFloat("ratio", 0.5).setBool("on", true).setString("name", "x");

    EXPECT_EQ(data.getInt("level", 9), 3);
    EXPECT_EQ(data.getInt("missing", 9), 9);
    EXPECT_EQ(data.getFloat("level", 0), 3.0); // whole numbers widen
    EXPECT_EQ(data.getFloat("ratio", 0), 0.5);
    EXPECT_TRUE(data.getBool("on", false));
    EXPECT_EQ(data.getString("name"), "x");
    EXPECT_EQ(data.getString("missing", "ScreenName"), "ScreenName");

    // Wrong kinds: a whole number reads as 0 with a mark, a text as no text.
    MessageData::IntReading reading = data.readInt("name", 5);
    EXPECT_EQ(reading.value, 0);
    EXPECT_TRUE(reading.wrongKind);
    // A missing key is not a wrong kind: it gives the default without the mark.
    EXPECT_FALSE(data.readInt("missing", 5).wrongKind);
    EXPECT_EQ(data.getString("level"), std::nullopt);
    // The key exists but holds a number, so the result is an empty text and not "fallback".
    EXPECT_EQ(data.getString("level", "fallback"), "");
}

TEST(MessageData, CarriesCallbacksByType) {
    int received = -1;
    std::function<void(int)> callback = [&](int result) { received = result; };
    MessageData data;
    data.setCallback("callback", callback);

    EXPECT_EQ(data.kindOf("callback"), MessageValueKind::Other);
    // The callback comes back only under the exact type it was stored with. Asking for a `bool`
    // parameter in place of `int` gives null rather than a conversion.
    EXPECT_EQ(data.getCallback<std::function<void(bool)>>("callback"), nullptr);
    ASSERT_NE(data.getCallback<std::function<void(int)>>("callback"), nullptr);
    (*data.getCallback<std::function<void(int)>>("callback"))(4);
    EXPECT_EQ(received, 4);
}

TEST(MessageData, FromJsonKeepsKindsAndRejectsWhatIsNotAnObject) {
    std::optional<MessageData> data = MessageData::FromJsonText(
        R"({"level": 7, "ratio": 1.5, "big": 3000000000, "on": false, "name": "Menu",
            "list": [1], "none": null})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->kindOf("level"), MessageValueKind::Int);
    EXPECT_EQ(data->kindOf("ratio"), MessageValueKind::Float);
    // 3000000000 is above 2147483647, the largest 32-bit int, so it is kept as a Float instead of
    // being cut down.
    EXPECT_EQ(data->kindOf("big"), MessageValueKind::Float);
    EXPECT_EQ(data->kindOf("on"), MessageValueKind::Bool);
    EXPECT_EQ(data->kindOf("name"), MessageValueKind::Text);
    EXPECT_EQ(data->kindOf("list"), MessageValueKind::Other);
    // A JSON null counts as a present key of the wrong kind, not as a missing key.
    EXPECT_TRUE(data->readInt("none", 1).wrongKind);

    Engine::ScopedLogCapture log;
    EXPECT_FALSE(MessageData::FromJsonText("[1]"));
    EXPECT_TRUE(
        log.contains(Engine::LogLevel::Error, "MessageData: the payload must be a JSON object"));
    EXPECT_FALSE(MessageData::FromJsonText("{"));
    EXPECT_TRUE(log.containsFragment("MessageData: the payload is not valid JSON: "));
}

} // namespace
