/*
 * Registers Klondike with the game registry and supplies the functions behind its three options.
 * Each choosing function returns an empty string once the value is applied, or a message for the
 * user when it refuses. The draw rule goes through the dialog's toggles, while the difficulty and
 * the replace amount are written straight to the controller. Only the draw rule has a function to
 * read it back.
 */
#include "variants/klondike/scene/KlondikeGame.h"

#include "platform/Toggle.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeConfig.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/klondike/scene/KlondikeScene.h"

#include <optional>
#include <string>

namespace Cardora::App {
namespace {

using Controller::KlondikeCardLogic;
using Controller::KlondikeDifficultyType;

// More than any deal can spend: the easy-deal pass pays at most one unit per card it looks at.
constexpr int kLargestReplaceAmount = 1000;

std::string chooseRule(KlondikeCardLogic& klondike, int value) {
    if (value != 0 && value != 1)
        return "The draw rule is 0 (draw one) or 1 (draw three).";
    // As the new-game dialog's toggle would: switching it on notifies its listener.
    Engine::Toggle* toggle =
        value == 0 ? klondike._oneDrawRuleToggle : klondike._threeDrawRuleToggle;
    // Without toggles the choice is refused and the current rule stays as it was.
    if (!toggle)
        return "This table has no draw-rule toggles.";
    toggle->setIsOn(true);
    return {};
}

std::optional<int> readRule(const KlondikeCardLogic& klondike) {
    return static_cast<int>(klondike.CurrentRule);
}

std::string chooseDifficulty(KlondikeCardLogic& klondike, int value) {
    if (value != 0 && value != 1)
        return "The Klondike difficulty is 0 (random) or 1 (easy).";
    // The range check above keeps the cast within the enum: 0 gives Random and 1 gives Easy.
    klondike.CurrentDifficultyType = static_cast<KlondikeDifficultyType>(value);
    return {};
}

std::string chooseReplaceAmount(KlondikeCardLogic& klondike, int value) {
    if (value > kLargestReplaceAmount)
        return "The replace amount is a whole number from 0 to " +
               std::to_string(kLargestReplaceAmount) + ".";
    klondike.DifficultyReplaceAmount = value;
    return {};
}

} // namespace

void registerKlondike(GameRegistry& games) {
    GameDescriptor game;
    game.name = "klondike";
    game.title = "Klondike";
    game.build = buildKlondikeScene;
    game.cardCount = Model::Config::KLONDIKE_CARD_NUMS;
    // The title must be set before this point, because each option is given it.
    game.options = {
        optionOf<KlondikeCardLogic>("rule", game.title, chooseRule, readRule),
        optionOf<KlondikeCardLogic>("klondike-difficulty", game.title, chooseDifficulty),
        optionOf<KlondikeCardLogic>("replace", game.title, chooseReplaceAmount)};
    game.statisticsKeys = KlondikeStatisticsKeys;
    // This is the constant the undo performer saves under, so both name the same record.
    game.savedGameKeys = {Controller::KlondikeUndoPerformer::kLastGameKey};
    game.iconPaths = {"Sprites/UI/game_klondike", "Sprites/UI/app_icon"};
    game.solverGame = "klondike";
    // The descriptor is moved from here, so nothing may read it afterwards.
    games.add(std::move(game));
}

} // namespace Cardora::App
