#include "variants/spider/scene/SpiderGame.h"

#include "platform/Toggle.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderConfig.h"
#include "variants/spider/SpiderUndoPerformer.h"
#include "variants/spider/scene/SpiderScene.h"

#include <optional>
#include <string>

namespace Cardora::App {
namespace {

using Controller::SpiderCardLogic;
using Controller::SpiderSuitsType;

// A click that switches the toggle on notifies its listener, which chooses the mode of the
// next game; the running game keeps its suits. A toggle that is on already (the dialog shows
// it) notifies nothing, so its mode is chosen directly: the dialog may show a mode other than
// the chosen one after a saved game set the modes without touching the toggles.
std::string chooseSuits(SpiderCardLogic& spider, int value) {
    if (value < 0 || value > 2)
        return "The suits are 0 (one suit), 1 (two suits) or 2 (four suits).";
    auto mode = static_cast<SpiderSuitsType>(value);
    Engine::Toggle* toggle = spider.SuitsToggle(mode);
    if (!toggle)
        return "This table has no suit toggles.";
    if (toggle->isOn())
        spider.ChangeSuitsTypeByToggle(mode);
    else
        toggle->setIsOn(true);
    return {};
}

std::optional<int> readSuits(const SpiderCardLogic& spider) {
    return static_cast<int>(spider.CurrentSpiderSuitsType);
}

} // namespace

void registerSpider(GameRegistry& games) {
    GameDescriptor game;
    game.name = "spider";
    game.title = "Spider";
    game.build = buildSpiderScene;
    game.cardCount = Model::Config::SPIDER_CARD_NUMS;
    game.options = {optionOf<SpiderCardLogic>("suits", game.title, chooseSuits, readSuits)};
    game.statisticsKeys = SpiderStatisticsKeys;
    game.savedGameKeys = {Controller::SpiderUndoPerformer::kLastGameKey};
    game.iconPaths = {"Sprites/UI/game_spider"};
    game.solverGame = "spider";
    games.add(std::move(game));
}

} // namespace Cardora::App
