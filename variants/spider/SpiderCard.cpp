/*
 * Turns a card number and the table's suit mode into a rank, suit and colour, and hands taps to
 * the hint manager. InitWithNumber takes the mode from the controller, and IdentityOf does the
 * conversion.
 */
#include "variants/spider/SpiderCard.h"

#include "core/CardNumbering.h"
#include "core/HintManager.h"
#include "platform/Log.h"
#include "variants/spider/SpiderCardLogic.h"

namespace Cardora::Controller {

SpiderCard::Identity SpiderCard::IdentityOf(int cardNum, SpiderSuitsType mode) {
    // Card numbers run over two packs (0..103); the pack's suit order repeats in both.
    Suit packSuit = CardNumbering::PackSuitOf(cardNum);
    Identity identity;
    identity.Number = CardNumbering::RankOf(cardNum);
    switch (mode) {
    // One-suit play keeps the default suit and colour of Identity; only the rank, set above,
    // depends on the number.
    case SpiderSuitsType::OneSuit:
        break;
    case SpiderSuitsType::TwoSuits:
        // Clubs become spades and diamonds hearts.
        identity.CardType = static_cast<Suit>(CodeOf(packSuit) % 2);
        // The colour follows the reduced suit. The remainder turns suit code 2 into 0 and 3 into
        // 1.
        identity.CardColor = CardNumbering::ColorOfSuit(identity.CardType);
        break;
    case SpiderSuitsType::FourSuits:
        identity.CardType = packSuit;
        identity.CardColor = CardNumbering::ColorOfSuit(packSuit);
        break;
    }
    return identity;
}

void SpiderCard::InitWithNumber(int cardNum) {
    const auto* logic = dynamic_cast<const SpiderCardLogic*>(CardLogicComponent);
    if (!logic)
        Engine::Log::error("SpiderCard: card " + std::to_string(cardNum) +
                           " belongs to no Spider table; it is numbered as a four-suit card");
    // The mode is read only now, so a later change reaches the card when it is numbered again.
    SpiderSuitsType mode = logic ? logic->CurrentSpiderSuitsType : SpiderSuitsType::FourSuits;
    Identity identity = IdentityOf(cardNum, mode);
    CardNumber = cardNum;
    CardType = identity.CardType;
    CardColor = identity.CardColor;
    Number = identity.Number;
    CardStatus = CardFace::Down;
    UpdateCardImg();
}

void SpiderCard::OnTapToPlace() {
    // Without a controller or hint manager, a tap does nothing.
    if (CardLogicComponent && CardLogicComponent->HintManagerComponent)
        CardLogicComponent->HintManagerComponent->HintAndSetByClick(this);
}

} // namespace Cardora::Controller
