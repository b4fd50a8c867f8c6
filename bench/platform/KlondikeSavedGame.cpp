/*
 * Builds one synthetic Klondike undo history and its JSON text, each made on first request and
 * then shared by reference for the rest of the process. The data comes from arithmetic alone, so
 * every run measures the same input. Asking for the text first builds the game, since the text is
 * serialized from it.
 */
#include "bench/platform/KlondikeSavedGame.h"

#include "variants/klondike/KlondikeUndoPerformer.h"

#include <utility>

namespace Engine::Bench {
namespace {

using Cardora::Controller::CardRecord;
using Cardora::Controller::DeckRecord;
using Cardora::Controller::KlondikeUndoData;
using Cardora::Controller::UndoStates;

constexpr int kPiles = 13;
constexpr int kCards = 52;

KlondikeUndoData makeSavedGame(int snapshots) {
    KlondikeUndoData game;
    game.IsCountable = true;
    game.AvailableUndoCounts = Cardora::Controller::KlondikeUndoPerformer::kDefaultUndoCounts;
    game.Score = 1250;
    game.Steps = snapshots;
    game.Time = 4 * snapshots;
    game.Rule = Cardora::Model::Enum::DeckRule::ONE_RULE;
    // 19 shares no factor with 52, so this yields each card number once in scattered order: 0, 19,
    // 38, 5 and so on.
    for (int n = 0; n < kCards; ++n)
        game.CardsNums.push_back((n * 19) % kCards);
    game.States.reserve(static_cast<std::size_t>(snapshots));
    for (int s = 0; s < snapshots; ++s) {
        UndoStates state;
        // True for the last snapshot only.
        state.IsTemp = s + 1 == snapshots;
        state.DecksRecord.resize(kPiles);
        for (int pile = 0; pile < kPiles; ++pile)
            state.DecksRecord[static_cast<std::size_t>(pile)].DeckNum = pile;
        for (int n = 0; n < kCards; ++n) {
            // Cards drift between piles as the game goes on.
            const int pile = (n + s) % kPiles;
            // As 52 is 4 times 13, each pile gets exactly four cards in every snapshot. With s =
            // 2, card 14 lands in pile 3.
            DeckRecord& deck = state.DecksRecord[static_cast<std::size_t>(pile)];
            CardRecord card;
            card.CardType = n / 13;
            card.CardNumber = n;
            card.Number = n % 13 + 1;
            card.CardStatus = (n + s) % 3 == 0 ? 0 : 1;
            card.CardColor = card.CardType == 1 || card.CardType == 3 ? 1 : 0;
            card.IsDraggable = card.CardStatus == 1;
            // Read before the push, so the pile's cards get 0 to 3 here, sibling indexes 1 to 4
            // and y from 0 down to -85.5.
            card.IndexZ = static_cast<int>(deck.CardsRecord.size());
            card.SiblingIndex = card.IndexZ + 1;
            card.DeckNum = pile;
            card.Position = {0, -28.5f * static_cast<float>(deck.CardsRecord.size()), 0};
            deck.CardsRecord.push_back(card);
        }
        game.States.push_back(std::move(state));
    }
    return game;
}

} // namespace

const KlondikeUndoData& savedGame() {
    static const KlondikeUndoData game = makeSavedGame(kSavedGameSnapshots);
    return game;
}

const std::string& savedGameText() {
    static const std::string text = Cardora::Controller::KlondikeUndoPerformer::ToJson(savedGame());
    return text;
}

} // namespace Engine::Bench
