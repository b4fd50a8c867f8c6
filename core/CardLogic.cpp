/*
 * Runs a table from the deal to the win by moving card pointers between piles and telling the
 * session, hints and undo objects about each step. InitCardLogic numbers the cards and registers
 * the piles in AllDeckArray; Shuffle then relies on that list to reset the piles, stacks the deal
 * on the stock and lets the derived game spread it. A drop goes from OnDragEnd through findLanding
 * and TakesDrop to PlayDrop, which records undo before it moves the run and does the bookkeeping
 * afterwards. Optional partners are checked for null before use, so a table lacking one skips that
 * part.
 */
#include "core/CardLogic.h"

#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/Config.h"
#include "core/DealFlights.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/HintManager.h"
#include "core/TableContext.h"
#include "core/UndoPerformer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RequiredLinks.h"
#include "platform/Runtime.h"
#include "presentation/HandOrientationElement.h"

#include <algorithm>

namespace Cardora::Controller {

using Model::Enum::DeckType;
using Model::Enum::HandOrientation;

// Keeps addresses, not copies, so the bound objects must outlive this controller's use of them.
void CardLogic::Bind(const TableContext& table) {
    GameManagerComponent = &table.session;
    HintManagerComponent = &table.hints;
    AutoCompleteComponent = &table.autoComplete;
    UndoPerformerComponent = &table.undo;
    AudioCtrl = &table.audio;
    Appearance = &table.appearance;
}

void CardLogic::awake() {
    // Auto-complete, sound and appearance are optional: play goes on without them.
    Engine::checkLinks("CardLogic",
                       {Engine::link("GameManagerComponent", GameManagerComponent),
                        Engine::link("HintManagerComponent", HintManagerComponent),
                        Engine::link("UndoPerformerComponent", UndoPerformerComponent)});
    CachedSprtesDict.clear();
    HighlightDraggable = true;
    // A virtual call, so a derived game can add its own spacings here with SetSpace.
    InitializeSpacesDictionary();
}

void CardLogic::onDisable() {
    if (HintManagerComponent)
        HintManagerComponent->ResetHint();
}

void CardLogic::InitializeSpacesDictionary() {
    // Emptied before the check, so with no reference slot every spacing reads as 0.
    SpacesDict.clear();
    if (!CorrectlyDeck) {
        Engine::Log::error("CardLogic: the reference card slot is missing; cards have no size");
        return;
    }
    Corners = CorrectlyDeck->worldCorners();
    // Corners 0 and 2 are diagonally opposite, so their differences give width and height. Corners
    // at (10, 20) and (110, 160) make a card 100 wide and 140 high.
    _deckWidth = Corners[2].x - Corners[0].x;
    _deckHeight = Corners[2].y - Corners[0].y;
}

float CardLogic::GetSpaceFromDictionary(DeckSpacesTypes type) const {
    auto it = SpacesDict.find(type);
    return it == SpacesDict.end() ? 0.0f : it->second;
}

// The size test must come first: it keeps begin() + CardNums() within the vector. Surplus widgets
// are allowed, and null entries matter only among the first CardNums().
bool CardLogic::hasEnoughCards() const {
    auto needed = static_cast<std::size_t>(CardNums());
    if (CardsArray.size() >= needed &&
        std::none_of(CardsArray.begin(), CardsArray.begin() + CardNums(),
                     [](const Card* c) { return c == nullptr; }))
        return true;
    Engine::Log::error("CardLogic: the table has " + std::to_string(CardsArray.size()) +
                       " card widgets for a deal of " + std::to_string(CardNums()));
    return false;
}

// The piles must be registered before SetHandOrientation, which lays out the contents of
// AllDeckArray.
void CardLogic::InitCardLogic() {
    InitCardNodes();
    InitAllDeckArray();
    SetHandOrientation();
    if (UndoPerformerComponent)
        UndoPerformerComponent->ResetUndoStates();
    if (ParticleStars)
        ParticleStars->stop();
}

void CardLogic::InitCardNodes() {
    if (!hasEnoughCards())
        return;
    for (int i = 0; i < CardNums(); ++i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->gameObject().setParent(&gameObject());
        // The card builds its image path through its controller, so it must know it first.
        card->CardLogicComponent = this;
        // A provisional number equal to the widget's index; Shuffle gives the card its dealt
        // number later.
        card->InitWithNumber(i);
        card->CardLogicComponent = this;
    }
}

// Rebuilds the list in a fixed order: foundations, columns, waste, stock. With 4 foundations and 7
// columns, the foundations get DeckNum 0 to 3, the columns 4 to 10, the waste 11 and the stock 12.
// IsMoveBetweenPiles relies on DeckNum matching the index, so a change to the list needs
// renumbering.
void CardLogic::InitAllDeckArray() {
    AllDeckArray.clear();
    for (Deck* deck : AceDeckArray) {
        deck->Type = DeckType::DECK_TYPE_ACE;
        AllDeckArray.push_back(deck);
    }
    for (Deck* deck : BottomDeckArray) {
        deck->Type = DeckType::DECK_TYPE_BOTTOM;
        AllDeckArray.push_back(deck);
    }
    if (WasteDeck) {
        WasteDeck->Type = DeckType::DECK_TYPE_WASTE;
        AllDeckArray.push_back(WasteDeck);
    }
    if (PackDeck) {
        PackDeck->Type = DeckType::DECK_TYPE_PACK;
        AllDeckArray.push_back(PackDeck);
    }
    for (std::size_t i = 0; i < AllDeckArray.size(); ++i)
        AllDeckArray[i]->DeckNum = static_cast<int>(i);
}

void CardLogic::SetHandOrientation() {
    for (HandOrientationElement* element : DeckElements) {
        if (!element || !element->RectRoot)
            continue;
        Engine::RectTransform* reference = nullptr;
        if (Orientation == HandOrientation::RIGHT)
            reference = element->RightTransformRef;
        else if (Orientation == HandOrientation::LEFT)
            reference = element->LeftTransformRef;
        // An element with no reference for the chosen hand keeps its present placement.
        if (!reference)
            continue;
        Engine::RectTransform& root = *element->RectRoot;
        // Anchors and pivot are copied along with position and size, because the latter two are
        // measured relative to them and would mean another place under other anchors.
        root.setAnchorMin(reference->anchorMin());
        root.setAnchorMax(reference->anchorMax());
        root.setPivot(reference->pivot());
        root.setLocalScale(reference->localScale());
        root.setAnchoredPosition(reference->anchoredPosition());
        root.setSizeDelta(reference->sizeDelta());
    }
    // The pile roots may just have moved, so the cards are laid out again before the draggable
    // cards are worked out.
    for (Deck* deck : AllDeckArray)
        deck->UpdateCardsPosition(PileLayout::Update);
    if (HintManagerComponent)
        HintManagerComponent->UpdateAvailableForDragCards(HintMode::Normal);
}

// Draws numbers and rejects those already used, which gives a permutation without repeats. Late
// positions need more tries: with 52 cards the last one takes 52 draws on average, and the whole
// deal about 236. A card count of 0 leaves the array empty.
void CardLogic::GenerateRandomCardNums() {
    int n = CardNums();
    CardNumberArray.assign(static_cast<std::size_t>(n), 0);
    std::vector<int> used(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < n; ++j) {
        int r = 0;
        do {
            r = Engine::Random::range(0, n);
        } while (used[static_cast<std::size_t>(r)] == 1);
        used[static_cast<std::size_t>(r)] = 1;
        CardNumberArray[static_cast<std::size_t>(j)] = r;
    }
}

// The right length, no number out of range and no repeat together prove a permutation. For four
// cards {2, 0, 3, 1} passes, while {0, 1, 1, 3} fails at the second 1.
bool CardLogic::IsWholeDeal(const std::vector<int>& numbers) const {
    int n = CardNums();
    if (static_cast<int>(numbers.size()) != n)
        return false;
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int number : numbers) {
        // The range tests must precede the lookup, since a number from a damaged save would
        // otherwise index outside the vector.
        if (number < 0 || number >= n || seen[static_cast<std::size_t>(number)])
            return false;
        seen[static_cast<std::size_t>(number)] = true;
    }
    return true;
}

