// The window flows: what each button does at once, and what its follow-up does 0.42 s later.

#include "SessionTable.h"

#include <gtest/gtest.h>

using namespace SessionTest;

namespace {

// A history with one real move in it, to see when the session empties it.
void recordAMove(SessionTable& t) {
    // A default-made state is enough, since the tests only look at whether the list is empty.
    t.undo->data.States.push_back({});
}

} // namespace

TEST(SessionWindows, TheNewGameDialogDealsOnlyOnceItHasClosed) {
    // The two buttons differ in what they do at once: Random hides the banner again before the
    // interstitial, Replay goes straight to it.
    struct Case {
        const char* button;
        bool replay;
        Calls atOnce;
    } cases[] = {
        {"Random", false, {"HideBanner", "Interstitial", "ShowBanner"}},
        {"Replay", true, {"Interstitial", "ShowBanner"}},
    };
    for (const Case& c : cases) {
        SessionTable t;
        GameManager& s = *t.session;
        s.OnClickPlayBtn();
        // take() hands over the calls recorded so far and leaves the list empty, so each later
        // check sees just the calls made since the previous one.
        EXPECT_EQ(t.take(), (Calls{"HideBanner", "InitOptionToggles"})) << c.button;
        EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_gameLayer"});
        EXPECT_EQ(SessionTable::trigger(s._gameLayer), "Appear");
        EXPECT_FALSE(t.cardLayer->activeSelf());

        // Copied before the click, because the session may rewrite the array when it deals.
        std::vector<int> deal = t.logic->CardNumberArray;
        recordAMove(t);
        if (c.replay)
            s.OnClickModalReplay();
        else
            s.OnClickModalRandom();
        EXPECT_EQ(t.take(), c.atOnce) << c.button;
        EXPECT_EQ(SessionTable::trigger(s._gameLayer), "Disappear");
        // Stops just short of the 0.42 s follow-up: the window is still active and no call may
        // have been recorded yet.
        t.h.seconds(0.4);
        EXPECT_TRUE(t.calls.empty()) << c.button << ": nothing is dealt while the window closes";
        EXPECT_TRUE(s._gameLayer->activeSelf());

        t.afterClose();
        Calls expected = {"PlayedGames", "OnNewGameStart", "Deal"};
        // Inserting at index 2 puts the new permutation between "OnNewGameStart" and "Deal",
        // giving PlayedGames, OnNewGameStart, NewPermutation, Deal. The cards have to be reordered
        // before they are dealt; a replay leaves that step out.
        if (!c.replay)
            expected.insert(expected.begin() + 2, "NewPermutation");
        EXPECT_EQ(t.take(), expected) << c.button;
        EXPECT_TRUE(t.openWindows().empty());
        EXPECT_TRUE(t.cardLayer->activeSelf());
        EXPECT_TRUE(t.undo->data.States.empty()) << c.button << ": the undo history is reset";
        // Only the replay has a known result to compare with; for Random the recorded
        // "NewPermutation" call is the evidence.
        if (c.replay) {
            EXPECT_EQ(t.logic->CardNumberArray, deal) << "the same deal again";
        }
    }
}

TEST(SessionWindows, ClosingTheNewGameDialogKeepsTheGame) {
    SessionTable t;
    t.session->OnClickPlayBtn();
    t.take();
    t.session->OnClickModalClose();
    // Closing brings the banner back at once, and the follow-up adds no call, so neither a deal
    // nor a played game is counted.
    EXPECT_EQ(t.take(), Calls{"ShowBanner"});
    t.afterClose();
    EXPECT_TRUE(t.calls.empty());
    EXPECT_TRUE(t.openWindows().empty());
    EXPECT_TRUE(t.cardLayer->activeSelf());
}

TEST(SessionWindows, ANewGameFromTheWinWindowDealsAtOnceUnderTheNewGameDialog) {
    SessionTable t;
    GameManager& s = *t.session;
    s.HasWinGame();
    recordAMove(t);
    // Drops the calls made by the win itself, so that the next check starts with the click.
    t.take();
    s.OnClickWinNewGame();
    // The order differs from the dialog's own deal: the cards are permuted and dealt within the
    // click, and the played game is counted last. No interstitial is requested here.
    EXPECT_EQ(t.take(),
              (Calls{"HideBanner", "InitOptionToggles", "NewPermutation", "Deal", "PlayedGames"}));
    EXPECT_EQ(SessionTable::trigger(s._winLayer), "Disappear");
    EXPECT_TRUE(t.undo->data.States.empty());
    t.afterClose();
    // The follow-up switches off the win window only; the new-game dialog opened by the same click
    // stays.
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_gameLayer"});

    // Replay there repeats the deal made under the dialog.
    std::vector<int> fresh = t.logic->CardNumberArray;
    s.OnClickModalReplay();
    t.afterClose();
    EXPECT_EQ(t.logic->CardNumberArray, fresh);
}

