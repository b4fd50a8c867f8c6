// The keyboard focus on the real tables, through the driver: where the arrows take it, when it
// shows and hides, and what Enter and Escape do with it.

#include "table/KeyboardFocus.h"

#include "core/GameManager.h"
#include "platform/Json.h"
#include "platform/Sound.h"
#include "tests/keyboard_play/KeyboardPlayer.h"
#include "tests/support/DriverRun.h"
#include "tests/support/StateReading.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Cardora::App::KeyboardFocus;
using Cardora::Controller::FreecellCardLogic;
using Cardora::Controller::KlondikeCardLogic;
using CardoraTest::KeyboardPlayer;
using CardoraTest::numbersOn;
using Engine::Json::Document;
using Engine::Json::Value;

// The identity deal of Klondike, right-handed: the stock is pile 12 and the waste 11 at the
// left of the top row, the foundations 0..3 at its right; the columns 4..10 below hold the
// top cards 51, 49, 46, 42, 37, 31 and 24. 37 goes on 51, then 49 on 37.
constexpr int kStock = 12;
constexpr int kWaste = 11;

// "card N", "deck N" or "none": the focus of a state.
std::string focusOf(const std::string& state) {
    Document document = Document::parse(state);
    const Value focus = document.root()["focus"];
    if (focus.isNull())
        return "none";
    if (focus.has("card"))
        return "card " + std::to_string(focus["card"].asInt());
    return "deck " + std::to_string(focus["deck"].asInt());
}

int movesOf(const std::string& state) {
    return Document::parse(state).root()["moves"].asInt(-1);
}

std::vector<std::string> windowsOf(const std::string& state) {
    std::vector<std::string> names;
    const Document document = Document::parse(state);
    for (Value window : document.root()["windows"].elements())
        names.emplace_back(window.asString());
    return names;
}

template <class Logic>
struct Table : CardoraTest::DriverRun<Logic> {
    Table(const std::string& game, int cards) {
        this->state("open " + game);
        this->state(CardoraTest::dealLine(CardoraTest::identityPermutation(cards)));
    }
    std::string key(const std::string& name) { return this->state("key " + name); }
    // Presses the keys in turn; the answer to the last.
    std::string keys(const std::vector<std::string>& names) {
        std::string answer;
        for (const std::string& name : names)
            answer = key(name);
        return answer;
    }
    KeyboardFocus& focus() {
        auto* focus = this->logic()
                          ->GameManagerComponent->gameObject()
                          .template getComponent<KeyboardFocus>();
        EXPECT_NE(focus, nullptr);
        return *focus;
    }
    // A ring the focus draws on the card layer, or null.
    Engine::GameObject* ring(const char* name) {
        Engine::GameObject* layer = this->logic()->gameObject().parent();
        return layer ? layer->findChild(name) : nullptr;
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> played;
        for (const Engine::PlayedSound& sound :
             this->harness.runtime().sound().silentBackend()->played())
            played.push_back(sound.clip);
        return played;
    }
    void clearSounds() { this->harness.runtime().sound().silentBackend()->clearPlayed(); }
    int held() {
        Cardora::Controller::Card* card = focus().HeldCard();
        return card ? card->CardNumber : -1;
    }
};

struct Klondike : Table<KlondikeCardLogic> {
    Klondike() : Table("klondike", 52) {}
};

struct Step {
    const char* key;
    const char* focus;
};

