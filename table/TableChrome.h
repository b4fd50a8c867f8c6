#pragma once

// What every table scene has around its cards: the managers every game shares, the top bar,
// the sliding button bar and the windows of the session. The game's own builder places the
// piles and cards, adds its own hint and undo managers, and passes in whatever it does its own
// way (texts, sizes, the extra choices of its dialogs).

#include "core/AutoCompleteMode.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/StatisticsController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "table/ControlRegistry.h"
#include "table/SceneWidgets.h"
#include "table/TableSessionConfig.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Cardora::Controller {
class AutoCompleteManager;
class CardLogic;
class CardShirtManager;
class AudioController;
class TutorialManager;
class CongratulationManager;
class GameManager;
class HintManager;
class UndoPerformer;
class ICardCollection;
} // namespace Cardora::Controller

namespace Cardora::App::TableChrome {

inline constexpr Engine::Color kPanelText = Engine::Color::rgba8(50, 50, 50);
inline constexpr Engine::Color kAccentText = Engine::Color::rgba8(30, 110, 70);
inline constexpr Engine::Color kSoftText = Engine::Color::rgba8(105, 105, 100);
inline constexpr Engine::Vector2 kWideButton{560, 112};

class BottomBarSlide;
} // namespace Cardora::App::TableChrome

namespace Cardora::App {
class TableFrame;
}

namespace Cardora::App::TableChrome {

// The objects of a table that do not depend on the game; the game's table extends it.
struct Parts {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* cardLayer = nullptr;
    Engine::GameObject* piles = nullptr;
    Engine::GameObject* managers = nullptr;
    Engine::Image* background = nullptr;
    ControlRegistry* controls = nullptr;
    Controller::GameManager* session = nullptr;
    Controller::AutoCompleteManager* autoComplete = nullptr;
    StatisticsController* statistics = nullptr;
    Controller::CardShirtManager* appearance = nullptr;
    Controller::AudioController* audio = nullptr;
    Controller::TutorialManager* tutorial = nullptr;
    Controller::CongratulationManager* greetings = nullptr;
    BottomBarSlide* barSlide = nullptr;
    // Lays the table out for the canvas's shape; on the root.
    TableFrame* frame = nullptr;
};

// A game's table: the shared parts, the session's configuration, and the game's own rules
// controller, hint manager and undo performer.
template <class Logic, class Hints, class Undo>
struct GameParts : Parts {
    TableSessionConfig config;
    Logic* logic = nullptr;
    Hints* hints = nullptr;
    Undo* undo = nullptr;
};

// --- Piles and cards --------------------------------------------------------------------------

// The size of a card slot and the point of it that its position gives.
struct CardShape {
    Engine::Vector2 size;
    Engine::Vector2 pivot;
};

// The picture an empty pile shows: `slotImage` of the pile art.
Engine::Image* addPileImage(Engine::GameObject& pile, const std::string& slotImage);

// A pile of the game's deck type, named `name`, on the table's piles object.
template <class DeckType>
DeckType* addPile(Parts& table, Controller::CardLogic& logic, const std::string& name,
                  Engine::Vector2 position, CardShape shape, const std::string& slotImage) {
    Engine::GameObject* object =
        SceneWidgets::placed(*table.piles, name, position, shape.size, shape.pivot);
    Engine::Image* image = addPileImage(*object, slotImage);
    auto* deck = object->addComponent<DeckType>();
    deck->CardLogicComponent = &logic;
    deck->_backgroundImage = image;
    return deck;
}

// The pile moves between the two places with the hand orientation.
void addHandPlacement(Parts& table, Controller::CardLogic& logic, Controller::Deck& deck,
                      Engine::Vector2 right, Engine::Vector2 left, CardShape shape);

// `count` cards of the game's card type, on the card logic's object at `at`.
template <class CardType>
void addCards(Controller::CardLogic& logic, int count, Engine::Vector2 at, CardShape shape) {
    Engine::GameObject& holder = logic.gameObject();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object =
            SceneWidgets::placed(holder, "Card" + std::to_string(i), at, shape.size, shape.pivot);
        Engine::Image* image = SceneWidgets::addImage(*object, "");
        auto* card = object->addComponent<CardType>();
        card->CardLogicComponent = &logic;
        card->BackgroundImage = image;
        card->CardRect = &object->transform();
        logic.CardsArray.push_back(card);
    }
}

// The stars of a won game, after the cards on the card logic's object.
void addParticleStars(Controller::CardLogic& logic, Engine::Vector2 at);

// --- Managers, bars and windows ---------------------------------------------------------------

// Registers the button under its handler's name and makes its click run the handler.
void onClick(Parts& table, Engine::Button* button, const std::string& handler,
             std::function<void()> action);

// The table's canvas root named `rootName`, its background, its frame and the content the
// frame scales, holding the card layer with the piles' object; returns the object the game's
// card logic goes on. The game tells the frame which part of its design a landscape table keeps
// in view.
Engine::GameObject& buildLayers(Parts& table, Engine::Scene& scene, const std::string& rootName);

// The managers' root, first in the scene so that they wake before the table they serve, and
// the managers in the order they wake: audio, appearance, statistics and session first, then
// whatever `addGameManagers` adds (the game's hints and undo), then auto-complete, tutorial,
// greetings and the back key.
void buildManagers(Parts& table, Engine::Scene& scene,
                   const std::function<void()>& addGameManagers);
// The same with the game's own hint manager and undo performer.
template <class Logic, class Hints, class Undo>
void buildManagers(GameParts<Logic, Hints, Undo>& table, Engine::Scene& scene) {
    buildManagers(table, scene, [&table] {
        table.hints = table.managers->template addComponent<Hints>();
        table.undo = table.managers->template addComponent<Undo>();
    });
}

