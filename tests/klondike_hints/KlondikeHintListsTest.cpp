/*
 * Builds small Klondike tables card by card and checks which moves the hint manager lists, how
 * long its flights last, and how taps and the auto-complete button react. A table starts with its
 * cards in the stock; place() puts the needed ones on piles, and regenerate() then builds Hints,
 * the full list, and AutoCompleteHints, the moves that gain something. Both are compared as
 * ordered pairs of card and pile numbers. Flights, taps and the button build on these lists, so a
 * layout has to be finished before regenerate() runs.
 */
#include "tests/variants_klondike/KlondikeTable.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace KlondikeTest;

namespace {

// Numbers the pack 0..51 suit by suit. rank runs from 1 (ace) to 13 (king), hence the - 1: the ace
// of hearts is 1 * 13 + 1 - 1 = 13. A rank outside that range would run into a neighbouring suit
// or leave the pack.
constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;
// The last argument of place() tells whether the card lies face up, so face down is false.
constexpr bool kFaceDown = false;

// Piles by DeckNum: foundations 0-3, columns 4-10, waste 11, stock 12.
constexpr int foundation(int i) {
    return i;
}
constexpr int column(int i) {
    return 4 + i;
}

using Moves = std::vector<std::pair<int, int>>;

// Keeps the order of the list, so comparing two results checks the order of the hints too.
Moves moves(const std::vector<Cardora::Model::HintElement>& list) {
    Moves result;
    for (const auto& hint : list)
        result.emplace_back(hint.HintCard->CardNumber, hint.DestinationDeck->DeckNum);
    return result;
}

Moves kingToEmptyColumns(int king, int firstEmpty) {
    Moves result;
    for (int c = firstEmpty; c < 7; ++c)
        result.emplace_back(king, column(c));
    return result;
}

// Every card of the deal waits in the stock; the cases lay out only what they need.
struct HintTable : KlondikeTable {
    HintTable() {
        deal(identity());
        clearTable();
    }
    void regenerate() { hints->UpdateAvailableForDragCards(HintMode::Normal); }
};

} // namespace

TEST(KlondikeHintLists, EveryLegalMoveAndTheSafeOnesWithoutTheTwoUselessKinds) {
    struct Case {
        const char* name;
        std::function<void(HintTable&)> layOut;
        Moves hints;
        Moves safe;
    } cases[] = {
        {"a king heading its column to an empty one only changes columns",
         [](HintTable& t) { t.place(t.columns[0], card(kSpade, 13)); },
         kingToEmptyColumns(card(kSpade, 13), 1),
         {}},
        {"the same king on the waste is a real move",
         [](HintTable& t) { t.place(t.waste, card(kSpade, 13)); },
         kingToEmptyColumns(card(kSpade, 13), 0), kingToEmptyColumns(card(kSpade, 13), 0)},
        {"a king over a face-down card uncovers it",
         [](HintTable& t) {
             // place() stacks upwards, so the covered card goes first. Moving the king away from
             // this five exposes it, which makes the same six king moves count as safe that did
             // not in the first case.
             t.place(t.columns[0], card(kClub, 5), kFaceDown);
             t.place(t.columns[0], card(kSpade, 13));
         },
         kingToEmptyColumns(card(kSpade, 13), 1), kingToEmptyColumns(card(kSpade, 13), 1)},
        {"a red 5 from a face-up black 6 to another black 6 only changes parents",
         [](HintTable& t) {
             // This six lies open and is as good a parent for the red five as the six of clubs.
             // The move is legal, so it is in hints, but it gains nothing and is missing from
             // safe.
             t.place(t.columns[0], card(kSpade, 6));
             t.place(t.columns[0], card(kHeart, 5));
             t.place(t.columns[1], card(kClub, 6));
         },
         {{card(kHeart, 5), column(1)}},
         {}},
        {"from a face-down 6 the same move uncovers a card",
         [](HintTable& t) {
             t.place(t.columns[0], card(kSpade, 6), kFaceDown);
             t.place(t.columns[0], card(kHeart, 5));
             t.place(t.columns[1], card(kClub, 6));
         },
         {{card(kHeart, 5), column(1)}},
         {{card(kHeart, 5), column(1)}}},
        {"from the waste, a move onto an equal parent still empties the waste",
         [](HintTable& t) {
             t.place(t.waste, card(kDiamond, 6));
             t.place(t.waste, card(kSpade, 5));
             t.place(t.columns[0], card(kHeart, 6));
         },
         {{card(kSpade, 5), column(0)}},
         {{card(kSpade, 5), column(0)}}},
        {"foundations come before columns; foundation cards and the waste are no sources or "
         "targets of hints",
         [](HintTable& t) {
             // Two moves must be missing from the lists: the two of hearts from its foundation
             // onto the three of spades, and the three of spades onto the four of diamonds on the
             // waste.
             t.place(t.aces[0], card(kHeart, 1));
             t.place(t.aces[0], card(kHeart, 2));
             t.place(t.aces[1], card(kDiamond, 1));
             t.place(t.columns[0], card(kDiamond, 2));
             t.place(t.columns[1], card(kSpade, 3));
             t.place(t.waste, card(kDiamond, 4));
         },
         {{card(kDiamond, 2), foundation(1)}, {card(kDiamond, 2), column(1)}},
         {{card(kDiamond, 2), foundation(1)}, {card(kDiamond, 2), column(1)}}},
    };
    for (Case& c : cases) {
        HintTable t;
        // The spare cards lie on no pile: with nothing to draw, the auto-complete button
        // follows the safe moves alone.
        t.pack->Clear();
        c.layOut(t);
        t.regenerate();
        EXPECT_EQ(moves(t.hints->Hints), c.hints) << c.name;
        EXPECT_EQ(moves(t.hints->AutoCompleteHints), c.safe) << c.name;
        EXPECT_EQ(t.hintButton->interactable(), !c.hints.empty()) << c.name;
        EXPECT_EQ(t.autoComplete->AutoCompleteHintButtonObj->activeSelf(), !c.safe.empty())
            << c.name;
    }
}

