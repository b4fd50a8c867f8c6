// The settings switches and the rewarded-video offer window.

#include "SessionTable.h"

#include <gtest/gtest.h>

using namespace SessionTest;
using Cardora::Model::Enum::HandOrientation;
using Cardora::Model::Enum::RewardAdsState;
using Cardora::Model::Enum::RewardAdsType;

namespace {

// Gives the path of the sprite now laid over the switch, or an empty string if there is none. The
// table names its two sprites "on" and "off", so these are the values to expect.
std::string shownSprite(const SwitchSpriteComponent* s) {
    const Engine::SpriteRef& sprite = s->_switchImage->overrideSprite();
    return sprite ? sprite->path : "";
}

// Looks only at the label's own active flag, so it tells which message was chosen apart from the
// state of the window around it.
bool shown(const Engine::Text* label) {
    return label->gameObject().activeSelf();
}

} // namespace

// Calls the handlers directly and checks both the setting and the sprite after each. Sound, hand
// and bar are flipped twice, to show that the second press restores the start.
TEST(SessionSettings, EverySwitchFlipsItsSettingAndShowsIt) {
    SessionTable t;
    GameManager& s = *t.session;

    s.OnClickSoundSwitch();
    // Music and button clicks have separate sources, and a single switch must silence both.
    EXPECT_TRUE(t.audio->_mainSource->mute());
    EXPECT_TRUE(t.audio->_buttonClickSource->mute());
    EXPECT_EQ(shownSprite(s._soundSwitcher), "off");
    s.OnClickSoundSwitch();
    EXPECT_FALSE(t.audio->_mainSource->mute());
    EXPECT_EQ(shownSprite(s._soundSwitcher), "on");

    s.OnClickOrientationSwitch();
    EXPECT_EQ(t.logic->Orientation, HandOrientation::LEFT);
    // The settings grid is mirrored with the hand: a left-handed table fills from the upper right,
    // a right-handed one from the upper left.
    EXPECT_EQ(s._settingsRef->startCorner, Engine::Corner::UpperRight);
    EXPECT_EQ(shownSprite(s._orientationSwitcher), "off") << "on stands for right-handed";
    s.OnClickOrientationSwitch();
    EXPECT_EQ(t.logic->Orientation, HandOrientation::RIGHT);
    EXPECT_EQ(s._settingsRef->startCorner, Engine::Corner::UpperLeft);
    EXPECT_EQ(shownSprite(s._orientationSwitcher), "on");

    // The button is shown first, so that its disappearance can only come from the switch.
    t.autoCompleteButton->setActive(true);
    s.OnClickAutoCompleteEnablingSwitch();
    EXPECT_FALSE(t.autoCompleteButton->activeSelf()) << "the button goes at once";
    EXPECT_EQ(shownSprite(s._autoCompleteSwitcher), "off");

    t.take();
    s.OnClickHighlightDraggableSwitch();
    EXPECT_FALSE(t.logic->HighlightDraggable);
    // Three equal entries, one for each pile the table builds: column, waste and stock. The list
    // was emptied just before, so nothing older is counted.
    EXPECT_EQ(t.take(), Calls(3, "UpdateBackgroundColor")) << "every pile";
    EXPECT_EQ(shownSprite(s._highlightDraggableSwitcher), "off");

    s.TryShowBar();
    // The bar starts out shown, so the first press puts it away and the second brings it back.
    EXPECT_FALSE(s._settingsPanelAnimator->getBool("ShowBar"));
    s.TryShowBar();
    EXPECT_TRUE(s._settingsPanelAnimator->getBool("ShowBar"));
}

