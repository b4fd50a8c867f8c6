/*
 * Turns text commands into key presses, pointer clicks and pause or focus notifications for the
 * running game. The word count is checked first, so a malformed command sends nothing. press and
 * toggle look up their control, ask unreachable whether a pointer could hit it, and let clickAt
 * queue the click and run frames. Refusals go back through ScriptDriver::error or noTableError; a
 * command that goes through answers driver.stateOrOk(), read after its input has been delivered.
 */
#include "app/script/SessionCommands.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/NamedControl.h"
#include "platform/Runtime.h"
#include "table/ControlRegistry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

// The pointer the driver plays with (a mouse).
constexpr int kPointer = 0;

ControlRegistry* findControls(ScriptDriver& driver) {
    return driver.runtime().findObjectOfType<ControlRegistry>();
}

// Averages two diagonal corners: with corner 0 at (100, 200) and corner 2 at (300, 260) the centre
// is (200, 230). The result is in world units, so callers pass it through worldToScreen before
// using it as a pointer position.
Engine::Vector2 centreOf(const Engine::GameObject& object) {
    std::array<Engine::Vector3, 4> corners = object.transform().worldCorners();
    return (corners[0].xy() + corners[2].xy()) * 0.5f;
}

// The object a click there reaches: the topmost target, or the first of its ancestors that
// takes clicks.
Engine::GameObject* clickTarget(Engine::GameObject* hit) {
    // The walk starts at the hit object itself, so a hit on a label inside a button climbs to the
    // button, while a null hit skips the loop and gives null.
    for (Engine::GameObject* o = hit; o; o = o->parent())
        for (const auto& component : o->components())
            if (dynamic_cast<const Engine::PointerClickHandler*>(component.get()))
                return o;
    return nullptr;
}

// Why a real pointer could not click the control at its centre; empty when it can.
std::string unreachable(ScriptDriver& driver, Engine::GameObject& control,
                        const std::string& what) {
    // Asked before the raycast so that a control whose group refuses the pointer gets its own
    // reason instead of being reported as covered.
    if (!Engine::CanvasGroup::allowsPointer(control))
        return what + " does not take the pointer now (its window is closing, or its bar is "
                      "put away).";
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centreOf(control));
    Engine::GameObject* hit = input.raycast(screen);
    // Compares the object that would take the click, not the one hit, so a control is not reported
    // as covered by its own label. A child with a click handler of its own does count as cover.
    if (clickTarget(hit) != &control)
        return what + " is covered by '" + (hit ? hit->name() : std::string("nothing")) + "'.";
    return {};
}

// Both events are queued before runInputFrames, so one frame delivers the press and the release at
// the same point. It makes no check of its own; callers first make sure that unreachable returned
// an empty string.
void clickAt(ScriptDriver& driver, Engine::GameObject& control) {
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centreOf(control));
    input.pointerPress(kPointer, screen);
    input.pointerRelease(kPointer, screen);
    driver.runInputFrames();
}

std::string key(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2)
        return ScriptDriver::error("key takes the name of one key, with modifiers joined by '+', "
                                   "e.g. 'key a' or 'key ctrl+z'.");
    std::optional<Engine::KeyStroke> stroke = Engine::keyStrokeFromName(words[1]);
    if (!stroke) {
        std::string keys;
        for (std::string_view name : Engine::keyCodeNames())
            keys.append(keys.empty() ? "" : ", ").append(name);
        return ScriptDriver::error("There is no key '" + words[1] + "'; the keys are " + keys +
                                   ", after any of the modifiers ctrl, shift and alt, each once "
                                   "and joined by '+'.");
    }
    driver.runtime().input().keyPress(stroke->key, stroke->modifiers);
    driver.runInputFrames();
    return driver.stateOrOk();
}