bool CardLogic::InitSpecificCardNums(const std::vector<int>& numsArray) {
    if (!IsWholeDeal(numsArray)) {
        Engine::Log::error("CardLogic: a deal must give each card number 0.." +
                           std::to_string(CardNums() - 1) + " exactly once; the deal is unchanged");
        return false;
    }
    CardNumberArray = numsArray;
    return true;
}

void CardLogic::Shuffle(Deal deal) {
    // Tested before anything is reset, so a deal that cannot be made leaves the current game as it
    // was.
    if (!hasEnoughCards() || !PackDeck) {
        Engine::Log::error("CardLogic: cannot deal without the cards and a stock");
        return;
    }
    if (GameManagerComponent)
        GameManagerComponent->RestoreInitialState();
    // The piles are reset before the cards are pushed, so the new deal does not land on top of the
    // old one.
    RestoreInitialState();
    // A replay (or a deal given in advance) keeps CardNumberArray; a permutation that does not
    // fit this game (say, from a damaged saved game) is replaced rather than dealt.
    if (deal == Deal::New || !IsWholeDeal(CardNumberArray))
        GenerateRandomCardNums();
    for (int i = 0; i < CardNums(); ++i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        // The widget order stays fixed and only the numbers change: if CardNumberArray[0] is 17,
        // widget 0 becomes card 17 and is the first pushed onto the stock.
        card->InitWithNumber(CardNumberArray[static_cast<std::size_t>(i)]);
        PackDeck->PushCard(card);
    }
    // The whole deal lies in the stock at this point, and the derived game distributes it from
    // there.
    InitDeckCards();
    SetPackDeckBg();
    if (HintManagerComponent)
        HintManagerComponent->UpdateAvailableForDragCards(HintMode::Normal);
    IsGameStarted = true;
    // Started last, when the piles already hold their final layout; the flights are a display of a
    // finished deal.
    DealFlights::play(*this);
}

