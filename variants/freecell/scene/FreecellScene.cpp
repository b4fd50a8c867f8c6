// The Freecell table scene. Sections:
//   1. the table struct the builder fills;
//   2. piles and cards;
//   3. the button bar;
//   4. the windows the game has its own way, and the settings of the shared ones;
//   5. the managers and the wiring between them.

#include "variants/freecell/scene/FreecellScene.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "table/ControlRegistry.h"
#include "table/SceneWidgets.h"
#include "table/TableChrome.h"
#include "table/TableFrame.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellConfig.h"
#include "variants/freecell/FreecellDeck.h"
#include "variants/freecell/FreecellHintManager.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/freecell/scene/FreecellGame.h"

#include <string>
#include <tuple>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = FreecellTableLayout;
namespace W = SceneWidgets;
using TableChrome::kSoftText;
using TableChrome::onClick;
using TableChrome::Section;

namespace {

constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
constexpr TableChrome::CardShape kCardShape{kCardSize, Layout::kCardPivot};

// --- 1. The table ---------------------------------------------------------------------------

// Everything the builder wires together.
using Table = TableChrome::GameParts<FreecellCardLogic, FreecellHintManager, FreecellUndoPerformer>;

// --- 2. Piles and cards ---------------------------------------------------------------------

Engine::Vector2 topRowSlot(int slot) {
    return {Layout::slotX(slot), Layout::kTopRowY};
}

FreecellDeck* addPile(Table& table, const std::string& name, Engine::Vector2 position,
                      const std::string& slotImage) {
    return TableChrome::addPile<FreecellDeck>(table, *table.logic, name, position, kCardShape,
                                              slotImage);
}

// The pile moves between two top-row slots with the hand orientation.
void addHandPlacement(Table& table, FreecellDeck* deck, int rightSlot, int leftSlot) {
    TableChrome::addHandPlacement(table, *table.logic, *deck, topRowSlot(rightSlot),
                                  topRowSlot(leftSlot), kCardShape);
}

void buildPiles(Table& table) {
    FreecellCardLogic& logic = *table.logic;
    // The stock comes first, so every slot drawn later lies over it: it shows nothing, and a
    // click reaches it only between the two halves of the top row, where it does nothing.
    Engine::GameObject* stockObject = W::placed(
        *table.piles, "Stock", {Layout::kStockX, Layout::kTopRowY}, kCardSize, Layout::kCardPivot);
    auto* stock = stockObject->addComponent<FreecellDeck>();
    stock->CardLogicComponent = &logic;
    stock->_backgroundImage = W::addImage(*stockObject, "", Engine::Color::clear());
    logic.PackDeck = stock;

    for (int i = 0; i < Layout::kFreeCellSlots; ++i) {
        FreecellDeck* cell =
            addPile(table, "FreeCell" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstCellSlot + i), "freecell_deck_empty");
        addHandPlacement(table, cell, Layout::kRightFirstCellSlot + i,
                         Layout::kLeftFirstCellSlot + i);
        logic.FreecellDeckArray.push_back(cell);
    }
    for (int i = 0; i < Layout::kFoundations; ++i) {
        FreecellDeck* foundation =
            addPile(table, "Foundation" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstFoundationSlot + i), "ace_deck_empty");
        addHandPlacement(table, foundation, Layout::kRightFirstFoundationSlot + i,
                         Layout::kLeftFirstFoundationSlot + i);
        logic.AceDeckArray.push_back(foundation);
    }
    for (int i = 0; i < Layout::kColumns; ++i)
        logic.BottomDeckArray.push_back(addPile(table, "Column" + std::to_string(i),
                                                {Layout::slotX(i), Layout::kTableauY},
                                                "bottom_deck_empty"));

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference =
        W::placed(*table.piles, "CorrectlyDeck", {Layout::kStockX, Layout::kTopRowY}, kCardSize,
                  Layout::kCardPivot);
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

