/*
 * Checks how the toggles for difficulty and cell count turn into the next game's settings. A
 * toggle changes only the pending Temp values; a deal makes them the Current ones, and
 * InitFreecellToggles() sets the toggles and pending values back to the running game. The dialog
 * and the first-start panel offer the same choices, and whether the panel takes part depends on
 * the first play being recorded before the table is loaded.
 */
#include "FreecellTable.h"

#include <gtest/gtest.h>

using namespace FreecellTest;

namespace {

// Which count the toggles show: 1, 2, 4, or 0 when not exactly one is on.
int shownCount(const Choices& c) {
    int on = (c.one->isOn() ? 1 : 0) + (c.two->isOn() ? 1 : 0) + (c.four->isOn() ? 1 : 0);
    // No test expects 0, so a set with no toggle or several toggles on fails whatever count is
    // expected.
    if (on != 1)
        return 0;
    return c.one->isOn() ? 1 : c.two->isOn() ? 2 : 4;
}

// A result of false means locked only because a mixed state already fails the check inside.
bool countsInteractable(const Choices& c) {
    bool all = c.one->interactable() && c.two->interactable() && c.four->interactable();
    bool none = !c.one->interactable() && !c.two->interactable() && !c.four->interactable();
    EXPECT_TRUE(all || none) << "the count toggles change together";
    return all;
}

} // namespace

TEST(FreecellOptions, EasyChoosesFourCellsAndLocksTheCount) {
    FreecellTable t;
    t.showChoices();
    for (const Choices* c : {&t.dialog, &t.firstStart}) {
        // The previous pass ends with four cells, so each pass goes back to Random with one cell.
        // Only then does the change to four show that Easy caused it.
        t.logic->SetFreecellDifficultyImmediately(FreecellDifficultyType::Random);
        t.logic->SetFreecellAmountImmediately(FreecellAmountType::OneFreeCell);
        t.logic->InitFreecellToggles();
        ASSERT_EQ(shownCount(*c), 1);

        c->easy->setIsOn(true);
        EXPECT_EQ(t.logic->TempFreecellDifficulty, FreecellDifficultyType::Easy);
        EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::FourFreeCell);
        EXPECT_EQ(shownCount(t.dialog), 4);
        EXPECT_EQ(shownCount(t.firstStart), 4) << "the first-start panel follows";
        EXPECT_FALSE(countsInteractable(t.dialog));
        EXPECT_FALSE(countsInteractable(t.firstStart));
        EXPECT_FALSE(c->one->click()) << "a locked toggle cannot be clicked";

        c->random->setIsOn(true);
        EXPECT_EQ(t.logic->TempFreecellDifficulty, FreecellDifficultyType::Random);
        // The one cell chosen before Easy does not come back.
        EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::FourFreeCell);
        EXPECT_EQ(shownCount(t.dialog), 4) << "Random unlocks the count but keeps four";
        EXPECT_TRUE(countsInteractable(t.dialog));
        EXPECT_TRUE(countsInteractable(t.firstStart));
    }
}