std::string press(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2)
        return ScriptDriver::error("press takes the handler name of a button, e.g. 'press "
                                   "OnClickPlayBtn'.");
    const std::string& handler = words[1];
    ControlRegistry* controls = findControls(driver);
    std::vector<Engine::Button*> buttons;
    if (controls)
        buttons = controls->Buttons(handler);
    // Sheets and dialogs drawn over every scene name their own buttons.
    for (Engine::NamedControl* named : driver.runtime().findObjectsOfType<Engine::NamedControl>())
        if (named->handler == handler)
            if (auto* button = named->gameObject().getComponent<Engine::Button>())
                buttons.push_back(button);
    // A missing registry is an error only when the sheets and dialogs had no match either, so a
    // dialog's button can be pressed without a table.
    if (!controls && buttons.empty())
        return driver.noTableError();
    if (buttons.empty())
        return ScriptDriver::error("There is no button for '" + handler + "' on this table.");
    // Several buttons may share a handler; a player clicks the one in reach.
    std::string what = "The button for '" + handler + "'";
    // Stays the answer when each match is skipped as hidden.
    std::string refusal = what + " is hidden.";
    bool sawShown = false;
    for (Engine::Button* button : buttons) {
        if (!button->isActiveAndEnabled())
            continue;
        std::string why = !button->interactable() ? what + " is not interactable."
                                                  : unreachable(driver, button->gameObject(), what);
        if (why.empty()) {
            clickAt(driver, button->gameObject());
            return driver.stateOrOk();
        }
        // The first shown button sets the reason and later ones leave it alone: with a hidden, a
        // covered and a disabled button in that order, the answer says covered.
        if (!sawShown)
            refusal = why;
        sawShown = true;
    }
    return ScriptDriver::error(refusal);
}

std::string toggle(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
        return ScriptDriver::error("toggle takes a toggle and on or off, e.g. 'toggle "
                                   "KlondikeCardLogic._threeDrawRuleToggle on'.");
    ControlRegistry* controls = findControls(driver);
    if (!controls)
        return driver.noTableError();
    const std::string& name = words[1];
    Engine::Toggle* target = controls->FindToggle(name);
    if (!target)
        return ScriptDriver::error("There is no toggle '" + name + "' on this table.");
    bool wanted = words[2] == "on";
    std::string what = "The toggle '" + name + "'";
    // A hidden toggle is refused even if it already has the wanted value, whereas a shown one that
    // has it is accepted even when it is not interactable.
    if (!target->isActiveAndEnabled())
        return ScriptDriver::error(what + " is hidden.");
    if (target->isOn() == wanted)
        return driver.stateOrOk(); // already so: a player would not click it
    if (!target->interactable())
        return ScriptDriver::error(what + " is not interactable.");
    if (std::string why = unreachable(driver, target->gameObject(), what); !why.empty())
        return ScriptDriver::error(why);
    clickAt(driver, target->gameObject());
    // The click may leave the toggle as it was, so the value is read back instead of assumed.
    if (target->isOn() != wanted)
        return ScriptDriver::error(what + " stays on: one of a pair is switched off by choosing "
                                          "the other.");
    return driver.stateOrOk();
}

std::string pauseOrResume(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error(words[0] + " takes no arguments.");
    // One handler serves both command names: words[0] is the command itself, so pause passes true
    // and resume passes false. No frames are run here.
    driver.runtime().notifyPause(words[0] == "pause");
    return driver.stateOrOk();
}

std::string focus(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
        return ScriptDriver::error("focus takes on or off.");
    driver.runtime().notifyFocus(words[1] == "on");
    return driver.stateOrOk();
}

} // namespace

void registerSessionCommands(ScriptDriver& driver) {
    driver.registerCommand("key", key);
    driver.registerCommand("press", press);
    driver.registerCommand("toggle", toggle);
    driver.registerCommand("pause", pauseOrResume);
    driver.registerCommand("resume", pauseOrResume);
    driver.registerCommand("focus", focus);
}

} // namespace Cardora::App
