#pragma once

// The rules controller of one table scene. It owns the fixed set of card widgets and the
// piles, deals a new or repeated game, numbers the piles, lays the table out for right- or
// left-handed play, keeps the card-spacing table and the size of one card slot, caches sprites
// and runs the bookkeeping after every player move (move counter, hints, win check). Each game
// derives its controller and supplies the deal into the piles, the drop and the stock action.
//
// A deal is the pair (CardsArray, CardNumberArray): after Shuffle, card index i holds card
// number CardNumberArray[i].

#include "core/Deal.h"
#include "core/DeckSpacesTypes.h"
#include "core/HandOrientation.h"
#include "core/SnapshotKind.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ParticleEffect.h"
#include "platform/RectTransform.h"
#include "presentation/AudioController.h"
#include "presentation/ICardCollection.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Cardora::Presentation {
class CardFlights;
}

namespace Cardora::Controller {

class AutoCompleteManager;
class Card;
class CardShirtManager;
class Deck;
class GameManager;
class HandOrientationElement;
class HintManager;
class UndoPerformer;
struct TableContext;

class CardLogic : public Engine::Component, public ICardCollection {
public:
    // --- Set by the table scene ----------------------------------------------------------
    std::array<Engine::Vector3, 4> Corners{};
    // A reference card slot; its world size is the size of one card.
    Engine::RectTransform* CorrectlyDeck = nullptr;
    Engine::Color DraggableColor = Engine::Color::white();
    Engine::Color NondraggableColor = Engine::Color::white();
    std::vector<HandOrientationElement*> DeckElements;
    std::vector<Card*> CardsArray;
    std::vector<int> CardNumberArray;
    std::vector<Deck*> BottomDeckArray;
    std::vector<Deck*> AceDeckArray;
    // Every pile; a pile's position here is its DeckNum.
    std::vector<Deck*> AllDeckArray;
    Deck* WasteDeck = nullptr;
    Deck* PackDeck = nullptr;
    GameManager* GameManagerComponent = nullptr;
    HintManager* HintManagerComponent = nullptr;
    AutoCompleteManager* AutoCompleteComponent = nullptr;
    UndoPerformer* UndoPerformerComponent = nullptr;
    // The appearance choices its cards draw with; without one they draw the default names.
    CardShirtManager* Appearance = nullptr;
    Engine::ParticleEffect* ParticleStars = nullptr;
    // The table's card motion (drops settling, the deal, the win); without it cards jump.
    Presentation::CardFlights* Flights = nullptr;

    // --- State ---------------------------------------------------------------------------
    bool HighlightDraggable = true;
    bool IsGameStarted = false;
    Model::Enum::HandOrientation Orientation = Model::Enum::HandOrientation::RIGHT;
    AudioController* AudioCtrl = nullptr;
    std::map<DeckSpacesTypes, float> SpacesDict;
    std::map<std::string, Engine::SpriteRef> CachedSprtesDict;

    // --- Virtual interface ---------------------------------------------------------------
    // Takes the session, hints, undo, auto-complete, audio and appearance of the table; a game
    // that needs more of it takes that too.
    virtual void Bind(const TableContext& table);
    virtual int CardNums() const = 0;
    virtual void InitCardLogic();
    virtual void InitializeSpacesDictionary();
    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;
    virtual void OnNewGameStart() = 0;
    virtual void GenerateRandomCardNums();
    virtual void InitDeckCards() = 0;
    virtual void InitAllDeckArray();
    // A drag of `card` has ended: it lands on LandingPile (with the pointer the drag last saw;
    // a card that was not dragged by a pointer, like a hint's flight, only by the overlap rule)
    // or goes home, with the error sound when a pile it was aimed at refused it.
    virtual void OnDragEnd(Card* card);
    // Whether the game would play `card` (with the cards above it) onto `target` now: the
    // pile's acceptance plus the game's own limits (Freecell: one card to a cell, the
    // super-move count to a column). Changes nothing.
    virtual bool TakesDrop(Card* card, Deck* target);
    virtual void OnClickPack() = 0;
    virtual void SetPackDeckBg();
    // The new-game dialog is opening: the game shows its current options on the dialog's
    // option toggles (without notifying their listeners).
    virtual void InitOptionToggles() {}
    // The statistics window has closed: the game puts the window's option toggles back to the
    // options of the running game, so its record is the one counted and shown next time.
    virtual void InitStatisticsToggles() {}

