// The wall clock: its moment format, a pinned clock that the frames advance, and the game time
// the log keeps with each line.

#include "platform/WallClock.h"

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace {

using Engine::WallClock::LocalTime;

// Fields have fixed widths, the separator is a T and no zone suffix is accepted. Days are checked
// against the month and year: 29 February passes in 2024 and fails in 2023.
TEST(WallClock, ParsesOnlyValidMomentsAndFormatsThemBack) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2024-02-29T23:59:59", true},  {"1999-12-31T00:00:00", true},
        {"2023-02-29T12:00:00", false}, {"2024-13-01T12:00:00", false},
        {"2024-04-31T12:00:00", false}, {"2024-01-01T24:00:00", false},
        {"2024-01-01T12:60:00", false}, {"2024-01-01 12:00:00", false},
        {"2024-1-01T12:00:00", false},  {"2024-01-01T12:00:00Z", false},
        {"2024-01-01", false},          {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<LocalTime> moment = Engine::WallClock::parse(c.text);
        ASSERT_EQ(moment.has_value(), c.valid);
        if (moment) {
            EXPECT_EQ(Engine::WallClock::format(*moment), c.text);
        }
    }
}

TEST(WallClock, APinnedClockAdvancesWithTheFramesUnscaledTime) {
    Engine::Harness h;
    // Time that ran before the clock was pinned must not be added to it.
    h.seconds(3);
    Engine::WallClock::set(*Engine::WallClock::parse("2024-12-31T23:59:58"));
    EXPECT_TRUE(Engine::WallClock::isPinned());
    EXPECT_EQ(Engine::WallClock::format(Engine::WallClock::now()), "2024-12-31T23:59:58");
    Engine::Time::setTimeScale(0.5f);
    // At 60 frames a second, 120 frames make the two seconds to midnight, and one more absorbs
    // rounding. Had the halved time scale counted, the clock would still read 23:59:59.
    h.frames(121);
    EXPECT_EQ(Engine::WallClock::format(Engine::WallClock::now()), "2025-01-01T00:00:00");
    EXPECT_EQ(Engine::WallClock::formatDate(Engine::WallClock::today()), "2025-01-01");
    // The pin is shared by the whole process and would otherwise reach later tests.
    Engine::WallClock::reset();
    EXPECT_FALSE(Engine::WallClock::isPinned());
}

TEST(LogTime, EachCapturedLineKeepsTheGameTimeItWasWrittenAt) {
    Engine::Harness h;
    Engine::Log::info("at start");
    h.seconds(2.5);
    Engine::Log::warning("later");
    std::vector<Engine::LogLine> lines = h.log().take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].t, 0.0);
    // Time moves in whole frames, so the stamp may be off by up to one.
    EXPECT_NEAR(lines[1].t, 2.5, 1.0 / 60);
}

} // namespace
