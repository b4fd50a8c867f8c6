// The driver's `events [SERVICE]`: the calls since the previous `events`, optionally one
// service's, each with its game time.

#include "app/script/EventsCommands.h"
#include "app/script/ScriptDriver.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/StandInAnalytics.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

namespace {

namespace Stand = Engine::StandInAnalytics;

struct EventsRun {
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};
    EventsRun() {
        Cardora::App::registerEventsCommands(driver);
        Stand::takeJournal(); // calls of earlier tests in this process
    }

    void call(std::string_view service, const std::string& name) {
        Stand::record({std::string(service), "event", name, {{"n", std::int64_t{1}}}});
    }
    // "service:name@t" of every event of the answer.
    std::vector<std::string> events(const std::string& line) {
        std::string answer = driver.execute(line);
        auto doc = Engine::Json::Document::parse(answer);
        std::vector<std::string> found;
        // The raw answer is reported as a failure here, so a test that expects an empty list
        // cannot pass on an answer that could not be read.
        if (!doc.ok() || !doc.root()["events"].isArray()) {
            ADD_FAILURE() << answer;
            return found;
        }
        for (Engine::Json::Value e : doc.root()["events"].elements()) {
            EXPECT_EQ(e["params"]["n"].asInt(), 1);
            // The time is rounded to tenths of a second: 0.5 s gives 0.5 * 10 + 0.5 = 5.5, cut to
            // 5, so small frame-step differences do not matter.
            found.push_back(std::string(e["service"].asString()) + ":" +
                            std::string(e["name"].asString()) + "@" +
                            std::to_string(static_cast<int>(e["t"].asDouble() * 10 + 0.5)));
        }
        return found;
    }
};

TEST(EventsCommand, AnswersTheCallsSinceThePreviousEventsOptionallyOfOneService) {
    EventsRun run;
    EXPECT_TRUE(run.events("events").empty());
    run.call(Stand::Singular, "Show");
    run.harness.seconds(0.5);
    run.call(Stand::IronSource, "Show_Menu");
    run.call(Stand::Singular, "Rated");
    EXPECT_EQ(run.events("events"),
              (std::vector<std::string>{"singular:Show@0", "ironsource:Show_Menu@5",
                                        "singular:Rated@5"}));
    EXPECT_TRUE(run.events("events").empty()) << "each call is answered once";

    // No game time passes after the earlier calls, so these still carry @5. Asking for one service
    // uses up the whole journal, including the Singular call that is not shown.
    run.call(Stand::Singular, "Moves_Added");
    run.call(Stand::IronSource, "Moves_Added");
    EXPECT_EQ(run.events("events ironsource"),
              std::vector<std::string>{"ironsource:Moves_Added@5"});
    EXPECT_TRUE(run.events("events singular").empty()) << "the previous events took them";
    EXPECT_TRUE(run.events("events tenjin").empty()) << "a silent service has nothing";
}

TEST(EventsCommand, RefusesAnUnknownServiceAndExtraWords) {
    EventsRun run;
    for (const char* line : {"events bogus", "events singular ironsource"}) {
        std::string answer = run.driver.execute(line);
        EXPECT_EQ(answer.rfind("{\"error\":", 0), 0u) << line << " → " << answer;
    }
}

} // namespace
