// The glow over the pile a dragged card would land on: it follows LandingPile while the card
// moves, hangs under that pile's top card (or its empty slot) so it draws under the dragged
// cards, and is gone when nothing would take the card, when the drag ends, and on a resting
// table. Through the driver, `drag` plays the pointer's second chance too, and `drag … hold`
// keeps the card in the air for a picture.

#include "table/DropHighlight.h"

#include "app/script/ScriptDriver.h"
#include "tests/drop/DropTables.h"
#include "tests/support/DriverRun.h"

#include <gtest/gtest.h>

using namespace DropTest;
using Cardora::App::DropHighlight;

namespace {

using namespace SpiderTest;

// A Spider table with a black 5 to drag from column 0, a red 6 on column 1 that takes it, a
// black 9 on column 2 that does not, and the other columns empty.
struct HighlightTable : SpiderTable {
    DropHighlight* highlight = nullptr;
    Card* five = nullptr;
    Card* six = nullptr;

    HighlightTable() {
        logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
        deal();
        clearTable();
        five = place(columns[0], numberOf(kSpades, 5));
        six = place(columns[1], numberOf(kHearts, 6));
        place(columns[2], numberOf(kClubs, 9));
        settle(*this);
        highlight = &part<DropHighlight>();
    }

    // A drag of the five begins: pressed at its position, moved past the drag threshold.
    void press() {
        Engine::EventSystem& input = h.runtime().input();
        const Engine::Vector2 at = five->Position().xy();
        input.pointerPress(0, at);
        input.pointerMove(0, at + Engine::Vector2{0, pointerLift(h)});
        h.frames(1);
    }
    // The pointer, and with it the five, moves on.
    void moveTo(Engine::Vector2 at) {
        h.runtime().input().pointerMove(0, at);
        h.frames(1);
    }
    void release(Engine::Vector2 at) {
        h.runtime().input().pointerRelease(0, at);
        h.frames(1);
    }
};

} // namespace

TEST(DropHighlight, FollowsTheLandingPileWhileTheCardIsDragged) {
    HighlightTable t;
    EXPECT_EQ(t.highlight->ShownPile(), nullptr) << "a resting table shows no glow";
    ASSERT_NE(t.highlight->Glow(), nullptr);
    EXPECT_FALSE(t.highlight->Glow()->activeInHierarchy());

    t.press();
    const Engine::Vector2 sixAt = t.columns[1]->DropPoint().xy();
    struct Case {
        const char* what;
        Engine::Vector2 pointer;
        const Deck* glows;
    } cases[] = {
        {"over the 6", sixAt, t.columns[1]},
        {"30 beside the 6, still over its column", sixAt + Engine::Vector2{30, 0}, t.columns[1]},
        {"over the 9", t.columns[2]->DropPoint().xy(), nullptr},
        {"over the empty column", t.columns[3]->DropPoint().xy(), t.columns[3]},
        {"over empty table", {540, 300}, nullptr},
        {"back over the 6", sixAt, t.columns[1]},
    };
    for (const Case& c : cases) {
        t.moveTo(c.pointer);
        const Engine::Vector2 pointer = t.five->DragPointerWorld();
        EXPECT_EQ(t.logic->LandingPile(t.five, pointer), c.glows) << c.what;
        EXPECT_EQ(t.highlight->ShownPile(), c.glows) << c.what;
        const Engine::GameObject* glow = t.highlight->Glow();
        EXPECT_EQ(glow->activeInHierarchy(), c.glows != nullptr) << c.what;
        if (!c.glows)
            continue;
        // Under the top card or the slot, so the dragged card, drawn last, stays over it.
        const Card* top = c.glows->GetTopCard();
        EXPECT_EQ(glow->parent(), top ? &top->gameObject() : &c.glows->gameObject()) << c.what;
        if (top) {
            EXPECT_LT(top->gameObject().siblingIndex(), t.five->gameObject().siblingIndex())
                << c.what;
        }
    }
    t.release(sixAt);
    EXPECT_EQ(t.five->Deck(), t.columns[1]) << "the card lands where the glow was";
    EXPECT_EQ(t.highlight->ShownPile(), nullptr);
    EXPECT_FALSE(t.highlight->Glow()->activeInHierarchy());
    EXPECT_EQ(t.highlight->Glow()->parent(), &t.highlight->gameObject())
        << "no card carries the glow between drags";
}

TEST(DropHighlight, TheDriversDragLandsOffCentreAndCanBeHeld) {
    CardoraTest::DriverRun<SpiderCardLogic> run;
    run.state("open spider");
    run.state("option suits 2");
    run.state("deal " + [] {
        std::string numbers;
        for (int n = 0; n < kCards; ++n)
            numbers += (n ? " " : "") + std::to_string(n);
        return numbers;
    }());
    SpiderCardLogic& logic = *run.logic();
    // A top card of the identity deal that another column takes.
    Card* moved = nullptr;
    Deck* onto = nullptr;
    for (Deck* from : logic.BottomDeckArray)
        for (Deck* to : logic.BottomDeckArray)
            if (!moved && from != to && logic.TakesDrop(from->GetTopCard(), to)) {
                moved = from->GetTopCard();
                onto = to;
            }
    ASSERT_NE(moved, nullptr) << "the identity deal has a move between columns";
    const Engine::Vector2 beside = onto->DropPoint().xy() + Engine::Vector2{25, 0};
    const std::string to = std::to_string(beside.x) + " " + std::to_string(beside.y);
    const std::string card = std::to_string(moved->CardNumber);

    run.state("drag " + card + " " + to + " hold");
    DropHighlight& highlight = *run.harness.runtime().findObjectOfType<DropHighlight>();
    EXPECT_TRUE(moved->IsDragging()) << "a held drag keeps the card in the air";
    EXPECT_EQ(highlight.ShownPile(), onto);
    EXPECT_NE(moved->Deck(), onto);

    // The next drag lets the held one go first, where its pointer is (and then drags the card
    // onto the pile it now lies on, which leaves it there).
    run.state("drag " + card + " " + std::to_string(onto->DeckNum));
    EXPECT_FALSE(moved->IsDragging());
    EXPECT_EQ(moved->Deck(), onto) << "25 beside the column, the pointer over it";
    EXPECT_EQ(highlight.ShownPile(), nullptr);
}
