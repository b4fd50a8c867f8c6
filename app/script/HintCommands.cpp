/*
 * Plays hints, auto-complete and card taps by clicking on the screen where a player would. Each
 * command finds the open table's logic, picks its target, makes sure by raycast that the target is
 * what the pointer would hit, and only then clicks. The click runs frames until the busy predicate
 * registered at the end of the file says that no hint flight or auto-complete is under way, or the
 * driver's time limit is reached. The table state is written after that, so it shows the result of
 * the click.
 */
#include "app/script/HintCommands.h"

#include "app/script/CommandNumbers.h"
#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/HintManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "table/TableState.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

using Controller::AutoCompleteManager;
using Controller::Card;
using Controller::CardLogic;
using Controller::HintManager;

// The pointer the driver plays with (a mouse).
constexpr int kPointer = 0;
// Points tried across a card, so that a card whose middle lies under another is still
// touched where it shows.
constexpr int kTapColumns = 5;
// With five columns this makes a grid of 45 points, which visiblePointOf tries one by one.
constexpr int kTapRows = 9;

// Walks up from the hit object, so touching a child of the target, such as a picture or caption,
// counts as touching the target. A null hit runs no step and gives false.
bool isWithin(const Engine::GameObject* hit, const Engine::GameObject& target) {
    for (const Engine::GameObject* o = hit; o; o = o->parent())
        if (o == &target)
            return true;
    return false;
}

// Corners 0 and 2 are opposite, so half their sum is the middle, whatever the object's pivot.
Engine::Vector2 centreOf(const Engine::GameObject& object) {
    std::array<Engine::Vector3, 4> corners = object.transform().worldCorners();
    return ((corners[0] + corners[2]) * 0.5f).xy();
}

// Press and release on one screen point: a click on whatever lies on top there.
void clickAt(ScriptDriver& driver, Engine::Vector2 screen) {
    // The caller must have checked by raycast what lies at this point; nothing here looks at what
    // is hit. The frames at the end let the click take effect before the caller reads the table.
    Engine::EventSystem& input = driver.runtime().input();
    input.pointerPress(kPointer, screen);
    input.pointerRelease(kPointer, screen);
    driver.runInputFrames();
}

// What a player is told when a button cannot be pressed.
struct ButtonWords {
    // The two reasons are joined straight onto "is hidden" and "is not interactable", so each
    // starts with its own punctuation, such as ": there is no move to show", or is empty.
    const char* name;
    const char* whyHidden;
    const char* whyDisabled;
};

// Clicks a button where a player would, or says why that cannot be done.
std::optional<std::string> pressButton(ScriptDriver& driver, Engine::Button* button,
                                       const ButtonWords& words) {
    const std::string name = words.name;
    // The checks run from missing to hidden, disabled and covered, so the sentence names the first
    // thing that stops the player. An empty result means that the click was made.
    if (!button)
        return ScriptDriver::error("This table has no " + name + ".");
    if (!button->gameObject().activeInHierarchy())
        return ScriptDriver::error("The " + name + " is hidden" + words.whyHidden + ".");
    if (!button->interactable())
        return ScriptDriver::error("The " + name + " is not interactable" + words.whyDisabled +
                                   ".");
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centreOf(button->gameObject()));
    if (!isWithin(input.raycast(screen), button->gameObject()))
        return ScriptDriver::error("The " + name + " is covered by a window; close it first.");
    clickAt(driver, screen);
    return std::nullopt;
}

