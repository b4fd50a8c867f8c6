#include "variants/klondike/KlondikeCardLogic.h"

#include "core/Card.h"
#include "core/Config.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "core/TableContext.h"
#include "variants/klondike/KlondikeConfig.h"

#include <utility>

namespace Cardora::Controller {

using Model::Config::Public;
using Model::Enum::DeckRule;
using Model::Enum::DeckType;

namespace {

constexpr int kColumns = 7;
constexpr int kTableauPositions = 28;
constexpr int kDrawThreeCount = 3;
constexpr float kOpenedStepPerHeight = 1.0f / 3.5f;
constexpr float kWasteStepPerWidth = 1.0f / 2.3f;

// Ranks 7 to king.
bool isHigh(int cardNumber) {
    return cardNumber % Public::CARD_NUMS_OF_SUIT >= 6;
}

} // namespace

void KlondikeCardLogic::Bind(const TableContext& table) {
    CardLogic::Bind(table);
    Statistics = &table.statistics;
}

int KlondikeCardLogic::CardNums() const {
    return Model::Config::KLONDIKE_CARD_NUMS;
}

void KlondikeCardLogic::InitCardLogic() {
    InitRuleToggles();
    CardLogic::InitCardLogic();
}

void KlondikeCardLogic::InitializeSpacesDictionary() {
    CardLogic::InitializeSpacesDictionary();
    float opened = DeckHeight() * kOpenedStepPerHeight;
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * 0.5f);
    SetSpace(DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE, DeckWidth() * kWasteStepPerWidth);
}

void KlondikeCardLogic::SubscribeEvents() {
    _subscribedOne = _oneDrawRuleToggle;
    _subscribedThree = _threeDrawRuleToggle;
    // The listeners ignore whether the toggle went on or off.
    if (_oneDrawRuleToggle)
        _oneDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeRuleTypeByToggle(DeckRule::ONE_RULE); });
    if (_threeDrawRuleToggle)
        _threeDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeRuleTypeByToggle(DeckRule::THREE_RULE); });
}

void KlondikeCardLogic::UnsubscribeEvents() {
    if (Engine::Toggle* one = _subscribedOne.get())
        one->onValueChanged().removeAllListeners();
    if (Engine::Toggle* three = _subscribedThree.get())
        three->onValueChanged().removeAllListeners();
}

void KlondikeCardLogic::OnNewGameStart() {
    CurrentRule = TempRule;
    if (Statistics)
        Statistics->InitRuleToggle(CurrentRule);
    IsGameStarted = true;
}

void KlondikeCardLogic::InitStatisticsToggles() {
    if (Statistics)
        Statistics->InitRuleToggle(CurrentRule);
}

void KlondikeCardLogic::InitRuleToggles() {
    TempRule = CurrentRule;
    if (_oneDrawRuleToggle)
        _oneDrawRuleToggle->setIsOnWithoutNotify(CurrentRule == DeckRule::ONE_RULE);
    if (_threeDrawRuleToggle)
        _threeDrawRuleToggle->setIsOnWithoutNotify(CurrentRule == DeckRule::THREE_RULE);
}

// The rule of the toggle that was chosen becomes the rule of the next game, even when it is the
// running rule: choosing draw three and then draw one again must not leave draw three behind.
// In the dialog's exclusive pair the toggle that turns on notifies last, so it decides.
void KlondikeCardLogic::ChangeRuleTypeByToggle(DeckRule rule) {
    TempRule = rule;
}

void KlondikeCardLogic::SetRuleImmediately(DeckRule rule) {
    TempRule = rule;
    CurrentRule = rule;
}

void KlondikeCardLogic::GenerateRandomCardNums() {
    CardLogic::GenerateRandomCardNums();
    if (CurrentDifficultyType == KlondikeDifficultyType::Easy)
        MoveLowCardsToTableau(CardNumberArray, DifficultyReplaceAmount);
}

