// Every kind of Klondike move, undone with the undo button: the table comes back exactly as it
// was (every card's pile, face, draggability, position, visibility and picture).

#include "TableRun.h"

#include <gtest/gtest.h>

using namespace KlondikeUndoTest;

namespace {

// Builds the driver's drag line from a card number and a pile number, in that order; both are
// plain ints, so swapped arguments would still compile. With heart6 = 1 * 13 + 6 - 1 = 18 and
// column(0) = 4, drag(heart6, column(0)) gives "drag 18 4".
std::string drag(int number, int deck) {
    return "drag " + std::to_string(number) + " " + std::to_string(deck);
}

} // namespace

// Each case is a legal move prepared by pinning a few cards in the deal, then made once and undone
// once between state snapshots. Piles and the undo count must return to their earlier values,
// while moves and score must not.
TEST(KlondikeUndo, EveryKindOfMoveIsUndoneExactly) {
    const int spade7 = card(kSpade, 7), heart6 = card(kHeart, 6), heart8 = card(kHeart, 8);
    const int spadeAce = card(kSpade, 1), spade2 = card(kSpade, 2), heartAce = card(kHeart, 1);
    // The seven columns take 28 of the 52 cards, leaving 24 in the stock. Drawing one at a time,
    // 24 clicks empty it, so the case's own click is the one that turns the waste back.
    std::vector<std::string> drawAll(24, "stock");
    struct Case {
        const char* what;
        // Only the cards the move depends on are pinned. columnTop(1) is 51 - 1 - 1 = 49 and
        // columnTop(2) is 51 - 3 - 2 = 46.
        std::vector<std::pair<int, int>> deal; // position → card number
        // Sent before the deal, so that the deal is made with the option already chosen.
        std::vector<std::string> before;       // options for the deal
        std::vector<std::string> setup;
        std::string move;
    } cases[] = {
        {"a column card onto a column, turning up the card below",
         {{columnTop(0), spade7}, {columnTop(1), heart6}},
         {},
         {},
         drag(heart6, column(0))},
        {"a run of two onto a column",
         {{columnTop(0), spade7}, {columnTop(1), heart6}, {columnTop(2), heart8}},
         {},
         {drag(heart6, column(0))},
         drag(spade7, column(2))},
        {"a column card onto a foundation", {{columnTop(1), spadeAce}}, {}, {}, drag(spadeAce, 0)},
        {"a foundation card back onto a column",
         {{columnTop(0), spade2}, {columnTop(1), heartAce}},
         {},
         {drag(heartAce, 0)},
         drag(heartAce, column(0))},
        {"a waste card onto a column",
         {{kStockTop, heart6}, {columnTop(0), spade7}},
         {},
         {"stock"},
         drag(heart6, column(0))},
        {"a waste card onto a foundation",
         {{kStockTop, spadeAce}},
         {},
         {"stock"},
         drag(spadeAce, 0)},
        {"a draw of one", {}, {}, {}, "stock"},
        {"a draw of three", {}, {"option rule 1"}, {}, "stock"},
        {"the waste turned back into the stock", {}, {}, drawAll, "stock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableRun run;
        run.state("open klondike");
        for (const std::string& line : c.before)
            run.state(line);
        run.state(dealLine(permutationWith(c.deal)));
        for (const std::string& line : c.setup)
            run.state(line);
        // Taken after the setup lines, so a setup move such as the first "stock" is part of the
        // state the undo must return to, and its history entry must survive.
        Document before = Document::parse(run.state("state"));
        std::string beforeText = run.state("state");

        std::string movedText = run.state(c.move);
        Document moved = Document::parse(movedText);
        // Without this check a refused move could pass for a perfect undo. An ASSERT leaves the
        // whole test, so the cases after a failing one do not run.
        ASSERT_NE(pilesOf(movedText), pilesOf(beforeText)) << "the move was not made";
        ASSERT_EQ(moved.root()["moves"].asInt(), before.root()["moves"].asInt() + 1);

        std::string undoneText = run.state("undo");
        Document undone = Document::parse(undoneText);
        EXPECT_EQ(pilesOf(undoneText), pilesOf(beforeText));
        // Compared with the count before the move, not with zero, because the setup may have left
        // entries of its own.
        EXPECT_EQ(undone.root()["undo"]["states"].asInt(), before.root()["undo"]["states"].asInt());
        // With n moves before, the counter reads n + 1 after the move and n + 2 after the undo.
        EXPECT_EQ(undone.root()["moves"].asInt(), moved.root()["moves"].asInt() + 1)
            << "an undo counts as a move";
        EXPECT_EQ(undone.root()["score"].asInt(), moved.root()["score"].asInt())
            << "the score is not restored";
    }
}

TEST(KlondikeUndo, UncountedByDefaultUndoesTheWholeHistoryAndThenRefuses) {
    TableRun run;
    Document opened = Document::parse(run.state("open klondike"));
    EXPECT_FALSE(opened.root()["undo"]["countable"].asBool());
    std::string dealt = run.state(dealLine(permutationWith({})));
    EXPECT_FALSE(Document::parse(dealt).root()["undo"]["interactable"].asBool());
    EXPECT_NE(errorOf(run("undo")), "") << "nothing to undo right after a deal";
    // Five draws followed by five undos must bring back the dealt piles and leave no history
    // entries, so the next undo is refused again, also in its "undo now" form.
    for (int i = 0; i < 5; ++i)
        run.state("stock");
    for (int i = 0; i < 5; ++i)
        run.state("undo");
    std::string back = run.state("state");
    EXPECT_EQ(pilesOf(back), pilesOf(dealt));
    Document backDoc = Document::parse(back);
    Value undo = backDoc.root()["undo"];
    EXPECT_EQ(undo["states"].asInt(), 0);
    EXPECT_FALSE(undo["interactable"].asBool());
    EXPECT_NE(errorOf(run("undo")), "");
    EXPECT_NE(errorOf(run("undo now")), "");
}