// One window serves three messages, and exactly one of its texts may be active at a time. The test
// walks through the offer, the failed load and the early close, then shuts the window.
TEST(SessionRewardOffer, TheOfferShowsItsTextAndReportsAVideoThatDidNotLoad) {
    SessionTable t;
    GameManager& s = *t.session;
    s.OnClickGetUndoAdsBtn();
    EXPECT_EQ(s.CurrentAdsType(), RewardAdsType::GetUndo);
    EXPECT_EQ(s._adsInfoText->text(), s.GetUndoAdsInfoText);
    EXPECT_TRUE(shown(s._adsInfoText));
    EXPECT_FALSE(shown(s._adsDidNotLoadText));
    EXPECT_FALSE(shown(s._adsClosedTooEarlyText));
    EXPECT_TRUE(s._watchButton->activeSelf());
    EXPECT_FALSE(t.cardLayer->activeSelf());
    EXPECT_EQ(t.openWindows(), std::vector<std::string>{"_adsLayer"});

    s.OnWatchAdsBtnClick(); // no video is ready
    // The window does not change its text in place: it first closes, and only after the close
    // delay does it appear again with the new message.
    EXPECT_EQ(SessionTable::trigger(s._adsLayer), "Disappear");
    t.afterClose();
    EXPECT_EQ(SessionTable::trigger(s._adsLayer), "Appear");
    EXPECT_FALSE(shown(s._adsInfoText));
    EXPECT_TRUE(shown(s._adsDidNotLoadText));
    EXPECT_FALSE(shown(s._adsClosedTooEarlyText));
    // With no video to play, the message comes without the button that would start one.
    EXPECT_FALSE(s._watchButton->activeSelf());

    // Reports the outcome directly, without going through a video callback.
    s.OnRewardActionState(RewardAdsState::TOO_EARLY_CLOSE, RewardAdsType::GetUndo);
    t.afterClose();
    EXPECT_FALSE(shown(s._adsDidNotLoadText));
    EXPECT_TRUE(shown(s._adsClosedTooEarlyText));

    s.OnClickAdsCloseBtn();
    t.afterClose();
    EXPECT_TRUE(t.openWindows().empty());
    EXPECT_TRUE(t.cardLayer->activeSelf());
}

// Runs the same video twice on fresh tables, with and without the reward event, so that this event
// alone decides the outcome.
TEST(SessionRewardOffer, AWatchedVideoGrantsTheUndosAndAVideoClosedEarlyGrantsNothing) {
    for (bool watchedToTheEnd : {true, false}) {
        SessionTable t;
        GameManager& s = *t.session;
        // Undos have to be counted, and start from 0, for the grant to be measurable: 0 becomes 2
        // with the reward and stays 0 without it.
        t.undo->IsCountable = true;
        t.undo->AvailableUndoCounts = 0;
        t.ads.rewardedReady = true;
        s.OnClickGetUndoAdsBtn();
        s.OnWatchAdsBtnClick();
        // The fake has stored the session's callback by now. The test must stop here if it is
        // empty, because the next line calls it.
        ASSERT_TRUE(t.ads.rewarded);
        t.ads.rewarded(Oskel::AdResult::Shown, "", 0);
        if (watchedToTheEnd)
            t.ads.rewarded(Oskel::AdResult::Rewarded, "virtual_currency", 1);
        // The close arrives in both rounds. Coming without a reward before it, it means that the
        // video was left early.
        t.ads.rewarded(Oskel::AdResult::Closed, "", 0);
        t.afterClose();
        EXPECT_EQ(t.undo->AvailableUndoCounts, watchedToTheEnd ? 2 : 0);
        if (watchedToTheEnd) {
            EXPECT_TRUE(t.openWindows().empty());
            EXPECT_TRUE(t.cardLayer->activeSelf());
        } else {
            EXPECT_TRUE(shown(s._adsClosedTooEarlyText));
            // The message window is still open in this round, so the cards stay hidden.
            EXPECT_FALSE(t.cardLayer->activeSelf());
        }
    }
}

TEST(SessionRewardOffer, TheNoAdsRewardPutsTheBottomPanelBackAndHidesTheOffer) {
    SessionTable t;
    GameManager& s = *t.session;
    // The table has no such button of its own, so the test adds one and hands it to the session.
    Engine::GameObject* offerButton = s._adsLayer->parent()->addChild("AdsBtn");
    s.AdsBtn = offerButton;
    s.InitializeBottomPanel(120);
    // The panel is first raised by 120; otherwise its return to 0 would prove nothing.
    EXPECT_EQ(s._bottomPanel->anchoredPosition(), (Engine::Vector2{0, 120}));
    s.OnNoAdsRewardedUser();
    EXPECT_EQ(s._bottomPanel->anchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_FALSE(offerButton->activeSelf());
}
