/*
 * Deals the Spider table, plays drops and stock deals, and sends completed runs to the
 * foundations. A suit choice passes through two fields: a toggle writes TempSuitsType, and
 * OnNewGameStart copies it into CurrentSpiderSuitsType, so the game in progress keeps its mode.
 * Drops and stock deals both lead to TryCompleteDeck, which relies on the column's IsDraggable
 * flags, so these must be up to date before it is called.
 */
#include "variants/spider/SpiderCardLogic.h"

#include "core/Card.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "variants/spider/SpiderConfig.h"
#include "variants/spider/SpiderDeck.h"

#include <algorithm>

namespace Cardora::Controller {

using Model::Config::Public;
using Model::Enum::DeckType;

namespace {

// Columns 0-3 receive six cards, columns 4-9 five: 54 on the table, 50 left for five deals.
constexpr int kLongColumns = 4;
constexpr int kLongColumnCards = 6;
constexpr int kShortColumnCards = 5;
constexpr float kOpenedStepPerHeight = 1.0f / 3.5f;
constexpr float kStockGroupStepPerWidth = 1.0f / 3.0f;

constexpr SpiderSuitsType kModes[] = {SpiderSuitsType::OneSuit, SpiderSuitsType::TwoSuits,
                                      SpiderSuitsType::FourSuits};

} // namespace

int SpiderCardLogic::CardNums() const {
    return Model::Config::SPIDER_CARD_NUMS;
}

void SpiderCardLogic::InitCardLogic() {
    InitSuitsToggles();
    CardLogic::InitCardLogic();
}

// The base class fills its spaces first, then the Spider values are set. With a deck height of
// 140, face-up cards step by 40 and face-down ones by 20; with a deck width of 90, stock groups
// lie 30 apart.
void SpiderCardLogic::InitializeSpacesDictionary() {
    CardLogic::InitializeSpacesDictionary();
    float opened = DeckHeight() * kOpenedStepPerHeight;
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * 0.5f);
    SetSpace(DeckSpacesTypes::DECK_PACK_HORIZONTAL, DeckWidth() * kStockGroupStepPerWidth);
}

Engine::Toggle* SpiderCardLogic::SuitsToggle(SpiderSuitsType type) const {
    switch (type) {
    case SpiderSuitsType::OneSuit:
        return _oneSuitToggle;
    case SpiderSuitsType::TwoSuits:
        return _twoSuitsToggle;
    case SpiderSuitsType::FourSuits:
        return _fourSuitsToggle;
    }
    return nullptr;
}

// The dialog's toggles are an exclusive group: choosing one turns the previous one off, and
// that one notifies too. Only the toggle that turns on names the player's choice.
void SpiderCardLogic::SubscribeEvents() {
    _subscribedOne = _oneSuitToggle;
    _subscribedTwo = _twoSuitsToggle;
    _subscribedFour = _fourSuitsToggle;
    for (SpiderSuitsType mode : kModes)
        if (Engine::Toggle* toggle = SuitsToggle(mode))
            toggle->onValueChanged().addListener([this, mode](bool on) {
                if (on)
                    ChangeSuitsTypeByToggle(mode);
            });
}

void SpiderCardLogic::UnsubscribeEvents() {
    for (const Engine::Handle<Engine::Toggle>* subscribed :
         {&_subscribedOne, &_subscribedTwo, &_subscribedFour})
        if (Engine::Toggle* toggle = subscribed->get())
            toggle->onValueChanged().removeAllListeners();
}

void SpiderCardLogic::OnNewGameStart() {
    IsGameStarted = true;
    CurrentSpiderSuitsType = TempSuitsType;
}

// Putting the chosen mode back to the running one discards a choice that no new game has taken up.
// The toggles change without notifying, so the listeners from SubscribeEvents do not run.
void SpiderCardLogic::InitSuitsToggles() {
    TempSuitsType = CurrentSpiderSuitsType;
    for (SpiderSuitsType mode : kModes)
        if (Engine::Toggle* toggle = SuitsToggle(mode))
            toggle->setIsOnWithoutNotify(mode == CurrentSpiderSuitsType);
}

// The chosen mode wins even when it is the running one: choosing two suits and then one suit
// again must not leave two suits behind for the next game.
void SpiderCardLogic::ChangeSuitsTypeByToggle(SpiderSuitsType type) {
    TempSuitsType = type;
}

// Both fields change together, so the copy in OnNewGameStart cannot bring back a mode chosen
// earlier.
void SpiderCardLogic::SetSuitsImmediately(SpiderSuitsType type) {
    CurrentSpiderSuitsType = type;
    TempSuitsType = type;
}

