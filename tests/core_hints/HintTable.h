#pragma once

// The core test table with a scripted hint manager: the test lists the moves of the position
// (card, destination, safe for auto-complete or not); a flight lifts the card off, waits its
// time and then, for taps and auto-complete, makes the move as a rules controller would.
// Built by hand on the core table, whose test controller no scene builder places.

#include "ads/AdRequests.h"
#include "ads/AdRequestHandler.h"
#include "core/HintManager.h"
#include "tests/core/CoreTable.h"

#include <algorithm>
#include <vector>

namespace CoreHintsTest {

using namespace CoreTest;
using Cardora::Model::HintElement;

struct ScriptedHints : HintManager {
    struct Move {
        Card* card;
        Deck* to;
        bool safe;
    };
    std::vector<Move> moves;
    // Off: flights end without moving anything, as a drop that misses its pile would.
    bool landsMoves = true;
    std::vector<HintType> flights;

    void GenerateHints(HintMode mode) override {
        CurrentHintIndex = 0;
        Hints.clear();
        AutoCompleteHints.clear();
        for (const Move& move : moves) {
            bool candidate =
                std::find(IsAvailableForMoveCardArray.begin(), IsAvailableForMoveCardArray.end(),
                          move.card) != IsAvailableForMoveCardArray.end();
            if (!candidate || (mode == HintMode::AutoComplete && !move.safe))
                continue;
            HintElement element(move.card, move.card->Position(), move.to->Position(), move.to);
            if (move.safe)
                AutoCompleteHints.push_back(element);
            Hints.push_back(element);
        }
        ActivateHintButton(!Hints.empty());
        ActivateAutoCompleteHintButton(IsHasAutoCompleteHint());
    }

    Engine::Routine HintTranslate(HintData data) override {
        IsHintProcess = true;
        flights.push_back(data.Type);
        bool automatic = data.Type == HintType::AutoComplete;
        const std::vector<HintElement>& list = automatic ? AutoCompleteHints : Hints;
        if (list.empty()) {
            IsHintProcess = false;
            co_return;
        }
        const HintElement hint = list[automatic ? 0 : static_cast<std::size_t>(CurrentHintIndex)];
        Card* card = hint.HintCard;
        _flyingCard = card;
        card->SetPosition(hint.FromPosition + Engine::Vector3{0, 500, 0}); // in mid-air
        co_await Engine::WaitForSeconds{data.HintTime};
        _flyingCard.reset();
        if (data.Type != HintType::Hint && landsMoves) {
            card->Deck()->RemoveFromArray(std::vector<Card*>{card});
            hint.DestinationDeck->PushCard(card);
            hint.DestinationDeck->UpdateCardsPosition(PileLayout::Update);
            std::erase_if(moves, [card](const Move& m) { return m.card == card; });
            _cardLogicComponent->ActionAfterEachStep();
        } else {
            card->Deck()->UpdateCardsPosition(PileLayout::Update);
        }
        IsHintProcess = false;
    }
};

struct CountingAds : Oskel::AdRequestHandler {
    std::vector<int> levels;
    bool ShowInterstitial(int level, Oskel::InterstitialCallback,
                          Oskel::InterstitialKind) override {
        levels.push_back(level);
        return true;
    }
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedVideoReady() override { return false; }
    bool ShowRewardedVideo(Oskel::RewardedAdCallback) override { return false; }
    bool ShowBanner() override { return true; }
    void HideBanner() override {}
};

struct HintTable : CoreTable {
    ScriptedHints* hints = nullptr;
    Engine::GameObject* completeButton = nullptr;
    Engine::Button* hintButton = nullptr;

    HintTable() {
        hints = session->gameObject().addComponent<ScriptedHints>();
        hints->_cardLogicComponent = logic;
        hints->_autoCompleteComponent = autoComplete;
        hintButton = session->gameObject().addComponent<Engine::Button>();
        hints->_hintButton = hintButton;
        logic->HintManagerComponent = hints;
        autoComplete->HintComponent = hints;
        completeButton = logic->gameObject().parent()->addChild("AutoCompleteButton");
        completeButton->setActive(false);
        autoComplete->AutoCompleteHintButtonObj = completeButton;
        emptyTable();
    }

    // A face-up card on top of a column whose move is listed.
    TestCard* movable(int index, int number, Deck* from, Deck* to, bool safe) {
        TestCard* card = put(from, index, number);
        hints->moves.push_back({card, to, safe});
        return card;
    }
    void regenerate() { hints->UpdateAvailableForDragCards(HintMode::Normal); }
    bool buttonShown() const { return completeButton->activeSelf(); }
};

} // namespace CoreHintsTest