TEST(KeyboardFocus, TheArrowsFollowTheRowsOfTheTable) {
    Klondike run;
    EXPECT_EQ(focusOf(run.state("state")), "none") << "hidden until the first arrow";
    const Step steps[] = {
        {"left", "card 51"}, // the first press shows it on the first column
        {"right", "card 49"},     {"left", "card 51"},
        {"left", "card 24"},                           // along the row, round the end
        {"up", "deck 3"},                              // the pile above, an empty foundation
        {"left", "deck 2"},       {"down", "card 31"}, // the column below, its top card
        {"down", "card 31"},                           // nothing below a top card
        {"tab", "card 24"},       {"tab", "deck 12"},  // reading order, round the end
        {"shift+tab", "card 24"}, {"up", "deck 3"},
        {"right", "deck 12"},                        // the stock, round the end of the top row
        {"right", "deck 11"},     {"up", "deck 11"}, // nothing above the top row
        {"down", "card 49"},                         // the column nearest below the waste
    };
    for (const Step& step : steps)
        EXPECT_EQ(focusOf(run.key(step.key)), step.focus) << "after " << step.key;
}

TEST(KeyboardFocus, UpAndDownWalkTheFaceUpRunOfAColumn) {
    CardoraTest::DriverRun<FreecellCardLogic> run;
    run.state("open freecell");
    const std::string dealt =
        run.state(CardoraTest::dealLine(CardoraTest::identityPermutation(52)));
    KeyboardPlayer player([&run](const std::string& line) { return run(line); });
    player.press("left");
    const std::string first = focusOf(player.state());
    ASSERT_EQ(first.rfind("card ", 0), 0u);
    const int top = std::stoi(first.substr(5));
    const int column = CardoraTest::pileOf(Document::parse(player.state()).root(), top);
    const std::vector<int> cards = numbersOn(Document::parse(dealt).root(), column);
    ASSERT_GE(cards.size(), 3u);
    const std::size_t last = cards.size() - 1;
    EXPECT_EQ(top, cards[last]);
    player.press("up");
    EXPECT_EQ(focusOf(player.state()), "card " + std::to_string(cards[last - 1]));
    player.press("up");
    EXPECT_EQ(focusOf(player.state()), "card " + std::to_string(cards[last - 2]));
    player.press("down");
    EXPECT_EQ(focusOf(player.state()), "card " + std::to_string(cards[last - 1]));
    for (std::size_t i = 1; i < last; ++i)
        player.press("up");
    EXPECT_EQ(focusOf(player.state()), "card " + std::to_string(cards[0]));
    player.press("up"); // from the first card of the column to the top row above it
    const int above = Document::parse(player.state()).root()["focus"]["deck"].asInt(-1);
    ASSERT_GE(above, 0) << player.state().substr(0, 100);
    const Document after = Document::parse(player.state());
    const Value piles = after.root()["piles"];
    EXPECT_GT(piles[above]["y"].asFloat(), piles[column]["y"].asFloat());
    EXPECT_FLOAT_EQ(piles[above]["x"].asFloat(), piles[column]["x"].asFloat());
}

TEST(KeyboardFocus, APointerPressOrAWindowHidesItAndTheNextArrowShowsItWhereItWas) {
    Klondike run;
    EXPECT_EQ(focusOf(run.keys({"left", "right", "right"})), "card 46");
    const std::string clicked = run.state("stock"); // the mouse on the stock
    EXPECT_EQ(focusOf(clicked), "none");
    EXPECT_EQ(numbersOn(Document::parse(clicked).root(), kWaste).size(), 1u);
    // Hidden, Enter keeps drawing from the stock.
    EXPECT_EQ(numbersOn(Document::parse(run.key("enter")).root(), kWaste).size(), 2u);
    EXPECT_EQ(focusOf(run.key("down")), "card 46") << "shown again where it was, not moved";

    EXPECT_EQ(focusOf(run.key("n")), "none") << "the new-game dialog hides it";
    EXPECT_EQ(focusOf(run.key("left")), "none") << "no key reaches it under a window";
}

