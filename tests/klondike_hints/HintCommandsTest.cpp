#include "app/script/HintCommands.h"

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "tests/support/Permutations.h"
#include "tests/support/StateReading.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

namespace {

using CardoraTest::dealLine;
using CardoraTest::numbersOn;

constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;
constexpr int kDealSize = 52;
constexpr int kStockSize = 24;
constexpr int kColumns = 7;

// Where a deal puts the cards of the permutation: positions 0-23 stay in the stock (23 on top,
// drawn first); column c takes the next c + 1 positions downwards from its bottom card, and
// the last of them lies face up on top.
constexpr int columnBottom(int c) {
    return kDealSize - 1 - c * (c + 1) / 2;
}
constexpr int columnTop(int c) {
    return columnBottom(c) - c;
}

// A permutation with the given column tops; the other numbers fill the remaining positions
// in increasing order.
std::vector<int> dealWithTops(const std::vector<int>& tops) {
    std::vector<int> p(kDealSize, -1);
    std::vector<bool> used(kDealSize, false);
    for (int c = 0; c < kColumns; ++c) {
        p[static_cast<std::size_t>(columnTop(c))] = tops[static_cast<std::size_t>(c)];
        used[static_cast<std::size_t>(tops[static_cast<std::size_t>(c)])] = true;
    }
    int next = 0;
    for (int& number : p) {
        if (number >= 0)
            continue;
        while (used[static_cast<std::size_t>(next)])
            ++next;
        number = next++;
    }
    return p;
}

// A deal that plays itself out once the stock is drawn: the stock holds aces to sixes so that
// the waste ends with the aces on top and the ranks rising below; the columns hold sevens to
// kings, every column rising from its top card down, so the next card a foundation needs is
// always on top of some column.
std::vector<int> selfPlayingDeal() {
    std::vector<int> p(kDealSize);
    for (int k = 0; k < kStockSize; ++k)
        p[static_cast<std::size_t>(k)] = card(k % 4, k / 4 + 1);
    int next = 0;
    for (int depth = 0; depth < kColumns; ++depth)
        for (int c = depth; c < kColumns; ++c, ++next)
            p[static_cast<std::size_t>(columnTop(c) + depth)] = card(next % 4, 7 + next / 4);
    return p;
}

struct Driver {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    Driver() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerHintCommands(driver);
        Cardora::App::registerUndoCommands(driver);
        // A returning player: no first-start window over the table.
        state("prefs set FirstPlay int 1", "key");
        state("open klondike");
    }
    // Runs a command that must succeed and have `key` in its answer.
    Document state(const std::string& line, const char* key = "piles") {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok()) << answer;
        EXPECT_TRUE(doc.root().has(key)) << line << " → " << answer;
        return doc;
    }
    // Runs a command that must fail; its sentence.
    std::string error(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.root().has("error")) << line << " → " << answer;
        return std::string(doc.root()["error"].asString());
    }
};