void KlondikeCardLogic::MoveLowCardsToTableau(std::vector<int>& permutation, int budget) {
    if (permutation.size() < 2 || budget < 1)
        return;
    const std::size_t size = permutation.size();
    std::size_t i = 0;
    std::size_t j = size - 1;
    int steps = kTableauPositions;
    for (;;) {
        if (isHigh(permutation[j])) {
            --budget;
            // Every high card skipped at the front costs one unit.
            while (i < size && isHigh(permutation[i])) {
                ++i;
                --budget;
            }
            if (budget < 1 || i >= size)
                return;
            // The high card now at i is skipped (and paid for) by the next scan.
            std::swap(permutation[i], permutation[j]);
        }
        if (--steps == 0)
            return;
        if (j-- < 2)
            return;
        if (budget <= 0)
            return;
    }
}

void KlondikeCardLogic::InitDeckCards() {
    if (!PackDeck)
        return;
    for (int c = 0; c < kColumns && c < static_cast<int>(BottomDeckArray.size()); ++c) {
        Deck* column = BottomDeckArray[static_cast<std::size_t>(c)];
        for (int k = 0; k <= c; ++k)
            if (Card* card = PackDeck->Pop())
                column->PushCard(card);
        column->UpdateCardsPosition(PileLayout::Deal);
        column->UpdateDraggableStatus();
    }
    PackDeck->UpdateCardsPosition(PileLayout::Deal);
    PackDeck->UpdateDraggableStatus();
    if (WasteDeck)
        WasteDeck->UpdateCardsPosition(PileLayout::Deal);
}

void KlondikeCardLogic::PlayDrop(Card* card, Deck* target) {
    MoveRunWithUndo(card, card->Deck(), target);
    // The points come before the step's win check, so the card that completes the
    // foundations counts in the final score the win window shows.
    bool toFoundation = target->Type == DeckType::DECK_TYPE_ACE;
    if (toFoundation && GameManagerComponent)
        GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
    ActionAfterEachStep();
    PlaySound(toFoundation ? AudioController::AudioType::MoveToAce
                           : AudioController::AudioType::Move);
}

bool KlondikeCardLogic::MissedDropSounds(const Deck& source, bool refused) const {
    bool fromStockOrWaste =
        source.Type == DeckType::DECK_TYPE_PACK || source.Type == DeckType::DECK_TYPE_WASTE;
    return refused || !fromStockOrWaste;
}

void KlondikeCardLogic::OnClickPack() {
    if (!PackDeck || !WasteDeck)
        return;
    if (!PackDeck->HasCards() && !WasteDeck->HasCards()) {
        PlaySound(AudioController::AudioType::Error);
        return;
    }
    WriteUndoState(SnapshotKind::Move);
    if (CurrentRule == DeckRule::ONE_RULE)
        drawOne();
    else
        drawThree();
    ActionAfterEachStep();
}

void KlondikeCardLogic::moveTopOfStockToWaste() {
    WasteDeck->PushCard(PackDeck->Pop());
    PackDeck->UpdateCardsPosition(PileLayout::Update);
    WasteDeck->UpdateCardsPosition(PileLayout::Update);
}

void KlondikeCardLogic::drawOne() {
    if (!PackDeck->HasCards()) {
        // The waste's top card goes to the bottom of the stock: the stock is drawn again in
        // the same order.
        MoveFromWasteToPack();
        return;
    }
    moveTopOfStockToWaste();
    PlaySound(AudioController::AudioType::MoveToWaste);
}

void KlondikeCardLogic::drawThree() {
    if (!PackDeck->HasCards()) {
        MoveFromWasteToPack();
        return;
    }
    for (int k = 0; k < kDrawThreeCount; ++k) {
        moveTopOfStockToWaste();
        if (!PackDeck->HasCards())
            return; // the card that empties the stock plays no sound
        PlaySound(AudioController::AudioType::MoveToWaste);
    }
}

} // namespace Cardora::Controller
