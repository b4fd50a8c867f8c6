/*
 * Answers the undo command by clicking the table's own undo button, so the step back takes the
 * same path as a player's. The checks run from the table to the button to what lies over it, each
 * with its own refusal, and input is queued only once they have passed. The answer is the table's
 * state after the input frames.
 */
#include "app/script/UndoCommands.h"

#include "core/CardLogic.h"
#include "core/UndoPerformer.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "table/TableState.h"

#include <array>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

// The pointer the driver plays with (a mouse).
constexpr int kPointer = 0;

Engine::Vector2 centreOf(const Engine::GameObject& object) {
    std::array<Engine::Vector3, 4> corners = object.transform().worldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

std::string undo(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("undo takes no arguments.");
    Engine::Runtime& runtime = driver.runtime();
    Controller::CardLogic* logic = TableState::FindLogic(runtime);
    if (!logic)
        return driver.noTableError();
    Controller::UndoPerformer* performer = logic->UndoPerformerComponent;
    // A table without an undo performer and a performer without a button both end as null and
    // share one refusal.
    Engine::Button* button = performer ? performer->_undoButton : nullptr;
    if (!button)
        return ScriptDriver::error("This table has no undo button.");
    Engine::GameObject& object = button->gameObject();
    // Both tests are needed: an inactive parent hides the button even while its own component is
    // enabled.
    if (!object.activeInHierarchy() || !button->enabled())
        return ScriptDriver::error("The undo button is hidden.");
    if (!button->interactable())
        return ScriptDriver::error(
            "The undo button is not interactable: there is nothing to undo.");
    Engine::EventSystem& input = runtime.input();
    Engine::Vector2 at = input.camera().worldToScreen(centreOf(object));
    Engine::GameObject* hit = input.raycast(at);
    // A hit on a child, such as an icon on the button, counts as reaching it; a null hit counts as
    // covered.
    if (!hit || !(hit == &object || hit->isDescendantOf(object)))
        return ScriptDriver::error("The undo button is covered; close the open window first.");
    input.pointerPress(kPointer, at);
    input.pointerRelease(kPointer, at);
    driver.runInputFrames();
    return TableState::Write(runtime, driver.games());
}

} // namespace

void registerUndoCommands(ScriptDriver& driver) {
    driver.registerCommand("undo", undo);
}

} // namespace Cardora::App
