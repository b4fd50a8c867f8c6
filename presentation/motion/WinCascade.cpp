/*
 * Plays the win celebration as a small physics simulation on drawing offsets. The constructor
 * records the cards and their sibling indices, sets the gap between throws and raises the cards'
 * branch; advance() then launches the cards that are due, moves those in the air and drops trail
 * copies, until it returns false. finish() undoes the offsets, the trail and the drawing order,
 * and the destructor calls it, so a dropped cascade is undone as well; after abandon() both do
 * nothing. Positions are world units, with 0 at the canvas's left and bottom edges.
 */
#include "presentation/motion/WinCascade.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Cardora::Presentation {
namespace {

// In canvas heights (or half widths) per second: the same look on a tall and a wide canvas.
constexpr float kGravity = 1.8f;
// On a canvas 1920 wide the half width is 960, so cards leave at 768 to 1344 units per second to
// either side.
constexpr float kSideSpeedMin = 0.8f;
constexpr float kSideSpeedMax = 1.4f;
constexpr float kUpSpeedMin = 0.0f;
constexpr float kUpSpeedMax = 0.3f;
constexpr float kBounceMin = 0.7f;
constexpr float kBounceMax = 0.85f;
// The whole pack is thrown within about this time, a card at least every kLongestGap.
constexpr float kThrowingSeconds = 5.0f;
constexpr float kShortestGap = 0.04f;
constexpr float kLongestGap = 0.14f;
// A copy is left each time a card has moved this share of its width.
constexpr float kGhostSpacing = 0.3f;

// The ancestor of `object` (or the object) whose parent is `parent`, or null.
Engine::GameObject* branchUnder(Engine::GameObject& object, const Engine::GameObject* parent) {
    for (Engine::GameObject* o = &object; o; o = o->parent())
        if (o->parent() == parent)
            return o;
    return nullptr;
}

} // namespace

WinCascade::WinCascade(const std::vector<Engine::GameObject*>& objects, Engine::GameObject& above,
                       std::uint32_t seed)
    : _random(seed), _above(&above) {
    for (Engine::GameObject* object : objects)
        if (object && object->parent()) {
            Thrown card;
            card.object = object;
            card.siblingIndex = object->siblingIndex();
            _cards.push_back(card);
        }
    const float count = static_cast<float>(std::max<std::size_t>(_cards.size(), 1));
    // 52 cards: 5 / 52 = 0.096 s between throws, so the last leaves at about 4.9 s. 24 cards would
    // give 0.208, held down to 0.14.
    _interval = std::clamp(kThrowingSeconds / count, kShortestGap, kLongestGap);
    if (_cards.empty())
        return;
    // The cards fly over the bars: their branch of the table is drawn just under `above`.
    if (Engine::GameObject* branch = branchUnder(*_cards.front().object, above.parent());
        branch && branch != &above && branch->siblingIndex() < above.siblingIndex()) {
        _branch = branch;
        _branchIndex = branch->siblingIndex();
        // Taking the branch out from below lowers `above` by one, hence the minus one: with the
        // branch at 2 and `above` at 5, the branch goes to 4 and `above` ends at 5 again.
        branch->setSiblingIndex(above.siblingIndex() - 1);
    }
}

WinCascade::~WinCascade() {
    finish();
}

Engine::GameObject* WinCascade::trailLayer(Engine::GameObject& cardsParent) {
    // One layer serves the whole cascade: it is made under the first thrown card's parent, and
    // later calls return it.
    if (!_trail) {
        Engine::GameObject* layer = cardsParent.addChild("CascadeTrail");
        layer->transform().setStretch();
        _trail = layer;
    }
    return _trail.get();
}

void WinCascade::launch(Thrown& card) {
    Engine::GameObject& object = *card.object;
    card.launched = true;
    Engine::RectTransform& t = object.transform();
    const std::array<Engine::Vector3, 4> corners = t.worldCorners();
    const Engine::Vector2 place = t.position().xy();
    // Starts where the card is drawn, offsets included, so it does not jump.
    card.position = place + t.totalDrawOffset();
    card.below = place.y - corners[0].y;
    card.left = place.x - corners[0].x;
    card.right = corners[2].x - place.x;
    card.lastGhost = card.position;

    const Engine::Vector2 canvas = Engine::Runtime::currentCanvasSize();
    auto uniform = [this](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(_random);
    };
    const float side = uniform(kSideSpeedMin, kSideSpeedMax) * canvas.x / 2;
    card.velocity = {(_random() & 1) ? side : -side, uniform(kUpSpeedMin, kUpSpeedMax) * canvas.y};
    card.restitution = uniform(kBounceMin, kBounceMax);

    // The trail lies over the cards still waiting; the thrown card over its trail.
    trailLayer(*object.parent())->setAsLastSibling();
    object.setAsLastSibling();
}

