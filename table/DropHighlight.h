#pragma once

// While a card is dragged, a soft glow around the pile it would land on if it were let go now
// (the game's LandingPile for the pointer): around the pile's top card, or its empty slot. The
// glow hangs under that card or slot, so it draws over the table and the pile and under the
// dragged cards, which lie on top of everything while they move. It hides when the drag ends
// or no pile would take the card, and takes no pointer.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace Cardora::Controller {
class Card;
class CardLogic;
class Deck;
} // namespace Cardora::Controller

namespace Cardora::App {

class DropHighlight : public Engine::Component {
public:
    // On `owner` (the table's root), for the cards of `logic`.
    static DropHighlight* Add(Engine::GameObject& owner, Controller::CardLogic& logic);

    // The pile that glows now; null while the glow is hidden.
    const Controller::Deck* ShownPile() const;
    // The glow's own object, for the tests.
    const Engine::GameObject* Glow() const { return _glow.get(); }

protected:
    void lateUpdate() override;

private:
    // The card the pointer drags now, or null.
    Controller::Card* draggedCard() const;
    void showOn(Controller::Deck& pile);
    void hide();

    Engine::Handle<Controller::CardLogic> _logic;
    Engine::Handle<Engine::GameObject> _glow;
    Engine::Handle<Controller::Deck> _pile;
};

} // namespace Cardora::App