void CardLogic::RestoreInitialState() {
    for (Deck* deck : AllDeckArray)
        deck->RestoreInitialState();
}

void CardLogic::MoveFromWasteToPack() {
    if (!WasteDeck || !PackDeck)
        return;
    // Counted up front because each Pop shortens the waste. Popping from the top reverses the
    // order: a waste of A, B, C with C on top becomes a stock with C at the bottom and A on top,
    // so A is the next card to be dealt.
    int count = WasteDeck->CardsCount();
    for (int i = 0; i < count; ++i)
        PackDeck->PushCard(WasteDeck->Pop());
    PackDeck->UpdateCardsPosition(PileLayout::Update);
    WasteDeck->UpdateCardsPosition(PileLayout::Update);
    PlaySound(AudioController::AudioType::MoveToPack);
}

void CardLogic::CheckWinGame() {
    // all_of is true for an empty range, so without this test a table with no foundations would
    // count as won at once.
    if (AceDeckArray.empty())
        return;
    bool full = std::all_of(AceDeckArray.begin(), AceDeckArray.end(), [](const Deck* deck) {
        return deck->CardsCount() == Model::Config::Public::CARD_NUMS_OF_SUIT;
    });
    if (!full)
        return;
    if (GameManagerComponent)
        GameManagerComponent->HasWinGame();
    IsGameStarted = false;
}

