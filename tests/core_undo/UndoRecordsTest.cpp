// The undo records as saved-game text and the checks a saved game must pass before a table is
// built from it.

#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"

#include <gtest/gtest.h>
#include <string>

using namespace Cardora::Controller;

namespace {

// The rank is the number plus one, so numbers 0 to 12 give ranks 1 to 13 and 13 would already be
// past the king. Number 7 gets rank 8, a good rank, so a check that refuses that card does so for
// its number alone.
CardRecord cardOn(int deckNum, int number) {
    CardRecord card;
    card.CardNumber = number;
    card.CardType = 0;
    card.Number = number + 1;
    card.CardStatus = 1;
    card.IsDraggable = true;
    card.DeckNum = deckNum;
    // Both fractions are exact in binary, so they are written as short decimals and the JSON test
    // can search for "x":1.5 literally.
    card.Position = {1.5f, -2.25f, 0};
    return card;
}

// Gives the pile's number to each of its cards too, since a saved game is refused when a card
// names a pile other than the one it is recorded on.
DeckRecord pile(int deckNum, std::initializer_list<int> numbers) {
    DeckRecord deck;
    deck.DeckNum = deckNum;
    for (int n : numbers)
        deck.CardsRecord.push_back(cardOn(deckNum, n));
    return deck;
}

// A three-card game on three piles: two snapshots, cards 0 and 1 on pile 0, card 2 on pile 2.
UndoData smallGame() {
    UndoData data;
    data.Score = 20;
    data.Steps = 3;
    data.Time = 41;
    // The deal must hold each number from 0 to 2 once, in any order.
    data.CardsNums = {2, 0, 1};
    // The two snapshots differ only in this flag. "IsTemp":true therefore occurs once in the text,
    // and replacing it reaches States[1], where other replacements hit their first match in
    // States[0].
    for (bool temp : {false, true}) {
        UndoStates state;
        state.IsTemp = temp;
        state.DecksRecord = {pile(0, {0, 1}), pile(1, {}), pile(2, {2})};
        data.States.push_back(state);
    }
    return data;
}

// WriteFields writes members without the braces around them, so the object has to be opened before
// it and closed after it.
std::string text(const UndoData& data) {
    Engine::Json::Writer out;
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.endObject();
    return out.take();
}

// Changes the first match only. A missing piece fails the test by name but still returns the text
// unchanged, so the remaining cases run.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

// Piles 0, 1 and 2 and a deal of three cards, which is what smallGame() fills.
const TableShape kThreeCardTable{{0, 1, 2}, 3};

} // namespace

TEST(UndoRecordsJson, ReadsBackWhatItWroteAndNamesTheFirstValueThatDoesNotFit) {
    const std::string good = text(smallGame());
    {
        UndoData back;
        UndoDataJson::ReadProblem problem;
        // The parsed document is a temporary that lives until the end of this statement, long
        // enough for ReadFields to go through its root. Keeping the root for a later statement
        // would leave it pointing into a destroyed document.
        UndoDataJson::ReadFields(Engine::Json::Document::parse(good).root(), back, &problem);
        EXPECT_FALSE(problem.Found()) << problem.Describe();
        // Comparing written text covers each field that is written, without a comparison operator
        // on the records.
        EXPECT_EQ(text(back), good);
    }
    const std::string firstCard = R"({"CardType":0,"CardNumber":0,)";
    struct Case {
        const char* what;
        std::string saved;
        const char* problem;
    } cases[] = {
        {"a bool of another kind", replaced(good, R"("IsCountable":false)", R"("IsCountable":0)"),
         "IsCountable is not true or false"},
        {"a number written as text",
         replaced(good, firstCard, R"({"CardType":0,"CardNumber":"0",)"),
         "States[0].DecksRecord[0].CardsRecord[0].CardNumber is not a whole number"},
        {"a missing coordinate", replaced(good, R"({"x":1.5,)", "{"),
         "States[0].DecksRecord[0].CardsRecord[0].Position.x is missing"},
        {"a fraction for a whole number",
         replaced(good, R"("CardsNums":[2,0,)", R"("CardsNums":[2,0.5,)"),
         "CardsNums[1] is not a whole number"},
        {"a pile that is not a record", replaced(good, R"({"CardsRecord":[],"DeckNum":1})", "7"),
         "States[0].DecksRecord[1] is not an object"},
        {"a history that is not a list",
         replaced(good, R"("States":[)", R"("States":"none","Old":[)"), "States is not a list"},
        {"a flag of the second snapshot", replaced(good, R"("IsTemp":true)", R"("IsTemp":null)"),
         "States[1].IsTemp is not true or false"},
    };
    for (const Case& c : cases) {
        Engine::Json::Document doc = Engine::Json::Document::parse(c.saved);
        // Each damaged text must still be JSON, so that the problem found comes from the record
        // reader and not from the parser. This is why the list case moves the old array to a key
        // named Old instead of cutting it out.
        ASSERT_TRUE(doc.ok()) << c.what;
        UndoData back;
        UndoDataJson::ReadProblem problem;
        UndoDataJson::ReadFields(doc.root(), back, &problem);
        EXPECT_EQ(problem.Describe(), c.problem) << c.what;
    }
}

