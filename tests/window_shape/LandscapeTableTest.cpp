// Real tables on wide and tall views, played through the driver: the same deal and the same
// moves give the same game in every shape, the piles sit where the frame's fit puts the design,
// and a resize mid-game (even mid-drag) re-lays the table out without touching the game.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "table/TableFrame.h"
#include "tests/support/StateReading.h"
#include "variants/klondike/scene/KlondikeTableLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Cardora::App::ScriptDriver;
using Cardora::App::TableFrame;
using Engine::Vector2;
using Engine::Json::Document;

namespace {

// A Klondike deal whose columns 2 and 3 (piles 6 and 7) show the seven of clubs (card 32) and
// the eight of diamonds: the seven goes onto the eight.
const std::string kDeal = "deal 18 4 17 15 38 31 48 10 8 3 34 13 24 21 44 22 7 45 27 1 42 16 0 "
                          "26 33 36 50 23 20 14 41 25 2 5 9 19 47 6 43 39 40 30 46 11 12 37 32 "
                          "51 29 49 35 28";
constexpr int kSeven = 32;
constexpr int kEightsPile = 7;
constexpr int kPiles = 13;

struct Table {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    explicit Table(Vector2 view) {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        harness.runtime().setViewSize(view);
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        run("prefs set FirstPlay int 1");
        state("open klondike");
        state(kDeal);
    }
    std::string run(const std::string& line) { return driver.execute(line); }
    Document state(const std::string& line) {
        const std::string answer = run(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok() && doc.root().has("piles")) << line << " -> " << answer;
        return doc;
    }
    TableFrame& frame() {
        auto* frame = harness.runtime().findObjectOfType<TableFrame>();
        EXPECT_NE(frame, nullptr);
        return *frame;
    }
};

std::vector<std::vector<int>> cardsOf(const Document& state) {
    std::vector<std::vector<int>> piles;
    for (int deck = 0; deck < kPiles; ++deck)
        piles.push_back(CardoraTest::numbersOn(state.root(), deck));
    return piles;
}

Vector2 pileAt(const Document& state, int deck) {
    Engine::Json::Value pile = state.root()["piles"][deck];
    return {static_cast<float>(pile["x"].asDouble()), static_cast<float>(pile["y"].asDouble())};
}

void expectPilesFollowTheFit(const Document& portrait, const Document& other,
                             const Cardora::App::TableFit& fit) {
    for (int deck = 0; deck < kPiles; ++deck) {
        SCOPED_TRACE(deck);
        const Vector2 expected = fit.offset + pileAt(portrait, deck) * fit.scale;
        EXPECT_NEAR(pileAt(other, deck).x, expected.x, 0.05f);
        EXPECT_NEAR(pileAt(other, deck).y, expected.y, 0.05f);
    }
}

const Vector2 kPortrait{1080, 1920};
const Vector2 kWide{1600, 900};

TEST(LandscapeTable, TheSameMovesPlayTheSameGameOnEveryShape) {
    Table portrait(kPortrait);
    const Document dealt = portrait.state("state");
    for (Vector2 view : {kWide, Vector2{1280, 1024}, Vector2{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << view.x << " x " << view.y);
        Table table(view);
        const bool wide = view.x > view.y;
        EXPECT_EQ(table.frame().isLandscape(), wide);
        const Document start = table.state("state");
        EXPECT_EQ(cardsOf(start), cardsOf(dealt));
        expectPilesFollowTheFit(dealt, start, table.frame().fit());

        // A real pointer drag onto the pile lands.
        const Document dragged =
            table.state("drag " + std::to_string(kSeven) + " " + std::to_string(kEightsPile));
        EXPECT_EQ(CardoraTest::numbersOn(dragged.root(), kEightsPile).back(), kSeven);
        // Undone, a tap sends the card there in a flight that lands on the pile.
        table.state("undo");
        const Document flown = table.state("tap " + std::to_string(kSeven));
        EXPECT_EQ(cardsOf(flown), cardsOf(dragged));
    }
}

TEST(LandscapeTable, AResizeReLaysTheTableOutAndLeavesTheGameAlone) {
    Table table(kPortrait);
    const Document before =
        table.state("drag " + std::to_string(kSeven) + " " + std::to_string(kEightsPile));
    table.run("stock");
    const Document portrait = table.state("state");

    table.harness.runtime().setViewSize(kWide);
    ASSERT_TRUE(table.frame().isLandscape());
    const Document wide = table.state("state");
    EXPECT_EQ(cardsOf(wide), cardsOf(portrait));
    EXPECT_EQ(wide.root()["moves"].asInt(), portrait.root()["moves"].asInt());
    expectPilesFollowTheFit(portrait, wide, table.frame().fit());
    // The cards moved with their piles: the seven still lies one step below the eight.
    const auto cardAt = [](const Document& state, int deck, int fromTop) {
        Engine::Json::Value cards = state.root()["piles"][deck]["cards"];
        Engine::Json::Value card = cards[static_cast<int>(cards.size()) - 1 - fromTop];
        return Vector2{static_cast<float>(card["x"].asDouble()),
                       static_cast<float>(card["y"].asDouble())};
    };
    const float scale = table.frame().fit().scale;
    const float portraitStep =
        cardAt(portrait, kEightsPile, 1).y - cardAt(portrait, kEightsPile, 0).y;
    const float wideStep = cardAt(wide, kEightsPile, 1).y - cardAt(wide, kEightsPile, 0).y;
    EXPECT_NEAR(wideStep, portraitStep * scale, 0.05f);

    // Play goes on in the new shape: undo, and the drag lands again.
    table.state("undo");
    table.state("undo");
    const Document again =
        table.state("drag " + std::to_string(kSeven) + " " + std::to_string(kEightsPile));
    EXPECT_EQ(cardsOf(again), cardsOf(before));

    // And back: the design's own places.
    table.harness.runtime().setViewSize(kPortrait);
    EXPECT_FALSE(table.frame().isLandscape());
    expectPilesFollowTheFit(before, table.state("state"), {});
}

TEST(LandscapeTable, AResizeDuringADragWaitsUntilTheCardIsDropped) {
    Table table(kPortrait);
    Engine::Runtime& runtime = table.harness.runtime();
    const Document dealt = table.state("state");
    Engine::Json::Value column = dealt.root()["piles"][6]["cards"];
    Engine::Json::Value seven = column[static_cast<int>(column.size()) - 1];
    ASSERT_EQ(seven["n"].asInt(), kSeven);
    const Vector2 at{static_cast<float>(seven["x"].asDouble()),
                     static_cast<float>(seven["y"].asDouble())};
    // Headless, screen points are world points.
    runtime.input().pointerPress(0, at);
    runtime.runFrame(Engine::Harness::kStep);
    runtime.input().pointerMove(0, at + Vector2{40, -40});
    runtime.runFrame(Engine::Harness::kStep);
    runtime.input().pointerMove(0, at + Vector2{80, -80});
    runtime.runFrame(Engine::Harness::kStep);

    runtime.setViewSize(kWide);
    EXPECT_TRUE(table.frame().isRelayoutPending());
    EXPECT_FALSE(table.frame().isLandscape());

    // Dropped on the table's felt: the card goes home and the table is laid out anew.
    runtime.input().pointerRelease(0, at + Vector2{80, -80});
    runtime.runFrame(Engine::Harness::kStep);
    runtime.runFrame(Engine::Harness::kStep);
    EXPECT_FALSE(table.frame().isRelayoutPending());
    ASSERT_TRUE(table.frame().isLandscape());
    const Document after = table.state("state");
    EXPECT_EQ(cardsOf(after), cardsOf(dealt));
    expectPilesFollowTheFit(dealt, after, table.frame().fit());
    const Document dragged =
        table.state("drag " + std::to_string(kSeven) + " " + std::to_string(kEightsPile));
    EXPECT_EQ(CardoraTest::numbersOn(dragged.root(), kEightsPile).back(), kSeven);
}

} // namespace