void buildCards(Table& table) {
    const Engine::Vector2 stock{Layout::kStockX, Layout::kTopRowY};
    TableChrome::addCards<FreecellCard>(*table.logic, Model::Config::FREECELL_CARD_NUMS, stock,
                                        kCardShape);
    TableChrome::addParticleStars(*table.logic, stock);
}

// --- 3. The button bar ----------------------------------------------------------------------

void buildBottomPanel(Table& table) {
    TableChrome::BottomBarStyle style;
    style.buttonY = 88;
    style.countedUndo = table.config.countedUndo;
    TableChrome::buildBottomPanel(table, *table.hints, *table.undo, style);
}

// --- 4. Windows -----------------------------------------------------------------------------

// The toggles of one set of new-game choices, by the controller's field names.
struct ChoiceFields {
    const char* suffix; // "" for the dialog, "FirstTime" for the first-start panel
    Engine::Toggle** one;
    Engine::Toggle** two;
    Engine::Toggle** four;
    Engine::Toggle** random;
    Engine::Toggle** easy;
};

// The free-cell count in the left column and the kind of deal in the right one, each an
// exclusive group, headed at `top`; four cells and random deals until the controller shows the
// running game's.
void addChoices(Table& table, Engine::GameObject& panel, float top, const ChoiceFields& fields) {
    constexpr float kLeft = 240;
    constexpr float kRight = 680;
    constexpr float kRow = 88;
    // Each caption starts where its toggles' rings do.
    for (auto [name, caption, key, x] :
         {std::tuple{"CellsCaption", "Free cells", "freecell.choices.cells.caption", kLeft},
          std::tuple{"DealsCaption", "Deals", "freecell.choices.deals.caption", kRight}}) {
        Engine::Text* label =
            W::addLabel(panel, name, caption, {x + 10, top}, {420, 50}, 32, false, kSoftText);
        label->setAlignment(Engine::TextAlignment::Left);
        W::keyed(label, key);
    }
    Engine::GameObject* cells = W::stretched(panel, "CellChoice");
    Engine::GameObject* deals = W::stretched(panel, "DealChoice");
    auto* cellGroup = cells->addComponent<Engine::ToggleGroup>();
    auto* dealGroup = deals->addComponent<Engine::ToggleGroup>();
    struct Choice {
        Engine::GameObject* parent;
        Engine::ToggleGroup* group;
        const char* field;
        const char* caption;
        const char* key;
        Engine::Vector2 at;
        Engine::Toggle** target;
    };
    const Choice choices[] = {
        {cells,
         cellGroup,
         "_oneFreecellToggle",
         "1 free cell",
         "freecell.choices.cells.one",
         {kLeft, top - kRow},
         fields.one},
        {cells,
         cellGroup,
         "_twoFreecellToggle",
         "2 free cells",
         "freecell.choices.cells.two",
         {kLeft, top - 2 * kRow},
         fields.two},
        {cells,
         cellGroup,
         "_fourFreecellToggle",
         "4 free cells",
         "freecell.choices.cells.four",
         {kLeft, top - 3 * kRow},
         fields.four},
        {deals,
         dealGroup,
         "_randomToggle",
         "Random",
         "freecell.choices.deals.random",
         {kRight, top - kRow},
         fields.random},
        {deals,
         dealGroup,
         "_easyToggle",
         "Easy",
         "freecell.choices.deals.easy",
         {kRight, top - 2 * kRow},
         fields.easy},
    };
    for (const Choice& c : choices) {
        std::string field = std::string(c.field) + fields.suffix;
        *c.target = W::addRadioToggle(*c.parent, field.substr(1), c.caption, c.at, c.group, c.key);
        table.controls->AddToggle("FreecellCardLogic." + field, *c.target);
    }
    (*fields.four)->setIsOnWithoutNotify(true);
    (*fields.random)->setIsOnWithoutNotify(true);
}

void buildNewGameWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = TableChrome::openNewGameWindow(table, windows, {900, 900});

    FreecellCardLogic& logic = *table.logic;
    addChoices(table, *w.panel, 700,
               {"", &logic._oneFreecellToggle, &logic._twoFreecellToggle,
                &logic._fourFreecellToggle, &logic._randomToggle, &logic._easyToggle});

    TableChrome::addNewGameButtons(table, *w.panel, 450, 290);
}

const Section kRules[] = {
    {"The aim",
     "Move all fifty-two cards to the four foundations at the top right of the table. Each "
     "foundation holds a single suit, built up in order from the ace to the king. When all "
     "four are complete, you have won.",
     "freecell.rules.aim"},
    {"The deal",
     "Every card is dealt face up into eight columns: the first four hold seven cards, the "
     "other four hold six. Nothing is hidden, so almost every deal can be won with careful "
     "play.",
     "freecell.rules.deal"},
    {"Building the columns",
     "A card may be placed on a column whose top card is one rank higher and of the other "
     "colour: a red six on a black seven, a black jack on a red queen. Any card may fill an "
     "empty column.",
     "freecell.rules.columns"},
    {"The free cells",
     "The cells at the top left each hold one card of your choice while you make room "
     "elsewhere. Only the top card of a column can go into a cell, and a card in a cell can "
     "go on to a column or a foundation whenever it fits there.",
     "freecell.rules.cells"},
    {"Moving several cards",
     "A run of cards in order, alternating in colour, moves as one when there is room to "
     "carry it card by card: one card more than the number of empty cells, doubled for every "
     "empty column. With four empty cells and no empty column you can move five cards at "
     "once.",
     "freecell.rules.moving"},
    {"The foundations",
     "An ace can start a foundation as soon as it comes free; the two, three and so on of the "
     "same suit follow. Cards on the foundations stay there.",
     "freecell.rules.foundations"},
    {"Scoring",
     "Every card sent to a foundation earns 10 points. The clock starts with your first move, "
     "and every 30 seconds of play cost 30 points, though the score never drops below zero. "
     "A win adds a time bonus: the faster you finish, the bigger it is.",
     "freecell.rules.scoring"},
    {"Help along the way",
     "Tap a card to send it to the best place for it. The hint button shows the moves you can "
     "make, one after another, and undo takes back your last move. The auto-complete button plays "
     "the safe moves for you, one after another, sending cards to the foundations and onto other "
     "columns; it leaves the free cells and empty columns to you.",
     "freecell.rules.help"},
    {"Your choices",
     "Pick one, two or four free cells when you start a new game, or ask for an easy deal, "
     "which buries the high cards and brings the low ones up (an easy game always has four "
     "cells). Replay deals the same cards again, so you can try another plan. The settings "
     "switch the sound, auto-complete, a left-handed layout and the button bar, and let you "
     "choose the table, the card backs and the card faces you like best.",
     "freecell.rules.choices"},
};

const Section kTutorialTips[] = {
    {"1. Fill the foundations",
     "Send every card to the four piles at the top right, one suit each, from ace to king.",
     "freecell.tutorial.1"},
    {"2. Build down the columns",
     "Put a card on one a rank higher and of the other colour: a red 6 on a black 7.",
     "freecell.tutorial.2"},
    {"3. Use the free cells",
     "Park a card in a free cell to uncover the one beneath it. Any card may fill an empty "
     "column.",
     "freecell.tutorial.3"},
    {"4. Stuck?",
     "Tap a card to move it where it fits, or press the hint button to see your moves.",
     "freecell.tutorial.4"},
};

// The first game of an installation: the player's choices on the panel, when they differ from
// the game dealt under it, start a game of their own once the panel has closed.
void playFirstGame(GameManager& session, FreecellCardLogic& logic, UndoPerformer& undo) {
    session.HideNewGameFirstStart();
    bool chosen = logic.TempFreecellAmountType != logic.CurrentFreecellAmountType ||
                  logic.TempFreecellDifficulty != logic.CurrentDifficultyType;
    if (!chosen)
        return;
    FreecellCardLogic* l = &logic;
    UndoPerformer* u = &undo;
    session.InvokeAction(
        [l, u] {
            l->OnNewGameStart();
            l->Shuffle(Deal::New);
            u->ResetUndoStates();
        },
        GameManager::kWindowCloseDelay);
}

