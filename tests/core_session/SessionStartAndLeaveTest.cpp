// The start of the scene (deal, or the offer to continue the saved game), the first start, and
// the temporary save when the application goes away.

#include "SessionTable.h"

#include <gtest/gtest.h>

using namespace SessionTest;

// Three conditions must hold together for the offer. The first row has them all, and each further
// row turns one of them off and expects a plain deal.
TEST(SessionStart, ASavedGameIsOfferedOnlyWhenTheSceneOffersItAndTheGameWasPlayedBefore) {
    struct Case {
        bool offer, firstPlayDone, saved, continueShown;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        // The options are filled by position, in the order first play, offer, saved game, which
        // differs from the order in Case. Start-up has already run when the constructor returns,
        // so the deal is looked up in startup.
        SessionTable t({c.firstPlayDone, c.offer, c.saved});
        bool dealt = std::count(t.startup.begin(), t.startup.end(), "Deal") == 1;
        EXPECT_EQ(dealt, !c.continueShown) << c.offer << c.firstPlayDone << c.saved;
        EXPECT_EQ(t.session->_continueLayer->activeSelf(), c.continueShown);
        // The cards are hidden behind the offer and visible after a deal.
        EXPECT_EQ(t.cardLayer->activeSelf(), !c.continueShown);
    }
}

// Accepting works in two steps: the click asks for an advertisement at once, and the saved game is
// loaded only after the window's close delay. Taking the calls in between keeps the two steps
// apart.
TEST(SessionStart, ContinuingLoadsTheSavedGameWithItsCountersAndTheClockStopped) {
    SessionTable t({true, true, true});
    GameManager& s = *t.session;
    s.OnClickContinueYesBtn();
    EXPECT_EQ(t.take(), (Calls{"Interstitial", "ShowBanner"}));
    t.afterClose();
    EXPECT_EQ(t.take(),
              (Calls{"Interstitial", "ShowBanner", "InitCardLogic", "LoadGame", "OnNewGameStart"}));
    // These are the fixed values that the recording undo sets in LoadGame.
    EXPECT_EQ(s.TimeCount(), 75);
    EXPECT_EQ(s.StepCount(), 12);
    EXPECT_EQ(s.ScoreCount(), 40);
    EXPECT_EQ(s._timeLabel->text(), "01:15");
    EXPECT_FALSE(s.IsClockRunning()) << "until the next move";
    EXPECT_TRUE(t.openWindows().empty());
    EXPECT_TRUE(t.cardLayer->activeSelf());
    s.CardMove();
    t.h.seconds(1.01);
    // The clock goes on from the saved 75 seconds rather than from 0.
    EXPECT_EQ(s.TimeCount(), 76);
}

TEST(SessionStart, DecliningTheSavedGameDealsANewOneUnderTheNewGameDialog) {
    SessionTable t({true, true, true});
    GameManager& s = *t.session;
    s.OnClickContinueNoBtn();
    // The dialog is prepared at the click, while the new deal waits for the close of the offer, as
    // the second take shows.
    EXPECT_EQ(t.take(), (Calls{"HideBanner", "InitOptionToggles"}));
    t.afterClose();
    EXPECT_EQ(t.take(), (Calls{"InitCardLogic", "NewPermutation", "Deal"}));
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_gameLayer"});
    EXPECT_TRUE(t.cardLayer->activeSelf());
}

// The table has run a single frame when the test begins, so the deal is done but the window is
// still to come. FirstPlay is stored by the time it opens, which keeps it from opening on a later
// start.
TEST(SessionStart, TheFirstStartWindowOpensOnceAShortWhileAfterTheFirstDeal) {
    SessionTable t({false, true, true});
    EXPECT_TRUE(t.openWindows().empty());
    EXPECT_FALSE(t.tutorial->IsHasKey());
    t.h.seconds(0.1);
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_newgamefirststart"});
    EXPECT_EQ(Engine::prefs().getInt("FirstPlay"), 1);
    EXPECT_EQ(std::count(t.startup.begin(), t.startup.end(), "Deal"), 1)
        << "no saved game is offered before the game was ever played";
}

// Sends pause and focus through the runtime, as the platform would. Leaving adds a temporary state
// before saving, and returning removes one.
TEST(SessionLeave, AStartedGameIsSavedWithATemporarySnapshotThatReturningDrops) {
    SessionTable t;
    RecordingUndo& undo = *t.undo;
    // One state stands for the player's move, so the save must contain two: the move and the
    // temporary one on top.
    undo.data.States.push_back({}); // one real move
    t.session->AddScoreValue(30);
    t.session->CardMove();

    t.h.runtime().notifyPause(true);
    // Stops the test if nothing was saved, because the next lines read the first entry.
    ASSERT_EQ(undo.saves.size(), 1u);
    EXPECT_TRUE(undo.saves[0].lastIsTemp);
    EXPECT_EQ(undo.saves[0].states, 2u);
    EXPECT_EQ(undo.saves[0].steps, 1);
    EXPECT_EQ(undo.saves[0].score, 30);
    t.h.runtime().notifyPause(false);
    EXPECT_EQ(undo.data.States.size(), 1u);

    // A platform that reports both the pause and the focus loss saves twice and drops twice.
    t.h.runtime().notifyPause(true);
    t.h.runtime().notifyFocus(false);
    // One real state plus one for each report of leaving: 1 + 2 = 3. Each return then takes one
    // off.
    EXPECT_EQ(undo.data.States.size(), 3u);
    t.h.runtime().notifyFocus(true);
    t.h.runtime().notifyPause(false);
    EXPECT_EQ(undo.data.States.size(), 1u);

    // A return with no departure before it leaves the real move alone.
    t.h.runtime().notifyFocus(true);
    // Only a state marked as temporary may be dropped. Without that check, a stray focus event
    // would cost the player the last move.
    EXPECT_EQ(undo.data.States.size(), 1u);
    EXPECT_FALSE(undo.data.States.back().IsTemp);
}

TEST(SessionLeave, WithoutAStartedGameNothingIsWritten) {
    SessionTable t;
    // Clears the flag that the session looks at before it saves, so each departure must end
    // without a write.
    t.logic->IsGameStarted = false;
    // Opened after the table is built, so lines logged during start-up are not counted.
    Engine::ScopedLogCapture log;
    t.h.runtime().notifyPause(true);
    t.h.runtime().notifyFocus(false);
    t.h.runtime().notifyPause(false);
    t.h.runtime().notifyQuit();
    EXPECT_TRUE(t.undo->saves.empty());
    EXPECT_TRUE(t.undo->data.States.empty());
    auto lines = log.take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Engine::LogLine& l) {
                                return l.level == Engine::LogLevel::Warning &&
                                       l.text == "Game does not started.";
                            }),
              3)
        << "pause, focus loss and return each say so; quitting says nothing";
}

// Quitting saves once, with the same temporary state as a pause. No return follows here that could
// remove it.
TEST(SessionLeave, QuittingSavesTheGameInPlay) {
    SessionTable t;
    t.session->CardMove();
    t.h.runtime().notifyQuit();
    ASSERT_EQ(t.undo->saves.size(), 1u);
    EXPECT_TRUE(t.undo->saves[0].lastIsTemp) << "loading drops it again";
}
