/*
 * Tests hint requests whose flights take real time: how the stored press counter leads to
 * interstitial requests, what happens to requests made during a flight, and how a flight ends when
 * an object it needs is switched off. HintButtonAction() starts a flight and sets IsHintProcess,
 * and until that flight ends further requests are dropped.
 */
#include "HintTable.h"

#include <gtest/gtest.h>
#include <optional>

using namespace CoreHintsTest;

TEST(HintButtonCounter, CarriesOnFromTheStoredCountAndRequestsWithTheCountReached) {
    struct Case {
        std::optional<int> stored;
        std::vector<int> requestedAt; // presses, counted from 1
        std::vector<int> levels;
        // The stored value after the fifth press, which shows where the count started again. From
        // 2, the presses give 3, then 4 with a request and a return to 0, then 1, 2, 3.
        int counterAfterFivePresses;
    } cases[] = {
        {std::nullopt, {5}, {4}, 0},
        {0, {4}, {4}, 1},
        {2, {2}, {4}, 3},
        {3, {1, 5}, {4, 4}, 0},
        // A count above the rhythm (an older installation) requests at once and starts again.
        {7, {1, 5}, {8, 4}, 0},
    };
    for (const Case& c : cases) {
        HintTable t;
        CountingAds ads;
        Oskel::AdRequests::Register(&ads);
        // A missing key is its own case and not the same as 0: the first press only creates the
        // counter, so the request comes at press 5 and not at press 4.
        if (c.stored)
            Engine::prefs().setInt(HintManager::kHintCounterKey, *c.stored);
        t.movable(0, 30, t.columns[0], t.columns[1], true);
        t.regenerate();
        std::vector<int> requestedAt;
        for (int press = 1; press <= 5; ++press) {
            std::size_t before = ads.levels.size();
            t.hints->HintButtonAction();
            // Without this wait the following press would fall into the running flight, be
            // dropped, and not be counted.
            t.h.seconds(0.8); // the flight ends before the next press
            if (ads.levels.size() > before)
                requestedAt.push_back(press);
        }
        Oskel::AdRequests::Unregister(&ads);
        std::string label = c.stored ? std::to_string(*c.stored) : "missing";
        EXPECT_EQ(requestedAt, c.requestedAt) << label;
        EXPECT_EQ(ads.levels, c.levels) << label;
        EXPECT_EQ(Engine::prefs().getInt(HintManager::kHintCounterKey), c.counterAfterFivePresses)
            << label;
    }
}

TEST(HintRequests, OneFlightAtATimeAndRequestsMeanwhileAreDroppedUncounted) {
    HintTable t;
    TestCard* card = t.movable(0, 30, t.columns[0], t.columns[1], true);
    t.regenerate();
    t.hints->HintButtonAction();
    ASSERT_TRUE(t.hints->IsHintProcess);
    // The first press is allowed its sound. Clearing here means that any sound found later must
    // come from one of the dropped requests.
    t.clearSounds();
    // Read after the first press has been counted, so the later comparison covers only the
    // requests made during the flight.
    int counter = Engine::prefs().getInt(HintManager::kHintCounterKey);

    // Tries the three ways to ask for a hint: the button, a click on a card and a timed call. One
    // recorded flight at the end shows that none of them was run or queued for later.
    t.hints->HintButtonAction();
    t.hints->HintAndSetByClick(card);
    t.hints->HintAndSet(0.2f);
    t.h.seconds(0.8);
    EXPECT_EQ(t.hints->flights, std::vector<HintType>{HintType::Hint});
    EXPECT_EQ(Engine::prefs().getInt(HintManager::kHintCounterKey), counter);
    EXPECT_TRUE(t.sounds().empty()) << "a dropped press plays no hint sound";
    // A hint only shows the move, so after the flight the card still belongs to the column it came
    // from.
    EXPECT_EQ(card->Deck(), t.columns[0]);
}

// A window switches the card layer off (which resets hints) and a scene can switch the
// managers off: either way the flight ends, the card does not stay in mid-air and the next
// request flies again.
TEST(HintRequests, AFlightCutShortLeavesNoCardInMidAirAndNoBlockedHints) {
    enum class SwitchedOff { CardLayer, HintManager };
    for (SwitchedOff what : {SwitchedOff::CardLayer, SwitchedOff::HintManager}) {
        HintTable t;
        TestCard* card = t.movable(0, 30, t.columns[0], t.columns[1], true);
        t.regenerate();
        t.hints->HintButtonAction();
        t.h.seconds(0.2);
        // Confirms that the card has left its pile before the object is switched off; otherwise
        // the later position check would pass without proving anything.
        ASSERT_NE(card->Position(), t.columns[0]->Position()) << "in flight";

        Engine::GameObject& object =
            what == SwitchedOff::CardLayer ? t.logic->gameObject() : t.hints->gameObject();
        object.setActive(false);
        // Checked while the object is still off: the flag must be cleared by the switching off
        // itself, because a flight that no longer runs cannot reach its own end and clear it.
        EXPECT_FALSE(t.hints->IsHintProcess);
        object.setActive(true);
        // Lets one frame pass after switching on again before the position is compared, so the
        // card is given that long to be back on its pile.
        t.h.frames(1);
        EXPECT_EQ(card->Position(), t.columns[0]->Position()) << "back on its pile";

        t.h.seconds(1);
        t.hints->HintButtonAction();
        EXPECT_TRUE(t.hints->IsHintProcess) << "hints answer again";
        // The interrupted flight and the new one, which shows that the last press started a flight
        // of its own.
        EXPECT_EQ(t.hints->flights.size(), 2u);
    }
}