std::vector<std::pair<int, int>> hintsOf(Value state, const char* key = "hints") {
    std::vector<std::pair<int, int>> result;
    for (Value hint : state[key].elements())
        result.emplace_back(hint["card"].asInt(), hint["deck"].asInt());
    return result;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(HintCommands, RefuseWhatAPlayerCouldNotDo) {
    {
        Engine::Harness harness;
        ScriptDriver driver{harness.runtime()};
        Cardora::App::registerHintCommands(driver);
        for (const char* line : {"hint", "autocomplete", "tap 3"})
            EXPECT_TRUE(contains(driver.execute(line), "No table is open")) << line;
    }
    Driver run;
    // Seven black column tops: nothing can move.
    run.state(
        dealLine(dealWithTops({card(kSpade, 2), card(kSpade, 3), card(kSpade, 4), card(kSpade, 5),
                               card(kSpade, 6), card(kSpade, 7), card(kSpade, 8)})));
    EXPECT_TRUE(contains(run.error("hint"), "not interactable"));
    EXPECT_TRUE(contains(run.error("autocomplete"), "hidden"));
    EXPECT_TRUE(contains(run.error("hint now"), "no arguments"));
    EXPECT_TRUE(contains(run.error("tap"), "card number"));
    EXPECT_TRUE(contains(run.error("tap 52"), "no card '52'"));
    EXPECT_TRUE(contains(run.error("tap x"), "no card 'x'"));
    // Card 0 lies on the table: a sign, a point or a suffix must not reach it.
    for (std::string word : {"-0", "+0", "0.0", "0e0", "0x0", "0abc", "4294967296"})
        EXPECT_TRUE(contains(run.error("tap " + word), "no card '" + word + "'")) << word;
    Document table = run.state("state");
    std::vector<int> stock = numbersOn(table.root(), 12);
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_TRUE(contains(run.error("tap " + std::to_string(stock.front())), "not shown"))
        << "deep in the stock";
    EXPECT_TRUE(contains(run.error("tap " + std::to_string(stock[22])), "cannot be touched"))
        << "right under the stock's top card";
    Document counter = run.state("prefs get ContadorHints", "key");
    EXPECT_FALSE(counter.root()["exists"].asBool(true)) << "a refused press counts nothing";
}

TEST(HintCommands, TheHintButtonShowsTheMovesInTurnAndATapPlaysTheFirst) {
    Driver run;
    const int five = card(kHeart, 5);
    run.state(dealLine(dealWithTops({five, card(kSpade, 6), card(kClub, 6), card(kSpade, 2),
                                     card(kSpade, 9), card(kClub, 10), card(kSpade, 11)})));
    Document table = run.state("state");
    Value s = table.root();
    const std::vector<std::pair<int, int>> both = {{five, 5}, {five, 6}};
    ASSERT_EQ(hintsOf(s), both);

    for (int press : {1, 2, 3}) {
        Document answer = run.state("hint");
        Value after = answer.root();
        EXPECT_EQ(after["hintIndex"].asInt(), press % 2) << press;
        EXPECT_EQ(numbersOn(after, 4), std::vector<int>{five}) << "shown, not moved";
        EXPECT_EQ(after["piles"][4]["cards"][0]["x"].asDouble(), s["piles"][4]["x"].asDouble());
        EXPECT_EQ(after["moves"].asInt(), 0);
        Document counter = run.state("prefs get ContadorHints", "key");
        EXPECT_EQ(counter.root()["value"].asInt(), press - 1);
    }

    Document tapAnswer = run.state("tap " + std::to_string(five));
    Value tapped = tapAnswer.root();
    EXPECT_TRUE(numbersOn(tapped, 4).empty());
    EXPECT_EQ(numbersOn(tapped, 5).back(), five) << "onto the first six that takes it";
    EXPECT_EQ(tapped["moves"].asInt(), 1);
    const std::vector<std::pair<int, int>> sideways = {{five, 6}};
    EXPECT_EQ(hintsOf(tapped), sideways) << "on to the other six: offered";
    EXPECT_TRUE(hintsOf(tapped, "autoHints").empty()) << "but never played by itself";
}

TEST(HintCommands, AutoCompletePlaysADrawnOutDealToTheWin) {
    Driver run;
    run.state(dealLine(selfPlayingDeal()));
    for (int draw = 0; draw < kStockSize; ++draw)
        run.state("stock");
    Document drawn = run.state("state");
    Value before = drawn.root();
    ASSERT_TRUE(numbersOn(before, 12).empty());
    ASSERT_EQ(numbersOn(before, 11).back(), card(kSpade, 1)) << "the aces came out last";
    ASSERT_TRUE(before["autoComplete"]["shown"].asBool());

    Document answer = run.state("autocomplete");
    Value won = answer.root();
    for (int foundation = 0; foundation < 4; ++foundation)
        EXPECT_EQ(numbersOn(won, foundation).size(), 13u) << foundation;
    EXPECT_FALSE(won["started"].asBool()) << "the game is won";
    EXPECT_FALSE(won["autoComplete"]["active"].asBool());
    EXPECT_TRUE(hintsOf(won).empty());
    EXPECT_TRUE(hintsOf(won, "autoHints").empty());
    EXPECT_GE(won["moves"].asInt(), 24 + 52);
}

namespace {

constexpr int kTableauSize = kDealSize - kStockSize;

// The tableau holds the aces to sevens, each column rising from its top card down, so that
// tapping them in this order sends them all to the foundations.
int tableauCard(int k) {
    return card(k % 4, 1 + k / 4);
}

// That tableau, with the stock drawn in the given order (first drawn first).
std::vector<int> openTableauDeal(const std::vector<int>& drawOrder) {
    std::vector<int> p(kDealSize);
    for (int k = 0; k < kStockSize; ++k)
        p[static_cast<std::size_t>(kStockSize - 1 - k)] = drawOrder[static_cast<std::size_t>(k)];
    int next = 0;
    for (int depth = 0; depth < kColumns; ++depth)
        for (int c = depth; c < kColumns; ++c, ++next)
            p[static_cast<std::size_t>(columnTop(c) + depth)] = tableauCard(next);
    return p;
}

// The eights to kings in the order the foundations take them.
std::vector<int> inFoundationOrder() {
    std::vector<int> order;
    for (int k = 0; k < kStockSize; ++k)
        order.push_back(card(k % 4, 8 + k / 4));
    return order;
}

bool hasWindow(Value state, const std::string& name) {
    for (Value window : state["windows"].elements())
        if (window.asString() == name)
            return true;
    return false;
}

// Deals, then plays the tableau out by taps: only the stock is left, its kings last.
Document playTheTableauOut(Driver& run, const char* rule, const std::vector<int>& drawOrder) {
    run.state(std::string("option rule ") + rule);
    run.state(dealLine(openTableauDeal(drawOrder)));
    for (int k = 0; k < kTableauSize; ++k)
        run.state("tap " + std::to_string(tableauCard(k)));
    Document open = run.state("state");
    for (int c = 0; c < kColumns; ++c)
        EXPECT_TRUE(numbersOn(open.root(), 4 + c).empty()) << c;
    EXPECT_EQ(numbersOn(open.root(), 12).size(), 24u);
    EXPECT_TRUE(hintsOf(open.root(), "autoHints").empty()) << "no safe move on the table";
    return open;
}

} // namespace

TEST(HintCommands, AutoCompleteDrawsTheStockOnceTheTableauIsOpen) {
    struct Case {
        const char* rule;
        int clicks;
    } cases[] = {{"0", kStockSize}, {"1", kStockSize / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("rule ") + c.rule);
        Driver run;
        Document open = playTheTableauOut(run, c.rule, inFoundationOrder());
        Value before = open.root();
        EXPECT_TRUE(before["autoComplete"]["shown"].asBool()) << "the stock can finish it";

        Document answer = run.state("autocomplete");
        Value won = answer.root();
        for (int foundation = 0; foundation < 4; ++foundation)
            EXPECT_EQ(numbersOn(won, foundation).size(), 13u) << foundation;
        EXPECT_FALSE(won["started"].asBool()) << "the game is won";
        EXPECT_TRUE(hasWindow(won, "_winLayer"));
        EXPECT_FALSE(won["autoComplete"]["active"].asBool());
        EXPECT_FALSE(won["autoComplete"]["shown"].asBool());
        // Every click counts and is recorded as the player's would be.
        const int moves = kTableauSize + c.clicks + kStockSize;
        EXPECT_EQ(won["moves"].asInt(), moves);
        EXPECT_EQ(won["undo"]["states"].asInt(), moves);
        Document later = run.state("advance 5");
        EXPECT_EQ(later.root()["time"].asInt(), won["time"].asInt()) << "the clock stopped";
        EXPECT_TRUE(contains(run.error("undo"), "covered")) << "the win window is over the table";
    }
}

TEST(HintCommands, AutoCompleteStopsWhenNoDrawCanBringAPlaceableCard) {
    // Draw three: the first three cards go up; after them every click shows a card that fits
    // nowhere on top of the waste, pass after pass, with the fitting ones underneath.
    const std::vector<int> fitLater = {card(kClub, 8),   card(kDiamond, 8),  card(kSpade, 9),
                                       card(kHeart, 10), card(kSpade, 13),   card(kHeart, 13),
                                       card(kClub, 13),  card(kDiamond, 13), card(kSpade, 11),
                                       card(kHeart, 11), card(kClub, 11),    card(kDiamond, 11),
                                       card(kSpade, 12), card(kHeart, 12)};
    const std::vector<int> neverOnTop = {card(kClub, 9),    card(kDiamond, 9),  card(kSpade, 10),
                                         card(kClub, 10),   card(kDiamond, 10), card(kClub, 12),
                                         card(kDiamond, 12)};
    std::vector<int> order = {card(kHeart, 9), card(kHeart, 8), card(kSpade, 8)};
    for (std::size_t group = 0; group < neverOnTop.size(); ++group)
        order.insert(order.end(),
                     {fitLater[2 * group], fitLater[2 * group + 1], neverOnTop[group]});
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kStockSize));

    Driver run;
    playTheTableauOut(run, "1", order);
    Document answer = run.state("autocomplete");
    Value stuck = answer.root();
    EXPECT_TRUE(stuck["started"].asBool()) << "not won";
    EXPECT_FALSE(stuck["autoComplete"]["active"].asBool());
    EXPECT_FALSE(stuck["autoComplete"]["shown"].asBool()) << "nothing left for it to do";
    EXPECT_TRUE(numbersOn(stuck, 11).empty()) << "the three went up";
    EXPECT_EQ(numbersOn(stuck, 12).size(), 21u) << "no pass drawn in vain";
    EXPECT_EQ(stuck["moves"].asInt(), kTableauSize + 1 + 3);

    Document undone = run.state("undo");
    Value back = undone.root();
    EXPECT_EQ(numbersOn(back, 11), std::vector<int>{card(kHeart, 9)})
        << "the last move, taken back";
    EXPECT_EQ(numbersOn(back, 1).size(), 8u) << "hearts up to the eight";
}
