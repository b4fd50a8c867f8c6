#pragma once

// The legal moves of the current position and the hint sequence that shows or plays one of
// them. After every change of the table the game rebuilds two lists: Hints (every legal move)
// and AutoCompleteHints (the moves that are safe to play automatically). The hint button shows
// the moves in turn, a tap on a card plays that card's move, and auto-complete plays the safe
// moves one after another. Each game supplies the generator and the flight of a hint.

#include "core/HintData.h"
#include "core/HintElement.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

namespace Cardora::Controller {

class AutoCompleteManager;
class Card;
class CardLogic;

class HintManager : public Engine::Component {
public:
    // The preferences key that counts hint-button presses between interstitials.
    static constexpr const char* kHintCounterKey = "ContadorHints";

    // Set by the table scene.
    CardLogic* _cardLogicComponent = nullptr;
    AutoCompleteManager* _autoCompleteComponent = nullptr;
    Engine::Button* _hintButton = nullptr;

    std::vector<Card*> IsAvailableForMoveCardArray;
    std::vector<Model::HintElement> Hints;
    std::vector<Model::HintElement> AutoCompleteHints;
    int CurrentHintIndex = 0;
    int CurrentHintSiblingIndex = 0;
    bool IsHintProcess = false;
    float TapToPlaceTranslateTime = 0.2f;
    float HintTranslateTime = 0.75f;
    Engine::CoroutineHandle HintCoroutine;

    // The game's flight of one hint; it sets IsHintProcess while it runs.
    virtual Engine::Routine HintTranslate(HintData data) = 0;
    // Collects the draggable cards and regenerates the lists.
    virtual void UpdateAvailableForDragCards(bool isAutoComplete);
    virtual void UpdateAvailableForAutoCompleteCards();
    virtual void GenerateHints(bool isAutoComplete) = 0;
    // How far above a tableau card a card placed on it lies.
    virtual Engine::Vector3 GetHintSpace(Card* targetCard) const;

    void HintButtonAction();
    void HintAndSetByClick(Card* card);
    void HintAndSet(float time);
    void Hint(HintData data);

    Card* GetCurrentHintCard(bool isAutoComplete) const;
    bool IsHasHint() const { return !Hints.empty(); }
    bool IsHasAutoCompleteHint() const { return !AutoCompleteHints.empty(); }
    void ActivateHintButton(bool isActive);
    void ActivateAutoCompleteHintButton(bool isActive);
    // Stops a running flight. A card stopped in mid-air is laid back on its pile in the next
    // frame (not at once: this also runs while the table is being torn down).
    void ResetHint();

protected:
    void update() override;
    // The engine stops the flight with its owner; the flag must not stay set, or every later
    // hint request would be ignored.
    void onDisable() override;
    void onDestroy() override;

    // The card of the running flight: the variants' HintTranslate sets it when the card takes
    // off and resets it when the flight ends, so that ResetHint knows what to put back.
    Engine::Handle<Card> _flyingCard;

private:
    std::vector<Card*> draggableCards(bool takeFoundationTops) const;

    Engine::Handle<Card> _strandedCard;
};

} // namespace Cardora::Controller
