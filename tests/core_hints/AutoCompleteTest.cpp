/*
 * Tests auto-complete from the moment its button may appear to the end of the play. Moves are
 * declared with movable(), each with a flag saying whether it is safe, and regenerate() turns them
 * into hints; CompleteGame() then flies the safe ones in turn as time advances. A run ends by
 * finishing, by finding nothing to play, by a move that fails to land, or by being stopped. The
 * tests check after each ending that the cards are no longer held by an active run.
 */
#include "HintTable.h"

#include <gtest/gtest.h>

using namespace CoreHintsTest;

namespace {

std::vector<int> numbersOf(const std::vector<Cardora::Model::HintElement>& list) {
    std::vector<int> numbers;
    for (const auto& hint : list)
        numbers.push_back(hint.HintCard->CardNumber);
    return numbers;
}

} // namespace

// Each rejected row breaks one condition of OnlyWhenAllDecksClear: a face-down column card, a
// second waste card, a card left in the stock, or no stock pile at all. A single waste card is
// still accepted. The first row breaks several of these at once and is shown anyway, because
// FullGameSession does not ask for them.
TEST(AutoCompleteAvailability, OnlyWhenAllDecksClearWaitsForAnOpenTableauAndAnEmptyStock) {
    struct Case {
        const char* name;
        AutoCompleteMode mode;
        bool faceDownInTableau;
        int stockCards;
        int wasteCards;
        bool hasStock;
        bool shown;
    } cases[] = {
        {"full session, mid-game", AutoCompleteMode::FullGameSession, true, 5, 3, true, true},
        {"one face-down card left", AutoCompleteMode::OnlyWhenAllDecksClear, true, 0, 0, true,
         false},
        {"a single waste card", AutoCompleteMode::OnlyWhenAllDecksClear, false, 0, 1, true, true},
        {"everything dealt out", AutoCompleteMode::OnlyWhenAllDecksClear, false, 0, 0, true, true},
        {"two waste cards", AutoCompleteMode::OnlyWhenAllDecksClear, false, 0, 2, true, false},
        {"a card in the stock", AutoCompleteMode::OnlyWhenAllDecksClear, false, 1, 0, true, false},
        {"no stock at all", AutoCompleteMode::OnlyWhenAllDecksClear, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        HintTable t;
        t.autoComplete->Mode = c.mode;
        t.put(t.columns[0], 0, 12);
        // The face-down card lies under a face-up one, so looking at the top cards of the columns
        // is not enough to find it.
        t.put(t.columns[1], 1, 25, !c.faceDownInTableau)->IsDraggable = !c.faceDownInTableau;
        t.put(t.columns[1], 2, 11);
        // Card objects 0 to 2 are already on the columns, so stock and waste continue from 3 and
        // no object is put on two piles.
        int next = 3;
        for (int i = 0; i < c.stockCards; ++i, ++next)
            t.put(t.pack, next, next, false);
        for (int i = 0; i < c.wasteCards; ++i, ++next)
            t.put(t.waste, next, next);
        // The pointer is cleared after the cards are placed, since t.pack and the logic's PackDeck
        // are separate references to the stock.
        if (!c.hasStock)
            t.logic->PackDeck = nullptr;
        t.autoComplete->ActivateAutoCompleteAvailability();
        EXPECT_EQ(t.buttonShown(), c.shown) << c.name;
    }
}

TEST(AutoCompleteAvailability, TheSettingHidesTheButtonAtOnceAndShowsItOnlyWhenAllowed) {
    HintTable t;
    t.movable(0, 30, t.columns[0], t.columns[1], true);
    t.regenerate();
    EXPECT_TRUE(t.buttonShown());

    // Checked without regenerating in between: switching the setting must update the button by
    // itself, in both directions.
    t.autoComplete->SetEnableAutoCompleteFeature(false);
    EXPECT_FALSE(t.buttonShown()) << "switched off";
    t.regenerate();
    EXPECT_FALSE(t.buttonShown()) << "a new safe move does not bring it back while off";
    t.autoComplete->SetEnableAutoCompleteFeature(true);
    EXPECT_TRUE(t.buttonShown());

    t.autoComplete->SetEnableAutoCompleteFeature(false);
    // The move is made unsafe while the feature is off. Switching it on again must then look at
    // the current hints and not bring back the state the button had earlier.
    t.hints->moves.back().safe = false;
    t.regenerate();
    t.autoComplete->SetEnableAutoCompleteFeature(true);
    EXPECT_FALSE(t.buttonShown()) << "no safe move";

    // Restores a safe move first, so the stock card under the stricter mode is the only thing left
    // that can keep the button hidden.
    t.hints->moves.back().safe = true;
    t.regenerate();
    t.autoComplete->SetEnableAutoCompleteFeature(false);
    t.autoComplete->Mode = AutoCompleteMode::OnlyWhenAllDecksClear;
    t.put(t.pack, 5, 5, false);
    t.autoComplete->SetEnableAutoCompleteFeature(true);
    EXPECT_FALSE(t.buttonShown()) << "the mode waits for the stock";
}

TEST(AutoComplete, PlaysEverySafeMoveInTurnThenRestoresTheNormalHints) {
    HintTable t;
    TestCard* a = t.movable(0, 0, t.columns[0], t.aces[0], true);
    TestCard* b = t.movable(1, 1, t.columns[1], t.aces[0], true);
    TestCard* c = t.movable(2, 2, t.columns[2], t.aces[0], true);
    // A legal move that is not safe. It must be left out of the run, stay on its column, and be
    // the one hint in the normal list once the run is over.
    TestCard* stay = t.movable(3, 50, t.columns[3], t.columns[4], false);
    t.regenerate();
    t.autoComplete->CompleteGame();
    EXPECT_TRUE(t.autoComplete->IsAutoCompleteActive);
    EXPECT_EQ(numbersOf(t.hints->Hints), (std::vector<int>{0, 1, 2})) << "safe moves only";

    // Three flights one after another take 0.6 seconds. At 0.5 the third is still in the air, and
    // at 0.7 all have landed.
    t.h.seconds(0.5);
    EXPECT_TRUE(t.autoComplete->IsAutoCompleteActive) << "three flights of 0.2 s";
    t.h.seconds(0.2);
    EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive);
    EXPECT_FALSE(t.autoComplete->IsRunning());
    for (TestCard* card : {a, b, c})
        EXPECT_EQ(card->Deck(), t.aces[0]);
    EXPECT_EQ(stay->Deck(), t.columns[3]);
    // Each landed card counts as one step, so the run costs the player three moves, not one.
    EXPECT_EQ(t.session->StepCount(), 3);
    EXPECT_EQ(t.hints->flights, std::vector<HintType>(3, HintType::AutoComplete));
    EXPECT_EQ(numbersOf(t.hints->Hints), std::vector<int>{50}) << "the normal lists are back";
    EXPECT_FALSE(t.buttonShown());
}

