#include "variants/spider/SpiderCard.h"

#include "core/CardNumbering.h"
#include "core/HintManager.h"
#include "platform/Log.h"
#include "variants/spider/SpiderCardLogic.h"

namespace Cardora::Controller {

namespace {

constexpr int kPackSuits = 4;
constexpr int kHeart = 1;

} // namespace

void SpiderCard::InitWithNumber(int cardNum) {
    const auto* logic = dynamic_cast<const SpiderCardLogic*>(CardLogicComponent);
    if (!logic)
        Engine::Log::error("SpiderCard: card " + std::to_string(cardNum) +
                           " belongs to no Spider table; it is numbered as a four-suit card");
    SpiderSuitsType mode = logic ? logic->CurrentSpiderSuitsType : SpiderSuitsType::FourSuits;
    // Card numbers run over two packs (0..103); the pack's suit order repeats in both.
    int packSuit = CardNumbering::SuitOf(cardNum) % kPackSuits;
    CardNumber = cardNum;
    switch (mode) {
    case SpiderSuitsType::OneSuit:
        CardType = 0;
        CardColor = 0;
        break;
    case SpiderSuitsType::TwoSuits:
        CardType = packSuit % 2;
        CardColor = CardType == kHeart ? 1 : 0;
        break;
    case SpiderSuitsType::FourSuits:
        CardType = packSuit;
        CardColor = CardNumbering::ColorOfSuit(CardType);
        break;
    }
    Number = CardNumbering::RankOf(cardNum);
    CardStatus = 0;
    UpdateCardImg();
}

void SpiderCard::OnTapToPlace() {
    if (CardLogicComponent && CardLogicComponent->HintManagerComponent)
        CardLogicComponent->HintManagerComponent->HintAndSetByClick(this);
}

} // namespace Cardora::Controller