// To be called after the piles have changed. The win check comes last, so the winning move has
// been reported to the session before HasWinGame runs.
void CardLogic::ActionAfterEachStep() {
    _isUserMadeFirstMove = true;
    SetPackDeckBg();
    if (GameManagerComponent)
        GameManagerComponent->CardMove();
    if (HintManagerComponent) {
        // While auto-complete plays, the hint manager works out the cards auto-complete may use
        // instead of those the player may drag.
        if (AutoCompleteComponent && AutoCompleteComponent->IsAutoCompleteActive)
            HintManagerComponent->UpdateAvailableForAutoCompleteCards();
        else
            HintManagerComponent->UpdateAvailableForDragCards(HintMode::Normal);
    }
    CheckWinGame();
}

// Records the piles as they are at the moment of the call, so it must run before a move changes
// them.
void CardLogic::WriteUndoState(SnapshotKind kind) {
    if (!UndoPerformerComponent)
        return;
    UndoPerformerComponent->AddUndoState(AllDeckArray, kind);
    UndoPerformerComponent->ActivateUndoButton();
}

bool CardLogic::IsDropTarget(const Deck& deck) {
    return deck.Type == DeckType::DECK_TYPE_ACE || deck.Type == DeckType::DECK_TYPE_BOTTOM ||
           deck.Type == DeckType::DECK_TYPE_FREECELL;
}

// Refuses a null card or target, a card outside any pile and a drop on the card's own pile.
bool CardLogic::IsMoveBetweenPiles(const Card* card, const Deck* target) const {
    if (!card || !target || !card->Deck() || card->Deck() == target)
        return false;
    // A negative DeckNum becomes a huge value in this cast and fails the range test. Comparing the
    // pointer as well rejects a pile outside the list whose number happens to match a listed one.
    const auto index = static_cast<std::size_t>(target->DeckNum);
    return index < AllDeckArray.size() && AllDeckArray[index] == target;
}

bool CardLogic::TakesDrop(Card* card, Deck* target) {
    if (!IsMoveBetweenPiles(card, target))
        return false;
    // Free cells are drop targets for the search but are refused by this base version; a game that
    // uses them has to override it.
    if (target->Type != DeckType::DECK_TYPE_ACE && target->Type != DeckType::DECK_TYPE_BOTTOM)
        return false;
    return target->AcceptCard(card);
}

// Does not ask whether the move is allowed, so the caller must have had a yes from TakesDrop. The
// undo step is written inside MoveRunWithUndo, ahead of the bookkeeping.
void CardLogic::PlayDrop(Card* card, Deck* target) {
    MoveRunWithUndo(card, card->Deck(), target);
    ActionAfterEachStep();
    PlaySound(AudioController::AudioType::Move);
}

// The base rule ignores the source pile: a card let go over empty table returns silently, and one
// turned down by a pile gives the sound.
bool CardLogic::MissedDropSounds(const Deck&, bool refused) const {
    return refused;
}

bool CardLogic::DropOnPile(Card* card, Deck* target) {
    if (!TakesDrop(card, target))
        return false;
    PlayDrop(card, target);
    return true;
}

// Where areas overlap, the first pile in AllDeckArray order wins, which puts foundations ahead of
// columns.
Deck* CardLogic::PileAtPoint(Engine::Vector2 world) const {
    for (Deck* deck : AllDeckArray)
        if (IsDropTarget(*deck) && deck->AreaHolds(world))
            return deck;
    return nullptr;
}

// Takes the first overlapped pile that accepts, in AllDeckArray order, not the nearest one. If a
// card overlaps two columns and the first refuses, the second can still take it; refused is then
// already true, so it has meaning only when the result is null. The caller must set it to false
// beforehand.
Deck* CardLogic::findLanding(Card* card, const Engine::Vector2* pointer, bool& refused) {
    for (Deck* target : AllDeckArray) {
        if (!IsDropTarget(*target) || !target->OverlapWithCard(card))
            continue;
        if (TakesDrop(card, target))
            return target;
        refused = true;
    }
    if (!pointer)
        return nullptr;
    // The second chance: the card may hang beside the pile the pointer is over (a narrow
    // column, a card grabbed by its edge).
    Deck* under = PileAtPoint(*pointer);
    // Letting go over the card's own pile is a return home, not a refusal, so this step leaves
    // refused alone.
    if (!under || under == card->Deck())
        return nullptr;
    if (TakesDrop(card, under))
        return under;
    refused = true;
    return nullptr;
}

