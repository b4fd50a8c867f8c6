/*
 * Draws a ring around a focus target and keeps nothing about that target between calls. The
 * constructor builds the ring once, hidden; surround then measures the slot or cards in world
 * space, and place turns that area into a size and position for the ring. The ring does not follow
 * cards by itself, so surround has to be called again whenever they move.
 */
#include "table/FocusFrame.h"

#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Image.h"
#include "table/FocusNavigation.h"
#include "table/SceneWidgets.h"

#include <algorithm>
#include <array>

namespace Cardora::App {
namespace {

// Taking the least and greatest of all four corners gives an upright box that encloses a rotated
// card whole, whatever order the corners come in.
Engine::Rect boundsOf(const Engine::RectTransform& rect) {
    std::array<Engine::Vector3, 4> corners = rect.worldCorners();
    Engine::Vector2 low = corners[0].xy(), high = corners[0].xy();
    for (const Engine::Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Engine::Rect joined(Engine::Rect a, Engine::Rect b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

} // namespace

FocusFrame::FocusFrame(Engine::GameObject& layer, const std::string& name, Engine::Color tint,
                       float outset)
    : _outset(outset) {
    Engine::GameObject* ring = layer.addChild(name);
    ring->transform().setFixed({0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Engine::Image* image = SceneWidgets::addImage(*ring, "Sprites/UI/focus_frame", tint, false);
    image->setType(Engine::Image::Type::Sliced);
    ring->setActive(false);
    _ring = ring;
}

void FocusFrame::surround(const FocusTarget& target) {
    if (!target.deck) {
        hide();
        return;
    }
    const Controller::Deck& deck = *target.deck;
    Engine::Rect area;
    float z = deck.Position().z;
    if (target.card) {
        // The card and every card that a pick-up takes along with it.
        area = boundsOf(target.card->transform());
        z = target.card->Position().z;
        // With the card at index 4 of 7, the loop joins cards 4, 5 and 6. A negative index is
        // raised to 0, so the array is not read before its start.
        for (int i = std::max(0, deck.IndexOf(target.card)); i < deck.CardsCount(); ++i)
            area =
                joined(area, boundsOf(deck.CardsArray[static_cast<std::size_t>(i)]->transform()));
    } else {
        area = boundsOf(deck.transform());
        if (const Controller::Card* top = deck.GetTopCard())
            area = joined(area, boundsOf(top->transform()));
    }
    place(area, z);
}

void FocusFrame::place(Engine::Rect worldArea, float z) {
    Engine::GameObject* ring = _ring.get();
    if (!ring)
        return;
    ring->setActive(true);
    Engine::RectTransform& rect = ring->transform();
    const Engine::RectTransform* parent = rect.parent();
    // The size is set in the parent's units, so the world size is divided by the parent's scale; a
    // zero scale counts as 1 to avoid dividing by zero. The outset is already in those units:
    // width 50 under scale 0.5 with outset 9 gives 50 / 0.5 + 18 = 118.
    const Engine::Vector3 scale = parent ? parent->lossyScale() : Engine::Vector3{1, 1, 1};
    const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    rect.setSizeDelta({worldArea.width / sx + 2 * _outset, worldArea.height / sy + 2 * _outset});
    const Engine::Vector2 centre = worldArea.center();
    rect.setPosition({centre.x, centre.y, z});
}

void FocusFrame::hide() {
    if (Engine::GameObject* ring = _ring.get())
        ring->setActive(false);
}

bool FocusFrame::isShown() const {
    const Engine::GameObject* ring = _ring.get();
    return ring && ring->activeSelf();
}

} // namespace Cardora::App