TEST(KlondikeHintLists, InAutoCompleteModeOnlyTheSafeMovesAreListed) {
    HintTable t;
    t.place(t.columns[0], card(kSpade, 13));
    t.place(t.columns[1], card(kSpade, 6));
    t.place(t.columns[1], card(kHeart, 5));
    t.place(t.columns[2], card(kClub, 6));
    t.place(t.aces[0], card(kHeart, 1));
    t.place(t.columns[3], card(kHeart, 2));
    t.regenerate();
    // Columns 4 to 6 are empty, which gives three king moves. The list as a whole follows the card
    // numbers 12, 14, 17 and not the columns 0, 3, 1 where these cards lie.
    Moves all = kingToEmptyColumns(card(kSpade, 13), 4);
    all.insert(all.end(), {{card(kHeart, 2), foundation(0)}, {card(kHeart, 5), column(2)}});
    EXPECT_EQ(moves(t.hints->Hints), all);

    // This call narrows Hints itself. The king would only change columns and the five of hearts
    // would leave one open black six for another, so of the five moves just one remains.
    t.hints->UpdateAvailableForAutoCompleteCards();
    Moves safe = {{card(kHeart, 2), foundation(0)}};
    EXPECT_EQ(moves(t.hints->Hints), safe);
    EXPECT_EQ(moves(t.hints->AutoCompleteHints), safe);
}

TEST(KlondikeHintLists, AHintFliesFromTheCardToWhereItWouldLie) {
    HintTable t;
    t.place(t.aces[1], card(kDiamond, 1));
    Card* two = t.place(t.columns[0], card(kDiamond, 2));
    Card* three = t.place(t.columns[1], card(kSpade, 3));
    Card* king = t.place(t.waste, card(kDiamond, 13));
    t.regenerate();
    const float opened =
        t.logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
    // With a spacing of zero the check of list[1] could not tell a place below the three from the
    // place of the three itself.
    ASSERT_GT(opened, 0);
    const auto& list = t.hints->Hints;
    // Fatal on failure, since the lines below index the list. The king's hints follow those of the
    // two, so list[2] leads to the first empty column, column 2.
    ASSERT_EQ(moves(list).size(), 7u); // the two's two moves, the king to five empty columns
    ASSERT_EQ(list[2].HintCard, king);
    EXPECT_EQ(list[0].FromPosition, two->Position());
    EXPECT_EQ(list[0].ToPosition, t.aces[1]->GetTopCard()->Position()) << "no offset on an ace";
    EXPECT_EQ(list[1].ToPosition, (three->Position() - Engine::Vector3{0, opened, 0}));
    EXPECT_EQ(list[2].FromPosition, king->Position());
    EXPECT_EQ(list[2].ToPosition, t.columns[2]->Position()) << "an empty column's own place";
}

