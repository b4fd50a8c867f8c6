#pragma once

// The Spider rules controller: two packs (104 cards) in one, two or four suits, ten columns,
// a stock dealt out ten cards at a time (one on every column, refused while a column is
// empty) and eight foundation slots, each receiving one completed king-to-ace run of one
// suit. The game is won when all eight slots are full. The suit mode chosen in the new-game
// dialog (TempSuitsType) becomes the running mode at the next new game or replay; the cards'
// suits follow the running mode at every deal.
//
// Piles are numbered in AllDeckArray order: foundations 0-7, columns 8-17, stock 18. There is
// no waste.

#include "core/CardLogic.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"
#include "variants/spider/SpiderSuitsType.h"

namespace Cardora::Controller {

class SpiderDeck;

class SpiderCardLogic : public CardLogic {
public:
    SpiderSuitsType CurrentSpiderSuitsType = SpiderSuitsType::OneSuit;
    SpiderSuitsType TempSuitsType = SpiderSuitsType::OneSuit;

    // Set by the table scene: the suit choice of the new-game dialog.
    Engine::Toggle* _oneSuitToggle = nullptr;
    Engine::Toggle* _twoSuitsToggle = nullptr;
    Engine::Toggle* _fourSuitsToggle = nullptr;

    int CardNums() const override;
    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void InitDeckCards() override;
    void OnClickPack() override;
    // The new-game dialog's suit toggles show the running mode.
    void InitOptionToggles() override { InitSuitsToggles(); }

    // TempSuitsType back to the running mode; the dialog's toggles show it (without
    // notifying). Runs whenever the new-game dialog opens.
    void InitSuitsToggles();
    // The dialog's choice: the next game uses this mode.
    void ChangeSuitsTypeByToggle(SpiderSuitsType type);
    // Both the running and the chosen mode, as a saved game is continued.
    void SetSuitsImmediately(SpiderSuitsType type);
    // Moves a completed king-to-ace run off the column onto the first empty foundation slot,
    // with its score and sound; nothing when the column's top holds no completed run.
    void TryCompleteDeck(SpiderDeck* deck);
    // The dialog's toggle of that mode; null when the scene has none.
    Engine::Toggle* SuitsToggle(SpiderSuitsType type) const;

protected:
    // The run onto a column (which may complete a run for a foundation slot) or a foundation.
    void PlayDrop(Card* card, Deck* target) override;
    // A stock card dropped anywhere goes back without a sound.
    bool MissedDropSounds(const Deck& source, bool refused) const override;

private:
    // The toggles subscribed to; they may be gone before the controller unsubscribes.
    Engine::Handle<Engine::Toggle> _subscribedOne;
    Engine::Handle<Engine::Toggle> _subscribedTwo;
    Engine::Handle<Engine::Toggle> _subscribedFour;
};

} // namespace Cardora::Controller
