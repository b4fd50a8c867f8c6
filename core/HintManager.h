#pragma once

// The legal moves of the current position and the hint sequence that shows or plays one of
// them. After every change of the table the game rebuilds two lists: Hints (every legal move)
// and AutoCompleteHints (the moves that are safe to play automatically). The hint button shows
// the moves in turn, a tap on a card plays that card's move, and auto-complete plays the safe
// moves one after another. Each game supplies the generator; the flight of a hint is shared,
// with hooks for how a tap picks its move and whether a landed card is played.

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
class Deck;
struct TableContext;

// Hints for the player, or the moves safe to play automatically while auto-complete runs.
enum class HintMode { Normal, AutoComplete };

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

    // Takes the rules controller and auto-complete of the table.
    void Bind(const TableContext& table);

    // The flight of one hint; it sets IsHintProcess while it runs. A hint-button flight flies
    // the current hint and back, cycling to the next; a tap or auto-complete flight plays the
    // move when the card lands on the pile it left. A card the player moves in mid-flight keeps
    // that move.
    virtual Engine::Routine HintTranslate(HintData data);
    // Collects the draggable cards and regenerates the lists.
    virtual void UpdateAvailableForDragCards(HintMode mode);
    virtual void UpdateAvailableForAutoCompleteCards();
    virtual void GenerateHints(HintMode mode) = 0;
    // How far above a tableau card a card placed on it lies.
    virtual Engine::Vector3 GetHintSpace(Card* targetCard) const;
    // How many stock clicks in a row auto-complete may make when no safe move is left: enough
    // for one whole pass through the stock and the waste, or 0 when drawing cannot finish the
    // game. Games without a stock to draw from never draw.
    virtual int AutoCompleteDrawLimit() const { return 0; }
    // Clicks the stock for auto-complete, with the undo record and move count of a player's
    // click.
    void DrawForAutoComplete();

    void HintButtonAction();
    void HintAndSetByClick(Card* card);
    void HintAndSet(float time);
    void Hint(HintData data);

    Card* GetCurrentHintCard(HintMode mode) const;
    bool IsHasHint() const { return !Hints.empty(); }
    bool IsHasAutoCompleteHint() const { return !AutoCompleteHints.empty(); }
    void ActivateHintButton(bool isActive);
    void ActivateAutoCompleteHintButton(bool isActive);
    // Stops a running flight. A card stopped in mid-air is laid back on its pile in the next
    // frame (not at once: this also runs while the table is being torn down).
    void ResetHint();

protected:
    // For the generators: a regeneration starts with both lists empty and the first hint
    // current, lists each legal move of `card` onto `target` (whose top card is `top`, null
    // when it is empty), in AutoCompleteHints too when `automatic`, and ends by enabling the
    // hint and auto-complete buttons for the lists as they now are.
    void ClearHints();
    void AddHint(Card* card, Deck* target, Card* top, bool automatic);
    void ShowHintButtons();

    // Which element of `list` a flight for `data.Card` plays; -1 when the card has no move
    // (logged, with the error sound). By default the card's first move.
    virtual int ChooseHint(const std::vector<Model::HintElement>& list, const HintData& data);
    // The chosen move is about to fly from `origin`.
    virtual void OnHintChosen(const HintData& /*data*/, Deck* /*origin*/) {}
    // Whether a tap or auto-complete flight plays the card when it lands; when not, the card
    // only goes back to its place on its pile.
    virtual bool PlaysOnLanding(const Card& /*card*/) const { return true; }

    void awake() override;
    void update() override;
    // The engine stops the flight with its owner; the flag must not stay set, or every later
    // hint request would be ignored.
    void onDisable() override;
    void onDestroy() override;

    // The card of the running flight: HintTranslate sets it when the card takes off and resets
    // it when the flight ends, so that ResetHint knows what to put back.
    Engine::Handle<Card> _flyingCard;

private:
    // The draggable cards of the table in card order, with the foundation cards a mode allows.
    std::vector<Card*> draggableCards(HintMode mode) const;

    Engine::Handle<Card> _strandedCard;
};

} // namespace Cardora::Controller