TEST(UndoRecordsCheck, ASnapshotMustNamePilesOfTheTableAndHoldNoMoreCardsThanItHas) {
    // A snapshot may be partial here: piles can be left out and cards can be missing. Card records
    // are counted, not different cards, so piles {0, 1} and {2, 0} make 4 although card 0 is there
    // twice.
    struct Case {
        const char* what;
        UndoStates state;
        const char* problem;
    } cases[] = {
        {"fits", {false, {pile(0, {0, 1}), pile(1, {}), pile(2, {2})}}, ""},
        {"fits with piles left out and cards missing", {false, {pile(2, {0})}}, ""},
        {"a pile the table lacks",
         {false, {pile(0, {0}), pile(42, {1})}},
         "pile 42 does not exist on this table"},
        {"a pile twice", {false, {pile(1, {0}), pile(1, {1})}}, "pile 1 is recorded twice"},
        {"more cards than the table",
         {false, {pile(0, {0, 1}), pile(2, {2, 0})}},
         "it holds 4 card records for the 3 cards of this table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndoDataCheck::FitProblem(c.state, kThreeCardTable), c.problem) << c.what;
}

TEST(UndoRecordsCheck, ASavedGameMustHoldWholeTablesAndAWholeDeal) {
    // The undamaged game has to pass first, so that each problem below can only come from its
    // damage.
    EXPECT_EQ(UndoDataCheck::SavedGameProblem(smallGame(), kThreeCardTable), "");
    struct Case {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas captures anything. Each
        // changes one thing in a fresh smallGame(), so the damage of one case does not reach the
        // next.
        void (*damage)(UndoData&);
        const char* problem;
    } cases[] = {
        {"a card missing", [](UndoData& d) { d.States[1].DecksRecord[2].CardsRecord.clear(); },
         "States[1]: it holds 2 cards of a 3-card deal"},
        {"a card twice",
         [](UndoData& d) { d.States[0].DecksRecord[2].CardsRecord[0] = cardOn(2, 1); },
         "States[0]: card 1 is recorded twice"},
        {"a card of another deal",
         [](UndoData& d) { d.States[0].DecksRecord[2].CardsRecord[0] = cardOn(2, 7); },
         "States[0]: card number 7 is not a card of a 3-card deal"},
        {"a rank past the king",
         [](UndoData& d) { d.States[0].DecksRecord[0].CardsRecord[1].Number = 14; },
         "States[0]: card 1 has rank 14, not 1 to 13"},
        {"a card that names another pile",
         [](UndoData& d) { d.States[1].DecksRecord[0].CardsRecord[0].DeckNum = 2; },
         "States[1]: card 0 says it lies on pile 2 but is recorded on pile 0"},
        {"a pile the table lacks", [](UndoData& d) { d.States[1].DecksRecord[1].DeckNum = 9; },
         "States[1]: pile 9 does not exist on this table"},
        {"a deal with a number twice",
         [](UndoData& d) {
             // Still three numbers, so the length is right and the repeated 2, with 0 missing, is
             // what gets reported.
             d.CardsNums = {2, 2, 1};
         },
         "CardsNums does not give each card number 0..2 exactly once"},
        {"a deal of another size",
         [](UndoData& d) {
             // Both numbers are good and different, which leaves only the length to refuse.
             d.CardsNums = {0, 1};
         },
         "CardsNums holds 2 numbers for a 3-card deal"},
        {"a negative clock", [](UndoData& d) { d.Time = -1; },
         "its score, moves or time is negative"},
    };
    for (const Case& c : cases) {
        UndoData data = smallGame();
        c.damage(data);
        EXPECT_EQ(UndoDataCheck::SavedGameProblem(data, kThreeCardTable), c.problem) << c.what;
    }
}
