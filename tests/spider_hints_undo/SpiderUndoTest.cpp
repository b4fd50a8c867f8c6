// Undo on the real Spider table of the moves that change most at once: a drop that completes
// a run (two piles and a foundation), and a deal from the stock (eleven piles), with and
// without a run completed during the deal.

#include "SpiderRun.h"

#include <gtest/gtest.h>

using namespace SpiderHintsUndoTest;
using Cardora::Model::Enum::DeckType;

namespace {

// Every card shows the tint its pile gives it now: face-up cards of a column that cannot be
// dragged are tinted, every other card is not.
void expectTintsMatchTable(SpiderRun& run) {
    SpiderCardLogic& logic = *run.logic();
    for (const Deck* deck : logic.AllDeckArray)
        for (const Card* card : deck->CardsArray) {
            bool tinted = deck->Type == DeckType::DECK_TYPE_BOTTOM && logic.HighlightDraggable &&
                          card->CardStatus == CardFace::Up && !card->IsDraggable;
            EXPECT_EQ(card->BackgroundImage->color(),
                      tinted ? logic.NondraggableColor : logic.DraggableColor)
                << "card " << card->CardNumber << " on pile " << deck->DeckNum;
        }
}

// King to 2 of spades on column 0, so that the ace completes it.
Layout kingToTwoOnColumnZero() {
    Layout layout;
    for (int rank = 13; rank >= 2; --rank)
        layout[column(0)].push_back({spade(rank)});
    return layout;
}

} // namespace

TEST(SpiderUndo, UndoOfADropThatCompletedARunPutsTheRunBackOnItsColumn) {
    SpiderRun run;
    Layout layout = kingToTwoOnColumnZero();
    layout[column(1)] = {{spade(5, 7), false}, {spade(1)}};
    // A face-up 9 under a 5: it cannot be dragged, so it is tinted.
    layout[column(2)] = {{spade(9, 1)}, {spade(5, 1)}};
    std::string before = run.arrange(layout);

    std::string completed = run.state("drag 0 " + std::to_string(column(0)));
    ASSERT_EQ(Document::parse(completed).root()["piles"][0]["cards"].size(), 13u);

    std::string undone = run.state("undo");
    EXPECT_EQ(pilesOf(undone), pilesOf(before))
        << "the run, the ace and the face-down card under it are as they were";
    Document doc = Document::parse(undone);
    EXPECT_EQ(doc.root()["score"].asInt(), 20) << "undo does not take the score back";
    EXPECT_EQ(doc.root()["moves"].asInt(), 2) << "an undo counts as a move";
    EXPECT_EQ(doc.root()["undo"]["states"].asInt(), 0);
    EXPECT_EQ(hintsOf(undone, "autoHints"), hintsOf(before, "autoHints"));
    expectTintsMatchTable(run);
}

TEST(SpiderUndo, UndoOfADealFromTheStockGivesTheTenCardsBack) {
    SpiderRun run;
    run.state("open spider");
    std::string before = run.state(dealLine(identity()));
    std::string dealt = run.state("stock");
    ASSERT_EQ(Document::parse(dealt).root()["piles"][kStock]["cards"].size(), 40u);

    std::string undone = run.state("undo");
    EXPECT_EQ(pilesOf(undone), pilesOf(before));
    EXPECT_EQ(Document::parse(undone).root()["undo"]["states"].asInt(), 0);
    expectTintsMatchTable(run);

    // The same cards are dealt again.
    EXPECT_EQ(pilesOf(run.state("stock")), pilesOf(dealt));
}

TEST(SpiderUndo, UndoOfADealThatCompletedARunUndoesBoth) {
    SpiderRun run;
    Layout layout = kingToTwoOnColumnZero();
    // One card on every other column, so the stock may deal; the ace of spades on its top, so
    // that column 0 receives it first.
    for (int c = 1; c < 10; ++c)
        layout[column(c)] = {{20 + c}};
    layout[kStock] = {{spade(1), false}};
    std::string before = run.arrange(layout);

    std::string dealt = run.state("stock");
    Document doc = Document::parse(dealt);
    ASSERT_EQ(doc.root()["piles"][0]["cards"].size(), 13u) << "the deal completed the run";
    ASSERT_EQ(doc.root()["score"].asInt(), 10);

    std::string undone = run.state("undo");
    EXPECT_EQ(pilesOf(undone), pilesOf(before));
    expectTintsMatchTable(run);
}
