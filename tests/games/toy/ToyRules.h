#pragma once

// The rules of a game that exists only in the tests: four cards dealt face up onto one pile,
// and one foundation that takes the pile's top card, whatever it is. Its one new-game option,
// the mode (0 or 1), does nothing but follow a game from choice to deal.

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/HintManager.h"
#include "core/UndoPerformer.h"

namespace Toy {

inline constexpr int kCards = 4;

class ToyCard : public Cardora::Controller::Card {
public:
    void InitWithNumber(int cardNum) override;
    void OnTapToPlace() override {}
};

class ToyDeck : public Cardora::Controller::Deck {
public:
    void UpdateCardsPosition(Cardora::Controller::PileLayout layout) override;
    bool AcceptCard(Cardora::Controller::Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override {}
};

class ToyCardLogic : public Cardora::Controller::CardLogic {
public:
    // The mode chosen for the next game, and the mode of the running one.
    int TempMode = 0;
    int CurrentMode = 0;

    int CardNums() const override { return kCards; }
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
    void OnNewGameStart() override;
    void InitDeckCards() override;
    void OnDragEnd(Cardora::Controller::Card* card) override;
    void OnClickPack() override {}
};

class ToyHintManager : public Cardora::Controller::HintManager {
public:
    void GenerateHints(Cardora::Controller::HintMode mode) override;
};

class ToyUndoPerformer
    : public Cardora::Controller::UndoPerformerOf<ToyUndoPerformer, Cardora::Controller::UndoData> {
public:
    static constexpr const char* kLastGameKey = "ToyLastGame";
    std::string LastGameKey() const override { return kLastGameKey; }
};

} // namespace Toy
