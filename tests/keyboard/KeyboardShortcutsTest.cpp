// The table's keyboard shortcuts and the mouse wheel, through the driver on the real tables.

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "tests/support/DriverRun.h"
#include "tests/support/StateReading.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Cardora::Controller::FreecellCardLogic;
using Cardora::Controller::KlondikeCardLogic;
using Cardora::Controller::SpiderCardLogic;
using Engine::Json::Document;
using Engine::Json::Value;

namespace {

// The value of a pile's "type" field in the driver's state that marks the stock.
constexpr int kStockType = 3;

// Cards on the piles of one type (the stock, say), all piles together.
int cardsOnType(const std::string& state, int type) {
    // Kept in a local so that it outlives the loop; a temporary inside the range expression could
    // end before the first pass.
    Document document = Document::parse(state);
    int count = 0;
    for (Value pile : document.root()["piles"].elements())
        if (pile["type"].asInt() == type)
            count += static_cast<int>(pile["cards"].size());
    return count;
}

// A missing count gives -1. The undo test would then expect -2 and fail, so a missing field cannot
// pass unnoticed.
int undoStates(const std::string& state) {
    return Document::parse(state).root()["undo"]["states"].asInt(-1);
}

// Windows are listed by the names of their fields, such as "_gameLayer".
bool windowOpen(const std::string& state, const std::string& field) {
    Document document = Document::parse(state);
    for (Value window : document.root()["windows"].elements())
        if (window.asString() == field)
            return true;
    return false;
}

// Opens a game and replaces its random deal with the identity order, so that each test starts from
// the same cards. The base depends on the template parameter, which is why its members are reached
// through this.
template <class Logic>
struct Table : CardoraTest::DriverRun<Logic> {
    Table(const std::string& game, int cards) {
        this->state("open " + game);
        this->state(CardoraTest::dealLine(CardoraTest::identityPermutation(cards)));
    }
    // Returns the first match, going through the scenes in drawing order. A reference cannot be
    // null, so a missing object ends the program after the failure is reported.
    Engine::GameObject& find(const std::string& name) {
        for (Engine::Scene* scene : this->harness.runtime().scenes().scenesInDrawingOrder())
            for (const std::unique_ptr<Engine::GameObject>& root : scene->roots())
                if (Engine::GameObject* object = root->findInChildren(name))
                    return *object;
        ADD_FAILURE() << "no " << name;
        std::abort();
    }
};

struct Klondike : Table<KlondikeCardLogic> {
    Klondike() : Table("klondike", 52) {}
};

TEST(KeyboardShortcuts, EveryUndoKeyUndoesAndPlainZDoesNot) {
    Klondike run;
    for (const char* key : {"ctrl+z", "u", "backspace", "Ctrl+Z"}) {
        SCOPED_TRACE(key);
        // The stock press comes first to give each pass a step to undo. Plain z must leave the
        // count alone, and the real shortcut must lower it by exactly one. The last key in the
        // list shows that case is ignored.
        const int before = undoStates(run.state("stock"));
        EXPECT_EQ(undoStates(run.state("key z")), before); // not a shortcut on its own
        EXPECT_EQ(undoStates(run.state(std::string("key ") + key)), before - 1);
    }
}

TEST(KeyboardShortcuts, HintAndNewGameDoWhatTheirButtonsDo) {
    Klondike run;
    // The counter must not exist yet, or its presence after the key would prove nothing.
    ASSERT_EQ(run("prefs get ContadorHints"), R"({"key":"ContadorHints","exists":false})");
    run.state("key h");
    // The hint button's count of presses starts.
    EXPECT_EQ(run("prefs get ContadorHints"), R"({"key":"ContadorHints","kind":"int","value":0})");
    EXPECT_TRUE(windowOpen(run.state("key n"), "_gameLayer"));
}

TEST(KeyboardShortcuts, SpaceAndEnterDrawFromTheStock) {
    Klondike klondike;
    // Each key draws one card and nothing is put back, so the expected counts run on from the
    // start: 24 cards in the stock become 23, 22 and 21.
    const int stock = cardsOnType(klondike.state("state"), kStockType);
    EXPECT_EQ(cardsOnType(klondike.state("key space"), kStockType), stock - 1);
    EXPECT_EQ(cardsOnType(klondike.state("key enter"), kStockType), stock - 2);
    EXPECT_EQ(cardsOnType(klondike.state("key return"), kStockType), stock - 3);

    Table<SpiderCardLogic> spider("spider", 104);
    const int spiderStock = cardsOnType(spider.state("state"), kStockType);
    // Spider deals one card to each of its ten columns at once, so 50 cards in the stock become
    // 40.
    EXPECT_EQ(cardsOnType(spider.state("key space"), kStockType), spiderStock - 10);

    // No stock: the keys change nothing.
    Table<FreecellCardLogic> freecell("freecell", 52);
    // Only the piles are compared, so other parts of the state are free to change.
    const std::string before = CardoraTest::pilesOf(freecell.state("state"));
    EXPECT_EQ(CardoraTest::pilesOf(freecell.state("key space")), before);
    EXPECT_EQ(CardoraTest::pilesOf(freecell.state("key enter")), before);
}

TEST(KeyboardShortcuts, F1OpensTheRules) {
    Klondike run;
    run.state("key f1");
    EXPECT_TRUE(windowOpen(run.state("advance 1"), "_ruleLayer"));
}

TEST(KeyboardShortcuts, KeysDoNothingWhileAWindowIsOpenOrACardIsDragged) {
    Klondike run;
    // Gives ctrl+z a step it could undo, so that its silence under the window means something.
    run.state("stock");
    ASSERT_TRUE(windowOpen(run.state("key n"), "_gameLayer"));
    // The whole state is kept as text, so a change in any reported field would show, not just one
    // in the piles.
    const std::string before = run.state("state");
    for (const char* key : {"ctrl+z", "space", "h", "n", "f1"})
        EXPECT_EQ(run.state(std::string("key ") + key), before) << key;
    // The window must be gone before the drag begins, or it would be the window that holds the
    // keys back and not the held card.
    run.state("press OnClickModalClose");
    run.state("advance 1");

    // A card held by the pointer, past the drag threshold.
    Engine::EventSystem& input = run.harness.runtime().input();
    Engine::Vector2 at;
    Document table = Document::parse(run.state("state"));
    // There is no break, so the last draggable card in pile order is the one used. The state gives
    // its place in world coordinates, while the pointer calls take screen coordinates, hence the
    // conversion after the loop.
    for (Value pile : table.root()["piles"].elements())
        for (Value card : pile["cards"].elements())
            if (card["drag"].asBool())
                at = {static_cast<float>(card["x"].asDouble()),
                      static_cast<float>(card["y"].asDouble())};
    const Engine::Vector2 from = input.camera().worldToScreen(at);
    input.pointerPress(0, from);
    input.pointerMove(0, from + Engine::Vector2{0, -80});
    // The press and the move take effect in a frame, and the assertion below confirms that a drag
    // really began before any key is tried.
    run.harness.frames(1);
    ASSERT_TRUE(input.isDragging());
    const int states = undoStates(run.state("state"));
    EXPECT_EQ(undoStates(run.state("key u")), states);
    EXPECT_EQ(cardsOnType(run.state("key space"), kStockType),
              cardsOnType(run.state("state"), kStockType));
    // Lets go where the card was picked up, so the test does not end with the pointer still down.
    input.pointerRelease(0, from);
    run.harness.frames(1);
}

TEST(KeyboardShortcuts, KeyNamesTheDriverDoesNotKnowAreErrors) {
    Klondike run;
    // In turn: an unknown key, an unknown modifier, a repeated modifier, a modifier without a key,
    // an empty modifier, no argument and one argument too many.
    for (const char* line : {"key ctrl+nothing", "key hyper+z", "key ctrl+ctrl+z", "key ctrl+",
                             "key +z", "key", "key a b"})
        EXPECT_FALSE(CardoraTest::errorOf(run(line)).empty()) << line;
}

TEST(MouseWheel, ScrollsTheRulesAndStopsAtTheirEnds) {
    Klondike run;
    run.state("key f1");
    ASSERT_TRUE(windowOpen(run.state("advance 1"), "_ruleLayer"));
    Engine::GameObject& view = *run.find("RuleLayer").findChild("Panel/Scroll");
    Engine::RectTransform& content =
        view.getComponent<Engine::ScrollView>()->content()->transform();
    std::array<Engine::Vector3, 4> corners = view.transform().worldCorners();
    Engine::EventSystem& input = run.harness.runtime().input();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (0, 0) and (400, 600)
    // give (200, 300). The wheel acts on what lies under the pointer, so it has to be aimed there.
    const Engine::Vector2 centre =
        input.camera().worldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
    // Turns the wheel over the view, runs the frame that handles it and returns the content's new
    // height offset. Negative notches go towards the end and raise the offset; positive ones go
    // back to the start.
    auto wheel = [&](float notches) {
        input.scroll(centre, {0, notches});
        run.harness.frames(1);
        return content.anchoredPosition().y;
    };
    const float top = content.anchoredPosition().y;
    EXPECT_FLOAT_EQ(wheel(1), top); // already at the start
    EXPECT_FLOAT_EQ(wheel(-1), top + Engine::ScrollView::kWheelStep);
    // Half a notch moves half a step, and it adds to the full step before it, which makes 1.5.
    EXPECT_FLOAT_EQ(wheel(-0.5f), top + 1.5f * Engine::ScrollView::kWheelStep);
    // Far past the end: the content's bottom rests on the view's.
    const float bottom = wheel(-1000);
    // With content 3000 high in a view of 1000, the offset would stop at 2000, where the last line
    // is just in sight.
    EXPECT_FLOAT_EQ(bottom, content.rect().height - view.transform().rect().height);
    // A further notch at the end adds nothing, and the huge turn back stops at the start just as
    // exactly.
    EXPECT_FLOAT_EQ(wheel(-1), bottom);
    EXPECT_FLOAT_EQ(wheel(1000), top);
    // Away from the view the wheel reaches no scroll view.
    input.scroll({1, 1}, {0, -3});
    // The content is at its start and the turn is towards the end, so it would have moved had the
    // wheel reached it.
    run.harness.frames(1);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, top);
}

} // namespace
