#pragma once

// The Freecell rules controller: one pack of 52 cards dealt face up into eight columns, four
// foundations, and one, two or four free cells. The count and the difficulty chosen in the
// new-game dialog (or on the first-start panel) become the running ones at the next new game or
// replay, so they never change during a game; an Easy game always has four cells.
//
// Piles are tried in AllDeckArray order: foundations 0-3, columns 4-11, then the free cells in
// play from 12. The stock only holds the cards while they are dealt and is not in the list, so
// drops, hints and undo records never see it. A run of several cards goes onto a column only
// within the move capacity, (empty cells + 1) x 2^(empty columns).

#include "core/CardLogic.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellDifficultyType.h"

#include <functional>
#include <vector>

namespace Cardora::Controller {

class FreecellCardLogic : public CardLogic {
public:
    // The preferences key that records that the first-start panel has been shown. While it is
    // absent when the table subscribes to its toggles, the panel's toggles are kept in step
    // with the dialog's for the scene's life.
    static constexpr const char* FIRST_PLAY = "FirstPlay";
    static constexpr int kDefaultDifficultyReplaceAmount = 25;

    // Set by the table scene: the four free-cell slots; only the first
    // CurrentFreecellAmountType of them are in play.
    std::vector<Deck*> FreecellDeckArray;

    // The choice for the next game.
    FreecellAmountType TempFreecellAmountType = FreecellAmountType::FourFreeCell;
    FreecellDifficultyType TempFreecellDifficulty = FreecellDifficultyType::Random;
    // The running game's (before the first game, the table scene's configuration).
    FreecellAmountType CurrentFreecellAmountType = FreecellAmountType::FourFreeCell;
    FreecellDifficultyType CurrentDifficultyType = FreecellDifficultyType::Random;
    // The budget of the Easy pass.
    int DifficultyReplaceAmount = kDefaultDifficultyReplaceAmount;

    // Set by the table scene: the choices of the new-game dialog...
    Engine::Toggle* _oneFreecellToggle = nullptr;
    Engine::Toggle* _twoFreecellToggle = nullptr;
    Engine::Toggle* _fourFreecellToggle = nullptr;
    Engine::Toggle* _randomToggle = nullptr;
    Engine::Toggle* _easyToggle = nullptr;
    // ...and the same choices on the first-start panel.
    Engine::Toggle* _oneFreecellToggleFirstTime = nullptr;
    Engine::Toggle* _twoFreecellToggleFirstTime = nullptr;
    Engine::Toggle* _fourFreecellToggleFirstTime = nullptr;
    Engine::Toggle* _randomToggleFirstTime = nullptr;
    Engine::Toggle* _easyToggleFirstTime = nullptr;

    int CardNums() const override;
    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void GenerateRandomCardNums() override;
    void InitDeckCards() override;
    void InitAllDeckArray() override;
    // Also a single top card to an empty cell, and a run onto a column only within the
    // super-move count.
    bool TakesDrop(Card* card, Deck* target) override;
    // The stock only holds the deal: clicking it does nothing.
    void OnClickPack() override {}
    // The stock slot keeps its picture.
    void SetPackDeckBg() override {}
    // The new-game dialog is opening.
    void InitOptionToggles() override { InitFreecellToggles(); }

    // The pending choice back to the running game's; the toggles show it (without notifying),
    // and the count can be chosen only while the running game is Random.
    void InitFreecellToggles();
    // The dialog's choices: the next game uses them. Choosing Easy also chooses four cells and
    // locks the count; choosing Random unlocks it.
    void ChangeFreecellAmountTypeByToggle(FreecellAmountType type);
    void ChangeFreecellDifficultyTypeByToggle(FreecellDifficultyType type);
    void SetFreecellAmountImmediately(FreecellAmountType type);
    void SetFreecellDifficultyImmediately(FreecellDifficultyType type);

    // How many cards may move onto a column at once: (empty cells in play + 1) x 2^(empty
    // columns), whether or not the target column is one of the empty ones.
    int GetSuperMovesAmount() const;

    // The Easy pass over a deal permutation: low cards (ace to 6) at the deep end of the
    // permutation change places with high cards (7 to king) at its front, so the columns' top
    // cards come out low and their bottom cards high. Every low card met at the back and every
    // low card skipped at the front costs one unit of the budget.
    static void BuryHighCards(std::vector<int>& permutation, int budget);

protected:
    void onDestroy() override;
    // A card into a cell, or a run onto a column or a foundation.
    void PlayDrop(Card* card, Deck* target) override;

private:
    struct Subscription {
        Engine::Handle<Engine::Toggle> toggle;
        Engine::ListenerId id = 0;
    };

    // Whether the first-start panel is still to come (its toggles follow the dialog's).
    static bool isFirstPlayPending();
    void subscribe(Engine::Toggle* toggle, std::function<void()> onChosen);
    void showAmount(bool firstTime, FreecellAmountType type);
    void showDifficulty(bool firstTime, FreecellDifficultyType type);
    void setAmountInteractable(bool firstTime, bool interactable);
    void moveToFreecell(Deck* source, Deck* cell);
    void moveRun(Card* card, Deck* source, Deck* target);

    std::vector<Subscription> _subscriptions;
    // The first-start panel is due in this scene: its toggles follow the dialog's.
    bool _firstStartLinked = false;
};

} // namespace Cardora::Controller