// Binds the card logic to the table's parts, then sets its colours and sizes its deal. The game
// sets up its own options after this and before `wireManagers`.
void wireCardLogic(Parts& table, Controller::CardLogic& logic, Controller::HintManager& hints,
                   Controller::UndoPerformer& undo);
template <class Logic, class Hints, class Undo>
void wireCardLogic(GameParts<Logic, Hints, Undo>& table) {
    wireCardLogic(table, *table.logic, *table.hints, *table.undo);
}
// Binds the managers to the table's parts, then sets the table's configuration on them.
void wireManagers(Parts& table, Controller::CardLogic& logic, Controller::HintManager& hints,
                  Controller::UndoPerformer& undo, const TableSessionConfig& config,
                  const std::vector<std::string>& statisticsKeys);
template <class Logic, class Hints, class Undo>
void wireManagers(GameParts<Logic, Hints, Undo>& table,
                  const std::vector<std::string>& statisticsKeys) {
    wireManagers(table, *table.logic, *table.hints, *table.undo, table.config, statisticsKeys);
}

// The undo allowance of a table: counted (starting full at `allowance`, refilled by rewarded
// videos, with the badge that offers them) or unlimited. The scene's configuration sets it when
// the table is built; the driver's `option counted-undo` changes it later.
inline constexpr std::string_view kUndoBadgeName = "GetUndo";
void applyUndoAllowance(Controller::UndoPerformer& undo, bool counted, int allowance);

void buildTopBar(Parts& table);

// Where the games' button bars differ.
struct BottomBarStyle {
    float buttonY = 88;
    // The undo button pulses while its rewarded video is on offer.
    bool pulseUndo = false;
    // The "more undos" badge on the undo button: shown only with a counted allowance.
    bool countedUndo = false;
    Engine::Vector2 badgeAnchor{1, 0};
    Engine::Vector2 badgeOffset{-16, 40};
    Engine::Vector2 badgeSize{56, 56};
};

void buildBottomPanel(Parts& table, Controller::HintManager& hints, Controller::UndoPerformer& undo,
                      const BottomBarStyle& style);

// The new-game dialog: `open` makes the window and its title, the game adds its choices, and
// `addNewGameButtons` puts the two deal buttons (the second 140 below the first) and the close.
SceneWidgets::Window openNewGameWindow(Parts& table, Engine::GameObject& windows,
                                       Engine::Vector2 panelSize);
void addNewGameButtons(Parts& table, Engine::GameObject& panel, float x, float firstY);

void buildWinWindow(Parts& table, Engine::GameObject& windows);

// The settings window with the switches and the three rows of appearance choices at `rowYs`.
void buildSettingsWindow(Parts& table, Engine::GameObject& windows,
                         Controller::ICardCollection* cards, std::array<float, 3> rowYs);

struct Section {
    const char* heading;
    const char* body;
    // The localization keys of the two texts are key + ".title" and key + ".text"; none: the
    // section stays in English.
    const char* key = nullptr;
};

// The scrolling rules text under `title` (localized by `titleKey`); the view hangs from
// `viewTop`.
void buildRulesWindow(Parts& table, Engine::GameObject& windows, const std::string& title,
                      std::span<const Section> sections, float viewHeight, float viewTop,
                      std::string_view titleKey = {});

struct StatisticsLayout {
    float panelHeight = 1300;
    float firstRowY = 1080;
    std::string versionText;
    float versionY = 330;
    float backY = 170;
};

// `extras` adds what the game puts under the title (the choice of record).
void buildStatisticsWindow(Parts& table, Engine::GameObject& windows,
                           const StatisticsLayout& layout,
                           const std::function<void(Engine::GameObject& panel)>& extras = {});

// The two questions with two answers, the second (primary) on the right.
struct QuestionLayout {
    float panelHeight = 560;
    float textTop = 400;
    float buttonY = 130;
};

// The game's `text` under the question, localized by `textKey`.
void buildExitWindow(Parts& table, Engine::GameObject& windows, const QuestionLayout& layout,
                     const std::string& text, std::string_view textKey = {});
void buildContinueWindow(Parts& table, Engine::GameObject& windows, const QuestionLayout& layout);

struct FirstStartLayout {
    float panelHeight = 1040;
    float iconY = 820;
    float iconSize = 230;
    std::string iconPath;
    std::string title;
    float titleY = 640;
    std::string text;
    float textTop = 580;
    // The localization keys of the title and the text; none: they stay in English.
    std::string titleKey;
    std::string textKey;
};

// The welcome panel of a first start. `extras` adds the game's choices under the text;
// `close` closes the panel, both after "HOW TO PLAY" (before the tutorial opens) and on "PLAY".
void buildFirstStartWindow(Parts& table, Engine::GameObject& windows,
                           const FirstStartLayout& layout, std::function<void()> close,
                           const std::function<void(Engine::GameObject& panel)>& extras = {});

struct TutorialLayout {
    float panelHeight = 1240;
    float top = 1060;
    int headingSize = 40;
    float headingGap = 10;
    int bodySize = 35;
    float sectionGap = 44;
};

void buildTutorialWindow(Parts& table, Engine::GameObject& windows, std::span<const Section> tips,
                         const TutorialLayout& layout);

// The rewarded-video offer; its texts hang from `textTop`.
void buildRewardWindow(Parts& table, Engine::GameObject& windows, float panelHeight, float textTop);

} // namespace Cardora::App::TableChrome
