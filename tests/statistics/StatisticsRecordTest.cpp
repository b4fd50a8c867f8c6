#include "StatisticsTable.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

using namespace StatisticsTest;

namespace {

constexpr const char* kOne = "STATISTICS_ONE_DECK_RULE";
constexpr const char* kThree = "STATISTICS_THREE_DECK_RULE";
constexpr const char* kSpider = "STATISTICS_SPIDER";
constexpr const char* kFreecell = "STATISTICS_FREECELL";

// What the session invokes when a game is won, in its order.
void win(StatisticsController& s, std::int64_t clock, std::int64_t moves, std::int64_t score) {
    for (std::int64_t i = 0; i < moves; ++i)
        s.Moves.invoke();
    s.PlayedGamesTime.invoke(clock);
    s.AverageTime.invoke();
    s.IncreaseScore.invoke(score);
    s.IncreaseWonGames.invoke();
    s.BestTime.invoke(clock);
    s.BestMoves.invoke(moves);
}

} // namespace

TEST(StatisticsRecord, TheFirstLaunchCreatesTheRecordOfTheTablesKindAndCountsTheGameAtOnce) {
    struct Case {
        Kind kind;
        const char* key;
    } cases[] = {{Kind::Klondike, kOne}, {Kind::Spider, kSpider}, {Kind::Freecell, kFreecell}};
    for (const Case& c : cases) {
        freshStore();
        StatisticsTable t(c.kind);
        EXPECT_EQ(record(c.key), "0/0/0/1/0/0/0/0/0/0") << c.key;
        EXPECT_EQ(Engine::prefs().keys(), std::vector<std::string>{c.key}) << "no other record";
        EXPECT_EQ(t.text("PlayedGamesAmountText"), "1");
        EXPECT_EQ(t.text("BestGameTimeText"), "00:00:00");
        EXPECT_EQ(t.text("GameVersionText"), "GAME VERSION V." + Engine::Application::version());
    }

    // A table of no known kind keeps no record at all.
    freshStore();
    StatisticsTable none(Kind::None);
    none.h.seconds(3);
    none.stats->Moves.invoke();
    EXPECT_TRUE(Engine::prefs().keys().empty());
}

TEST(StatisticsRecord, AWinFillsTheWinningPositionsAndTheNextStartTheAverageScore) {
    freshStore();
    // Eight games before this run; the run's start makes nine.
    Engine::prefs().setString(kSpider, "0/0/0/8/0/0/0/0/0/0");
    {
        StatisticsTable t(Kind::Spider);
        std::int64_t tableTime = t.stats->GameTimeAmount();
        win(*t.stats, 125, 80, 4500);
        EXPECT_EQ(record(kSpider), std::to_string(tableTime) + "/125/13/9/1/80/4500/0/125/80")
            << "average time 125 / 9 started games; the average score waits for the next start";
        EXPECT_EQ(t.text("AverageGameTimeText"), "00:00:13");
        EXPECT_EQ(t.text("WonGamesAmountText"), "1");
        EXPECT_EQ(t.text("BestGameMovesText"), "80");
        EXPECT_EQ(t.text("MovesAmountText"), "80");

        // Slower but shorter: the best time stays, the fewest moves follow.
        win(*t.stats, 140, 70, 3000);
        EXPECT_EQ(record(kSpider),
                  std::to_string(t.stats->GameTimeAmount()) + "/265/29/9/2/150/7500/0/125/70");
        EXPECT_EQ(t.text("BestGameTimeText"), "00:02:05");
    }
    StatisticsTable next(Kind::Spider);
    EXPECT_EQ(next.stats->PlayedGamesAmount(), 10);
    EXPECT_EQ(next.stats->AverageGameTime(), 29) << "265 / 9, before this start counts";
    EXPECT_EQ(next.stats->AverageScoreAmount(), 3750) << "7500 / 2";
    EXPECT_EQ(next.text("AverageScoreAmountText"), "3750");
}

