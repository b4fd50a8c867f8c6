// The clock, the moves and the score with their labels, the win, and the interstitial counter.

#include "SessionTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace SessionTest;

// Follows one score through two thirty-second costs. Adding points does not start the clock;
// CardMove does.
TEST(SessionCounters, TheClockStartsWithTheFirstMoveAndEveryThirtySecondsCostThirtyPoints) {
    SessionTable t;
    GameManager& s = *t.session;
    t.h.seconds(3);
    EXPECT_EQ(s.TimeCount(), 0) << "no clock before the first move";
    s.AddScoreValue(20);
    s.CardMove();
    EXPECT_EQ(s._stepsLabel->text(), "1");
    // Stops just short of the cost, then steps to 30.02 s in all. The small excess makes sure the
    // thirtieth second has been counted whatever the frame lengths add up to.
    t.h.seconds(29.5);
    EXPECT_EQ(s.ScoreCount(), 20);
    t.h.seconds(0.52);
    EXPECT_EQ(s.TimeCount(), 30);
    EXPECT_EQ(s.ScoreCount(), 0) << "the score is floored at 0, not left at -10";
    EXPECT_EQ(s._scoreLabel->text(), "0");
    s.AddScoreValue(100);
    t.h.seconds(30);
    // The clock goes from 30 to 60, so one more cost falls due: 100 - 30 = 70.
    EXPECT_EQ(s.ScoreCount(), 70);
    EXPECT_EQ(s._timeLabel->text(), "01:00");

    // A new deal stops the clock and clears every counter and label.
    s.RestoreInitialState();
    // Time has to pass after the reset, or a clock that was still running would go unnoticed.
    t.h.seconds(2);
    EXPECT_EQ(s.TimeCount(), 0);
    EXPECT_EQ(s._timeLabel->text(), "00:00");
    EXPECT_EQ(s._stepsLabel->text(), "0");
    EXPECT_EQ(s._scoreLabel->text(), "0");
}

// A continued game brings counters from its saved game, which may be as large as an int goes:
// they stop there instead of wrapping into negatives.
TEST(SessionCounters, CountersContinuedNearTheIntMaximumStopThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    SessionTable t;
    GameManager& s = *t.session;
    // Each counter starts at or just under the limit: three seconds would take the time two past
    // it, the move would take the steps one past it, and 100 points would take the score 95 past
    // it.
    t.undo->data.Time = kMax - 1;
    t.undo->data.Steps = kMax;
    t.undo->data.Score = kMax - 5;
    // Reads the counters from the undo data, so the data must be filled in before this call.
    s.InitMenuView(GameManager::MenuCounters::FromSavedGame);
    s.CardMove();
    t.h.seconds(3.01);
    EXPECT_EQ(s.TimeCount(), kMax);
    EXPECT_EQ(s.StepCount(), kMax);
    EXPECT_EQ(s._stepsLabel->text(), "2147483647");
    s.AddScoreValue(100);
    EXPECT_EQ(s.ScoreCount(), kMax);
    s.AddScoreValue(-30);
    // The limit holds only upwards. From the maximum, a loss of 30 is taken in full.
    EXPECT_EQ(s.ScoreCount(), kMax - 30);

    // The time bonus on top of such a score.
    std::vector<std::int64_t> scores;
    // The hook carries 64-bit values, so a sum that had gone past the int range would show up here
    // as it is.
    t.statistics->IncreaseScore.addListener([&scores](std::int64_t v) { scores.push_back(v); });
    t.undo->data.Time = 0;
    t.undo->data.Score = kMax - 10;
    s.InitMenuView(GameManager::MenuCounters::FromSavedGame);
    s.CardMove();
    // One counted second gives the largest bonus, 600000 / 1. Added to a score 10 below the
    // maximum it would overshoot by 599990, so both the label and the statistics must show the
    // maximum.
    t.h.seconds(1.01);
    s.HasWinGame();
    EXPECT_EQ(s._scoreWinLabel->text(), "YOUR SCORE: 2147483647") << "not 600000 past it";
    EXPECT_EQ(scores, std::vector<std::int64_t>{kMax});
}

// Sets the label directly, without running the clock. Whole hours are dropped: 3725 s is 1 h 2 min
// 5 s and reads 02:05.
TEST(SessionCounters, TheClockLabelShowsMinutesAndSecondsWithinTheHour) {
    SessionTable t;
    struct Case {
        int seconds;
        const char* label;
    } cases[] = {{0, "00:00"},    {9, "00:09"},    {75, "01:15"},
                 {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}};
    for (const Case& c : cases) {
        t.session->SetTimeLabel(c.seconds);
        EXPECT_EQ(t.session->_timeLabel->text(), c.label) << c.seconds;
    }
}

