#pragma once

#include "platform/Math.h"

namespace Cardora::Controller {
class Card;
class Deck;
} // namespace Cardora::Controller

namespace Cardora::Model {

// One legal move: the card (with the cards above it), the pile that accepts it, and the world
// positions it flies between when the hint is shown or played.
struct HintElement {
    HintElement(Controller::Card* hintCard, Engine::Vector3 fromPosition,
                Engine::Vector3 toPosition, Controller::Deck* destinationDeck)
        : HintCard(hintCard), DestinationDeck(destinationDeck), FromPosition(fromPosition),
          ToPosition(toPosition) {}

    Controller::Card* HintCard;
    Controller::Deck* DestinationDeck;
    Engine::Vector3 FromPosition;
    Engine::Vector3 ToPosition;
};

} // namespace Cardora::Model
