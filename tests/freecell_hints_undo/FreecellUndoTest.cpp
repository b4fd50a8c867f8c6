// Undo of every kind of Freecell move on a real deal: into a free cell, a run onto a column, a
// card onto a foundation and a card from a cell back onto a column.

#include "FreecellRun.h"

#include <gtest/gtest.h>

using namespace FreecellHintsUndoTest;

namespace {

const int kSpade5 = cardOf(kSpade, 5), kSpade8 = cardOf(kSpade, 8), kDiamond7 = cardOf(kDiamond, 7),
          kHeart9 = cardOf(kHeart, 9), kClubAce = cardOf(kClub, 1), kHeart6 = cardOf(kHeart, 6);

// Column 0 ends in the run 8♠ 7♦, column 1 in the 9♥ it fits on, column 2 in the ace of clubs,
// column 3 in the 5♠ and column 4 in the 6♥ it fits on.
std::vector<int> deal() {
    return permutationWith({{underTopOf(0), kSpade8},
                            {topOf(0), kDiamond7},
                            {topOf(1), kHeart9},
                            {topOf(2), kClubAce},
                            {topOf(3), kSpade5},
                            {topOf(4), kHeart6}});
}

// Cards that do not show the tint of their place: with the highlight on, a column card that
// cannot be dragged is dimmed and every other card is plain. A restore hands the card objects
// new identities, so an object dimmed in a column may come back as a cell's card.
std::vector<int> wronglyTinted(FreecellRun& run) {
    std::vector<int> wrong;
    const CardLogic& logic = *run.logic();
    for (const Deck* deck : logic.AllDeckArray)
        for (const Card* c : deck->CardsArray) {
            bool dimmed = deck->Type == DeckType::DECK_TYPE_BOTTOM && !c->IsDraggable;
            Engine::Color expected = dimmed ? logic.NondraggableColor : logic.DraggableColor;
            if (c->BackgroundImage->color() != expected)
                wrong.push_back(c->CardNumber);
        }
    return wrong;
}

std::string move(int card, int deck) {
    return "drag " + std::to_string(card) + " " + std::to_string(deck);
}

} // namespace

TEST(FreecellUndo, EachKindOfMoveIsTakenBackInTurn) {
    for (int cells : {1, 4}) {
        SCOPED_TRACE(std::to_string(cells) + " free cells");
        FreecellRun run;
        run.state("open freecell");
        run.state("option cells " + std::to_string(cells));
        std::vector<std::string> before;
        before.push_back(pilesOf(run.state(dealLine(deal()))));
        const std::pair<int, int> moves[] = {
            {kSpade8, column(1)}, // a run of two onto a column
            {kSpade5, cell(0)},   // into a cell
            {kClubAce, 0},        // onto a foundation
            {kSpade5, column(4)}, // from the cell onto a column
        };
        for (auto [card, deck] : moves) {
            std::string after = run.state(move(card, deck));
            ASSERT_EQ(run.card(card)->Deck(), run.pile(deck)) << "card " << card;
            before.push_back(pilesOf(after));
        }
        EXPECT_EQ(run.pile(column(1))->CardsCount(), 7 + 2) << "both cards of the run moved";
        EXPECT_EQ(run.pile(0)->CardsCount(), 1);

        for (std::size_t k = before.size() - 1; k > 0; --k) {
            std::string undone = run.state("undo");
            EXPECT_EQ(pilesOf(undone), before[k - 1]) << "undo " << before.size() - k;
            EXPECT_EQ(wronglyTinted(run), std::vector<int>{}) << "undo " << before.size() - k;
        }
        Document last = Document::parse(run.state("state"));
        EXPECT_EQ(last.root()["undo"]["states"].asInt(), 0);
        EXPECT_FALSE(last.root()["undo"]["interactable"].asBool());
        EXPECT_EQ(last.root()["score"].asInt(), 10) << "undo does not take back the score";
        EXPECT_EQ(last.root()["piles"].size(), static_cast<std::size_t>(12 + cells));
    }
}