TEST(KlondikeHintFlights, TheButtonShowsForThreeQuartersOfASecondATapFliesForAFifth) {
    struct Case {
        const char* name;
        std::function<void(HintTable&, Card*)> ask;
        double seconds;
        bool moves;
    } cases[] = {
        {"hint button", [](HintTable& t, Card*) { t.hints->HintButtonAction(); }, 0.75, false},
        {"tap", [](HintTable& t, Card* c) { t.h.click(c->Position().xy()); }, 0.2, true},
        {"auto-complete", [](HintTable& t, Card*) { t.autoComplete->CompleteGame(); }, 0.2, true},
    };
    for (Case& c : cases) {
        HintTable t;
        t.place(t.aces[0], card(kHeart, 1));
        Card* two = t.place(t.columns[0], card(kHeart, 2));
        t.regenerate();
        Engine::Vector3 home = two->Position();
        c.ask(t, two);
        // The two readings lie 0.05 seconds either side of the expected end: 0.70 and 0.80 for the
        // button, 0.15 and 0.25 for the others. A flight clearly shorter or longer fails one of
        // them.
        t.h.seconds(c.seconds - 0.05);
        EXPECT_TRUE(t.hints->IsHintProcess) << c.name;
        EXPECT_NE(two->Position(), home) << c.name << ": on its way";
        t.h.seconds(0.1);
        EXPECT_FALSE(t.hints->IsHintProcess) << c.name;
        EXPECT_EQ(two->Deck(), c.moves ? t.aces[0] : t.columns[0]) << c.name;
        if (!c.moves) {
            EXPECT_EQ(two->Position(), home) << c.name << ": back home";
        }
    }
}

TEST(KlondikeHintFlights, AMoveMadeDuringAHintFlightStandsAndNoCardStaysInMidAir) {
    {
        SCOPED_TRACE("the player moves the shown card itself");
        HintTable t;
        t.place(t.aces[0], card(kHeart, 1));
        Card* two = t.place(t.columns[0], card(kHeart, 2));
        Card* three = t.place(t.columns[1], card(kSpade, 3));
        t.regenerate();
        t.hints->HintButtonAction(); // shows the move to the foundation
        t.h.seconds(0.2);
        t.dragOnto(two, t.columns[1]);
        ASSERT_EQ(two->Deck(), t.columns[1]);
        // At least 0.2 + 0.7 = 0.9 seconds have now passed since the button was pressed, more than
        // the 0.75 of its flight. The end of the flight must not pull the card away from where the
        // player put it.
        t.h.seconds(0.7);
        EXPECT_FALSE(t.hints->IsHintProcess);
        EXPECT_EQ(two->Deck(), t.columns[1]);
        const float opened =
            t.logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
        EXPECT_EQ(two->Position(), (three->Position() - Engine::Vector3{0, opened, 0}));
    }
    {
        SCOPED_TRACE("the player's move leaves no hint to cycle through");
        HintTable t;
        // Both red twos fit on the three of spades. Hearts (14) comes before diamonds (40) in the
        // list, so the button shows the hearts; once the player lays the diamonds there, neither
        // two has a move left.
        Card* heart = t.place(t.columns[0], card(kHeart, 2));
        t.place(t.columns[1], card(kSpade, 3));
        Card* diamond = t.place(t.columns[2], card(kDiamond, 2));
        t.regenerate();
        t.hints->HintButtonAction(); // shows the two of hearts on the three
        t.h.seconds(0.2);
        t.dragOnto(diamond, t.columns[1]);
        ASSERT_EQ(diamond->Deck(), t.columns[1]);
        ASSERT_FALSE(t.hints->IsHasHint());
        // The flight now ends with an empty hint list, so bringing the card home must not rely on
        // a current hint being there.
        t.h.seconds(0.7);
        EXPECT_FALSE(t.hints->IsHintProcess);
        EXPECT_EQ(heart->Deck(), t.columns[0]);
        EXPECT_EQ(heart->Position(), t.columns[0]->Position()) << "back home";
    }
}

