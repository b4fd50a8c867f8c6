/*
 * Checks which moves the hint manager finds on tables set up by hand, and what the hint button, a
 * tap and the auto-complete do with them. HintTable starts a game and then clears it, so each test
 * places just the cards it needs and calls regenerate before reading the lists. Hints holds the
 * moves offered to the player, and AutoCompleteHints holds those that may be played automatically.
 * Tests that click or press then advance the harness clock, because the cards need time to fly.
 */
#include "KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;

namespace {

constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// Reduces each hint to its card number and destination pile number, so a whole list, order
// included, can be compared in one expectation.
std::vector<std::pair<int, int>> moves(const std::vector<Cardora::Model::HintElement>& list) {
    std::vector<std::pair<int, int>> result;
    for (const auto& hint : list)
        result.emplace_back(hint.HintCard->CardNumber, hint.DestinationDeck->DeckNum);
    return result;
}

struct HintTable : KlondikeTable {
    // The deal comes first because it starts the game; clearing afterwards leaves that game
    // running with every card in the stock.
    HintTable() {
        deal(identity());
        clearTable();
    }
    void regenerate() { hints->UpdateAvailableForDragCards(HintMode::Normal); }
};

} // namespace

TEST(KlondikeHints, AKingHeadingItsColumnIsOfferedButNotPlayedAutomatically) {
    HintTable t;
    t.place(t.columns[0], card(kSpade, 13));
    t.regenerate();
    EXPECT_EQ(t.hints->Hints.size(), 6u) << "to each of the six empty columns";
    EXPECT_TRUE(t.hints->AutoCompleteHints.empty());
    EXPECT_TRUE(t.hintButton->interactable());

    // The same king from the waste has all seven columns empty, and here the automatic list holds
    // the same moves in the same order.
    t.clearTable();
    t.place(t.waste, card(kSpade, 13));
    t.regenerate();
    EXPECT_EQ(t.hints->Hints.size(), 7u);
    EXPECT_EQ(moves(t.hints->AutoCompleteHints), moves(t.hints->Hints)) << "from the waste";
}

TEST(KlondikeHints, AMoveToAnEqualParentIsOfferedButNotPlayedAutomatically) {
    HintTable t;
    t.place(t.columns[0], card(kSpade, 6));
    t.place(t.columns[0], card(kHeart, 5));
    t.place(t.columns[1], card(kClub, 6));
    t.regenerate();
    const int column1 = t.columns[1]->DeckNum;
    // The heart five already lies on a black six, so moving it to the club six gains nothing and
    // could be repeated back and forth.
    EXPECT_EQ(moves(t.hints->Hints),
              (std::vector<std::pair<int, int>>{{card(kHeart, 5), column1}}));
    EXPECT_TRUE(t.hints->AutoCompleteHints.empty());
}

TEST(KlondikeHints, FoundationsComeFirstAndATapPlaysTheFirstMove) {
    HintTable t;
    t.place(t.aces[0], card(kHeart, 1));
    Card* two = t.place(t.columns[0], card(kHeart, 2));
    t.place(t.columns[3], card(kSpade, 3));
    t.regenerate();
    EXPECT_EQ(moves(t.hints->Hints),
              (std::vector<std::pair<int, int>>{{card(kHeart, 2), 0},
                                                {card(kHeart, 2), t.columns[3]->DeckNum}}));

    t.h.click(two->Position().xy());
    // Gives the tap time to play its move and the card time to land before the pile is checked.
    t.h.seconds(0.3);
    EXPECT_EQ(two->Deck(), t.aces[0]);
    EXPECT_EQ(t.session->ScoreCount(), 10);
    EXPECT_FALSE(t.hints->IsHintProcess);
}

TEST(KlondikeHints, TheHintButtonShowsTheMovesInTurnAndPutsTheCardBack) {
    HintTable t;
    t.place(t.aces[0], card(kHeart, 1));
    Card* two = t.place(t.columns[0], card(kHeart, 2));
    t.place(t.columns[3], card(kSpade, 3));
    t.regenerate();
    Engine::Vector3 home = two->Position();
    std::vector<int> shown;
    for (int press = 0; press < 3; ++press) {
        // The index is read before the press, so it names the hint that this press shows. With two
        // moves the third press wraps round to index 0.
        shown.push_back(t.hints->CurrentHintIndex);
        t.hints->HintButtonAction();
        EXPECT_TRUE(t.hints->IsHintProcess);
        t.h.seconds(0.8);
        EXPECT_FALSE(t.hints->IsHintProcess);
        EXPECT_EQ(two->Deck(), t.columns[0]);
        EXPECT_EQ(two->Position(), home);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(t.session->StepCount(), 0) << "showing a hint moves nothing";
    std::vector<std::string> sounds = t.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/hint"), 3);
}

TEST(KlondikeHints, ATapOnACardWithoutAMovePlaysTheErrorSound) {
    HintTable t;
    t.place(t.aces[0], card(kHeart, 1));
    t.place(t.columns[0], card(kHeart, 2));
    // Club nine is card 2 * 13 + 9 - 1 = 34, the number in the expected warning. The heart two
    // does have a move, so the error concerns the tapped card and not an empty hint list.
    Card* stuck = t.place(t.columns[1], card(kClub, 9));
    t.regenerate();
    Engine::ScopedLogCapture log;
    t.h.click(stuck->Position().xy());
    t.h.frames(2);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning,
                             "After double tap! This Card: 34 is not available for complete to "
                             "ace pack."));
    EXPECT_EQ(stuck->Deck(), t.columns[1]);
}

TEST(KlondikeAutoComplete, PlaysTheSafeMovesToTheWin) {
    HintTable t;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= (suit == kDiamond ? 10 : 13); ++rank)
            t.place(t.aces[static_cast<std::size_t>(suit)], card(suit, rank));
    t.place(t.columns[0], card(kDiamond, 13));
    t.place(t.columns[1], card(kDiamond, 12));
    t.place(t.columns[2], card(kDiamond, 11));
    // The foundations hold 13 + 13 + 13 + 10 = 49 cards. Only the jack in column 2 fits at first;
    // the queen and then the king become playable after it.
    t.regenerate();
    EXPECT_TRUE(t.autoComplete->AutoCompleteHintButtonObj->activeSelf());
    t.autoComplete->CompleteGame();
    EXPECT_TRUE(t.autoComplete->IsAutoCompleteActive);
    t.h.seconds(2);
    EXPECT_FALSE(t.autoComplete->IsAutoCompleteActive);
    EXPECT_EQ(t.aces[3]->CardsCount(), 13);
    EXPECT_FALSE(t.logic->IsGameStarted) << "won";
}