TEST(SessionWindows, RulesAndStatisticsOpenFromTheSettingsAndGoBackToThem) {
    struct Case {
        const char* window;
        void (GameManager::*open)();
        void (GameManager::*back)();
        // A pointer to the member rather than to an object, because each row makes its own session
        // and the layer exists only once that session does.
        Engine::GameObject* GameManager::*layer;
        Calls onBack;
    } cases[] = {
        {"_ruleLayer",
         &GameManager::OnClickSettingLayerRuleBtn,
         &GameManager::OnClickRuleBackBtn,
         &GameManager::_ruleLayer,
         {"HideBanner"}},
        {"_statisticLayer",
         &GameManager::OnClickStatisticBtn,
         &GameManager::OnClickStatisticLayerCloseBtn,
         &GameManager::_statisticLayer,
         {"InitStatisticsToggles", "HideBanner"}},
    };
    for (const Case& c : cases) {
        SessionTable t;
        GameManager& s = *t.session;
        s.OnClickSettingBtn();
        EXPECT_EQ(t.take(), Calls{"HideBanner"});
        EXPECT_FALSE(t.cardLayer->activeSelf());

        (s.*c.open)();
        EXPECT_EQ(t.take(), Calls{"HideBanner"}) << c.window;
        // The click shows the second window first and leaves the settings' trigger alone. Their
        // closing starts one frame later, so for a moment both windows are open.
        EXPECT_EQ(SessionTable::trigger(s._settingLayer), "Appear") << "closes in the next frame";
        t.h.frames(1);
        // The banner goes through three steps: hidden by the click, shown when the settings start
        // to close, and hidden again once they have closed, because another window still covers
        // the table.
        EXPECT_EQ(t.take(), Calls{"ShowBanner"}) << c.window;
        EXPECT_EQ(SessionTable::trigger(s._settingLayer), "Disappear");
        t.afterClose();
        EXPECT_EQ(t.take(), Calls{"HideBanner"}) << c.window;
        EXPECT_EQ(t.openWindows(), std::vector<std::string>{c.window});
        EXPECT_FALSE(t.cardLayer->activeSelf()) << c.window << " covers the table";

        (s.*c.back)();
        t.afterClose();
        // Taken after the delay, so the expected list covers what the back button did at once
        // together with what its follow-up did.
        EXPECT_EQ(t.take(), c.onBack) << c.window;
        EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_settingLayer"});
        EXPECT_FALSE(t.cardLayer->activeSelf());
        EXPECT_FALSE((s.*c.layer)->activeSelf());
    }
}

TEST(SessionWindows, ClosingTheSettingsLeavesTheTableCoveredWhileTheRulesAreOpen) {
    SessionTable t;
    GameManager& s = *t.session;
    s.OnClickSettingBtn();
    s.OnClickSettingLayerCloseBtn();
    // Switched on directly instead of through the button, which places the change between the
    // click and its follow-up. The follow-up therefore has to look at the windows as they are when
    // it runs, not as they were at the click.
    s._ruleLayer->setActive(true); // the rules opened meanwhile
    t.afterClose();
    EXPECT_FALSE(s._settingLayer->activeSelf());
    EXPECT_FALSE(t.cardLayer->activeSelf());

    // The same two clicks with the rules off bring the table back, which shows that the open rules
    // alone kept it covered.
    s._ruleLayer->setActive(false);
    s.OnClickSettingBtn();
    s.OnClickSettingLayerCloseBtn();
    t.afterClose();
    EXPECT_TRUE(t.cardLayer->activeSelf());
}

TEST(SessionWindows, TheExitWindowQuitsOnlyAfterItHasClosed) {
    SessionTable t;
    GameManager& s = *t.session;
    s.OnClickExitBtn();
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_exitLayer"});
    EXPECT_FALSE(t.cardLayer->activeSelf());
    s.OnClickExitNoBtn();
    t.afterClose();
    EXPECT_TRUE(t.openWindows().empty());
    EXPECT_TRUE(t.cardLayer->activeSelf());
    // Has to be checked before the Yes button is pressed, since the quit request belongs to the
    // application and not to a window.
    EXPECT_FALSE(Engine::Application::isQuitRequested());

    s.OnClickExitBtn();
    s.OnClickExitYesBtn();
    // At 0.4 s the closing delay is not over, so the request must still be unset; it appears only
    // after the follow-up.
    t.h.seconds(0.4);
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    t.afterClose();
    EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST(SessionWindows, TheFirstStartAndTutorialWindowsOpenAndCloseOverTheTable) {
    SessionTable t;
    GameManager& s = *t.session;
    s.ShowNewGameFirstStart();
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_newgamefirststart"});
    EXPECT_TRUE(t.cardLayer->activeSelf()) << "the table shows under the first-start window";
    s.HideNewGameFirstStart();
    // The tutorial opens while the first-start window is still closing. That window's follow-up
    // may switch off its own object only, or the tutorial would vanish with it.
    s.ShowTutorialLayer();
    t.afterClose();
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_tutorialLayer"});
    EXPECT_TRUE(t.cardLayer->activeSelf());

    // Closed through the tutorial controller this time, which has to end up at the same session
    // window and set its trigger.
    t.tutorial->CloseTutorial();
    EXPECT_EQ(SessionTable::trigger(s._tutorialLayer), "Disappear");
    t.afterClose();
    EXPECT_TRUE(t.openWindows().empty());
}

TEST(SessionWindows, AWindowWithoutAnimatorStillOpensButMakesNoSound) {
    SessionTable t;
    GameManager& s = *t.session;
    Engine::GameObject::destroy(s._exitLayer->getComponent<Engine::Animator>());
    // A frame passes after the destroy call so that the animator is gone before the click looks
    // for it.
    t.h.frames(1);
    t.clearSounds();
    s.OnClickExitBtn();
    EXPECT_TRUE(s._exitLayer->activeSelf());
    EXPECT_TRUE(t.sounds().empty());
    // The settings window still has its animator, so exactly one opening sound is heard. The
    // silence before it therefore came from the exit window and not from muted audio.
    s.OnClickSettingBtn();
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/window_open"});
}