TEST(StatisticsRecord, AveragesKeepTheirStoredValuesWhileTheirDivisorIsZero) {
    freshStore();
    // No game started and none won, yet sums stored (a record of the other draw rule can get a
    // won clock before its first start): nothing may divide by zero.
    Engine::prefs().setString(kFreecell, "0/50/0/0/0/0/300/0/0/0");
    StatisticsTable t(Kind::Freecell);
    EXPECT_FALSE(t.stats->IsDamaged(kFreecell));
    EXPECT_EQ(record(kFreecell), "0/50/0/1/0/0/300/0/0/0")
        << "the start counts the game, but neither average changes";

    // Values in memory that no record may hold: still no division.
    t.stats->SetPlayedGamesAmount(0);
    t.stats->SetAverageGameTime(7);
    t.stats->SetAverageScoreAmount(9);
    t.stats->AverageTime.invoke();
    t.stats->AverageScore.invoke();
    EXPECT_EQ(t.stats->AverageGameTime(), 7);
    EXPECT_EQ(t.stats->AverageScoreAmount(), 9);

    // Averages truncate towards zero, negative sums included.
    t.stats->SetTimeForAllPlayedGames(-7);
    t.stats->SetPlayedGamesAmount(2);
    t.stats->SetWonGamesAmount(2);
    t.stats->SetAllScoreAmount(-7);
    t.stats->AverageTime.invoke();
    t.stats->AverageScore.invoke();
    EXPECT_EQ(t.stats->AverageGameTime(), -3);
    EXPECT_EQ(t.stats->AverageScoreAmount(), -3);
}

TEST(StatisticsRecord, CountsAndSumsStopAtTheirTypesMaximumAndStayReadable) {
    constexpr const char* kMax32 = "2147483647";
    constexpr const char* kMax64 = "9223372036854775807";
    {
        freshStore();
        // Every game started and won that 32 bits can count: the start and a win add none.
        Engine::prefs().setString(kSpider, "0/0/0/2147483647/2147483647/0/0/0/0/0");
        StatisticsTable t(Kind::Spider);
        EXPECT_EQ(record(kSpider), "0/0/0/2147483647/2147483647/0/0/0/0/0");
        win(*t.stats, 100, 1, 500);
        EXPECT_EQ(t.stats->PlayedGamesAmount(), 2147483647);
        EXPECT_EQ(t.stats->WonGamesAmount(), 2147483647);
        EXPECT_EQ(t.text("PlayedGamesAmountText"), kMax32);
    }
    StatisticsTable again(Kind::Spider);
    EXPECT_FALSE(again.stats->IsDamaged(kSpider));
    EXPECT_EQ(again.stats->WonGamesAmount(), 2147483647);

    // The 64-bit pieces: the table clock, the won clocks, the moves and the scores. A game
    // clock near the int maximum adds to a sum already near the 64-bit one.
    freshStore();
    Engine::prefs().setString(kFreecell,
                              "9223372036854775806/9223372036854775000/0/1/1/9223372036854775807/"
                              "9223372036854775807/0/1/1");
    {
        StatisticsTable t(Kind::Freecell);
        ASSERT_FALSE(t.stats->IsDamaged(kFreecell));
        t.h.seconds(3);
        win(*t.stats, 2147483647, 2, 2147483647);
        EXPECT_EQ(t.stats->GameTimeAmount(), INT64_MAX);
        EXPECT_EQ(t.stats->TimeForAllPlayedGames(), INT64_MAX);
        EXPECT_EQ(t.stats->MovesAmount(), INT64_MAX);
        EXPECT_EQ(t.stats->AllScoreAmount(), INT64_MAX);
        EXPECT_EQ(t.text("MovesAmountText"), kMax64);
        EXPECT_EQ(record(kFreecell), std::string(kMax64) + "/" + kMax64 +
                                         "/4611686018427387903/2/2/" + kMax64 + "/" + kMax64 + "/" +
                                         kMax64 + "/1/1")
            << "the average time is the saturated sum over 2 games; the average score was taken "
               "at the start";
    }
    StatisticsTable next(Kind::Freecell);
    EXPECT_FALSE(next.stats->IsDamaged(kFreecell));
    EXPECT_EQ(next.stats->AverageScoreAmount(), INT64_MAX / 2);
}

