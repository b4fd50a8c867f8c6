/*
 * Drives the chooser and the games opened from it. Entries and the back control are pressed by
 * sending a pointer click to their centre, so a covered or hidden control fails for a script as it
 * does for a player. State answers come from openSceneState(), which looks for a table first and
 * then for the chooser. That function is also given to the driver as its state provider, so
 * commands of other families can report the same scene.
 */
#include "app/script/ChooserCommands.h"

#include "app/scenes/ChooserScene.h"
#include "app/script/CommandNumbers.h"
#include "core/CardLogic.h"
#include "platform/Button.h"
#include "platform/Json.h"
#include "presentation/preview/PreviewSceneItem.h"
#include "presentation/preview/PreviewScenesManager.h"
#include "presentation/preview/ScrollSnapRect.h"
#include "table/TableState.h"

#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

using Presentation::PreviewScenesManager;

// Like `open`, a loaded scene gets half a second for its own start-up steps.
constexpr double kSettleSeconds = 0.5;

// Each entry's button is looked up under the container by its scene name, and the continue mark
// under that button. If the container, the button or the mark is missing, "continue" is false.
// Without a page view, both page numbers are 0.
std::string chooserState(ScriptDriver& driver, PreviewScenesManager& chooser) {
    Engine::Runtime& runtime = driver.runtime();
    Engine::Json::Writer out;
    out.beginObject();
    out.field("scene", std::string_view(chooser.PreviewScene));
    out.key("entries");
    out.beginArray();
    for (const Presentation::PreviewScene& entry : chooser.Scenes) {
        Engine::GameObject* button = chooser.ScenesContainer
                                         ? chooser.ScenesContainer->findInChildren(entry.Scene)
                                         : nullptr;
        Engine::GameObject* mark = button ? button->findInChildren(ContinueMarkName) : nullptr;
        out.beginObject();
        out.field("name", std::string_view(entry.Name));
        out.field("scene", std::string_view(entry.Scene));
        out.field("continue", mark && mark->activeSelf());
        out.endObject();
    }
    out.endArray();
    Presentation::ScrollSnapRect* pages = findChooserPages(runtime);
    out.field("page", pages ? pages->currentPage() : 0);
    out.field("pages", pages ? pages->pageCount() : 0);
    Engine::GameObject* overlay = chooser.overlay();
    out.field("overlay", overlay && overlay->activeSelf());
    out.key("open");
    // An empty active scene name means no game is open over the chooser, and it is written as
    // null, not as an empty string.
    if (chooser.activeScene().empty())
        out.null();
    else
        out.value(std::string_view(chooser.activeScene()));
    out.endObject();
    return out.take();
}

// The table's state object, which also tells whether the chooser's overlay shows over it.
std::string tableState(ScriptDriver& driver) {
    std::string state = TableState::Write(driver.runtime(), driver.games());
    PreviewScenesManager* chooser = findChooser(driver.runtime());
    // With no chooser loaded the table's own answer goes out unchanged, without an "overlay"
    // field. The test for a closing brace keeps the insertion below from damaging text that is not
    // an object, and the empty test must come before back().
    if (!chooser || state.empty() || state.back() != '}')
        return state;
    Engine::GameObject* overlay = chooser->overlay();
    // The field goes in just before the last brace: {"moves":3} becomes
    // {"moves":3,"overlay":true}.
    state.insert(state.size() - 1, std::string(",\"overlay\":") +
                                       (overlay && overlay->activeSelf() ? "true" : "false"));
    return state;
}

// The state of the open scene: a table, else the chooser; empty when neither is loaded.
std::string openSceneState(ScriptDriver& driver) {
    // The table is looked for first because the chooser stays loaded beneath a game opened from
    // it; the other order would report the chooser while a table is in play.
    if (TableState::FindLogic(driver.runtime()))
        return tableState(driver);
    if (PreviewScenesManager* chooser = findChooser(driver.runtime()))
        return chooserState(driver, *chooser);
    return {};
}

// A real pointer click on the centre of the object; false when something else would get it.
bool clickLikeAPlayer(ScriptDriver& driver, Engine::GameObject& target) {
    auto corners = target.transform().worldCorners();
    // Corners 0 and 2 are opposite, so half their sum is the centre: (0, 0) and (200, 100) give
    // (100, 50).
    Engine::Vector2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centre);
    Engine::GameObject* hit = input.raycast(screen);
    // The ray may hit a child of the target, such as its picture, and that counts as the target.
    if (!hit || (hit != &target && !hit->isDescendantOf(target)))
        return false;
    input.pointerPress(0, screen);
    input.pointerRelease(0, screen);
    // Press and release are sent at the same point; the frames run here let the game act on them
    // before the caller looks at the result.
    driver.runInputFrames();
    return true;
}

