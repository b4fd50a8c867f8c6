#include "variants/freecell/FreecellCardLogic.h"

#include "core/Card.h"
#include "core/Config.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/freecell/FreecellConfig.h"

#include <algorithm>
#include <utility>

namespace Cardora::Controller {

using Model::Config::Public;
using Model::Enum::DeckType;

namespace {

constexpr int kColumns = 8;
// Columns 0-3 get seven cards, columns 4-7 six.
constexpr int kLongColumns = 4;
constexpr int kLongColumnCards = 7;
constexpr int kShortColumnCards = 6;
constexpr float kOpenedStepPerHeight = 1.0f / 3.5f;

// Ace to 6.
bool isLow(int cardNumber) {
    return cardNumber % Public::CARD_NUMS_OF_SUIT <= 5;
}

int cellsOf(FreecellAmountType type) {
    return static_cast<int>(type);
}

} // namespace

int FreecellCardLogic::CardNums() const {
    return Model::Config::FREECELL_CARD_NUMS;
}

void FreecellCardLogic::InitCardLogic() {
    InitFreecellToggles();
    CardLogic::InitCardLogic();
}

void FreecellCardLogic::InitializeSpacesDictionary() {
    CardLogic::InitializeSpacesDictionary();
    float opened = DeckHeight() * kOpenedStepPerHeight;
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * 0.5f);
}

bool FreecellCardLogic::isFirstPlayPending() {
    return !Engine::prefs().hasKey(FIRST_PLAY);
}

// A choice counts when its toggle turns on. In an exclusive group the toggle that went off
// notifies too, and acting on that would take back the choice just made.
void FreecellCardLogic::subscribe(Engine::Toggle* toggle, std::function<void()> onChosen) {
    if (!toggle)
        return;
    Engine::ListenerId id =
        toggle->onValueChanged().addListener([onChosen = std::move(onChosen)](bool isOn) {
            if (isOn)
                onChosen();
        });
    _subscriptions.push_back({toggle, id});
}

void FreecellCardLogic::SubscribeEvents() {
    UnsubscribeEvents();
    auto amount = [this](FreecellAmountType type) {
        return [this, type] { ChangeFreecellAmountTypeByToggle(type); };
    };
    auto difficulty = [this](FreecellDifficultyType type) {
        return [this, type] { ChangeFreecellDifficultyTypeByToggle(type); };
    };
    subscribe(_oneFreecellToggle, amount(FreecellAmountType::OneFreeCell));
    subscribe(_twoFreecellToggle, amount(FreecellAmountType::TwoFreeCell));
    subscribe(_fourFreecellToggle, amount(FreecellAmountType::FourFreeCell));
    subscribe(_randomToggle, difficulty(FreecellDifficultyType::Random));
    subscribe(_easyToggle, difficulty(FreecellDifficultyType::Easy));
    // Decided once: the marker is stored as the panel opens, and the panel's toggles must keep
    // following the choices for as long as it is shown.
    _firstStartLinked = isFirstPlayPending();
    if (!_firstStartLinked)
        return;
    subscribe(_oneFreecellToggleFirstTime, amount(FreecellAmountType::OneFreeCell));
    subscribe(_twoFreecellToggleFirstTime, amount(FreecellAmountType::TwoFreeCell));
    subscribe(_fourFreecellToggleFirstTime, amount(FreecellAmountType::FourFreeCell));
    subscribe(_randomToggleFirstTime, difficulty(FreecellDifficultyType::Random));
    subscribe(_easyToggleFirstTime, difficulty(FreecellDifficultyType::Easy));
}

// Only this controller's own listeners go; the toggles may be gone already when the scene
// unloads.
void FreecellCardLogic::UnsubscribeEvents() {
    for (const Subscription& s : _subscriptions)
        if (Engine::Toggle* toggle = s.toggle.get())
            toggle->onValueChanged().removeListener(s.id);
    _subscriptions.clear();
    _firstStartLinked = false;
}

void FreecellCardLogic::onDestroy() {
    UnsubscribeEvents();
    CardLogic::onDestroy();
}

void FreecellCardLogic::OnNewGameStart() {
    CurrentFreecellAmountType = TempFreecellAmountType;
    CurrentDifficultyType = TempFreecellDifficulty;
    InitAllDeckArray();
    IsGameStarted = true;
}