// Whatever the hooks are handed and in whatever order, the record written is one the next
// start reads whole: a won game the record never saw start, bests without a win, and values
// no session produces.
TEST(StatisticsRecord, NoHookWritesARecordTheReaderRefuses) {
    struct Case {
        const char* what;
        void (*hooks)(StatisticsController&);
        const char* written; // after the table clock's first count
    } cases[] = {
        {"a win the record never saw start",
         [](StatisticsController& s) {
             s.SetPlayedGamesAmount(0);
             win(s, 40, 2, 900);
         },
         "1/40/0/1/1/2/900/0/40/2"},
        {"bests with no win",
         [](StatisticsController& s) {
             s.BestTime.invoke(30);
             s.BestMoves.invoke(5);
         },
         "1/0/0/1/0/0/0/0/0/0"},
        {"a best time beyond the won clocks",
         [](StatisticsController& s) {
             win(s, 40, 2, 900);
             s.SetBestGameTime(0);
             s.BestTime.invoke(41);
             s.Moves.invoke();
         },
         "1/40/40/1/1/3/900/0/0/2"},
        {"negative clocks, scores and moves",
         [](StatisticsController& s) {
             s.PlayedGamesTime.invoke(-5);
             s.IncreaseGamesTime.invoke(-5);
             s.IncreaseScore.invoke(-900);
             s.IncreaseWonGames.invoke();
             s.BestTime.invoke(-1);
             s.BestMoves.invoke(-1);
         },
         "1/0/0/1/1/0/0/0/0/0"},
    };
    for (const Case& c : cases) {
        freshStore();
        {
            StatisticsTable t(Kind::Spider);
            t.h.frames(1);
            Engine::Log::setEchoToStderr(false);
            c.hooks(*t.stats);
            Engine::Log::setEchoToStderr(true);
            EXPECT_EQ(record(kSpider), c.written) << c.what;
        }
        Engine::Log::setEchoToStderr(false);
        StatisticsTable next(Kind::Spider);
        Engine::Log::setEchoToStderr(true);
        EXPECT_FALSE(next.stats->IsDamaged(kSpider)) << c.what << ": " << c.written;
    }
}

TEST(StatisticsRecord, TheTimeFormatPadsEachPartToTwoDigitsAndKeepsWholeHours) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {59, "00:00:59"},     {60, "00:01:00"},
                 {3600, "01:00:00"},    {3725, "01:02:05"},   {86399, "23:59:59"},
                 {360000, "100:00:00"}, {362439, "100:40:39"}};
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsController::ConvertLongToTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(StatisticsRecord, ARecordIsReadPieceByPieceWithEmptyPiecesDropped) {
    freshStore();
    Engine::prefs().setString(kSpider, "/3725//250/125/4/2/40/9000/4500/95/60/");
    StatisticsTable t(Kind::Spider);
    EXPECT_FALSE(t.stats->IsDamaged(kSpider));
    EXPECT_EQ(t.stats->TimeForAllPlayedGames(), 250);
    EXPECT_EQ(t.stats->MovesAmount(), 40);
    EXPECT_EQ(t.stats->BestGameMoves(), 60);
    EXPECT_EQ(t.text("PlayedGamesAmountText"), "5");
    EXPECT_EQ(t.text("BestGameTimeText"), "00:01:35");
    EXPECT_EQ(record(kSpider), "3725/250/62/5/2/40/9000/4500/95/60")
        << "written back in plain form, with the start's averages 250 / 4 and 9000 / 2";
}

