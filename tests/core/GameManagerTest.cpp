/*
 * Checks the session's bookkeeping: a clock that waits for the first move, the score it eats into,
 * the time label, and the final result written to the win label and to the stored preferences.
 * Time is advanced through the table's harness, so clock values can be compared exactly.
 */
#include "CoreTable.h"

#include <gtest/gtest.h>

using namespace CoreTest;

TEST(GameClock, StartsWithTheFirstMoveAndCostsThirtyPointsEveryThirtySeconds) {
    CoreTable t;
    GameManager& session = *t.session;
    t.h.seconds(5);
    EXPECT_EQ(session.TimeCount(), 0) << "no clock before the first move";
    // Fewer points than one penalty: at 30 seconds 20 - 30 would be -10, and the score stops at 0.
    // The 100 points added afterwards lose a full penalty in the next 30 seconds and leave 70.
    session.AddScoreValue(20);
    session.CardMove();
    EXPECT_EQ(session.StepCount(), 1);
    // The extra hundredth carries the clock past the 30-second mark, so the check does not hang on
    // rounding in the summed frame times.
    t.h.seconds(30.01);
    EXPECT_EQ(session.TimeCount(), 30);
    EXPECT_EQ(session.ScoreCount(), 0) << "the score never goes below 0";
    session.AddScoreValue(100);
    t.h.seconds(30);
    EXPECT_EQ(session.ScoreCount(), 70);

    session.RestoreInitialState();
    EXPECT_EQ(session.TimeCount(), 0);
    EXPECT_EQ(session.StepCount(), 0);
    EXPECT_EQ(session.ScoreCount(), 0);
    EXPECT_FALSE(session.IsClockRunning());
}

// Hours are dropped, not carried into the minutes: 3725 seconds is one hour, 2 minutes and 5
// seconds, and reads 02:05.
TEST(GameClock, LabelShowsMinutesAndSecondsWithinTheHour) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {75, "01:15"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(GameWin, FinalScoreAddsTheTimeBonusAndKeepsTheBestScore) {
    CoreTable t;
    GameManager& session = *t.session;
    Engine::Text* timeLabel = t.winLayer->addComponent<Engine::Text>();
    Engine::GameObject* labels = t.winLayer->addChild("Labels");
    session._timeLabel = timeLabel;
    session._scoreWinLabel = labels->addComponent<Engine::Text>();
    session.CardMove();
    t.h.seconds(300.01);
    ASSERT_EQ(session.TimeCount(), 300);
    // Added after the 300 seconds have run, so no time penalty reduces it. The expected total of
    // 2120 is these 120 points plus a time bonus of 2000.
    session.AddScoreValue(120);

    session.HasWinGame();
    EXPECT_EQ(session._scoreWinLabel->text(), "YOUR SCORE: 2120");
    EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), 2120);
    EXPECT_FALSE(session.IsClockRunning());
    EXPECT_FALSE(t.logic->gameObject().activeSelf()) << "the card layer is switched off";
    EXPECT_TRUE(t.winLayer->activeSelf());

    // Raises the stored best above what this session reaches, so the second win must leave it as
    // it is.
    Engine::prefs().setInt("WinBestScore", 5000);
    session.HasWinGame();
    EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), 5000) << "only a higher score replaces it";

    // Puts score and clock back to 0. A bonus that depends on elapsed time has no meaningful value
    // there, and the win label must show a plain 0.
    session.RestoreInitialState();
    session.HasWinGame();
    EXPECT_EQ(session._scoreWinLabel->text(), "YOUR SCORE: 0") << "no bonus at clock 0";
}