TEST(AutoComplete, WithNoSafeMoveEndsAtOnceAndRestoresTheNormalHints) {
    HintTable t;
    t.movable(0, 50, t.columns[0], t.columns[1], false);
    // The last generation offered a safe move; the position changed without a new one.
    t.autoComplete->ActivateAutoCompleteAvailability();
    t.autoComplete->CompleteGame();
    EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive);
    EXPECT_FALSE(t.autoComplete->IsRunning());
    EXPECT_TRUE(t.hints->flights.empty());
    EXPECT_EQ(numbersOf(t.hints->Hints), std::vector<int>{50});
}

TEST(AutoComplete, AMoveThatDoesNotHappenEndsItInsteadOfBeingRetriedForEver) {
    HintTable t;
    TestCard* card = t.movable(0, 0, t.columns[0], t.aces[0], true);
    // Makes flights end without the card changing piles. The move then stays available, and a run
    // that simply took the next safe move would pick the same one again without end.
    t.hints->landsMoves = false;
    t.regenerate();
    t.autoComplete->CompleteGame();
    // Enough time for ten flights of 0.2 seconds, so a single recorded flight shows that the run
    // gave up after the first failure.
    t.h.seconds(2);
    EXPECT_FALSE(t.autoComplete->IsRunning());
    EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive) << "the cards answer the player again";
    EXPECT_EQ(t.hints->flights.size(), 1u);
    EXPECT_EQ(card->Deck(), t.columns[0]);
    EXPECT_TRUE(t.buttonShown()) << "offered again";
}

TEST(AutoComplete, PressedAgainWhileACardFliesTheCardLandsAndThePlayCarriesOn) {
    HintTable t;
    for (int i = 0; i < 4; ++i)
        t.movable(i, i, t.columns[static_cast<std::size_t>(i)], t.aces[0], true);
    t.regenerate();
    t.autoComplete->CompleteGame();
    // Half of the first flight, so the second press comes while a card is between piles.
    t.h.seconds(0.1);
    ASSERT_TRUE(t.buttonShown()) << "safe moves remain, so the button is back";
    t.autoComplete->CompleteGame();
    EXPECT_TRUE(t.hints->IsHintProcess) << "the first card is still in the air";
    t.h.seconds(1);
    EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive);
    // Four cards on the foundation with four recorded flights means that the second press neither
    // lost the card in the air nor flew it twice. The four flights need 0.8 seconds, and 1.1 have
    // passed by now.
    EXPECT_EQ(t.aces[0]->CardsCount(), 4);
    EXPECT_EQ(t.hints->flights.size(), 4u) << "each move flown once";
}

TEST(AutoComplete, StoppedOrSwitchedOffItNoLongerFreezesTheCards) {
    enum class How { Stop, SwitchOff };
    // Covers both ways a run can be cut off: the explicit call and the component's object being
    // switched off. A run left marked active after either one would keep the cards from answering
    // the player.
    for (How how : {How::Stop, How::SwitchOff}) {
        HintTable t;
        t.movable(0, 0, t.columns[0], t.aces[0], true);
        t.movable(1, 1, t.columns[1], t.aces[0], true);
        t.movable(2, 50, t.columns[2], t.columns[3], false);
        t.regenerate();
        t.autoComplete->CompleteGame();
        t.h.seconds(0.1);
        if (how == How::Stop) {
            t.autoComplete->StopAutoComplete();
            // After 0.1 of 0.2 seconds the first card has not landed, so its move is still open
            // and belongs in the normal list along with the unsafe one.
            EXPECT_EQ(numbersOf(t.hints->Hints), (std::vector<int>{0, 1, 50}))
                << "the normal lists are back";
        } else {
            t.autoComplete->gameObject().setActive(false);
        }
        EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive);
        EXPECT_FALSE(t.autoComplete->IsRunning());
    }
}
