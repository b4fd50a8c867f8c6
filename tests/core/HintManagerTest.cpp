/*
 * Tests how hint candidates are picked, how often the hint button asks for an interstitial, and
 * what the ad entry points do with no handler registered. A test hint manager turns the candidates
 * into hints without any game rules, so the results reflect the base class's choice of cards. A
 * counting ad handler records the level passed with each request.
 */
#include "core/HintManager.h"

#include "CoreTable.h"
#include "ads/AdRequests.h"
#include "ads/AdRequestHandler.h"

#include <gtest/gtest.h>

using namespace CoreTest;

namespace {

// Offers every candidate card as a move to column 0, and flies nothing.
struct TestHintManager : HintManager {
    // Remembers which mode the base class passed to GenerateHints(), which tells the tests which
    // of the two update calls led there.
    bool lastWasAutoComplete = false;
    void GenerateHints(HintMode mode) override {
        lastWasAutoComplete = mode == HintMode::AutoComplete;
        // Both lists are rebuilt from nothing on each call; without the clearing, candidates of an
        // earlier generation would stay on offer.
        Hints.clear();
        AutoCompleteHints.clear();
        for (Card* card : IsAvailableForMoveCardArray)
            Hints.emplace_back(card, card->Position(), card->Position(),
                               _cardLogicComponent->BottomDeckArray[0]);
        AutoCompleteHints = Hints;
        ActivateHintButton(!Hints.empty());
        ActivateAutoCompleteHintButton(IsHasAutoCompleteHint());
    }
    // Ends at once without moving a card, so the button can be pressed repeatedly in a loop
    // without letting time pass between presses.
    Engine::Routine HintTranslate(HintData) override { co_return; }
};

// Accepts each interstitial request and notes its level but does not call the callback, so the
// tests see requests, not finished ads.
struct CountingAds : Oskel::AdRequestHandler {
    std::vector<int> levels;
    bool ShowInterstitial(int level, Oskel::InterstitialCallback,
                          Oskel::InterstitialKind) override {
        levels.push_back(level);
        return true;
    }
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedVideoReady() override { return false; }
    bool ShowRewardedVideo(Oskel::RewardedAdCallback) override { return false; }
    bool ShowBanner() override { return true; }
    void HideBanner() override {}
};

struct HintTable : CoreTable {
    TestHintManager* hints = nullptr;
    HintTable() {
        // The manager sits on the card logic's own object and is linked in both directions before
        // emptyTable() runs, so the table is cleared with the hint manager already in place.
        hints = logic->gameObject().addComponent<TestHintManager>();
        hints->_cardLogicComponent = logic;
        hints->_autoCompleteComponent = autoComplete;
        logic->HintManagerComponent = hints;
        emptyTable();
    }
};

std::vector<int> numbersOf(const std::vector<Card*>& cards) {
    std::vector<int> numbers;
    for (const Card* card : cards)
        numbers.push_back(card->CardNumber);
    return numbers;
}

} // namespace

TEST(HintCandidates, FoundationCardsOnlyByTheirTopAndNeverForAutoComplete) {
    HintTable t;
    // Draggability is set by hand on all four cards, so both foundation cards count as draggable
    // and the lower one can be left out only because of its position. Card 31 is the one turned
    // down for not being draggable. Normal mode therefore gives 1 and 30, and auto-complete drops
    // the foundation's top card too.
    t.put(t.aces[0], 0, 0)->IsDraggable = true;
    t.put(t.aces[0], 1, 1)->IsDraggable = true;
    t.put(t.columns[0], 2, 30)->IsDraggable = true;
    t.put(t.columns[1], 3, 31)->IsDraggable = false;
    t.hints->UpdateAvailableForDragCards(HintMode::Normal);
    EXPECT_EQ(numbersOf(t.hints->IsAvailableForMoveCardArray), (std::vector<int>{1, 30}));
    EXPECT_FALSE(t.hints->lastWasAutoComplete);
    t.hints->UpdateAvailableForAutoCompleteCards();
    EXPECT_EQ(numbersOf(t.hints->IsAvailableForMoveCardArray), (std::vector<int>{30}));
    EXPECT_TRUE(t.hints->lastWasAutoComplete);
}

TEST(HintButton, EveryFourthPressAfterTheFirstAsksForAnInterstitial) {
    HintTable t;
    CountingAds ads;
    Oskel::AdRequests::Register(&ads);
    // Generates from an empty table, so the hint list is empty and the press must not even create
    // the counter key.
    t.hints->UpdateAvailableForDragCards(HintMode::Normal);
    t.hints->HintButtonAction();
    EXPECT_FALSE(Engine::prefs().hasKey(HintManager::kHintCounterKey))
        << "with no legal move a press does nothing";

    t.put(t.columns[0], 0, 30)->IsDraggable = true;
    t.hints->UpdateAvailableForDragCards(HintMode::Normal);
    std::vector<int> requestedAt;
    for (int press = 1; press <= 9; ++press) {
        // Comparing the number of requests before and after a press shows which press caused one.
        // The first press finds no stored counter and starts it at 0, presses 2 to 5 raise it to
        // 4, the request goes out with level 4 and the count begins again, so the next one comes
        // at press 9.
        std::size_t before = ads.levels.size();
        t.hints->HintButtonAction();
        if (ads.levels.size() > before)
            requestedAt.push_back(press);
    }
    EXPECT_EQ(requestedAt, (std::vector<int>{5, 9}));
    EXPECT_EQ(ads.levels, (std::vector<int>{4, 4}));
    // The handler is a local variable registered by address. It has to be withdrawn before the
    // test returns, or later tests would reach a destroyed object and the test without a manager
    // would find one.
    Oskel::AdRequests::Unregister(&ads);
}

TEST(AdRequests, WithoutAManagerNothingIsShownAndTheBannerWarns) {
    Engine::ScopedLogCapture log;
    // Shared by both callbacks. It must stay false: a refused request is reported by the return
    // value alone, not by a callback carrying an error result.
    bool called = false;
    EXPECT_FALSE(Oskel::AdRequests::ShowInterstitial(
        1, [&](Oskel::AdResult) { called = true; }, Oskel::InterstitialKind::Any));
    EXPECT_FALSE(Oskel::AdRequests::ShowRewardedVideo(
        [&](Oskel::AdResult, const std::string&, double) { called = true; }));
    EXPECT_FALSE(Oskel::AdRequests::IsInterstitialReady());
    EXPECT_FALSE(Oskel::AdRequests::IsRewardedVideoReady());
    EXPECT_FALSE(Oskel::AdRequests::ShowBanner());
    Oskel::AdRequests::HideBanner();
    EXPECT_FALSE(called);
    std::vector<Engine::LogLine> lines = log.take();
    // Of the six calls above just two write to the log, both with the same warning text.
    ASSERT_EQ(lines.size(), 2u);
    for (const Engine::LogLine& line : lines) {
        EXPECT_EQ(line.level, Engine::LogLevel::Warning);
        EXPECT_EQ(line.text, "Oskel.AdvertisementManager has not been initialized.");
    }
}