TEST(KeyboardFocus, EnterPicksUpAndDropsAndTheDroppedCardKeepsTheFocus) {
    Klondike run;
    run.keys({"left", "right", "right", "right", "right"});
    const std::string held = run.key("enter");
    EXPECT_EQ(focusOf(held), "card 37");
    EXPECT_EQ(run.held(), 37);
    EXPECT_EQ(movesOf(held), 0);
    EXPECT_TRUE(numbersOn(Document::parse(held).root(), kWaste).empty())
        << "Enter on a card does not draw";
    run.keys({"left", "left", "left", "left"});
    EXPECT_EQ(run.held(), 37) << "the card stays held while the focus moves";
    const std::string dropped = run.key("enter");
    EXPECT_EQ(numbersOn(Document::parse(dropped).root(), 4), (std::vector<int>{51, 37}));
    EXPECT_EQ(movesOf(dropped), 1);
    EXPECT_EQ(run.held(), -1);
    EXPECT_EQ(focusOf(dropped), "card 37");
    EXPECT_EQ(focusOf(run.key("up")), "card 51");
    EXPECT_EQ(focusOf(run.key("down")), "card 37");
    EXPECT_EQ(focusOf(run.keys({"up", "up"})), "deck 12");
    // Enter on the stock draws from it.
    EXPECT_EQ(numbersOn(Document::parse(run.key("enter")).root(), kWaste).size(), 1u);
}

TEST(KeyboardFocus, ARefusedDropPutsTheCardBackAndChangesNothing) {
    Klondike run;
    run.keys({"left", "right", "enter"});
    ASSERT_EQ(run.held(), 49);
    run.keys({"up", "right"});
    run.clearSounds();
    const std::string refused = run.key("enter"); // 49 on an empty foundation
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_EQ(focusOf(refused), "deck 0");
    EXPECT_EQ(run.held(), -1);
    EXPECT_EQ(numbersOn(Document::parse(refused).root(), 5), (std::vector<int>{50, 49}));
    EXPECT_TRUE(numbersOn(Document::parse(refused).root(), 0).empty());
    EXPECT_EQ(movesOf(refused), 0);
    EXPECT_EQ(Document::parse(refused).root()["undo"]["states"].asInt(-1), 0);
}

TEST(KeyboardFocus, OnlyACardAPlayerCouldDragIsPickedUp) {
    Table<Cardora::Controller::SpiderCardLogic> run("spider", 104);
    KeyboardPlayer player([&run](const std::string& line) { return run(line); });
    ASSERT_TRUE(player.drawFromStock()) << player.failure();
    // A face-up card under one that does not follow it in suit and rank stays put.
    Document document = Document::parse(player.state());
    int stuck = -1;
    for (Value pile : document.root()["piles"].elements())
        for (Value card : pile["cards"].elements())
            if (pile["type"].asInt() == 1 && card["up"].asBool() && !card["drag"].asBool())
                stuck = card["n"].asInt();
    ASSERT_GE(stuck, 0) << "the deal has no such card";
    ASSERT_TRUE(player.focusCard(stuck)) << player.failure();
    run.clearSounds();
    player.press("enter");
    EXPECT_EQ(run.held(), -1);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Audio/error"});
    // Nor is an empty pile anything to pick up.
    ASSERT_TRUE(player.focusPile(0)) << player.failure();
    EXPECT_EQ(focusOf(player.state()), "deck 0");
    run.clearSounds();
    player.press("enter");
    EXPECT_EQ(run.held(), -1);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Audio/error"});
}

TEST(KeyboardFocus, EnterOnTheHeldCardPlaysItLikeATap) {
    Klondike run;
    run.keys({"left", "right", "right", "right", "right", "enter"});
    ASSERT_EQ(run.held(), 37);
    const std::string tapped = run.key("enter");
    EXPECT_EQ(numbersOn(Document::parse(tapped).root(), 4), (std::vector<int>{51, 37}));
    EXPECT_EQ(movesOf(tapped), 1);
    EXPECT_EQ(run.held(), -1);
    EXPECT_EQ(focusOf(tapped), "card 38") << "the focus stays on the pile the card left";
}

