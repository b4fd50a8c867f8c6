// The Klondike saved game: its JSON text, a restore that takes every card's identity from the
// records, and saved games that cannot be continued.

#include "TableRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace KlondikeUndoTest;
using Cardora::Model::Enum::DeckRule;

namespace {

const std::string kKey = KlondikeUndoPerformer::kLastGameKey;

// A game of a few moves, saved by the application's pause: the text under "KlondikeLastGame"
// and the table it holds.
struct SavedRun {
    std::string text;
    std::string piles;
    std::vector<int> deal;
};

SavedRun playAndPause() {
    // This run ends with the function, so callers get copies and put the text into the preferences
    // of a run of their own. The three moves below leave three snapshots, and the pause adds a
    // fourth, temporary one.
    TableRun run;
    run.state("open klondike");
    SavedRun saved;
    saved.deal = permutationWith({{columnTop(0), card(kSpade, 7)},
                                  {columnTop(1), card(kHeart, 6)},
                                  {columnTop(2), card(kSpade, 1)}});
    run.state(dealLine(saved.deal));
    run.state("drag " + std::to_string(card(kHeart, 6)) + " " + std::to_string(column(0)));
    run.state("drag " + std::to_string(card(kSpade, 1)) + " 0");
    run.state("stock");
    // Read before the pause, so it is the table as the player left it and can be compared with
    // what a restore brings back.
    saved.piles = pilesOf(run.state("state"));
    run.harness.runtime().notifyPause(true);
    saved.text = Engine::prefs().getString(kKey);
    return saved;
}

// Whether the state shows a deal nobody has played yet: 1..7 cards on the columns with only
// the top one face up, 24 on the stock, nothing else, and no history.
::testing::AssertionResult isFreshDeal(const std::string& stateText) {
    Document doc = Document::parse(stateText);
    Value s = doc.root();
    // The expected sizes add up to 28 cards on the columns and 24 in the stock. As these are 52
    // places and no number may appear twice, passing means that the whole pack is there.
    std::vector<bool> seen(52, false);
    for (int deck = 0; deck < 13; ++deck) {
        Value cards = s["piles"][deck]["cards"];
        // Columns are piles 4 to 10, so deck - 3 gives 1 card for pile 4 and 7 for pile 10.
        std::size_t expected = deck < 4 || deck == kWaste ? 0 : deck == 12 ? 24 : deck - 3;
        if (cards.size() != expected)
            return ::testing::AssertionFailure() << "pile " << deck << " holds " << cards.size();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // The fallback -1 is out of range, so a record without a number fails here instead of
            // passing for card 0.
            int n = cards[i]["n"].asInt(-1);
            if (n < 0 || n > 51 || seen[static_cast<std::size_t>(n)])
                return ::testing::AssertionFailure() << "card " << n << " on pile " << deck;
            seen[static_cast<std::size_t>(n)] = true;
            bool up = deck != 12 && i + 1 == cards.size();
            if (cards[i]["up"].asBool() != up)
                return ::testing::AssertionFailure() << "a wrong face on pile " << deck;
        }
    }
    // Here too the fallback differs from the wanted 0, so a missing counter does not look like a
    // fresh one.
    if (s["undo"]["states"].asInt(-1) != 0 || s["moves"].asInt(-1) != 0)
        return ::testing::AssertionFailure() << "a history or moves are left";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(KlondikeSavedGame, IsOneJsonObjectWithTheCommonFieldsFirstAndTheRuleLast) {
    // The counters get four different values (2, 10, 4 and 75), so two fields written in each
    // other's place would show in the text.
    KlondikeUndoData data;
    data.IsCountable = true;
    data.AvailableUndoCounts = 2;
    data.Score = 10;
    data.Steps = 4;
    data.Time = 75;
    data.Rule = DeckRule::THREE_RULE;
    CardRecord ace;
    ace.CardType = 1;
    ace.CardNumber = 13;
    ace.Number = 1;
    ace.CardStatus = 1;
    ace.CardColor = 1;
    ace.IsDraggable = true;
    ace.IndexZ = 5;
    ace.SiblingIndex = 5;
    UndoStates paused;
    paused.IsTemp = true;
    paused.DecksRecord.push_back({{ace}, 0});
    // An empty pile is recorded as well, with an empty CardsRecord list, instead of being left
    // out.
    paused.DecksRecord.push_back({{}, 1});
    data.States.push_back(paused);
    data.CardsNums = {13, 0};
    const std::string expected =
        R"({"IsCountable":true,"AvailableUndoCounts":2,"Score":10,"Steps":4,"Time":75,)"
        R"("States":[{"IsTemp":true,"DecksRecord":[)"
        // The ace of hearts alone on foundation 0.
        R"({"CardsRecord":[{"CardType":1,"CardNumber":13,"Number":1,"CardStatus":1,"CardColor":1,)"
        R"("IsDraggable":true,"IndexZ":5,"SiblingIndex":5,"DeckNum":0,)"
        R"("Position":{"x":0.0,"y":0.0,"z":0.0}}],"DeckNum":0},)"
        R"({"CardsRecord":[],"DeckNum":1}]}],"CardsNums":[13,0],"Rule":1})";
    // The comparison is of exact text, so the order of the fields and the way numbers are written
    // count too. Reading the text and writing it again must then lose nothing.
    EXPECT_EQ(KlondikeUndoPerformer::ToJson(data), expected);
    std::optional<KlondikeUndoData> back = KlondikeUndoPerformer::FromJson(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(KlondikeUndoPerformer::ToJson(*back), expected);
}

TEST(KlondikeSavedGame, ARestoreTakesEveryCardFromTheRecordsWhateverTheCardObjectsHeld) {
    SavedRun saved = playAndPause();
    std::optional<KlondikeUndoData> record = KlondikeUndoPerformer::FromJson(saved.text);
    ASSERT_TRUE(record);
    EXPECT_EQ(KlondikeUndoPerformer::ToJson(*record), saved.text) << "reads back as written";
    EXPECT_EQ(record->States.size(), 4u) << "three moves and the pause";
    EXPECT_TRUE(record->States.back().IsTemp);
    EXPECT_EQ(record->Steps, 3);
    EXPECT_EQ(record->Score, 10);

    // Another run whose card objects hold another deal, under the other rule.
    TableRun run;
    run.state("open klondike");
    // In a reversed pack of 52 different cards no card keeps its index, as i would have to equal
    // 51 - i. Any card number left over from this deal would therefore spoil the comparison of
    // piles.
    std::vector<int> other = saved.deal;
    std::reverse(other.begin(), other.end());
    // Draw three, the opposite of the saved game, so that finding ONE_RULE after loading proves
    // that the rule came from the record.
    run.state("option rule 1");
    run.state(dealLine(other));
    Engine::prefs().setString(kKey, saved.text);
    KlondikeCardLogic* logic = run.logic();
    ASSERT_TRUE(run.undo()->IsHasGame());
    logic->InitCardLogic();
    run.undo()->LoadGame();
    std::string loaded = run.state("state");
    EXPECT_EQ(pilesOf(loaded), saved.piles);
    EXPECT_EQ(logic->CurrentRule, DeckRule::ONE_RULE) << "the saved game's rule";
    // Of the four saved snapshots the temporary one of the pause is dropped once the table is
    // restored, so undo starts from the last real move.
    EXPECT_EQ(Document::parse(loaded).root()["undo"]["states"].asInt(), 3)
        << "no temporary snapshot after loading";
    EXPECT_EQ(logic->CardNumberArray, saved.deal) << "a replay deals the saved game's cards";
}

TEST(KlondikeSavedGame, ASavedGameThatDoesNotFitTheTableGivesAFreshDealAndSaysWhy) {
    const SavedRun saved = playAndPause();
    // Changes the data, not the text, so the result is still well-formed JSON with the right kinds
    // of values and can only be rejected for what it says.
    auto edited = [&](void (*edit)(KlondikeUndoData&)) {
        KlondikeUndoData data = *KlondikeUndoPerformer::FromJson(saved.text);
        edit(data);
        return KlondikeUndoPerformer::ToJson(data);
    };
    // Changes the first occurrence only. If the wanted text is absent the check fails, since the
    // case would otherwise run with an undamaged saved game.
    auto replacedOnce = [&](const std::string& from, const std::string& to) {
        std::string text = saved.text;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The saved game holds four snapshots, so States.back() is the States[3] named in the reasons.
    // The cases that edit States[0] and States[1] show that earlier snapshots are examined too,
    // not just the one to be restored first.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a pile number that does not exist",
         edited([](KlondikeUndoData& d) { d.States.back().DecksRecord[5].DeckNum = 42; }),
         "States[3]: pile 42 does not exist on this table"},
        {"such a pile in an earlier snapshot",
         edited([](KlondikeUndoData& d) { d.States[0].DecksRecord[12].DeckNum = 13; }),
         "States[0]: pile 13 does not exist on this table"},
        {"more card records than cards", edited([](KlondikeUndoData& d) {
             DeckRecord& stock = d.States.back().DecksRecord[12];
             stock.CardsRecord.push_back(stock.CardsRecord.front());
         }),
         "States[3]: it holds 53 card records for the 52 cards of this table"},
        {"a card recorded twice", edited([](KlondikeUndoData& d) {
             // Overwriting one record with another keeps the total at 52, so counting alone would
             // not notice; only comparing the card numbers does.
             DeckRecord& stock = d.States[1].DecksRecord[12];
             stock.CardsRecord[1] = stock.CardsRecord[0];
         }),
         "is recorded twice"},
        {"a deal that is not a whole pack",
         edited([](KlondikeUndoData& d) { d.CardsNums[0] = d.CardsNums[1]; }),
         "CardsNums does not give each card number 0..51 exactly once"},
        {"a value of the wrong kind",
         replacedOnce(R"("IsDraggable":true)", R"("IsDraggable":"yes")"),
         "IsDraggable is not true or false"},
        {"a rule that is no rule", replacedOnce(R"("Rule":0)", R"("Rule":"0")"),
         "Rule is not 0 (draw one) or 1 (draw three)"},
        {"truncated JSON", saved.text.substr(0, saved.text.size() / 2), "it is not JSON"},
        {"not an object", "[1,2]", "the record is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableRun run;
        run.state("open klondike");
        // A game with a move already made stands on the table, so the later checks for a fresh
        // deal and for Steps being 0 show that the rejected load really starts anew.
        run.state(dealLine(saved.deal));
        run.state("stock");
        Engine::prefs().setString(kKey, c.text);
        Engine::ScopedLogCapture log;
        // Asking whether there is a game is enough to have the text examined, logged and kept
        // aside; the checks that follow run before anything is loaded.
        EXPECT_FALSE(run.undo()->IsHasGame()) << "not offered";
        EXPECT_TRUE(log.containsFragment("the saved game is not offered")) << "and the log says so";
        // Kept aside at once, since the next save would replace it.
        ASSERT_TRUE(run.data.keptAsideOnce(kKey, c.text));
        EXPECT_TRUE(log.containsFragment("Saved game \"KlondikeLastGame\" was rejected ("));
        EXPECT_TRUE(
            log.containsFragment("); it is kept in " + run.data.rejectedFiles().front().string()));
        // Loads although the game was not offered, to show that LoadGame also copes with a bad
        // record. InitCardLogic comes first, as in the other loading tests.
        run.logic()->InitCardLogic();
        run.undo()->LoadGame();
        EXPECT_TRUE(isFreshDeal(run.state("state")));
        EXPECT_TRUE(log.containsFragment(c.reason));
        EXPECT_TRUE(log.containsFragment("a new game is dealt"));
        EXPECT_EQ(run.undo()->StatesData().Steps, 0) << "the counters start again";
        EXPECT_TRUE(run.data.keptAsideOnce(kKey, c.text)) << "continuing it keeps no second copy";
        run.state("stock");
        run.state("pause");
        EXPECT_NE(Engine::prefs().getString(kKey), c.text) << "the fresh game is saved";
        EXPECT_TRUE(run.data.keptAsideOnce(kKey, c.text)) << "over the key, not the copy";
    }
}

// The whole flow a player meets: the table opens, does not offer the saved game it rejects, and
// the game played instead is saved over the key when the application goes away; the rejected
// text is still there to be mended, and the log says where.
TEST(KlondikeSavedGame, ARejectedSavedGameIsKeptAsideBeforeTheNextSaveReplacesIt) {
    const SavedRun saved = playAndPause();
    // Only the closing brace is missing, which is enough to make the text invalid JSON.
    const std::string damaged = saved.text.substr(0, saved.text.size() - 1);
    TableRun run;
    // Written before the table opens, so that opening it alone has to find and keep the rejected
    // text.
    Engine::prefs().setString(kKey, damaged);
    run.state("open klondike");
    ASSERT_TRUE(run.data.keptAsideOnce(kKey, damaged));
    const std::string kept = run.data.rejectedFiles().front().string();
    Document logs = Document::parse(run("logs"));
    bool said = false;
    // The line must begin with the reason and end with the full path of the kept file: rfind with
    // position 0 matches only at the start. What stands between the two is left open.
    for (Value line : logs.root()["lines"].elements())
        said = said || (line["level"].asString() == "error" &&
                        line["text"].asString().rfind(R"(Saved game "KlondikeLastGame" was )"
                                                      R"(rejected (it is not JSON)",
                                                      0) == 0 &&
                        line["text"].asString().ends_with("); it is kept in " + kept));
    EXPECT_TRUE(said) << run("logs");

    run.state("stock");
    run.state("pause");
    EXPECT_TRUE(KlondikeUndoPerformer::FromJson(Engine::prefs().getString(kKey)))
        << "the game played instead is saved";
    EXPECT_EQ(CardoraTest::readFile(kept), damaged);
}

// A data folder where nothing can be created still leaves the store: the rejected text goes
// under a key of its own there, and neither a second rejected text nor the next save replaces
// it.
TEST(KlondikeSavedGame, WithNoFolderToKeepItInARejectedSavedGameIsKeptInTheStore) {
    TableRun run;
    const std::filesystem::path blocked = run.data.path() / "taken";
    // The temporary stream closes at the end of this statement, so a regular file stands there
    // before its path becomes the data folder. No folder "rejected" can be created beneath a file.
    std::ofstream(blocked) << "a file where the data folder should be";
    Engine::Application::setPersistentDataPath(blocked);
    Engine::prefs().setString(kKey, "not a saved game");
    Engine::ScopedLogCapture log;
    run.state("open klondike");
    EXPECT_EQ(Engine::prefs().getString(kKey + ".rejected"), "not a saved game");
    EXPECT_TRUE(
        log.containsFragment("; it could not be kept in " + (blocked / "rejected").string()));
    EXPECT_TRUE(
        log.containsFragment(R"(, so it is kept under the store key "KlondikeLastGame.rejected")"));

    // A different text gets the next free key, ".rejected-2", while asking again about the same
    // text adds no further copy.
    Engine::prefs().setString(kKey, "[1,2]");
    EXPECT_FALSE(run.undo()->IsHasGame());
    EXPECT_FALSE(run.undo()->IsHasGame()) << "asked twice, kept once";
    // The value under the key need not even be text. A number is rejected as well, and its copy
    // can be read back as the string "7".
    Engine::prefs().setInt(kKey, 7);
    EXPECT_FALSE(run.undo()->IsHasGame());
    EXPECT_TRUE(log.containsFragment("(it is a whole number, not a saved game's text)"));
    run.state("stock");
    run.state("pause");
    std::vector<std::string> keys;
    // Collecting all keys with this prefix, with their values, also catches a surplus copy, which
    // looking up the three expected keys would miss.
    for (const std::string& key : Engine::prefs().keys())
        if (key.rfind(kKey + ".rejected", 0) == 0)
            keys.push_back(key + "=" + Engine::prefs().getString(key));
    EXPECT_EQ(keys, (std::vector<std::string>{"KlondikeLastGame.rejected=not a saved game",
                                              "KlondikeLastGame.rejected-2=[1,2]",
                                              "KlondikeLastGame.rejected-3=7"}));
    EXPECT_TRUE(KlondikeUndoPerformer::FromJson(Engine::prefs().getString(kKey)));
}

TEST(KlondikeSavedGame, ContinuingWithoutASavedGameDealsAFreshGameToo) {
    TableRun run;
    run.state("open klondike");
    Engine::prefs().deleteKey(kKey);
    EXPECT_FALSE(run.undo()->IsHasGame());
    // The capture starts after IsHasGame() has been asked, so the warning checked below comes from
    // the loading itself.
    Engine::ScopedLogCapture log;
    run.logic()->InitCardLogic();
    run.undo()->LoadGame();
    EXPECT_TRUE(isFreshDeal(run.state("state")));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning,
                             "KlondikeUndoPerformer: the saved game cannot be continued (there "
                             "is none); a new game is dealt"));
}