    // --- Operations ----------------------------------------------------------------------
    void InitCardNodes();
    void SetHandOrientation();
    // The registered spacing, or 0 when the key is missing.
    float GetSpaceFromDictionary(DeckSpacesTypes type) const;
    // Makes the next Shuffle(Deal::Replay) deal exactly this game. Refused (logged, false) unless
    // the array is a permutation of 0..CardNums()-1, so that no deal can hold a card twice.
    bool InitSpecificCardNums(const std::vector<int>& numsArray);
    // Whether the numbers give each card number 0..CardNums()-1 exactly once.
    bool IsWholeDeal(const std::vector<int>& numbers) const;
    // Starts a deal: a fresh permutation, or the same game again on a replay.
    void Shuffle(Deal deal);
    void RestoreInitialState();
    // Turns the waste back into the stock (the waste's top card ends at the stock's bottom).
    void MoveFromWasteToPack();
    void CheckWinGame();
    void ActionAfterEachStep();
    void WriteUndoState(SnapshotKind kind);
    void SaveGameState(SnapshotKind kind);
    bool IsMoveWasMadeByUser() const { return _isUserMadeFirstMove; }

    // Plays that move exactly as a drop on that pile does (undo step, score, sounds,
    // bookkeeping, win check) and answers true; answers false and changes nothing (no sound)
    // when TakesDrop is false.
    bool DropOnPile(Card* card, Deck* target);
    // The pile a drop of `card` released with the pointer at `pointerWorld` lands on: the
    // overlap rule's pile as today, else the pile whose area holds the pointer when it takes
    // the card; null when none.
    Deck* LandingPile(Card* card, Engine::Vector2 pointerWorld);
    // The pile of play (no stock) whose area holds the world point, or null.
    Deck* PileAtPoint(Engine::Vector2 world) const;

    float DeckWidth() const { return _deckWidth; }
    float DeckHeight() const { return _deckHeight; }
    const std::string& PackNoneImage() const { return _packNone; }
    const std::string& PackRotateImage() const { return _packRotate; }

    // Plays a game sound when the scene has an audio controller.
    void PlaySound(AudioController::AudioType type);

    // --- ICardCollection -----------------------------------------------------------------
    void UpdateCardsImg() override;
    // A cached resource load: each path is loaded once per scene (misses are cached too).
    Engine::SpriteRef LoadSprite(const std::string& path) override;

protected:
    void awake() override;
    void onDisable() override;

    void SetSpace(DeckSpacesTypes type, float value) { SpacesDict[type] = value; }

    // The move of a drop that TakesDrop allows, from the card's pile onto `target`.
    virtual void PlayDrop(Card* card, Deck* target);
    // Whether a drop that landed nowhere plays the error sound; `refused` tells that a pile
    // the card was aimed at turned it down.
    virtual bool MissedDropSounds(const Deck& source, bool refused) const;
    // Foundations, columns and cells: the piles a card can be dropped on.
    static bool IsDropTarget(const Deck& deck);
    // Whether the card lies in a pile and `target` is another pile in play (of AllDeckArray;
    // a free cell the game does not use is not).
    bool IsMoveBetweenPiles(const Card* card, const Deck* target) const;

    // The undo step, then the card and every card above it from `source` onto `target`, and
    // both piles laid out again.
    void MoveRunWithUndo(Card* card, Deck* source, Deck* target);

    std::string _packNone = "pack_deck_none";
    std::string _packRotate = "pack_deck_rotate";
    bool _isUserMadeFirstMove = false;
    float _deckWidth = 0;
    float _deckHeight = 0;

private:
    bool hasEnoughCards() const;
    // The overlap rule's pile, else (with a pointer) the pile under the pointer when it takes
    // the card; `refused` is set when one of them turned the card down.
    Deck* findLanding(Card* card, const Engine::Vector2* pointer, bool& refused);
};

} // namespace Cardora::Controller
