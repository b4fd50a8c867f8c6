#pragma once

// The undo history of the running deal and the saved last game. Before every player move the
// rules controller records a snapshot of the whole table; undo restores the last one. Undo can
// be limited to an allowance that a rewarded video refills. Each game supplies its record
// type, its preferences key and the save and load of its record.

#include "ads/AdTypes.h"
#include "core/UndoData.h"
#include "core/UndoDataCheck.h"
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
    // Restores the last snapshot (a press of the undo button); with removeOnlyState it only
    // drops it. A press while a hint flight or auto-complete moves cards is ignored, as is one
    // whose snapshot does not fit the table (logged; the table, the history and the allowance
    // stay as they are).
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

    // What a saved game must fit: the piles of the controller's AllDeckArray or, before the
    // controller has numbered them (a saved game is offered before the table is set up), the
    // piles the base numbering will give it (foundations, columns, waste and stock); and its
    // deal size. A game that numbers its piles otherwise answers its own.
    virtual TableShape SavedGameShape() const;

protected:
    // Lays the table out as the snapshot records it, reusing the card objects: every pile is
    // emptied, the cards of the deal go to the stock, and each pile record takes its cards from
    // there and gives them the recorded identities. The snapshot is checked first: one that
    // does not fit the table is logged and refused (false) with the table untouched.
    bool RestoreSnapshot(const UndoStates& state);
    // Why the snapshot cannot be restored onto the table as it is now; empty when it can.
    std::string RestoreProblem(const UndoStates& state) const;

private:
    bool cardsAreMoving() const;
    void showCounts(bool visible);
};

} // namespace Cardora::Controller