// Wins once with round numbers and checks the labels, the stored best score, the window, the
// sounds and the order of the statistics hooks, then repeats the win against other best scores.
TEST(SessionCounters, AWinAddsTheTimeBonusKeepsTheBestScoreAndFeedsTheStatistics) {
    SessionTable t;
    GameManager& s = *t.session;
    Calls hooks;
    std::vector<long long> values;
    StatisticsController& stats = *t.statistics;
    // Builds listeners that all write to one list, so the order between different hooks can be
    // checked. The name is captured by value because the listener outlives the call that made it.
    auto note = [&](const char* name) { return [&hooks, name] { hooks.push_back(name); }; };
    auto noteValue = [&](const char* name) {
        return [&hooks, &values, name](std::int64_t v) {
            hooks.push_back(name);
            values.push_back(v);
        };
    };
    stats.PlayedGamesTime.addListener(noteValue("PlayedGamesTime"));
    stats.AverageTime.addListener(note("AverageTime"));
    stats.IncreaseScore.addListener(noteValue("IncreaseScore"));
    stats.IncreaseWonGames.addListener(note("IncreaseWonGames"));
    stats.BestTime.addListener(noteValue("BestTime"));
    stats.BestMoves.addListener(noteValue("BestMoves"));
    // Puts a saved game under the key that the recording undo reports, so that its removal by the
    // win can be seen.
    Engine::prefs().setString("TestLastGame", "saved");

    s.CardMove();
    t.h.seconds(300.01);
    // The points come after the wait on purpose. Earned before it, they would be eaten up by the
    // thirty-second costs of five minutes.
    s.AddScoreValue(120);
    t.clearSounds();
    s.HasWinGame();

    EXPECT_EQ(s._timeWinLabel->text(), "YOUR TIME: 05:00");
    EXPECT_EQ(s._scoreWinLabel->text(), "YOUR SCORE: 2120") << "120 + 600000 / 300";
    EXPECT_EQ(s._stepsWinLabel->text(), "YOUR MOVES: 1");
    EXPECT_EQ(s._bestScoreWinLabel->text(), "BEST SCORE: 2120");
    EXPECT_EQ(s.ScoreCount(), 120) << "the bonus is shown, not added";
    EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), 2120);
    EXPECT_FALSE(s.IsClockRunning());
    EXPECT_FALSE(t.cardLayer->activeSelf());
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_winLayer"});
    EXPECT_EQ(SessionTable::trigger(s._winLayer), "Appear");
    EXPECT_EQ(t.sounds(), (std::vector<std::string>{"Audio/win", "Audio/window_open"}));
    EXPECT_EQ(hooks, (Calls{"PlayedGamesTime", "AverageTime", "IncreaseScore", "IncreaseWonGames",
                            "BestTime", "BestMoves"}));
    // In hook order: 300 s played, final score 2120, best time 300 s, best moves 1. The two hooks
    // without a value add nothing here.
    EXPECT_EQ(values, (std::vector<long long>{300, 2120, 300, 1}));
    EXPECT_FALSE(Engine::prefs().hasKey("TestLastGame")) << "a won game is not offered again";

    // Only a strictly higher final score replaces the best one.
    for (auto [best, kept] : {std::pair{2120, 2120}, std::pair{5000, 5000}, std::pair{100, 2120}}) {
        // The clock is stopped at 300 and the score is still 120, so every repeated win ends at
        // 2120 again. An equal best stays, 5000 stays, and 100 gives way to 2120.
        Engine::prefs().setInt("WinBestScore", best);
        s.HasWinGame();
        EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), kept) << best;
        EXPECT_EQ(s._bestScoreWinLabel->text(), "BEST SCORE: " + std::to_string(kept));
    }

    s.RestoreInitialState();
    // With no time on the clock the bonus is left out, so nothing is divided by zero and the score
    // stays 0.
    s.HasWinGame();
    EXPECT_EQ(s._scoreWinLabel->text(), "YOUR SCORE: 0") << "no bonus at clock 0";
}

// Counts requests through both new-game buttons and the continue offer. Each request raises the
// stored level by one and hands the new number to the advertising layer.
TEST(SessionCounters, EveryNewGameCountsOneLevelAndContinuingCountsTwo) {
    SessionTable t;
    GameManager& s = *t.session;
    EXPECT_FALSE(Engine::prefs().hasKey("ContadorNiveles")) << "the start-up deal asks for no ad";
    // The threshold is supplied as a function. Its 3 appears in the log line below, yet levels 1
    // and 2 are passed on to the handler as well.
    s._adsFromLevel = [] { return 3; };
    Engine::ScopedLogCapture log;

    s.OnClickPlayBtn();
    s.OnClickModalRandom();
    // Read before the window has closed: the count goes up at the click, not when the deal
    // follows.
    EXPECT_EQ(Engine::prefs().getInt("ContadorNiveles"), 1);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info,
                             "------------------------Show Interstitial - User level:1 - From "
                             "level:3"));
    t.afterClose();
    s.OnClickPlayBtn();
    s.OnClickModalReplay();
    t.afterClose();
    EXPECT_EQ(Engine::prefs().getInt("ContadorNiveles"), 2);

    // Yes at the continue offer asks once, and loading the game asks again.
    s.OnClickContinueYesBtn();
    t.afterClose();
    // Two more than before: one at the click and one when the game is loaded after the close,
    // hence levels 3 and 4 below.
    EXPECT_EQ(Engine::prefs().getInt("ContadorNiveles"), 4);
    EXPECT_EQ(t.ads.interstitialLevels, (std::vector<int>{1, 2, 3, 4}));
    // The fake notes "Interstitial?" for any other kind of request, so a count of 0 proves that
    // none was made.
    EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "Interstitial?"), 0) << "kind Any";

    // Each request is followed by the banner.
    t.take();
    s.NewGamesAds();
    EXPECT_EQ(t.take(), (Calls{"Interstitial", "ShowBanner"}));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info,
                             "****************************************Intersitial"));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info,
                             "**************************************Show banner new game"));
}