void WinCascade::move(Thrown& card, float seconds) {
    const Engine::Vector2 canvas = Engine::Runtime::currentCanvasSize();
    card.velocity.y -= kGravity * canvas.y * seconds;
    card.position = card.position + card.velocity * seconds;
    const float floor = card.below; // the pivot's height when the card stands on the bottom
    // The downward test keeps a card that is already rising, but still under the floor, from being
    // turned back down.
    if (card.position.y < floor && card.velocity.y < 0) {
        card.position.y = floor;
        card.velocity.y = -card.velocity.y * card.restitution;
    }
    Engine::RectTransform& t = card.object->transform();
    const Engine::Vector2 inherited = t.totalDrawOffset() - t.drawOffset();
    t.setDrawOffset(card.position - t.position().xy() - inherited);
    // Gone once its whole width is outside; the card keeps its last offset there until finish().
    if (card.position.x + card.right < 0 || card.position.x - card.left > canvas.x)
        card.gone = true;
    else
        dropGhost(card);
}

void WinCascade::dropGhost(Thrown& card) {
    const float width = card.left + card.right;
    const Engine::Vector2 moved = card.position - card.lastGhost;
    // Distance, not time, spaces the copies: a card 100 wide must move at least 30 units before it
    // leaves the next one.
    if (std::hypot(moved.x, moved.y) < kGhostSpacing * width)
        return;
    card.lastGhost = card.position;
    Engine::GameObject& object = *card.object;
    Engine::GameObject* layer = trailLayer(*object.parent());
    Engine::GameObject* ghost = nullptr;
    if (_ghosts.size() < static_cast<std::size_t>(kMaxGhosts)) {
        ghost = layer->addChild("Ghost");
        ghost->addComponent<Engine::Image>()->setRaycastTarget(false);
        _ghosts.emplace_back(ghost);
    } else {
        // With the limit reached, _nextGhost walks the list as a ring, so it points at the oldest
        // copy; moving that one to the end of the layer draws it as the newest.
        ghost = _ghosts[_nextGhost].get();
        _nextGhost = (_nextGhost + 1) % _ghosts.size();
        if (!ghost)
            return;
        ghost->setSiblingIndex(static_cast<int>(layer->childCount()) - 1);
    }
    const Engine::RectTransform& from = object.transform();
    Engine::RectTransform& to = ghost->transform();
    // The layer is stretched over the cards' parent, so the card's own anchors and size give the
    // same rectangle in it.
    to.setAnchors(from.anchorMin(), from.anchorMax());
    to.setPivot(from.pivot());
    to.setSizeDelta(from.sizeDelta());
    to.setLocalScale(from.localScale());
    to.setLocalRotation(from.localRotation());
    to.setPosition({card.position.x, card.position.y, from.position().z});
    auto* image = ghost->getComponent<Engine::Image>();
    if (const Engine::Image* face = object.getComponent<Engine::Image>()) {
        image->setSprite(face->activeSprite());
        image->setColor(face->color());
    }
}

bool WinCascade::advance(float seconds) {
    if (_finished)
        return false;
    _elapsed += seconds;
    // A long frame may owe several throws: at 0.35 s with a gap of 0.1, cards 0 to 3 are out. Card
    // 0 is due at once.
    while (_launched < _cards.size() && _elapsed >= static_cast<float>(_launched) * _interval) {
        Thrown& next = _cards[_launched++];
        if (next.object)
            launch(next);
        else
            next.gone = true;
    }
    // Cards still waiting count as flying, so a moment with none in the air does not end the
    // cascade.
    bool flying = _launched < _cards.size();
    for (Thrown& card : _cards) {
        if (!card.launched || card.gone)
            continue;
        if (!card.object) {
            card.gone = true;
            continue;
        }
        move(card, seconds);
        flying = flying || !card.gone;
    }
    return flying && _elapsed < kMaxSeconds;
}

void WinCascade::finish() {
    if (_finished)
        return;
    _finished = true;
    if (Engine::GameObject* trail = _trail.get()) {
        // Out of the cards' list at once, so their drawing order can be put back exactly.
        trail->setActive(false);
        if (Engine::GameObject* above = _above.get())
            trail->setParent(above, false);
        Engine::GameObject::destroy(trail);
    }
    _ghosts.clear();
    std::vector<Thrown*> byIndex;
    for (Thrown& card : _cards)
        if (card.object) {
            card.object->transform().setDrawOffset({0, 0});
            byIndex.push_back(&card);
        }
    std::stable_sort(byIndex.begin(), byIndex.end(), [](const Thrown* a, const Thrown* b) {
        return a->siblingIndex < b->siblingIndex;
    });
    // Lowest index first: each card goes in with the places below it already right, so later moves
    // do not shift it.
    for (Thrown* card : byIndex)
        card->object->setSiblingIndex(card->siblingIndex);
    // The handle is empty when the constructor left the branch where it was.
    if (Engine::GameObject* branch = _branch.get())
        branch->setSiblingIndex(_branchIndex);
}

} // namespace Cardora::Presentation