void buildWindows(Table& table) {
    Engine::GameObject* windows = W::stretched(*table.root, "Windows");
    buildNewGameWindow(table, *windows);
    TableChrome::buildSettingsWindow(table, *windows, table.logic, {1075, 785, 495});
    TableChrome::buildRulesWindow(table, *windows, "HOW TO PLAY FREECELL", kRules, 1320, 1580,
                                  "freecell.rules.title");
    // Freecell keeps one record for every cell count and difficulty, so the window has no choice.
    TableChrome::StatisticsLayout statistics;
    statistics.versionText = "GAME VERSION V." + Engine::Application::version();
    TableChrome::buildStatisticsWindow(table, *windows, statistics);
    TableChrome::buildRewardWindow(table, *windows, 700, 540);
    const TableChrome::QuestionLayout question{560, 400, 130};
    TableChrome::buildExitWindow(table, *windows, question,
                                 "Are you sure you want to leave the table?", "freecell.exit.text");
    // Offered at start when the last game was saved: continuing it brings back its free cells
    // and difficulty; a new game uses the table's own options.
    TableChrome::buildContinueWindow(table, *windows, question);
    TableChrome::buildTutorialWindow(table, *windows, kTutorialTips, {});
    TableChrome::FirstStartLayout firstStart;
    firstStart.panelHeight = 1320;
    firstStart.iconY = 1110;
    firstStart.iconSize = 210;
    firstStart.iconPath = "Sprites/UI/game_freecell";
    firstStart.title = "WELCOME TO FREECELL";
    firstStart.titleKey = "freecell.welcome.title";
    firstStart.titleY = 945;
    firstStart.text = "Every card lies face up: sort them onto the four foundations, ace to king, "
                      "with the free cells to help. Choose your first game.";
    firstStart.textKey = "freecell.welcome.text";
    firstStart.textTop = 890;
    GameManager* s = table.session;
    FreecellUndoPerformer* undo = table.undo;
    FreecellCardLogic* l = table.logic;
    TableChrome::buildFirstStartWindow(
        table, *windows, firstStart, [s, l, undo] { playFirstGame(*s, *l, *undo); },
        [&table](Engine::GameObject& panel) {
            FreecellCardLogic& logic = *table.logic;
            addChoices(table, panel, 680,
                       {"FirstTime", &logic._oneFreecellToggleFirstTime,
                        &logic._twoFreecellToggleFirstTime, &logic._fourFreecellToggleFirstTime,
                        &logic._randomToggleFirstTime, &logic._easyToggleFirstTime});
        });
    // The win window goes on top: a game can be won while nothing else is open.
    TableChrome::buildWinWindow(table, *windows);
}

// --- 5. Managers and wiring -----------------------------------------------------------------

void wire(Table& table) {
    TableChrome::wireCardLogic(table);
    // The running options before the first game of a run: four cells (room for any saved game)
    // and random deals.
    table.logic->SetFreecellAmountImmediately(FreecellAmountType::FourFreeCell);
    table.logic->SetFreecellDifficultyImmediately(FreecellDifficultyType::Random);
    TableChrome::wireManagers(table, FreecellStatisticsKeys);
}

} // namespace

void buildFreecellScene(Engine::Scene& scene) {
    // The session keeps its default settings: the saved game offered at start, undo without a
    // limit, auto-complete offered whenever it is safe.
    Table table;
    Engine::GameObject& cards = TableChrome::buildLayers(table, scene, "FreecellTable");
    table.frame->setLandscapeContent(Layout::kLandscapeContent);
    table.logic = cards.addComponent<FreecellCardLogic>();
    TableChrome::buildManagers(table, scene);

    buildPiles(table);
    buildCards(table);
    TableChrome::buildTopBar(table);
    buildBottomPanel(table);
    buildWindows(table);
    wire(table);
}

} // namespace Cardora::App