void FreecellCardLogic::InitAllDeckArray() {
    AllDeckArray.clear();
    for (Deck* deck : AceDeckArray) {
        deck->Type = DeckType::DECK_TYPE_ACE;
        AllDeckArray.push_back(deck);
    }
    for (Deck* deck : BottomDeckArray) {
        deck->Type = DeckType::DECK_TYPE_BOTTOM;
        AllDeckArray.push_back(deck);
    }
    const int inPlay = cellsOf(CurrentFreecellAmountType);
    for (int k = 0; k < static_cast<int>(FreecellDeckArray.size()); ++k) {
        Deck* cell = FreecellDeckArray[static_cast<std::size_t>(k)];
        bool shown = k < inPlay;
        cell->gameObject().setActive(shown);
        if (!shown) {
            // A slot leaves play only between games (the next deal follows); a card of the
            // last game still listed there would otherwise lie in two piles after the deal.
            cell->Clear();
            continue;
        }
        cell->Type = DeckType::DECK_TYPE_FREECELL;
        AllDeckArray.push_back(cell);
    }
    for (std::size_t i = 0; i < AllDeckArray.size(); ++i)
        AllDeckArray[i]->DeckNum = static_cast<int>(i);
}

void FreecellCardLogic::GenerateRandomCardNums() {
    CardLogic::GenerateRandomCardNums();
    if (CurrentDifficultyType == FreecellDifficultyType::Easy)
        BuryHighCards(CardNumberArray, DifficultyReplaceAmount);
}

void FreecellCardLogic::BuryHighCards(std::vector<int>& permutation, int budget) {
    if (permutation.size() < 2 || budget < 1)
        return;
    std::size_t i = 0;
    std::size_t j = permutation.size() - 1;
    for (;;) {
        if (isLow(permutation[j])) {
            --budget;
            // Every low card skipped at the front costs one unit.
            while (i < j && isLow(permutation[i])) {
                ++i;
                --budget;
            }
            // With the front exhausted up to j there is no high card left to bring back.
            if (budget < 1 || i >= j)
                return;
            // The low card now at i is skipped (and paid for) by the next scan.
            std::swap(permutation[i], permutation[j]);
        }
        if (--j < 1)
            return;
        if (budget <= 0)
            return;
    }
}

void FreecellCardLogic::InitDeckCards() {
    if (!PackDeck)
        return;
    const int columns = std::min(kColumns, static_cast<int>(BottomDeckArray.size()));
    // One card to each column in turn, over and over, until the stock is empty.
    bool dealt = true;
    while (PackDeck->HasCards() && dealt) {
        dealt = false;
        for (int c = 0; c < columns && PackDeck->HasCards(); ++c) {
            Deck* column = BottomDeckArray[static_cast<std::size_t>(c)];
            int capacity = c < kLongColumns ? kLongColumnCards : kShortColumnCards;
            if (column->CardsCount() >= capacity)
                continue;
            column->PushCard(PackDeck->Pop());
            column->UpdateDraggableStatus();
            column->UpdateCardsPosition(PileLayout::Deal);
            dealt = true;
        }
    }
    // The stock is no pile of play, so nothing empties it between deals: an entry left from
    // before (a table rebuilt on top of it) names a card that has just been dealt.
    std::erase_if(PackDeck->CardsArray,
                  [this](const Card* card) { return card->Deck() != PackDeck; });
    if (PackDeck->HasCards())
        Engine::Log::error("FreecellCardLogic: the columns cannot hold the whole deal; " +
                           std::to_string(PackDeck->CardsCount()) + " cards stay in the stock");
    PackDeck->UpdateCardsPosition(PileLayout::Deal);
    PackDeck->UpdateDraggableStatus();
}

int FreecellCardLogic::GetSuperMovesAmount() const {
    int emptyCells = 0;
    int emptyColumns = 0;
    for (const Deck* deck : AllDeckArray) {
        if (deck->HasCards())
            continue;
        if (deck->Type == DeckType::DECK_TYPE_FREECELL)
            ++emptyCells;
        else if (deck->Type == DeckType::DECK_TYPE_BOTTOM)
            ++emptyColumns;
    }
    return (emptyCells + 1) << emptyColumns;
}

bool FreecellCardLogic::TakesDrop(Card* card, Deck* target) {
    if (!IsMoveBetweenPiles(card, target))
        return false;
    Deck* source = card->Deck();
    switch (target->Type) {
    case DeckType::DECK_TYPE_FREECELL:
        // A cell holds a single card, so only a pile's top card goes there.
        return source->GetTopCard() == card && target->AcceptCard(card);
    case DeckType::DECK_TYPE_BOTTOM:
        return source->CardsAmountFromCard(card) <= GetSuperMovesAmount() &&
               target->AcceptCard(card);
    case DeckType::DECK_TYPE_ACE:
        return target->AcceptCard(card);
    default:
        return false;
    }
}

void FreecellCardLogic::PlayDrop(Card* card, Deck* target) {
    Deck* source = card->Deck();
    if (target->Type == DeckType::DECK_TYPE_FREECELL)
        moveToFreecell(source, target);
    else
        moveRun(card, source, target);
}

// Moves to a free cell make no sound.
void FreecellCardLogic::moveToFreecell(Deck* source, Deck* cell) {
    WriteUndoState(SnapshotKind::Move);
    cell->PushCard(source->Pop());
    cell->UpdateCardsPosition(PileLayout::Update);
    source->UpdateCardsPosition(PileLayout::Update);
    ActionAfterEachStep();
}

