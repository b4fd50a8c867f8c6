/*
 * Assembles the toy's table from the shared kit and describes the game to a registry. The registry
 * keeps buildToyScene as a callback, which creates the logic, piles, cards and windows and then
 * wires them together. The mode travels through two small functions: chooseMode writes the value
 * for the next game, and readMode reports that of the running one.
 */
#include "tests/games/toy/ToyGame.h"

#include "table/TableChrome.h"
#include "tests/games/toy/ToyRules.h"

#include <optional>
#include <string>

namespace Toy {
namespace {

namespace TableChrome = Cardora::App::TableChrome;

using Table = TableChrome::GameParts<ToyCardLogic, ToyHintManager, ToyUndoPerformer>;

constexpr TableChrome::CardShape kCardShape{{200, 280}, {0.5f, 0.5f}};
constexpr Engine::Vector2 kPileAt{300, 1200};
constexpr Engine::Vector2 kFoundationAt{700, 1200};
constexpr Engine::Vector2 kStockAt{500, 1600};

// Needs table.logic to be set already. The rules take the front of BottomDeckArray and of
// AceDeckArray, so each must get its pile here.
void buildPiles(Table& table) {
    ToyCardLogic& logic = *table.logic;
    auto pile = [&](const char* name, Engine::Vector2 at) {
        return TableChrome::addPile<ToyDeck>(table, logic, name, at, kCardShape,
                                             "bottom_deck_empty");
    };
    logic.BottomDeckArray.push_back(pile("Pile", kPileAt));
    logic.AceDeckArray.push_back(pile("Foundation", kFoundationAt));
    logic.PackDeck = pile("Stock", kStockAt);
    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference = Cardora::App::SceneWidgets::placed(
        *table.piles, "CorrectlyDeck", kStockAt, kCardShape.size, kCardShape.pivot);
    // Only its measurements are wanted, so it is switched off and never drawn.
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

// An empty answer means the value was taken. Any other text is the error the player of a script
// sees, and TempMode then keeps its old value.
std::string chooseMode(ToyCardLogic& toy, int value) {
    if (value != 0 && value != 1)
        return "The toy mode is 0 or 1.";
    toy.TempMode = value;
    return {};
}

// Gives the running game's mode, so after choosing 1 during a mode 0 game it still returns 0 until
// the next deal.
std::optional<int> readMode(const ToyCardLogic& toy) {
    return toy.CurrentMode;
}

} // namespace

// The order matters: the logic must exist before piles and cards are added to it, and the managers
// before the bottom panel dereferences hints and undo. The wiring comes last, when the piles,
// cards and windows it may connect are all in place.
void buildToyScene(Engine::Scene& scene) {
    Table table;
    Engine::GameObject& cards = TableChrome::buildLayers(table, scene, "ToyTable");
    table.logic = cards.addComponent<ToyCardLogic>();
    TableChrome::buildManagers(table, scene);
    buildPiles(table);
    TableChrome::addCards<ToyCard>(*table.logic, kCards, kStockAt, kCardShape);
    TableChrome::buildTopBar(table);
    TableChrome::buildBottomPanel(table, *table.hints, *table.undo, {});
    Engine::GameObject* windows = Cardora::App::SceneWidgets::stretched(*table.root, "Windows");
    TableChrome::buildStatisticsWindow(table, *windows, {});
    TableChrome::buildWinWindow(table, *windows);
    TableChrome::wireCardLogic(table);
    TableChrome::wireManagers(table, kStatisticsKeys);
}

void registerToy(Cardora::App::GameRegistry& games) {
    Cardora::App::GameDescriptor game;
    game.name = "toy";
    game.title = "Toy";
    game.build = buildToyScene;
    game.cardCount = kCards;
    game.options = {Cardora::App::optionOf<ToyCardLogic>("mode", game.title, chooseMode, readMode)};
    // The same list goes to wireManagers, so the description names the record the table is wired
    // with.
    game.statisticsKeys = kStatisticsKeys;
    game.savedGameKeys = {ToyUndoPerformer::kLastGameKey};
    games.add(std::move(game));
}

} // namespace Toy
