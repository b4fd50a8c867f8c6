#include "table/DropHighlight.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "table/SceneWidgets.h"

namespace Cardora::App {
namespace {

using Controller::Card;
using Controller::CardLogic;
using Controller::Deck;

// The glow's picture has the card's edge this many of its pixels in from each side.
constexpr float kGlowOutset = 14;
// A light aqua that reads on every table background and stays apart from the keyboard's gold
// focus and blue held rings.
constexpr Engine::Color kGlowTint = Engine::Color::rgba8(150, 240, 255, 235);

} // namespace

DropHighlight* DropHighlight::Add(Engine::GameObject& owner, CardLogic& logic) {
    auto* highlight = owner.addComponent<DropHighlight>();
    highlight->_logic = &logic;
    Engine::GameObject* glow = owner.addChild("DropGlow");
    Engine::Image* image = SceneWidgets::addImage(*glow, "Sprites/UI/drop_glow", kGlowTint, false);
    image->setType(Engine::Image::Type::Sliced);
    glow->setActive(false);
    highlight->_glow = glow;
    return highlight;
}

const Deck* DropHighlight::ShownPile() const {
    const Engine::GameObject* glow = _glow.get();
    return glow && glow->activeSelf() ? _pile.get() : nullptr;
}

Card* DropHighlight::draggedCard() const {
    const CardLogic* logic = _logic.get();
    if (!logic || !Engine::Input::isDragging())
        return nullptr;
    for (Card* card : logic->CardsArray)
        if (card && card->IsDragging() && card->HasDragPointer())
            return card;
    return nullptr;
}

// After the frame's input and updates, so it follows the card where the pointer left it.
void DropHighlight::lateUpdate() {
    Card* card = draggedCard();
    Deck* pile = card ? _logic->LandingPile(card, card->DragPointerWorld()) : nullptr;
    if (pile)
        showOn(*pile);
    else
        hide();
}

void DropHighlight::showOn(Deck& pile) {
    Engine::GameObject* glow = _glow.get();
    if (!glow)
        return;
    Card* top = pile.GetTopCard();
    Engine::GameObject& around = top ? top->gameObject() : pile.gameObject();
    if (glow->parent() != &around) {
        glow->setParent(&around, false);
        glow->transform().setStretch(-kGlowOutset, -kGlowOutset, -kGlowOutset, -kGlowOutset);
    }
    _pile = &pile;
    glow->setActive(true);
}

// Back under its owner, so no card or pile carries it between drags.
void DropHighlight::hide() {
    Engine::GameObject* glow = _glow.get();
    _pile = nullptr;
    if (!glow || !glow->activeSelf())
        return;
    glow->setActive(false);
    glow->setParent(&gameObject(), false);
}

} // namespace Cardora::App
