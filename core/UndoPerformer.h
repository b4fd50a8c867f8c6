#pragma once

// The undo history of the running deal and the saved last game. Before every player move the
// rules controller records a snapshot of the whole table; undo restores the last one. Undo can
// be limited to an allowance that a rewarded video refills. Each game supplies its record
// type, its preferences key and the save and load of its record.

#include "ads/AdTypes.h"
#include "core/UndoData.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace Cardora::Controller {

class CardLogic;
class Deck;
class GameManager;
class HintManager;

class UndoPerformer : public Engine::Component {
public:
    // Set by the table scene.
    CardLogic* _cardLogicComponent = nullptr;
    GameManager* _gameMgrComponent = nullptr;
    HintManager* _hintComponent = nullptr;
    Engine::Button* _undoButton = nullptr;
    Engine::Animator* _undoButtonAnim = nullptr;
    Engine::Text* _undoAvailableCountsText = nullptr;
    bool IsCountable = false;
    int DefaultUndoCounts = 0;

    int AvailableUndoCounts = 0;
    std::string _undoBtnAnimationKey = "IsAnimate";

    // The game's record (history and saved game).
    virtual UndoData& StatesData() = 0;
    virtual const UndoData& StatesData() const = 0;
    virtual void SetStatesData(const UndoData& data) = 0;
    virtual std::string LastGameKey() const = 0;
    // Restores the last snapshot; with removeOnlyState it only drops it.
    virtual void Undo(bool removeOnlyState);
    virtual void SaveGame(int time, int steps, int score) = 0;
    virtual void LoadGame() = 0;
    virtual bool IsHasGame() = 0;

    void AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp);
    void ActivateUndoButton();
    bool IsHasUndoState() const;
    void ResetUndoStates();
    void UpdateUndoCounts();
    void InitCardsNumberArray();
    void DeleteLastGame();
    // The rewarded-video callback: two more undos on Rewarded, nothing otherwise.
    void DarUndos(Oskel::AdResult result, const std::string& type, double amount);

    static UndoStates MakeSnapshot(const std::vector<Deck*>& allDeckArray, bool isTemp);

protected:
    // Lays the table out as the snapshot records it, reusing the card objects: every pile is
    // emptied, all cards go to the stock, and each pile record takes its cards from there.
    // False when a record names a pile that does not exist; the table then holds the piles
    // restored so far and the rest of the cards on the stock.
    bool RestoreSnapshot(const UndoStates& state);

private:
    void showCounts(bool visible);
};

} // namespace Cardora::Controller
