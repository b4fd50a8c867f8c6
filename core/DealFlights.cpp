/*
 * Animates a deal whose cards already lie in their piles. play lists the cards in dealing order,
 * picks one starting point for them all, and gives CardFlights one flight per card with a growing
 * start delay. The piles are only read, so the layout must be finished first.
 */
#include "core/DealFlights.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Runtime.h"
#include "presentation/motion/CardFlights.h"

#include <algorithm>
#include <vector>

namespace Cardora::Controller::DealFlights {
namespace {

// Row by row across the piles, as cards are dealt; the stock's own cards stay where they are.
std::vector<Card*> dealingOrder(const CardLogic& logic) {
    std::vector<const Deck*> piles;
    std::size_t rows = 0;
    for (const Deck* deck : logic.AllDeckArray)
        if (deck && deck != logic.PackDeck) {
            piles.push_back(deck);
            // The longest pile sets the number of rows; shorter piles drop out early. Piles of 1,
            // 2 and 3 cards give rows of 3, 2 and 1.
            rows = std::max(rows, deck->CardsArray.size());
        }
    std::vector<Card*> order;
    for (std::size_t row = 0; row < rows; ++row)
        for (const Deck* deck : piles)
            if (row < deck->CardsArray.size())
                order.push_back(deck->CardsArray[row]);
    return order;
}

// The stock when it still holds cards; otherwise a point under the middle of the canvas.
Engine::Vector2 dealtFrom(const CardLogic& logic) {
    if (logic.PackDeck && logic.PackDeck->HasCards())
        return logic.PackDeck->DropPoint().xy();
    const Engine::Vector2 canvas = Engine::Runtime::currentCanvasSize();
    return {canvas.x / 2, -std::max(logic.DeckHeight(), 1.0f)};
}

} // namespace

void play(CardLogic& logic) {
    Presentation::CardFlights* flights = logic.Flights;
    if (!flights)
        return;
    const std::vector<Card*> order = dealingOrder(logic);
    if (order.empty())
        return;
    const Engine::Vector2 from = dealtFrom(logic);
    // The last card must start one flight before the limit, which leaves 1.25 seconds for the
    // gaps. 52 cards get 1.25 / 51, about 0.0245; 28 cards would get 0.046 and are held to 0.04.
    const float spread = kLongestDealSeconds - kFlightSeconds;
    const float gap = order.size() > 1 ? std::min(kLongestGapSeconds,
                                                  spread / static_cast<float>(order.size() - 1))
                                       : 0.0f;
    // A landing comes later than this call, when the table may be gone, so the callback keeps a
    // handle and not the reference.
    const Engine::Handle<CardLogic> table(&logic);
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::function<void()> landed;
        if (i % kCardsPerSound == 0)
            landed = [table] {
                if (CardLogic* live = table.get())
                    live->PlaySound(AudioController::AudioType::MoveToWaste);
            };
        flights->fly(order[i]->gameObject(), from, kFlightSeconds, gap * static_cast<float>(i),
                     Presentation::SkipOnInput::Yes, std::move(landed));
    }
}

} // namespace Cardora::Controller::DealFlights