void SpiderCardLogic::InitDeckCards() {
    if (!PackDeck)
        return;
    for (int c = 0; c < static_cast<int>(BottomDeckArray.size()); ++c) {
        Deck* column = BottomDeckArray[static_cast<std::size_t>(c)];
        int cards = c < kLongColumns ? kLongColumnCards : kShortColumnCards;
        for (int k = 0; k < cards; ++k)
            if (Card* card = PackDeck->Pop())
                column->PushCard(card);
        column->UpdateDraggableStatus();
        // The Deal layout turns the covered cards face down and the top one up, then works out the
        // draggable flags again from those faces.
        column->UpdateCardsPosition(PileLayout::Deal);
    }
    PackDeck->UpdateCardsPosition(PileLayout::Deal);
    PackDeck->UpdateDraggableStatus();
}

void SpiderCardLogic::TryCompleteDeck(SpiderDeck* deck) {
    if (!deck)
        return;
    std::vector<Card*> run = deck->GetCompletedDeck();
    if (run.empty())
        return;
    // The slot is looked up before any card moves, so when none is free the run stays whole in its
    // column. A deal holds 104 / 13 = 8 runs, one for each slot.
    auto slot = std::find_if(AceDeckArray.begin(), AceDeckArray.end(),
                             [](const Deck* d) { return !d->HasCards(); });
    if (slot == AceDeckArray.end()) {
        Engine::Log::error("SpiderCardLogic: a completed run has no empty foundation slot left");
        return;
    }
    deck->RemoveFromArray(run);
    // Ace first, so the ace lies lowest and the king on top.
    (*slot)->PushCardArray(run, Draggable::No, CardFace::Up);
    (*slot)->UpdateCardsPosition(PileLayout::Update);
    if (GameManagerComponent)
        GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
    PlaySound(AudioController::AudioType::MoveToAce);
    // Taking the run away may uncover a face-down card; this call turns it up. If the run was the
    // entire column, this call and the next return at once.
    deck->UpdateCardsPosition(PileLayout::Update);
    deck->UpdateDraggableStatus();
}

// The source is read before the move, while the card still belongs to it. A drop that completes a
// run earns SCORE_MOVE_TO_ACE inside TryCompleteDeck and SCORE_MOVE_TO here. A target that is no
// SpiderDeck casts to null, which TryCompleteDeck ignores.
void SpiderCardLogic::PlayDrop(Card* card, Deck* target) {
    Deck* source = card->Deck();
    MoveRunWithUndo(card, source, target);
    source->UpdateDraggableStatus();
    TryCompleteDeck(dynamic_cast<SpiderDeck*>(target));
    // The points come before the step's win check, so the move that completes the last
    // run counts in the final score the win window shows.
    if (GameManagerComponent)
        GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO);
    ActionAfterEachStep();
    PlaySound(AudioController::AudioType::Move);
}

bool SpiderCardLogic::MissedDropSounds(const Deck& source, bool refused) const {
    return refused || source.Type != DeckType::DECK_TYPE_PACK;
}

void SpiderCardLogic::OnClickPack() {
    if (!PackDeck)
        return;
    // Empty columns are looked for once, before the first card is dealt. A column emptied during
    // the deal by a completed run does not stop the remaining cards.
    bool columnEmpty = std::any_of(BottomDeckArray.begin(), BottomDeckArray.end(),
                                   [](const Deck* column) { return !column->HasCards(); });
    if (columnEmpty || !PackDeck->HasCards()) {
        PlaySound(AudioController::AudioType::Error);
        return;
    }
    // One snapshot, written before the first card moves, covers the whole deal together with the
    // runs it completes.
    WriteUndoState(SnapshotKind::Move);
    for (Deck* column : BottomDeckArray) {
        Card* card = PackDeck->Pop();
        if (!card)
            break;
        column->PushCard(card);
        // For a column this also renews the draggable flags that TryCompleteDeck reads. With the
        // old flags, an ace of hearts dealt onto a king-to-two run of spades would pass as the
        // thirteenth card of that run.
        column->UpdateCardsPosition(PileLayout::Update);
        column->UpdateDraggableStatus();
        TryCompleteDeck(dynamic_cast<SpiderDeck*>(column));
        PlaySound(AudioController::AudioType::Move);
    }
    PackDeck->UpdateCardsPosition(PileLayout::Update);
    ActionAfterEachStep();
    PlaySound(AudioController::AudioType::Move);
}

} // namespace Cardora::Controller