std::string state(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("state takes no arguments.");
    std::string answer = openSceneState(driver);
    return answer.empty() ? driver.noTableError() : answer;
}

// Checks run from the outside in: a chooser must be loaded, no game may be open over it, the entry
// must have an active button, and the click must reach that button. Each failure has its own
// sentence, so a script can tell a missing entry from one on another page.
std::string choose(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2)
        return ScriptDriver::error(
            "choose takes the scene of a chooser entry, e.g. 'choose " +
            (driver.games().empty() ? std::string("klondike") : driver.games().all().front().name) +
            "'.");
    PreviewScenesManager* chooser = findChooser(driver.runtime());
    if (!chooser)
        return ScriptDriver::error("The chooser is not open; use 'open chooser' first.");
    if (chooser->isGameOpen())
        return ScriptDriver::error("A game is open over the chooser; use 'back' first.");
    const std::string& scene = words[1];
    Engine::GameObject* entry =
        chooser->ScenesContainer ? chooser->ScenesContainer->findInChildren(scene, false) : nullptr;
    auto* item = entry ? entry->getComponent<Presentation::PreviewSceneItem>() : nullptr;
    if (!item || !item->Btn || !item->Btn->isActiveAndEnabled())
        return ScriptDriver::error("The chooser shows no button for '" + scene + "'.");
    if (!clickLikeAPlayer(driver, item->Btn->gameObject()))
        return ScriptDriver::error("The chooser's button for '" + scene +
                                   "' is covered or off the page.");
    // The click can land and still open nothing, so success is judged by the entry's scene being
    // loaded after the input frames.
    Engine::Scene* loaded = driver.runtime().scenes().findScene(scene);
    if (!loaded || !loaded->isLoaded())
        return ScriptDriver::error("The chooser's button for '" + scene + "' opened nothing.");
    driver.runFor(kSettleSeconds);
    std::string answer = openSceneState(driver);
    return answer.empty() ? ScriptDriver::error("'" + scene + "' is not a table.") : answer;
}

std::string back(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("back takes no arguments.");
    PreviewScenesManager* chooser = findChooser(driver.runtime());
    Engine::GameObject* overlay = chooser ? chooser->overlay() : nullptr;
    // The overlay must be active in the hierarchy, not just itself, since a control under a
    // switched-off parent cannot be pressed.
    if (!chooser || !chooser->isGameOpen() || !overlay || !overlay->activeInHierarchy())
        return ScriptDriver::error("No game is open over the chooser, so there is no way back.");
    Engine::GameObject* button = overlay->findInChildren(ChooserBackButtonName, false);
    if (!button || !clickLikeAPlayer(driver, *button))
        return ScriptDriver::error("The chooser's back control is hidden or covered.");
    // No settling time is added here: the answer is the state right after the frames that the
    // click ran.
    return openSceneState(driver);
}

std::string touch(ScriptDriver& driver, const std::vector<std::string>& words) {
    const std::string usage = "touch takes a number of fingers from 1 to 10.";
    if (words.size() != 2)
        return ScriptDriver::error(usage);
    // Whole numbers from 1 to 10 pass; "0", "11" and "2.5" are refused.
    std::optional<int> fingers = readNumber<int>(words[1], 1, 10);
    if (!fingers)
        return ScriptDriver::error(usage);
    Engine::EventSystem& input = driver.runtime().input();
    // The fingers are down for exactly one frame. Without the reset to 0 they would still count as
    // touching in the frames of later commands.
    input.setTouchCount(*fingers);
    driver.runtime().runFrame(ScriptDriver::kFrameStep);
    input.setTouchCount(0);
    // A game that closed unloads at the end of that frame.
    return driver.stateOrOk();
}

} // namespace

std::string openChooser(ScriptDriver& driver) {
    Engine::SceneManager& scenes = driver.runtime().scenes();
    const std::string name(ChooserSceneName);
    // Asking first gives a build without the chooser scene a plain error and leaves the open scene
    // in place, as the single load is never started.
    if (!scenes.hasScene(name))
        return ScriptDriver::error("There is no chooser in this build.");
    scenes.loadScene(name, Engine::LoadSceneMode::Single);
    driver.runFor(kSettleSeconds);
    return driver.stateOrOk();
}

void registerChooserCommands(ScriptDriver& driver) {
    driver.registerCommand("state", state);
    driver.registerCommand("choose", choose);
    driver.registerCommand("back", back);
    driver.registerCommand("touch", touch);
    // The provider holds the driver by reference, so it must not be called after the driver is
    // gone.
    driver.setStateProvider([&driver] { return openSceneState(driver); });
}

} // namespace Cardora::App