TEST(FreecellOptions, TheLastCountChosenIsTheNextGames) {
    FreecellTable t;
    t.showChoices();
    ASSERT_EQ(t.logic->CurrentFreecellAmountType, FreecellAmountType::FourFreeCell);
    t.dialog.two->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::TwoFreeCell);
    t.dialog.four->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::FourFreeCell)
        << "going back to the running count is a choice too";
    t.dialog.one->click();
    // The choices so far are pending, and only the deal below moves them into the running game.
    EXPECT_EQ(t.logic->CurrentFreecellAmountType, FreecellAmountType::FourFreeCell)
        << "the running game keeps its cells";

    t.deal(FreecellTable::identity());
    EXPECT_EQ(t.logic->CurrentFreecellAmountType, FreecellAmountType::OneFreeCell);
    // Four foundations, eight columns and one cell make 13 piles.
    EXPECT_EQ(t.logic->AllDeckArray.size(), 13u);

    // Opening the dialog again shows the running game's choices and forgets a pending one.
    t.dialog.two->setIsOn(true);
    // Easy also raises the pending count to four, so both pending values differ from the running
    // game before they are dropped.
    t.dialog.easy->setIsOn(true);
    t.logic->InitFreecellToggles();
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::OneFreeCell);
    EXPECT_EQ(t.logic->TempFreecellDifficulty, FreecellDifficultyType::Random);
    EXPECT_EQ(shownCount(t.dialog), 1);
    EXPECT_TRUE(t.dialog.random->isOn());
    EXPECT_FALSE(t.dialog.easy->isOn());
    EXPECT_TRUE(countsInteractable(t.dialog));

    // An Easy game locks the count when the dialog opens.
    t.dialog.easy->setIsOn(true);
    // This deal takes over both values Easy has set: the difficulty and the four cells.
    t.deal(FreecellTable::identity());
    EXPECT_EQ(t.logic->CurrentDifficultyType, FreecellDifficultyType::Easy);
    EXPECT_EQ(t.logic->CurrentFreecellAmountType, FreecellAmountType::FourFreeCell);
    t.logic->InitFreecellToggles();
    EXPECT_FALSE(countsInteractable(t.dialog));
    EXPECT_EQ(shownCount(t.dialog), 4);
}

TEST(FreecellOptions, AfterTheFirstPlayOnlyTheDialogCounts) {
    FreecellTable t(/*firstPlayDone=*/true);
    // The first play was recorded before the table was built, so these toggles change on screen
    // but leave the pending values at their defaults.
    t.firstStart.two->setIsOn(true);
    t.firstStart.easy->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::FourFreeCell);
    EXPECT_EQ(t.logic->TempFreecellDifficulty, FreecellDifficultyType::Random);

    t.dialog.easy->setIsOn(true);
    EXPECT_FALSE(countsInteractable(t.dialog));
    EXPECT_TRUE(countsInteractable(t.firstStart)) << "the first-start panel is left alone";
    // The panel still shows the two set above, although its own Easy toggle is on, because nothing
    // there forces the count to four.
    EXPECT_EQ(shownCount(t.firstStart), 2);
}

TEST(FreecellOptions, UnsubscribingRemovesOnlyTheControllersListeners) {
    FreecellTable t;
    int heard = 0;
    // This listener stands for a foreign one: it must still hear the toggle after the controller
    // has let go.
    t.dialog.two->onValueChanged().addListener([&heard](bool) { ++heard; });
    t.logic->UnsubscribeEvents();
    t.dialog.two->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::FourFreeCell);
    EXPECT_EQ(heard, 1);

    t.logic->SubscribeEvents();
    t.logic->SubscribeEvents();
    t.dialog.one->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellAmountType, FreecellAmountType::OneFreeCell);
    // The foreign listener sits on the other toggle, so the controller's is the only one here. A
    // second SubscribeEvents() that added it again would make the count 2.
    EXPECT_EQ(t.dialog.one->onValueChanged().listenerCount(), 1u) << "subscribed once";
}

TEST(FreecellOptions, ThePanelKeepsFollowingOnceTheFirstPlayIsRecorded) {
    FreecellTable t;
    // The tutorial records the first play as it opens the panel.
    Engine::prefs().setInt(FreecellCardLogic::FIRST_PLAY, 1);
    // The record is written after the table was loaded, so it must not cut the panel off during
    // this run.
    t.firstStart.easy->setIsOn(true);
    EXPECT_EQ(t.logic->TempFreecellDifficulty, FreecellDifficultyType::Easy);
    EXPECT_EQ(shownCount(t.firstStart), 4);
    EXPECT_FALSE(countsInteractable(t.firstStart));
    EXPECT_FALSE(countsInteractable(t.dialog));
}
