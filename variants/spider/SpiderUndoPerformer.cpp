/*
 * Carries the suit mode through Spider's undo record: the mode is saved with the game, checked
 * against every recorded card, and put back into the controller from the record. The order matters
 * in two places: the common checks come before the card check, and the mode is set before the card
 * numbers are initialised. Tints are not taken from the record but worked out again once the table
 * is restored.
 */
#include "variants/spider/SpiderUndoPerformer.h"

#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/UndoDataJson.h"
#include "platform/Json.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"

#include <utility>

namespace Cardora::Controller {

namespace {

const char* modeName(SpiderSuitsType mode) {
    switch (mode) {
    case SpiderSuitsType::OneSuit:
        return "one suit";
    case SpiderSuitsType::TwoSuits:
        return "two suits";
    case SpiderSuitsType::FourSuits:
        return "four suits";
    }
    return "an unknown suit mode";
}

} // namespace

SpiderCardLogic* SpiderUndoPerformer::Logic() const {
    return dynamic_cast<SpiderCardLogic*>(_cardLogicComponent);
}

void SpiderUndoPerformer::retintPiles() {
    if (!_cardLogicComponent)
        return;
    for (Deck* deck : _cardLogicComponent->AllDeckArray)
        deck->UpdateBackgroundColor();
}

// The tint follows from card faces and draggable flags, so it is renewed only after the base call
// has restored the table.
void SpiderUndoPerformer::Undo(UndoAction action) {
    UndoPerformer::Undo(action);
    if (action == UndoAction::Restore)
        retintPiles();
}

// Stops at the first card that does not match. Suit, colour and rank must all equal what
// IdentityOf gives, so a record holding hearts but marked as one suit fails at its first heart.
// Card numbers are not checked for range here; the caller does that beforehand.
std::string SpiderUndoPerformer::CardIdentityProblem(const SpiderUndoData& data) {
    for (std::size_t i = 0; i < data.States.size(); ++i) {
        for (const DeckRecord& deck : data.States[i].DecksRecord) {
            for (const CardRecord& card : deck.CardsRecord) {
                SpiderCard::Identity expected =
                    SpiderCard::IdentityOf(card.CardNumber, data.SuitsType);
                if (card.CardType == CodeOf(expected.CardType) &&
                    card.CardColor == CodeOf(expected.CardColor) && card.Number == expected.Number)
                    continue;
                return "States[" + std::to_string(i) + "]: card " +
                       std::to_string(card.CardNumber) + " is recorded as suit " +
                       std::to_string(card.CardType) + ", rank " + std::to_string(card.Number) +
                       ", colour " + std::to_string(card.CardColor) + ", but " +
                       modeName(data.SuitsType) + " makes it suit " +
                       std::to_string(CodeOf(expected.CardType)) + ", rank " +
                       std::to_string(expected.Number) + ", colour " +
                       std::to_string(CodeOf(expected.CardColor));
            }
        }
    }
    return {};
}

// Records the running mode and not TempSuitsType, so a choice still waiting for the next game
// stays out of the saved one.
void SpiderUndoPerformer::RecordTableFields() {
    if (SpiderCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.SuitsType = logic->CurrentSpiderSuitsType;
    }
}

// The cast relies on the record being a SpiderUndoData, the type this class gives to
// UndoPerformerOf.
std::string SpiderUndoPerformer::SavedGameProblem(const UndoData& saved) const {
    std::string problem = UndoPerformer::SavedGameProblem(saved);
    // Only numbers known to be cards of the deal are looked up.
    if (problem.empty())
        problem = CardIdentityProblem(static_cast<const SpiderUndoData&>(saved));
    return problem;
}

void SpiderUndoPerformer::ApplyRecordOptions() {
    if (SpiderCardLogic* logic = Logic()) {
        // Both modes: the session adopts the chosen one right after, and a replay keeps it.
        logic->SetSuitsImmediately(_statesData.SuitsType);
        // Comes after the mode is set, so the controller already has the saved mode when the
        // numbers are initialised.
        InitCardsNumberArray();
    }
}

} // namespace Cardora::Controller