std::string hint(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("hint takes no arguments.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    HintManager* hints = logic->HintManagerComponent;
    // A table without a hint manager passes null on, and pressButton turns it into "This table has
    // no hint button."
    Engine::Button* button = hints ? hints->_hintButton : nullptr;
    if (auto failure =
            pressButton(driver, button, {"hint button", "", ": there is no move to show"}))
        return *failure;
    // Read only after pressButton has run its frames; written earlier, it would show the table
    // before the hint.
    return TableState::Write(driver.runtime(), driver.games());
}

std::string autocomplete(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("autocomplete takes no arguments.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    AutoCompleteManager* autoComplete = logic->AutoCompleteComponent;
    // The manager holds the button's object rather than the button, so the component is looked up
    // on it; if any link is missing, pressButton gets null.
    Engine::GameObject* object = autoComplete ? autoComplete->AutoCompleteHintButtonObj : nullptr;
    Engine::Button* button = object ? object->getComponent<Engine::Button>() : nullptr;
    if (auto failure = pressButton(driver, button,
                                   {"auto-complete button",
                                    ": there is no safe move to play, or auto-complete is "
                                    "switched off",
                                    ""}))
        return *failure;
    return TableState::Write(driver.runtime(), driver.games());
}

// Matches the card's own number, not its place in the array, and skips empty slots. The first
// match wins; null means no such card.
Card* findCard(CardLogic& logic, int number) {
    for (Card* card : logic.CardsArray)
        if (card && card->CardNumber == number)
            return card;
    return nullptr;
}

// A screen point where the card is the topmost thing under the pointer: its own position
// first, then points spread over the card.
std::optional<Engine::Vector2> visiblePointOf(ScriptDriver& driver, const Card& card) {
    Engine::EventSystem& input = driver.runtime().input();
    const Engine::Camera& camera = input.camera();
    const Engine::GameObject& object = card.gameObject();
    // The card's own position is tried first because it costs one raycast and is enough for a card
    // that lies free.
    Engine::Vector2 own = camera.worldToScreen(card.Position().xy());
    if (isWithin(input.raycast(own), object))
        return own;
    std::array<Engine::Vector3, 4> corners = object.transform().worldCorners();
    Engine::Vector2 low = corners[0].xy();
    Engine::Vector2 size = corners[2].xy() - low;
    // Each point is the middle of a grid cell, taken from the high y end down. On a card 100 wide
    // and 180 high with its low corner at (0, 0), row 8 and column 0 give (10, 170), and the last
    // point tried is (90, 10). The half-cell offset keeps the points off the card's edges, where a
    // neighbour could be hit instead.
    for (int row = kTapRows - 1; row >= 0; --row)
        for (int column = 0; column < kTapColumns; ++column) {
            Engine::Vector2 at{low.x + size.x * (static_cast<float>(column) + 0.5f) / kTapColumns,
                               low.y + size.y * (static_cast<float>(row) + 0.5f) / kTapRows};
            Engine::Vector2 screen = camera.worldToScreen(at);
            if (isWithin(input.raycast(screen), object))
                return screen;
        }
    // A strip that shows only between the grid points is missed, and the card then counts as
    // covered.
    return std::nullopt;
}

std::string tap(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2)
        return ScriptDriver::error("tap takes a card number.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    const std::string& text = words[1];
    std::optional<int> number = readIndex(text);
    // A malformed word and an unknown number both end as a null card and get the same answer.
    Card* card = number ? findCard(*logic, *number) : nullptr;
    if (!card)
        return ScriptDriver::error("There is no card '" + text + "' on this table.");
    // The number is known to be present here, since a card is only looked up when the word could
    // be read.
    std::string name = "Card " + std::to_string(*number);
    if (!card->gameObject().activeInHierarchy())
        return ScriptDriver::error(name + " is not shown on the table.");
    std::optional<Engine::Vector2> at = visiblePointOf(driver, *card);
    if (!at)
        return ScriptDriver::error(name + " cannot be touched: other cards or a window lie "
                                          "over all of it.");
    clickAt(driver, *at);
    return TableState::Write(driver.runtime(), driver.games());
}

// A hint flight or auto-complete of the open table is still playing.
bool hintsBusy(Engine::Runtime& runtime) {
    // The table is looked up at each call, so the answer follows whichever table is open now; with
    // none open nothing is busy.
    const CardLogic* logic = TableState::FindLogic(runtime);
    if (!logic)
        return false;
    const HintManager* hints = logic->HintManagerComponent;
    const AutoCompleteManager* autoComplete = logic->AutoCompleteComponent;
    return (hints && hints->IsHintProcess) ||
           (autoComplete && (autoComplete->IsRunning() || autoComplete->IsAutoCompleteActive));
}

} // namespace

void registerHintCommands(ScriptDriver& driver) {
    driver.registerCommand("hint", hint);
    driver.registerCommand("autocomplete", autocomplete);
    driver.registerCommand("tap", tap);
    // The predicate copies this pointer, so it does not depend on the local variable, but the
    // runtime must live as long as the driver may call it.
    Engine::Runtime* runtime = &driver.runtime();
    driver.addBusyPredicate([runtime] { return hintsBusy(*runtime); });
}

} // namespace Cardora::App
