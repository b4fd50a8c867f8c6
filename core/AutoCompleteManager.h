#pragma once

// Decides when the auto-complete button is offered and plays the game to its end through the
// hint manager: one safe move after another, each a real move, until none is left. Cards ignore
// the player while it plays. The button follows three things: whether safe moves exist, the
// mode, and the player's auto-complete setting.

#include "core/AutoCompleteMode.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"

namespace Cardora::Controller {

class CardLogic;
class HintManager;
struct TableContext;

class AutoCompleteManager : public Engine::Component {
public:
    AutoCompleteMode Mode = AutoCompleteMode::FullGameSession;
    bool IsAutoCompleteActive = false;
    float HintSetTransitionTime = 0.2f;

    // Set by the table scene.
    HintManager* HintComponent = nullptr;
    CardLogic* CardLogicComponent = nullptr;
    Engine::GameObject* AutoCompleteHintButtonObj = nullptr;

    // Takes the hints and rules controller of the table.
    void Bind(const TableContext& table);

    void SetEnableAutoCompleteFeature(bool state);
    void ActivateAutoCompleteAvailability();
    void DeactivateAutoCompleteAvailability();
    bool CheckAvailabilityByMode() const;
    // The auto-complete button (and the key A).
    void CompleteGame();
    // Stops a running auto-complete; the cards answer the player again and the hint lists
    // become the normal ones. A card already in flight still finishes its move.
    void StopAutoComplete();
    bool IsRunning() const { return _autoCompleteCoroutine.isRunning(); }

protected:
    void awake() override;
    void update() override;
    // The engine stops the sequence with its owner; the cards must not stay frozen.
    void onDisable() override;

private:
    Engine::Routine AutoComplete();
    void showButton(bool shown);
    void stopSequence();

    Engine::CoroutineHandle _autoCompleteCoroutine;
    bool _isCanComplete = true;
    bool _autoCompleteFeatureEnable = true;
};

} // namespace Cardora::Controller