TEST(KlondikeTaps, ACardWithoutAMoveWarnsOnlyWhileOtherMovesExist) {
    struct Case {
        const char* name;
        bool otherMoveExists;
        bool tappedFaceDown;
        bool warns;
    } cases[] = {
        {"face-down card, other moves", true, true, true},
        {"face-up card, no move at all", false, false, false},
        {"face-down card, no move at all", false, true, false},
    };
    for (const Case& c : cases) {
        HintTable t;
        if (c.otherMoveExists) {
            t.place(t.aces[0], card(kHeart, 1));
            t.place(t.columns[3], card(kHeart, 2));
        }
        // The number is 2 * 13 + 9 - 1 = 34, the one in the log text below. No red ten is on the
        // table, so this card has no move in any case.
        Card* nine = t.place(t.columns[0], card(kClub, 9), !c.tappedFaceDown);
        if (c.tappedFaceDown)
            t.place(t.columns[0], card(kSpade, 4));
        t.regenerate();
        t.clearSounds();
        Engine::ScopedLogCapture log;
        t.h.click(nine->Position().xy());
        // Longer than the 0.2 seconds of a tap's flight, so a move started by mistake would have
        // ended and would show in the card's pile.
        t.h.seconds(0.3);
        std::vector<std::string> expectedSounds;
        if (c.warns)
            expectedSounds.push_back("Audio/error");
        EXPECT_EQ(t.sounds(), expectedSounds) << c.name;
        EXPECT_EQ(log.contains(Engine::LogLevel::Warning,
                               "After double tap! This Card: 34 is not available for complete "
                               "to ace pack."),
                  c.warns)
            << c.name;
        EXPECT_EQ(nine->Deck(), t.columns[0]) << c.name;
        EXPECT_EQ(t.hints->CurrentHintIndex, 0) << c.name;
    }
}

TEST(KlondikeAutoComplete, TheButtonFollowsTheModeAfterEachRealMove) {
    struct Case {
        const char* name;
        AutoCompleteMode mode;
        bool faceDownInTableau;
        bool shownBeforeTheLastDraw;
        bool shownAfterIt;
    } cases[] = {
        {"whole session", AutoCompleteMode::FullGameSession, true, true, true},
        {"end of game, all open", AutoCompleteMode::OnlyWhenAllDecksClear, false, false, true},
        {"end of game, one card face down", AutoCompleteMode::OnlyWhenAllDecksClear, true, false,
         false},
    };
    for (const Case& c : cases) {
        HintTable t;
        t.autoComplete->Mode = c.mode;
        // The two of hearts can go onto this ace in each case, so a safe move is there throughout
        // and only the mode, the stock and the face-down card decide about the button.
        t.place(t.aces[0], card(kHeart, 1));
        if (c.faceDownInTableau)
            t.place(t.columns[0], card(kClub, 5), kFaceDown);
        t.place(t.columns[0], card(kHeart, 2));
        // Everything else out of the way on a foundation (no suit completes), one card left
        // in the stock.
        const int lastInStock = card(kClub, 9);
        // The loop runs over a copy because place() takes cards out of the pack, which would
        // change the array being walked.
        for (Card* other : std::vector<Card*>(t.pack->CardsArray))
            if (other->CardNumber != lastInStock)
                t.place(t.aces[1], other->CardNumber);
        ASSERT_EQ(t.pack->CardsCount(), 1);
        t.regenerate();
        EXPECT_EQ(t.autoComplete->AutoCompleteHintButtonObj->activeSelf(), c.shownBeforeTheLastDraw)
            << c.name;
        // Drawing empties the stock, and the button must follow without another regenerate(). In
        // the end-of-game mode it appears now if all cards are open, while the face-down five
        // keeps it hidden.
        t.logic->OnClickPack();
        EXPECT_EQ(t.autoComplete->AutoCompleteHintButtonObj->activeSelf(), c.shownAfterIt)
            << c.name;
    }
}
