/*
 * Moves cards visually by changing their transforms' drawing offsets, while their real positions
 * stay put. fly() queues a flight and places it at once; each frame update() looks for a skipping
 * key, and lateUpdate() moves flights and the win cascade on by the frame's time, clears the
 * offsets of arrivals and then runs their callbacks. Flights and the cascade exclude each other:
 * starting a cascade lands what is flying, and fly() does nothing until it ends. updateCatcher()
 * follows these changes and keeps the invisible press catcher on while something can be skipped.
 */
#include "presentation/motion/CardFlights.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "presentation/motion/WinCascade.h"

#include <algorithm>

namespace Cardora::Presentation {
namespace {

// Fast at first, settling gently.
float easeOut(float t) {
    // The clamp keeps a delayed flight at 0 and an overdue one at 1. Halfway, t = 0.5 gives 1 -
    // 0.125 = 0.875.
    const float rest = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - rest * rest * rest;
}

// Covers the table while a skippable motion runs: the press lands everything and, since this
// object took it, reaches nothing under it.
class SkipCatcher : public Engine::Component,
                    public Engine::PointerDownHandler,
                    public Engine::PointerClickHandler {
public:
    CardFlights* flights = nullptr;

    void onPointerDown(Engine::PointerEventData&) override {
        if (flights)
            flights->skip();
    }
    void onPointerClick(Engine::PointerEventData&) override {}
};

} // namespace

CardFlights::CardFlights() = default;
CardFlights::~CardFlights() = default;

CardFlights* CardFlights::AddTo(Engine::GameObject& tableRoot) {
    Engine::GameObject* object = tableRoot.addChild("Flights");
    object->transform().setStretch();
    if (Engine::GameObject* windows = tableRoot.findChild("Windows"))
        object->setSiblingIndex(windows->siblingIndex());
    auto* flights = object->addComponent<CardFlights>();

    Engine::GameObject* catcher = object->addChild("SkipCatcher");
    catcher->transform().setStretch();
    catcher->addComponent<Engine::Image>()->setColor(Engine::Color::clear());
    catcher->addComponent<SkipCatcher>()->flights = flights;
    // Off until updateCatcher() finds a motion the player may skip.
    catcher->setActive(false);
    flights->_catcher = catcher;
    return flights;
}

Engine::Vector2 CardFlights::drawnPosition(const Engine::GameObject& object) {
    const Engine::RectTransform& t = object.transform();
    return t.position().xy() + t.totalDrawOffset();
}

void CardFlights::fly(Engine::GameObject& object, Engine::Vector2 fromWorld, float duration,
                      float delay, SkipOnInput skippable, std::function<void()> onLanded) {
    // While the cards celebrate, the cascade alone moves them.
    if (_cascade)
        return;
    // The replaced flight goes without its onLanded; its offset needs no reset because place()
    // below overwrites it.
    std::erase_if(_flights, [&](const Flight& f) { return f.object.get() == &object; });
    Flight flight;
    flight.object = &object;
    flight.from = fromWorld;
    // place() divides by the duration, so zero or negative values become a millisecond.
    flight.duration = std::max(duration, 1e-3f);
    flight.delay = std::max(delay, 0.0f);
    flight.skippable = skippable;
    flight.onLanded = std::move(onLanded);
    // Applied now, not at the next lateUpdate(), so the object is not drawn at its destination
    // first.
    place(flight);
    _flights.push_back(std::move(flight));
    updateCatcher();
}

void CardFlights::cascade(const std::vector<Engine::GameObject*>& objects,
                          std::function<void()> onDone) {
    if (_cascade)
        skip();
    // The cards leave from where they lie.
    landAll();
    const auto seed = static_cast<std::uint32_t>(Engine::Time::frameCount() * 2654435761u);
    _cascade = std::make_unique<WinCascade>(objects, gameObject(), seed);
    _cascadeDone = std::move(onDone);
    updateCatcher();
}

bool CardFlights::busy() const {
    return !_flights.empty() || _cascade != nullptr;
}

bool CardFlights::isFlying(const Engine::GameObject& object) const {
    return std::any_of(_flights.begin(), _flights.end(),
                       [&](const Flight& f) { return f.object.get() == &object; });
}

bool CardFlights::cascadeRunning() const {
    return _cascade != nullptr;
}

bool CardFlights::wantsInput() const {
    return _cascade || std::any_of(_flights.begin(), _flights.end(),
                                   [](const Flight& f) { return f.skippable == SkipOnInput::Yes; });
}

void CardFlights::skip() {
    landAll();
    if (_cascade) {
        _cascade->finish();
        _cascade.reset();
        // Taken out before the call, with _cascade already empty, so a callback may start another
        // cascade without its state being cleared here.
        std::function<void()> done = std::move(_cascadeDone);
        _cascadeDone = nullptr;
        updateCatcher();
        if (done)
            done();
    }
    updateCatcher();
}

void CardFlights::landAll() {
    for (Flight& flight : _flights)
        if (Engine::GameObject* object = flight.object.get())
            object->transform().setDrawOffset({0, 0});
    _flights.clear();
    updateCatcher();
}

void CardFlights::place(Flight& flight) const {
    Engine::GameObject* object = flight.object.get();
    if (!object)
        return;
    Engine::RectTransform& t = object->transform();
    const float k = easeOut((flight.elapsed - flight.delay) / flight.duration);
    const Engine::Vector2 target = t.position().xy();
    // Offsets of the parents (a flying branch) are already part of where it is drawn.
    const Engine::Vector2 inherited = t.totalDrawOffset() - t.drawOffset();
    // The parents' share is subtracted so it is not counted twice. From 100 to 300 at k = 0.5 with
    // 20 inherited: 200 - 300 - 20 = -120, and the object is drawn at 300 + 20 - 120 = 200.
    t.setDrawOffset(lerp(flight.from, target, {k, k}) - target - inherited);
}

void CardFlights::advance(float seconds) {
    // Callbacks wait here until the arrived flights are erased: one that calls fly() would
    // otherwise change _flights during the loop over it.
    std::vector<std::function<void()>> landed;
    for (Flight& flight : _flights) {
        flight.elapsed += seconds;
        place(flight);
    }
    // An object destroyed on the way counts as arrived, so its flight is dropped; its callback
    // still runs.
    auto arrived = [](const Flight& f) { return !f.object || f.elapsed >= f.delay + f.duration; };
    for (Flight& flight : _flights)
        if (arrived(flight)) {
            if (Engine::GameObject* object = flight.object.get())
                object->transform().setDrawOffset({0, 0});
            if (flight.onLanded)
                landed.push_back(std::move(flight.onLanded));
        }
    std::erase_if(_flights, arrived);
    for (auto& callback : landed)
        callback();
    // Running out goes through skip() too, so the cards are restored and onDone is called just as
    // when the player cuts it short.
    if (_cascade && !_cascade->advance(seconds))
        skip();
    updateCatcher();
}

void CardFlights::updateCatcher() {
    if (!_catcher)
        return;
    const bool wanted = wantsInput();
    if (_catcher->activeSelf() != wanted)
        _catcher->setActive(wanted);
}

void CardFlights::update() {
    // Keys are not delivered to objects; any key while the player may skip lands everything.
    if (wantsInput() && !Engine::Input::keysDown().empty()) {
        skip();
        _keyLandedFrame = Engine::Time::frameCount();
    }
}

bool CardFlights::takesKeys() const {
    // After a key has landed everything, wantsInput() is already false; the recorded frame keeps
    // that key claimed until the frame ends.
    return (wantsInput() || _keyLandedFrame == Engine::Time::frameCount()) &&
           !Engine::Input::keysDown().empty();
}

void CardFlights::lateUpdate() {
    advance(Engine::Time::deltaTime());
}

void CardFlights::onDisable() {
    // The table is being taken down: nothing more moves or is called, and its tree is left
    // as it is while the engine walks it.
    _flights.clear();
    if (_cascade) {
        // Turns the finish() in the destructor into a no-op; otherwise reset() would reorder the
        // tree.
        _cascade->abandon();
        _cascade.reset();
        _cascadeDone = nullptr;
    }
}

} // namespace Cardora::Presentation
