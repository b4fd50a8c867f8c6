#pragma once

// Card motion that only shows: an object is drawn from where it was seen toward where it
// lies, through its transform's drawing offset, so the rules, the hints and every reader of
// positions see it in its place from the first frame. Each frame a flight draws its object at
// lerp(from, place, eased k) with `place` read again, so it follows a layout that changes on
// the way. One per table, on an object of the table root drawn over the bars and under the
// windows.
//
// Flights that only show something (a deal) and the win cascade are the player's to cut
// short: while one runs, a click or tap anywhere on the table or any key lands everything at
// once, and that click reaches nothing else.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Cardora::Presentation {

class WinCascade;

// Whether a click or key during the flight lands everything.
enum class SkipOnInput { No, Yes };

class CardFlights : public Engine::Component {
public:
    CardFlights();
    ~CardFlights() override;

    // A stretched object on `tableRoot` carrying the flights, placed before its child named
    // "Windows" (at the end when there is none).
    static CardFlights* AddTo(Engine::GameObject& tableRoot);

    // Draws `object` from `fromWorld` (the world point its pivot was seen at) to its place in
    // `duration` seconds of game time, easing out, after `delay` seconds spent at `fromWorld`.
    // `onLanded` runs when it arrives on its own (a skip lands it silently). A flight of the
    // same object is replaced; while the cascade runs, nothing else flies.
    void fly(Engine::GameObject& object, Engine::Vector2 fromWorld, float duration, float delay = 0,
             SkipOnInput skippable = SkipOnInput::No, std::function<void()> onLanded = {});
    // The win celebration: the objects leave one after another in this order, each thrown
    // sideways and bouncing on the bottom of the canvas, until all have left the screen or a
    // few seconds have passed; then they are back in their places and `onDone` runs. A
    // cascade already running ends first.
    void cascade(const std::vector<Engine::GameObject*>& objects, std::function<void()> onDone);

    // Something is flying or the cascade runs.
    bool busy() const;
    bool isFlying(const Engine::GameObject& object) const;
    bool cascadeRunning() const;
    // Everything lands at once; a running cascade ends and calls its `onDone`.
    void skip();
    // Whether this frame's keys belong to the motion: it runs and a key will land it, or a key
    // has just landed it. The table's own keys then do nothing, so Escape ending the cascade
    // does not also open the exit window.
    bool takesKeys() const;

    // Where the object is drawn now: its position shifted by its drawing offsets.
    static Engine::Vector2 drawnPosition(const Engine::GameObject& object);

protected:
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Flight {
        Engine::Handle<Engine::GameObject> object;
        Engine::Vector2 from;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        SkipOnInput skippable = SkipOnInput::No;
        std::function<void()> onLanded;
    };
    void advance(float seconds);
    void place(Flight& flight) const;
    void landAll();
    void updateCatcher();
    bool wantsInput() const;

    std::vector<Flight> _flights;
    std::unique_ptr<WinCascade> _cascade;
    std::function<void()> _cascadeDone;
    Engine::GameObject* _catcher = nullptr;
    std::uint64_t _keyLandedFrame = UINT64_MAX;
};

} // namespace Cardora::Presentation