void FreecellCardLogic::moveRun(Card* card, Deck* source, Deck* target) {
    MoveRunWithUndo(card, source, target);
    source->UpdateDraggableStatus();
    target->UpdateDraggableStatus();
    bool toFoundation = target->Type == DeckType::DECK_TYPE_ACE;
    // The score comes before the bookkeeping: the card that completes the foundations wins the
    // game there, and the win must count its points.
    if (toFoundation && GameManagerComponent)
        GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
    PlaySound(toFoundation ? AudioController::AudioType::MoveToAce
                           : AudioController::AudioType::Move);
    ActionAfterEachStep();
}

// --- The new-game choices ------------------------------------------------------------------

void FreecellCardLogic::showAmount(bool firstTime, FreecellAmountType type) {
    Engine::Toggle* one = firstTime ? _oneFreecellToggleFirstTime : _oneFreecellToggle;
    Engine::Toggle* two = firstTime ? _twoFreecellToggleFirstTime : _twoFreecellToggle;
    Engine::Toggle* four = firstTime ? _fourFreecellToggleFirstTime : _fourFreecellToggle;
    const std::pair<Engine::Toggle*, FreecellAmountType> choices[] = {
        {one, FreecellAmountType::OneFreeCell},
        {two, FreecellAmountType::TwoFreeCell},
        {four, FreecellAmountType::FourFreeCell}};
    // The one that goes on first: an exclusive group refuses to turn off its last toggle.
    for (auto [toggle, value] : choices)
        if (toggle && value == type)
            toggle->setIsOnWithoutNotify(true);
    for (auto [toggle, value] : choices)
        if (toggle && value != type)
            toggle->setIsOnWithoutNotify(false);
}

void FreecellCardLogic::showDifficulty(bool firstTime, FreecellDifficultyType type) {
    Engine::Toggle* random = firstTime ? _randomToggleFirstTime : _randomToggle;
    Engine::Toggle* easy = firstTime ? _easyToggleFirstTime : _easyToggle;
    Engine::Toggle* on = type == FreecellDifficultyType::Random ? random : easy;
    Engine::Toggle* off = type == FreecellDifficultyType::Random ? easy : random;
    if (on)
        on->setIsOnWithoutNotify(true);
    if (off)
        off->setIsOnWithoutNotify(false);
}

void FreecellCardLogic::setAmountInteractable(bool firstTime, bool interactable) {
    Engine::Toggle* const toggles[] = {firstTime ? _oneFreecellToggleFirstTime : _oneFreecellToggle,
                                       firstTime ? _twoFreecellToggleFirstTime : _twoFreecellToggle,
                                       firstTime ? _fourFreecellToggleFirstTime
                                                 : _fourFreecellToggle};
    for (Engine::Toggle* toggle : toggles)
        if (toggle)
            toggle->setInteractable(interactable);
}

void FreecellCardLogic::InitFreecellToggles() {
    TempFreecellAmountType = CurrentFreecellAmountType;
    TempFreecellDifficulty = CurrentDifficultyType;
    const bool random = CurrentDifficultyType == FreecellDifficultyType::Random;
    for (bool firstTime : {false, true}) {
        if (firstTime && !_firstStartLinked)
            break;
        showAmount(firstTime, CurrentFreecellAmountType);
        showDifficulty(firstTime, CurrentDifficultyType);
        setAmountInteractable(firstTime, random);
    }
}

// The chosen count is taken even when it is the running game's: choosing two cells and then
// four again must not leave two behind.
void FreecellCardLogic::ChangeFreecellAmountTypeByToggle(FreecellAmountType type) {
    TempFreecellAmountType = type;
}

void FreecellCardLogic::ChangeFreecellDifficultyTypeByToggle(FreecellDifficultyType type) {
    if (type == TempFreecellDifficulty)
        return;
    const bool random = type == FreecellDifficultyType::Random;
    if (!random)
        TempFreecellAmountType = FreecellAmountType::FourFreeCell;
    for (bool firstTime : {false, true}) {
        if (firstTime && !_firstStartLinked)
            break;
        if (!random)
            showAmount(firstTime, FreecellAmountType::FourFreeCell);
        setAmountInteractable(firstTime, random);
    }
    TempFreecellDifficulty = type;
}

void FreecellCardLogic::SetFreecellAmountImmediately(FreecellAmountType type) {
    TempFreecellAmountType = type;
    CurrentFreecellAmountType = type;
}

void FreecellCardLogic::SetFreecellDifficultyImmediately(FreecellDifficultyType type) {
    TempFreecellDifficulty = type;
    CurrentDifficultyType = type;
}

} // namespace Cardora::Controller