TEST(KeyboardFocus, EscapePutsAHeldCardDownBeforeItAsksToLeave) {
    Klondike run;
    run.keys({"left", "enter"});
    ASSERT_EQ(run.held(), 51);
    const std::string putDown = run.key("escape");
    EXPECT_EQ(run.held(), -1);
    EXPECT_TRUE(windowsOf(putDown).empty()) << "no exit window while a card was held";
    EXPECT_EQ(numbersOn(Document::parse(putDown).root(), 4), (std::vector<int>{51}));
    EXPECT_EQ(windowsOf(run.key("escape")), (std::vector<std::string>{"_exitLayer"}));
}

TEST(KeyboardFocus, TheArrowsFollowTheLeftHandedTable) {
    Klondike run;
    run("advance 2"); // the deal's flights end
    run.state("press OnClickSettingBtn");
    run.state("press OnClickOrientationSwitch");
    run.state("press OnClickSettingLayerCloseBtn");
    run("advance 1");
    // The stock now stands at the right end of the top row, above the last column.
    EXPECT_EQ(focusOf(run.keys({"left", "left", "up"})), "deck " + std::to_string(kStock));
    EXPECT_EQ(focusOf(run.key("left")), "deck " + std::to_string(kWaste));
    EXPECT_EQ(focusOf(run.keys({"right", "right"})), "deck 0") << "round the end to the left";
}

// The world bounds of a rectangle.
Engine::Rect boundsOf(const Engine::RectTransform& rect) {
    std::array<Engine::Vector3, 4> c = rect.worldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The ring lies round the area, a little outside it all the way round.
void expectRound(const Engine::GameObject& ring, Engine::Rect area) {
    ASSERT_TRUE(ring.activeInHierarchy()) << ring.name();
    const Engine::Rect drawn = boundsOf(ring.transform());
    EXPECT_LT(drawn.x, area.x);
    EXPECT_LT(drawn.y, area.y);
    EXPECT_GT(drawn.x + drawn.width, area.x + area.width);
    EXPECT_GT(drawn.y + drawn.height, area.y + area.height);
    EXPECT_LT(drawn.width - area.width, 40) << "hugs the area";
    EXPECT_LT(drawn.height - area.height, 40) << "hugs the area";
}

TEST(KeyboardFocus, TheRingsSurroundTheFocusAndTheHeldCardAndFollowTheLayout) {
    Klondike run;
    Engine::GameObject* focusRing = run.ring("FocusRing");
    Engine::GameObject* heldRing = run.ring("HeldRing");
    ASSERT_NE(focusRing, nullptr);
    ASSERT_NE(heldRing, nullptr);
    EXPECT_FALSE(focusRing->activeSelf()) << "nothing drawn before the first arrow";
    run.keys({"left", "right", "right", "right", "right", "enter"});
    expectRound(*heldRing, boundsOf(run.card(37)->transform()));
    run.keys({"left", "left", "left", "left"});
    expectRound(*focusRing, boundsOf(run.card(51)->transform()));

    // A wide window lays the table out again; the rings go with the cards.
    run.harness.runtime().setViewSize({1600, 900});
    run("advance 0.5");
    ASSERT_EQ(run.held(), 37);
    expectRound(*heldRing, boundsOf(run.card(37)->transform()));
    expectRound(*focusRing, boundsOf(run.card(51)->transform()));

    run.key("enter");
    EXPECT_FALSE(heldRing->activeSelf());
    // On the dropped card, with no card above it to take along.
    expectRound(*focusRing, boundsOf(run.card(37)->transform()));
    run.key("up"); // 51 with 37 on it: the ring takes in the run
    const Engine::Rect top = boundsOf(run.card(51)->transform());
    const Engine::Rect below = boundsOf(run.card(37)->transform());
    expectRound(*focusRing, {top.x, below.y, top.width, top.y + top.height - below.y});
    run.state("stock"); // the mouse
    EXPECT_FALSE(focusRing->activeSelf());
}

} // namespace
