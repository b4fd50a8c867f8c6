/*
 * Turns key presses into the actions of the table's own controls. update looks up each stroke in
 * kShortcuts, checks that the table can be reached, and then clicks a registered button, taps the
 * stock or opens the rules. Because it clicks the real buttons, a shortcut does nothing while its
 * button is disabled or covered. The stock keys give way to a KeyboardFocus on the same object
 * when that claims them.
 */
#include "table/KeyboardShortcuts.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "presentation/motion/CardFlights.h"
#include "table/ControlRegistry.h"
#include "table/KeyboardFocus.h"

#include <array>
#include <vector>

namespace Cardora::App {
namespace {

using Engine::KeyCode;
using Engine::KeyModifiers;

enum class Action { Undo, Hint, NewGame, Stock, Rules };

struct Shortcut {
    KeyCode key;
    KeyModifiers modifiers;
    Action action;
};
// Modifiers must match exactly, so Ctrl+Z undoes but Z alone or Ctrl+Shift+Z does not. Each pair
// of key and modifiers appears once, so a stroke starts at most one action; a repeated pair would
// run both.
constexpr Shortcut kShortcuts[] = {
    {KeyCode::Z, {.ctrl = true}, Action::Undo}, {KeyCode::U, {}, Action::Undo},
    {KeyCode::Backspace, {}, Action::Undo},     {KeyCode::H, {}, Action::Hint},
    {KeyCode::N, {}, Action::NewGame},          {KeyCode::Space, {}, Action::Stock},
    {KeyCode::Enter, {}, Action::Stock},        {KeyCode::F1, {}, Action::Rules},
};

Engine::GameObject& rootOf(Engine::GameObject& object) {
    Engine::GameObject* at = &object;
    while (at->parent())
        at = at->parent();
    return *at;
}

// The raycast may hit a child, such as a picture on a card, so this climbs to the nearest object
// with an enabled click handler. It gives null when there is none, or when nothing was hit.
Engine::GameObject* clickTarget(Engine::GameObject* hit) {
    for (Engine::GameObject* o = hit; o; o = o->parent())
        for (const auto& component : o->components())
            if (dynamic_cast<const Engine::PointerClickHandler*>(component.get()) &&
                component->isActiveAndEnabled())
                return o;
    return nullptr;
}

Engine::Vector2 screenCentreOf(const Engine::GameObject& object, const Engine::Camera& camera) {
    // Halfway between two opposite corners is the middle, whatever the object's pivot: (0, 0) and
    // (10, 20) give (5, 10).
    std::array<Engine::Vector3, 4> corners = object.transform().worldCorners();
    return camera.worldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
}

// Something of another root (a full-screen ad, say) drawn over the control.
bool coveredFromOutside(Engine::GameObject& control) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return false;
    Engine::EventSystem& input = runtime->input();
    Engine::GameObject* hit = input.raycast(screenCentreOf(control, input.camera()));
    // Only the centre of the control is tested. Hitting nothing, or something under the same root,
    // does not count as covered.
    return hit && &rootOf(*hit) != &rootOf(control);
}

} // namespace

KeyboardShortcuts* KeyboardShortcuts::Add(Engine::GameObject& managers,
                                          Controller::GameManager* session,
                                          ControlRegistry* controls) {
    auto* shortcuts = managers.addComponent<KeyboardShortcuts>();
    shortcuts->session = session;
    shortcuts->controls = controls;
    return shortcuts;
}

void KeyboardShortcuts::update() {
    for (const Engine::KeyStroke& stroke : Engine::Input::keysDown())
        for (const Shortcut& shortcut : kShortcuts) {
            if (shortcut.key != stroke.key || shortcut.modifiers != stroke.modifiers)
                continue;
            // This comes after the match and inside the loop, so that each stroke is judged by
            // what the strokes before it left behind.
            if (!tableInReach())
                continue;
            // With the keyboard focus shown, Enter (and Space on a card) act on the focus.
            if (shortcut.action == Action::Stock)
                if (const auto* focus = gameObject().getComponent<KeyboardFocus>();
                    focus && focus->TakesKey(stroke.key))
                    continue;
            switch (shortcut.action) {
            case Action::Undo:
                pressButton("Undo");
                break;
            case Action::Hint:
                pressButton("HintButtonAction");
                break;
            case Action::NewGame:
                pressButton("OnClickPlayBtn");
                break;
            case Action::Stock:
                TapStock(session);
                break;
            case Action::Rules:
                openRules();
                break;
            }
        }
}

// Static, since KeyboardFocus asks the same question. Without a session, rules controller or
// flights there is no motion to wait for, so the answer is false.
bool KeyboardShortcuts::MotionTakesKeys(const Controller::GameManager* session) {
    const Controller::CardLogic* logic = session ? session->_cardLogic : nullptr;
    return logic && logic->Flights && logic->Flights->takesKeys();
}

// Asked again before every key: the one before may have opened a window.
bool KeyboardShortcuts::tableInReach() const {
    return session && !session->IsAnyWindowActive() && !Engine::Input::isDragging() &&
           !MotionTakesKeys(session);
}

bool KeyboardShortcuts::pressButton(const char* handler) const {
    if (!controls)
        return false;
    // Several buttons may share a handler name. The first usable one is clicked and its result
    // returned, even if that is false; the others are not tried.
    for (Engine::Button* button : controls->Buttons(handler))
        if (button->isActiveAndEnabled() && button->interactable() &&
            !coveredFromOutside(button->gameObject()))
            return button->click();
    return false;
}

// A tap on the stock: on its top card, or its slot when it is empty, whatever takes the click
// there, so long as that is the stock and not something drawn over it.
bool KeyboardShortcuts::TapStock(const Controller::GameManager* session) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    Controller::CardLogic* logic = session ? session->_cardLogic : nullptr;
    if (!runtime || !logic || !logic->PackDeck)
        return false;
    Controller::Deck& stock = *logic->PackDeck;
    Engine::EventSystem& input = runtime->input();
    Engine::PointerEventData event;
    event.pointerId = -1;
    // The press and release points are the same, so the event describes a tap without any drag.
    event.position = input.camera().worldToScreen(stock.DropPoint().xy());
    event.pressPosition = event.position;
    event.camera = &input.camera();
    event.pointerCurrentRaycast = input.raycast(event.position);
    Engine::GameObject* target = clickTarget(event.pointerCurrentRaycast);
    if (!target)
        return false;
    const auto* card = target->getComponent<Controller::Card>();
    // Accepts the stock's own slot or a card that belongs to the stock. A card of another pile
    // lying over that point stops the tap.
    if (target != &stock.gameObject() && !(card && card->Deck() == &stock))
        return false;
    event.pointerPress = target;
    event.eligibleForClick = true;
    // The handlers are collected before the first is called, because a click may change the
    // target's components while they are being walked through.
    std::vector<Engine::PointerClickHandler*> handlers;
    for (const auto& component : target->components())
        if (auto* handler = dynamic_cast<Engine::PointerClickHandler*>(component.get());
            handler && component->isActiveAndEnabled())
            handlers.push_back(handler);
    for (Engine::PointerClickHandler* handler : handlers)
        handler->onPointerClick(event);
    // True means that the tap was delivered, not that a card was drawn.
    return true;
}

// The rules are a page of the settings window; the key opens them as its Rules button does.
bool KeyboardShortcuts::openRules() const {
    // The session is used without a check here: update calls this only after tableInReach has
    // found one.
    if (!session->_ruleLayer)
        return false;
    session->OnClickSettingLayerRuleBtn();
    return true;
}

} // namespace Cardora::App
