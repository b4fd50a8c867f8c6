/*
 * Registers Freecell in the game list and ties its two script options to the table. Setting an
 * option works through the new-game dialog's toggles and so affects the next game, while reading
 * one returns the running game's value; the two can differ until a new game starts. A setter
 * returns an empty string on success and otherwise the reason for refusing.
 */
#include "variants/freecell/scene/FreecellGame.h"

#include "platform/Toggle.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellConfig.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/freecell/scene/FreecellScene.h"

#include <functional>
#include <optional>
#include <string>

namespace Cardora::App {
namespace {

using Controller::FreecellAmountType;
using Controller::FreecellCardLogic;
using Controller::FreecellDifficultyType;

// A click that switches the toggle on notifies its listener, which chooses for the next game;
// the running game keeps its options. A toggle that is on already notifies nothing, so its
// choice is made directly.
void click(Engine::Toggle& toggle, const std::function<void()>& chooseDirectly) {
    if (toggle.isOn())
        chooseDirectly();
    else
        toggle.setIsOn(true);
}

std::string chooseCells(FreecellCardLogic& freecell, int value) {
    Engine::Toggle* toggle = nullptr;
    switch (value) {
    case 1:
        toggle = freecell._oneFreecellToggle;
        break;
    case 2:
        toggle = freecell._twoFreecellToggle;
        break;
    case 4:
        toggle = freecell._fourFreecellToggle;
        break;
    default:
        return "The free cells are 1, 2 or 4.";
    }
    if (!toggle)
        return "This table has no free-cell toggles.";
    // The lock is tested here because click may call the controller directly, past the toggle. To
    // leave an Easy choice for one cell, choose difficulty 0 first, which unlocks the count, then
    // cells 1.
    if (!toggle->interactable())
        return "The number of free cells can be chosen only for a Random game; an Easy game "
               "has four.";
    auto amount = static_cast<FreecellAmountType>(value);
    click(*toggle, [&freecell, amount] { freecell.ChangeFreecellAmountTypeByToggle(amount); });
    return {};
}

std::string chooseDifficulty(FreecellCardLogic& freecell, int value) {
    // Checking the range first makes the cast valid and lets the toggle choice below treat
    // anything but Random as Easy.
    if (value != 0 && value != 1)
        return "The difficulty is 0 (random) or 1 (easy).";
    auto difficulty = static_cast<FreecellDifficultyType>(value);
    Engine::Toggle* toggle = difficulty == FreecellDifficultyType::Random ? freecell._randomToggle
                                                                          : freecell._easyToggle;
    if (!toggle)
        return "This table has no difficulty toggles.";
    click(*toggle,
          [&freecell, difficulty] { freecell.ChangeFreecellDifficultyTypeByToggle(difficulty); });
    return {};
}

// Reports the running count, not the pending TempFreecellAmountType that chooseCells changes.
std::optional<int> readCells(const FreecellCardLogic& freecell) {
    return static_cast<int>(freecell.CurrentFreecellAmountType);
}

std::optional<int> readDifficulty(const FreecellCardLogic& freecell) {
    return static_cast<int>(freecell.CurrentDifficultyType);
}

} // namespace

void registerFreecell(GameRegistry& games) {
    GameDescriptor game;
    game.name = "freecell";
    game.title = "Freecell";
    game.build = buildFreecellScene;
    game.cardCount = Model::Config::FREECELL_CARD_NUMS;
    // Both options take the title, so it has to be set before them.
    game.options = {
        optionOf<FreecellCardLogic>("cells", game.title, chooseCells, readCells),
        optionOf<FreecellCardLogic>("difficulty", game.title, chooseDifficulty, readDifficulty)};
    game.statisticsKeys = FreecellStatisticsKeys;
    // The same constant that the undo performer returns as its LastGameKey, so both name one saved
    // record.
    game.savedGameKeys = {Controller::FreecellUndoPerformer::kLastGameKey};
    game.iconPaths = {"Sprites/UI/game_freecell"};
    game.solverGame = "freecell";
    // The descriptor is moved away here, so its fields must be filled in before this call.
    games.add(std::move(game));
}

} // namespace Cardora::App
