/*
 * Checks that a paused game can be saved, loaded into a new table and undone from there, and that
 * unusable saves are rejected. The saved game is a string in the preferences, written when the
 * runtime reports a pause. Tables are compared through layout, which records card numbers and
 * faces pile by pile but no screen positions.
 */
#include "KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;

namespace {

// Everything about the table that a saved game must bring back.
std::vector<std::vector<std::pair<int, int>>> layout(const KlondikeTable& t) {
    std::vector<std::vector<std::pair<int, int>>> piles;
    for (const Deck* deck : t.logic->AllDeckArray) {
        std::vector<std::pair<int, int>> cards;
        for (const Card* c : deck->CardsArray)
            cards.emplace_back(c->CardNumber, CodeOf(c->CardStatus));
        piles.push_back(cards);
    }
    return piles;
}

} // namespace

TEST(KlondikeSavedGame, APausedDrawThreeGameContinuesWhereItWasAfterARestart) {
    std::vector<int> deal = KlondikeTable::identity();
    std::reverse(deal.begin(), deal.end());
    std::string saved;
    std::vector<std::vector<std::pair<int, int>>> before;
    std::vector<std::vector<std::pair<int, int>>> afterFirstClick;
    {
        // This table stands for the first run of the program. It is destroyed at the end of the
        // block, so only the copied strings and layouts survive.
        KlondikeTable t;
        // Must come before the deal, which starts a new game and so puts the chosen rule into
        // force.
        t.logic->_threeDrawRuleToggle->setIsOn(true);
        t.deal(deal);
        t.logic->OnClickPack();
        afterFirstClick = layout(t);
        t.logic->OnClickPack();
        before = layout(t);
        t.h.runtime().notifyPause(true);
        saved = Engine::prefs().getString(KlondikeUndoPerformer::kLastGameKey);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(t.undo->StatesData().States.size(), 3u) << "two moves and the pause";
        t.h.runtime().notifyPause(false);
        EXPECT_EQ(t.undo->StatesData().States.size(), 2u) << "the pause's snapshot is dropped";
    }
    KlondikeTable t;
    // The new table installed an empty preferences store of its own, so the save has to be written
    // again.
    Engine::prefs().setString(KlondikeUndoPerformer::kLastGameKey, saved);
    ASSERT_TRUE(t.undo->IsHasGame());
    // Starts from a different rule on purpose, so that the final rule can only come from the save.
    t.logic->SetRuleImmediately(DeckRule::ONE_RULE);
    t.logic->InitCardLogic();
    t.undo->LoadGame();
    EXPECT_EQ(layout(t), before);
    EXPECT_EQ(t.logic->CurrentRule, DeckRule::THREE_RULE) << "the saved rule, not the dialog's";
    EXPECT_EQ(t.logic->CardNumberArray, deal);
    EXPECT_EQ(t.undo->StatesData().States.size(), 2u) << "no temporary snapshot after loading";

    // Each click took a snapshot first, so the newest one holds the table with 3 cards on the
    // waste and 21 in the stock.
    t.undo->Undo(UndoAction::Restore);
    EXPECT_EQ(layout(t), afterFirstClick) << "undo goes back to the last move before saving";
}

TEST(KlondikeSavedGame, NothingIsSavedWithoutAStartedGameAndDamagedSavesAreIgnored) {
    KlondikeTable t;
    t.logic->IsGameStarted = false;
    Engine::prefs().deleteKey(KlondikeUndoPerformer::kLastGameKey);
    Engine::ScopedLogCapture log;
    t.h.runtime().notifyPause(true);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning, "Game does not started."));
    EXPECT_FALSE(Engine::prefs().hasKey(KlondikeUndoPerformer::kLastGameKey));

    t.deal(KlondikeTable::identity());
    // Covers text that is not JSON, JSON of the wrong shape, and an object with no states and a
    // single card number.
    for (const char* damaged : {"not json", "[1,2]", R"({"States":[],"CardsNums":[1]})"}) {
        Engine::prefs().setString(KlondikeUndoPerformer::kLastGameKey, damaged);
        EXPECT_FALSE(t.undo->IsHasGame()) << damaged;
    }
}