Deck* CardLogic::LandingPile(Card* card, Engine::Vector2 pointerWorld) {
    if (!card || !card->Deck())
        return nullptr;
    // Needed by the shared search but dropped here: this query just names the pile and neither
    // moves a card nor plays a sound.
    bool refused = false;
    return findLanding(card, &pointerWorld, refused);
}

void CardLogic::OnDragEnd(Card* card) {
    Deck* source = card ? card->Deck() : nullptr;
    if (!source)
        return;
    const Engine::Vector2 pointer = card->DragPointerWorld();
    bool refused = false;
    // A card that no pointer dragged passes null, which leaves out the search under the pointer.
    // When no pile takes the card, nothing is moved here and the card stays in its source pile.
    if (Deck* target = findLanding(card, card->HasDragPointer() ? &pointer : nullptr, refused)) {
        PlayDrop(card, target);
        return;
    }
    if (MissedDropSounds(*source, refused))
        PlaySound(AudioController::AudioType::Error);
}

void CardLogic::MoveRunWithUndo(Card* card, Deck* source, Deck* target) {
    // Must precede PopFromCard, or the snapshot would lack the run and undo could not bring it
    // back.
    WriteUndoState(SnapshotKind::Move);
    std::vector<Card*> run = source->PopFromCard(card);
    // The run is pushed as one array, face up and draggable. Both piles are then laid out, since
    // one has grown and the other has lost its upper cards.
    target->PushCardArray(run, Draggable::Yes, CardFace::Up);
    target->UpdateCardsPosition(PileLayout::Update);
    source->UpdateCardsPosition(PileLayout::Update);
}

void CardLogic::SaveGameState(SnapshotKind kind) {
    if (!UndoPerformerComponent || !GameManagerComponent)
        return;
    // The current table is added as a snapshot first, and then the save is requested with the
    // session's time, steps and score.
    WriteUndoState(kind);
    UndoPerformerComponent->SaveGame(GameManagerComponent->TimeCount(),
                                     GameManagerComponent->StepCount(),
                                     GameManagerComponent->ScoreCount());
}

void CardLogic::SetPackDeckBg() {
    if (!PackDeck)
        return;
    // An empty stock still shows the rotate picture while the waste holds cards, because those can
    // be turned back into it. The other picture appears once both are empty; with no waste pile
    // the stock alone decides.
    bool anyLeft = PackDeck->HasCards() || (WasteDeck && WasteDeck->HasCards());
    PackDeck->SetBackgroundImg(anyLeft ? _packRotate : _packNone);
}

void CardLogic::PlaySound(AudioController::AudioType type) {
    if (AudioCtrl)
        AudioCtrl->Play(type);
}

// For a change of appearance: each card builds its path anew, and those whose path is unchanged
// skip the reload.
void CardLogic::UpdateCardsImg() {
    for (Card* card : CardsArray)
        if (card)
            card->UpdateCardImg();
}

Engine::SpriteRef CardLogic::LoadSprite(const std::string& path) {
    // Uses find rather than a test for a null sprite, so a path that failed to load before is
    // recognised and not tried again.
    if (auto it = CachedSprtesDict.find(path); it != CachedSprtesDict.end())
        return it->second;
    Engine::Runtime* runtime = Engine::Runtime::current();
    Engine::SpriteRef sprite = runtime ? runtime->resources().loadSprite(path) : nullptr;
    CachedSprtesDict[path] = sprite;
    return sprite;
}

} // namespace Cardora::Controller
