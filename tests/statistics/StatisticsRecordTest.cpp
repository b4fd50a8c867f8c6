#include "StatisticsTable.h"
#include "platform/Application.h"
#include "platform/Log.h"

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
    // No game started and none won, yet averages stored: nothing may divide by zero.
    Engine::prefs().setString(kFreecell, "0/50/7/0/0/0/300/9/0/0");
    StatisticsTable t(Kind::Freecell);
    EXPECT_EQ(record(kFreecell), "0/50/7/1/0/0/300/9/0/0")
        << "the start counts the game, but neither average changes";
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
    Engine::prefs().setString(kSpider, "/3725//250/125/4/2/-40/9000/4500/95/60/");
    StatisticsTable t(Kind::Spider);
    EXPECT_FALSE(t.stats->IsDamaged(kSpider));
    EXPECT_EQ(t.stats->TimeForAllPlayedGames(), 250);
    EXPECT_EQ(t.stats->MovesAmount(), -40);
    EXPECT_EQ(t.stats->BestGameMoves(), 60);
    EXPECT_EQ(t.text("PlayedGamesAmountText"), "5");
    EXPECT_EQ(t.text("BestGameTimeText"), "00:01:35");
    EXPECT_EQ(record(kSpider), "3725/250/62/5/2/-40/9000/4500/95/60")
        << "written back in plain form, with the start's averages 250 / 4 and 9000 / 2";
}

TEST(StatisticsRecord, ADamagedRecordStopsTheReadingAndIsNeverOverwritten) {
    struct Case {
        const char* stored;
        int readBeforeTheFault; // pieces set before the bad one
    } cases[] = {
        {"11/22/33", 3},                         // too few pieces
        {"11/22/x/4/5/6/7/8/9/10", 2},           // not a number
        {"11/22/33/4/5/6/7/8/9/1.5", 9},         // not an integer
        {"11/22/33/2147483648/5/6/7/8/9/10", 3}, // beyond 32 bits
        {"11/22/33/4/5/ 6/7/8/9/10", 5},         // not plain decimal
        {"11/22/33/4/5/6/7/+8/9/10", 7},         // no sign but "-"
        {"", 0},
    };
    for (const Case& c : cases) {
        freshStore();
        Engine::prefs().setString(kFreecell, c.stored);
        Engine::Log::setEchoToStderr(false);
        StatisticsTable t(Kind::Freecell);
        Engine::Log::setEchoToStderr(true);
        EXPECT_TRUE(t.h.log().containsFragment("Statistics record STATISTICS_FREECELL is damaged"))
            << c.stored;
        EXPECT_TRUE(t.stats->IsDamaged(kFreecell));
        // The pieces before the fault are read; the ones after it keep their old values.
        EXPECT_EQ(t.stats->GameTimeAmount(), c.readBeforeTheFault >= 1 ? 11 : 0) << c.stored;
        EXPECT_EQ(t.stats->TimeForAllPlayedGames(), c.readBeforeTheFault >= 2 ? 22 : 0);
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
