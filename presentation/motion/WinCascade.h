#pragma once

// The win celebration: cards leave their piles one after another, each thrown sideways with
// a random speed, falling under gravity and bouncing on the bottom of the canvas until it is
// off the screen, leaving a trail of copies behind it. Only drawing offsets move; while it
// runs the cards' branch of the table is drawn over its bars (under the flights' own object)
// and each card, once thrown, over the others. `finish` puts every offset, drawing order and
// the trail back as they were.

#include "platform/Handle.h"
#include "platform/Math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace Cardora::Presentation {

class WinCascade {
public:
    // At most this many trail copies at once; the oldest is reused first.
    static constexpr int kMaxGhosts = 360;
    // The celebration never keeps the player longer than this.
    static constexpr float kMaxSeconds = 6.5f;

    // `above` is the object whose parent holds the cards' branch: that branch is drawn just
    // before it while the cascade runs.
    WinCascade(const std::vector<Engine::GameObject*>& objects, Engine::GameObject& above,
               std::uint32_t seed);
    ~WinCascade();
    WinCascade(const WinCascade&) = delete;
    WinCascade& operator=(const WinCascade&) = delete;

    // Moves everything on by `seconds`; false once every card has left the screen or the time
    // is up.
    bool advance(float seconds);
    // Puts every card, drawing order and the trail back. Safe to call more than once.
    void finish();
    // Ends without touching the tree: the table is being taken down.
    void abandon() { _finished = true; }

    int ghostCount() const { return static_cast<int>(_ghosts.size()); }

private:
    struct Thrown {
        Engine::Handle<Engine::GameObject> object;
        int siblingIndex = 0;
        bool launched = false;
        bool gone = false;
        Engine::Vector2 position;
        Engine::Vector2 velocity;
        float restitution = 0.8f;
        // From the pivot to the card's bottom, left and right edges, in world units.
        float below = 0;
        float left = 0;
        float right = 0;
        Engine::Vector2 lastGhost;
    };
    void launch(Thrown& card);
    void move(Thrown& card, float seconds);
    void dropGhost(Thrown& card);
    Engine::GameObject* trailLayer(Engine::GameObject& cardsParent);

    std::vector<Thrown> _cards;
    std::mt19937 _random;
    Engine::Handle<Engine::GameObject> _above;
    Engine::Handle<Engine::GameObject> _branch;
    int _branchIndex = -1;
    Engine::Handle<Engine::GameObject> _trail;
    std::vector<Engine::Handle<Engine::GameObject>> _ghosts;
    std::size_t _nextGhost = 0;
    float _elapsed = 0;
    float _interval = 0.1f;
    std::size_t _launched = 0;
    bool _finished = false;
};

} // namespace Cardora::Presentation