TEST(StatisticsRecord, ADamagedRecordStopsTheReadingAndIsNeverOverwritten) {
    // Each case spoils one piece of "11/22/3/4/2/6/70/8/9/10", a record the reader takes whole.
    struct Case {
        const char* stored;
        int readBeforeTheFault; // pieces set before the bad one
        const char* why;
    } cases[] = {
        {"11/22/3", 3, "missing"},                                       // too few pieces
        {"11/22/x/4/2/6/70/8/9/10", 2, "not a 64-bit integer"},          // not a number
        {"11/22/3/4/2/6/70/8/9/1.5", 9, "not a 64-bit integer"},         // not an integer
        {"11/22/3/2147483648/2/6/70/8/9/10", 3, "not a 32-bit integer"}, // beyond 32 bits
        {"11/22/3/4/2/ 6/70/8/9/10", 5, "not a 64-bit integer"},         // not plain decimal
        {"11/22/3/4/2/6/70/+8/9/10", 7, "not a 64-bit integer"},         // no sign but "-"
        {"", 0, "missing"},
        // Values no record of the game can hold.
        {"-11/22/3/4/2/6/70/8/9/10", 0, "-11 is negative"},
        {"11/-22/3/4/2/6/70/8/9/10", 1, "-22 is negative"},
        {"11/22/3/4/2/-6/70/8/9/10", 5, "-6 is negative"},
        {"11/22/3/-4/2/6/70/8/9/10", 3, "-4 is negative"},
        {"11/22/3/4/2/6/70/8/9/-1", 9, "-1 is negative"},
        {"11/22/23/4/2/6/70/8/9/10", 2, "an average time of 23 s beyond the won clocks' sum of 22"},
        {"11/22/3/0/0/6/0/0/0/0", 3, "an average time of 3 s with no game started"},
        {"11/22/3/4/2/6/70/71/9/10", 7, "an average score of 71 beyond the scores' sum of 70"},
        {"11/22/3/4/0/6/70/8/0/0", 7, "an average score of 8 with no game won"},
        {"11/22/3/4/2/6/70/8/23/10", 8, "a best time of 23 s beyond the won clocks' sum of 22"},
        {"11/22/3/4/0/6/70/0/9/0", 8, "a best time of 9 s with no game won"},
        {"11/22/3/4/0/6/70/0/0/10", 9, "fewest moves of 10 with no game won"},
    };
    for (const Case& c : cases) {
        freshStore();
        Engine::prefs().setString(kFreecell, c.stored);
        Engine::Log::setEchoToStderr(false);
        StatisticsTable t(Kind::Freecell);
        Engine::Log::setEchoToStderr(true);
        EXPECT_TRUE(t.h.log().containsFragment("Statistics record STATISTICS_FREECELL is damaged "
                                               "at piece " +
                                               std::to_string(c.readBeforeTheFault) + " ("))
            << c.stored;
        EXPECT_TRUE(t.h.log().containsFragment(c.why)) << c.stored;
        EXPECT_TRUE(t.stats->IsDamaged(kFreecell));
        // The pieces before the fault are read; the ones after it keep their old values.
        EXPECT_EQ(t.stats->GameTimeAmount(), c.readBeforeTheFault >= 1 ? 11 : 0) << c.stored;
        EXPECT_EQ(t.stats->TimeForAllPlayedGames(), c.readBeforeTheFault >= 2 ? 22 : 0) << c.stored;
        EXPECT_EQ(t.stats->BestGameMoves(), 0);
        // The start, the table clock, moves and a win all leave the stored record alone.
        t.h.seconds(3);
        win(*t.stats, 100, 3, 500);
        EXPECT_EQ(record(kFreecell), c.stored);
    }
    // An int under the key is as unreadable as a bad string.
    freshStore();
    Engine::prefs().setInt(kOne, 5);
    Engine::Log::setEchoToStderr(false);
    StatisticsTable klondike(Kind::Klondike);
    Engine::Log::setEchoToStderr(true);
    EXPECT_TRUE(klondike.stats->IsDamaged(kOne));
    EXPECT_EQ(Engine::prefs().getInt(kOne), 5);
}

// Earlier versions could win a game in a record that had not counted its start; the record is
// the player's history, so it is mended (the games won count as started) rather than refused.
TEST(StatisticsRecord, MoreGamesWonThanStartedAreCountedAsStarted) {
    freshStore();
    Engine::prefs().setString(kFreecell, "11/22/3/0/2147483647/6/70/8/9/10");
    Engine::Log::setEchoToStderr(false);
    StatisticsTable t(Kind::Freecell);
    Engine::Log::setEchoToStderr(true);
    EXPECT_FALSE(t.stats->IsDamaged(kFreecell));
    EXPECT_TRUE(t.h.log().containsFragment("counts 2147483647 games won of 0 started"));
    EXPECT_EQ(t.text("PlayedGamesAmountText"), "2147483647") << "the start saturates";
    EXPECT_EQ(t.stats->BestGameMoves(), 10);
}

TEST(StatisticsRecord, EachDrawRuleKeepsItsOwnRecordAndTheClockWaitsWhileTheOtherIsShown) {
    freshStore();
    Engine::prefs().setString(kThree, "500/0/0/3/0/0/0/0/0/0");
    StatisticsTable t(Kind::Klondike);
    StatisticsController& s = *t.stats;
    t.h.seconds(3.5);
    std::int64_t oneTime = s.GameTimeAmount();
    EXPECT_GE(oneTime, 3);
    EXPECT_EQ(record(kOne), std::to_string(oneTime) + "/0/0/1/0/0/0/0/0/0");
    EXPECT_EQ(record(kThree), "500/0/0/3/0/0/0/0/0/0") << "the other rule's record is untouched";

    // The window shows draw three while the draw-one game goes on.
    ASSERT_TRUE(s._threeDrawRuleToggle->click());
    EXPECT_EQ(s.CurrentStatisticRule, DeckRule::THREE_RULE);
    EXPECT_FALSE(s._oneDrawRuleToggle->isOn());
    EXPECT_EQ(t.text("PlayedGamesAmountText"), "3");
    EXPECT_EQ(t.text("GameTimeAmountText"), "00:08:20");
    t.h.seconds(3);
    EXPECT_EQ(record(kOne), std::to_string(oneTime) + "/0/0/1/0/0/0/0/0/0");
    EXPECT_EQ(record(kThree), "500/0/0/3/0/0/0/0/0/0");

    // Back on draw one, the clock counts again, from its first step.
    s.InitRuleToggle(DeckRule::ONE_RULE);
    EXPECT_EQ(s.CurrentStatisticRule, DeckRule::ONE_RULE);
    EXPECT_TRUE(s._oneDrawRuleToggle->isOn());
    t.h.frames(2);
    EXPECT_EQ(s.GameTimeAmount(), oneTime + 1);

    // A draw-three game counts in the draw-three record once the controller says so.
    t.runningRule = DeckRule::THREE_RULE;
    s.InitRuleToggle(DeckRule::THREE_RULE);
    EXPECT_TRUE(s._threeDrawRuleToggle->isOn());
    EXPECT_FALSE(s._oneDrawRuleToggle->isOn());
    s.PlayedGames.invoke();
    s.Moves.invoke();
    t.h.seconds(1.1);
    EXPECT_EQ(record(kThree), "501/0/0/4/0/1/0/0/0/0");
    EXPECT_EQ(record(kOne), std::to_string(oneTime + 1) + "/0/0/1/0/0/0/0/0/0");
}

TEST(StatisticsRecord, ShownAndRunningRulesApartNeitherRecordTakesTheOthersNumbers) {
    freshStore();
    Engine::prefs().setString(kThree, "500/0/0/3/0/0/0/0/0/0");
    StatisticsTable t(Kind::Klondike);
    ASSERT_TRUE(t.stats->_threeDrawRuleToggle->click());
    Engine::Log::setEchoToStderr(false);
    t.stats->Moves.invoke();
    Engine::Log::setEchoToStderr(true);
    EXPECT_EQ(record(kOne).substr(record(kOne).find('/')), "/0/0/1/0/0/0/0/0/0")
        << "the draw-one record keeps its own numbers";
    EXPECT_EQ(record(kThree), "500/0/0/3/0/1/0/0/0/0");
}

TEST(StatisticsRecord, TheTableClockCountsOneSecondPerTickHoweverLongTheGap) {
    freshStore();
    StatisticsTable t(Kind::Spider);
    t.h.frames(1); // the first fixed step counts at once
    std::int64_t first = t.stats->GameTimeAmount();
    EXPECT_EQ(first, 1);
    t.h.runtime().runFrame(0.5);
    EXPECT_EQ(t.stats->GameTimeAmount(), 1) << "not a whole second yet";
    t.h.runtime().runFrame(3600); // back from an hour in the background
    EXPECT_EQ(t.stats->GameTimeAmount(), 2);
    EXPECT_EQ(record(kSpider), "2/0/0/1/0/0/0/0/0/0");
}

TEST(StatisticsRecord, NoInstanceOutlivesItsScene) {
    freshStore();
    auto t = std::make_unique<StatisticsTable>(Kind::Spider);
    EXPECT_EQ(StatisticsController::Instance, t->stats);
    t.reset();
    EXPECT_EQ(StatisticsController::Instance, nullptr);
}
