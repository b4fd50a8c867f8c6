// The Spider table scene. Sections:
//   1. the table struct the builder fills;
//   2. piles and cards;
//   3. the button bar;
//   4. the windows the game has its own way, and the settings of the shared ones;
//   5. the managers and the wiring between them.

#include "variants/spider/scene/SpiderScene.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "table/ControlRegistry.h"
#include "table/SceneWidgets.h"
#include "table/TableChrome.h"
#include "table/TableFrame.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderConfig.h"
#include "variants/spider/SpiderDeck.h"
#include "variants/spider/SpiderHintManager.h"
#include "variants/spider/SpiderUndoPerformer.h"
#include "variants/spider/scene/SpiderGame.h"

#include <string>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = SpiderTableLayout;
namespace W = SceneWidgets;
using TableChrome::kSoftText;
using TableChrome::onClick;
using TableChrome::Section;

namespace {

// Builds the Spider table in a scene and hands the card logic, hints, undo and session the objects
// they work on. Both public functions at the end lead to buildTable, which fills one local Table
// step by step; later steps read the pointers that earlier ones stored there, so their order
// matters. Shared helpers from TableChrome and SceneWidgets make the widgets, while the code here
// supplies what is particular to Spider: pile positions, the suit choice, texts and window sizes.
// The Table is gone once buildTable returns, so a callback must copy the pointers it needs and
// never hold a reference to it.
constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
constexpr TableChrome::CardShape kCardShape{kCardSize, Layout::kCardPivot};

// --- 1. The table ---------------------------------------------------------------------------

// Everything the builder wires together.
using Table = TableChrome::GameParts<SpiderCardLogic, SpiderHintManager, SpiderUndoPerformer>;

// --- 2. Piles and cards ---------------------------------------------------------------------

Engine::Vector2 topRow(float x) {
    // This y belongs to the card's pivot, not its centre. With a pivot height of 0.9 and cards 126
    // high, the row sits at 1700 - 12.6 = 1687.4, which puts the cards' top edge exactly at 1700.
    return {x, Layout::kTopRowY};
}

// Dereferences table.logic, so the logic component has to exist before the first pile is added.
// The name must differ for each pile, which the callers ensure with an index.
SpiderDeck* addPile(Table& table, const std::string& name, Engine::Vector2 position,
                    const std::string& slotImage) {
    return TableChrome::addPile<SpiderDeck>(table, *table.logic, name, position, kCardShape,
                                            slotImage);
}

// The pile moves between two places of the top row with the hand orientation.
void addHandPlacement(Table& table, SpiderDeck* deck, float rightX, float leftX) {
    // The right-handed position comes first, then the left-handed one; swapping them would mirror
    // the row for the wrong hand.
    TableChrome::addHandPlacement(table, *table.logic, *deck, topRow(rightX), topRow(leftX),
                                  kCardShape);
}

// Creates the piles in the order foundations, columns, stock, which gives the numbering 0-7, 8-17
// and 18 that the header documents. Keep that order when adding a pile.
void buildPiles(Table& table) {
    SpiderCardLogic& logic = *table.logic;
    for (int i = 0; i < Layout::kFoundations; ++i) {
        // Both hands keep the foundations in the same left-to-right order, only two slots apart.
        // Foundation 0 lies at slot 0 (x about 61.4) or slot 2 (about 274.1), foundation 7 at slot
        // 7 (about 805.9) or slot 9 (about 1018.6).
        float rightX = Layout::slotX(Layout::kRightFirstFoundationSlot + i);
        float leftX = Layout::slotX(Layout::kLeftFirstFoundationSlot + i);
        SpiderDeck* foundation =
            addPile(table, "Foundation" + std::to_string(i), topRow(rightX), "ace_deck_empty");
        addHandPlacement(table, foundation, rightX, leftX);
        // The index in this array equals the number in the pile's name, as it does for the columns
        // below.
        logic.AceDeckArray.push_back(foundation);
    }
    // The columns get no hand placement: they fill the whole width, so they stay where they are
    // for either hand.
    for (int i = 0; i < Layout::kColumns; ++i)
        logic.BottomDeckArray.push_back(addPile(table, "Column" + std::to_string(i),
                                                {Layout::slotX(i), Layout::kTableauY},
                                                "bottom_deck_empty"));
    // The empty slot's picture comes from the logic and not from a fixed name as with the other
    // piles.
    SpiderDeck* stock =
        addPile(table, "Stock", topRow(Layout::kRightStockX), logic.PackNoneImage());
    // The left-handed x is not the centre of slot 0. The groups spread leftwards from the stock's
    // position in steps of 30, so it starts four steps further right, at about 61.4 + 120 = 181.4,
    // and the outermost group ends up over the first column.
    addHandPlacement(table, stock, Layout::kRightStockX, Layout::kLeftStockX);
    logic.PackDeck = stock;

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference = W::placed(
        *table.piles, "CorrectlyDeck", topRow(Layout::kRightStockX), kCardSize, Layout::kCardPivot);
    // Only the transform of this slot is wanted, so the object is switched off. It must stay in
    // the scene all the same, because the logic keeps a pointer to that transform.
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

// Every card starts out on the right-handed stock position, whichever hand is in use; dealing and
// placing them is left to the logic. The star particles start from the same point.
void buildCards(Table& table) {
    TableChrome::addCards<SpiderCard>(*table.logic, Model::Config::SPIDER_CARD_NUMS,
                                      topRow(Layout::kRightStockX), kCardShape);
    TableChrome::addParticleStars(*table.logic, topRow(Layout::kRightStockX));
}

// --- 3. The button bar ----------------------------------------------------------------------

void buildBottomPanel(Table& table) {
    TableChrome::BottomBarStyle style;
    style.buttonY = 92;
    // Carries the caller's setting into the bar, which makes this the place where a table built
    // with countedUndo differs in its undo button.
    style.countedUndo = table.config.countedUndo;
    TableChrome::buildBottomPanel(table, *table.hints, *table.undo, style);
}

// --- 4. Windows -----------------------------------------------------------------------------

// The new-game dialog's suit choice: an exclusive group of three.
void buildNewGameWindow(Table& table, Engine::GameObject& windows) {
    // Adds the suit choice between the shared window frame and the shared buttons. The three
    // toggles are stored straight into the logic's own fields, so the logic can read the player's
    // choice without looking widgets up.
    W::Window w = TableChrome::openNewGameWindow(table, windows, {860, 920});

    W::keyed(W::addLabel(*w.panel, "SuitsCaption", "Suits in play", {430, 720}, {700, 50}, 32,
                         false, kSoftText),
             "spider.newgame.suits.caption");
    Engine::GameObject* suits = W::placed(*w.panel, "Suits", {430, 545}, {860, 300});
    auto* group = suits->addComponent<Engine::ToggleGroup>();
    SpiderCardLogic& logic = *table.logic;
    // One row of the choice. The toggle member points at the logic's pointer field, so the loop
    // can fill a different field on each pass.
    struct Choice {
        const char* name;
        const char* caption;
        const char* key;
        float y;
        Engine::Toggle** toggle;
    };
    const Choice choices[] = {
        {"_oneSuitToggle", "One suit", "spider.newgame.suits.one", 245, &logic._oneSuitToggle},
        {"_twoSuitsToggle", "Two suits", "spider.newgame.suits.two", 150, &logic._twoSuitsToggle},
        {"_fourSuitsToggle", "Four suits", "spider.newgame.suits.four", 55,
         &logic._fourSuitsToggle},
    };
    // The same name serves twice. Adding 1 skips the leading underscore, so the widget is called
    // "oneSuitToggle", while the registry key keeps it: "SpiderCardLogic._oneSuitToggle". A name
    // without that underscore would lose its first letter.
    for (const Choice& choice : choices) {
        *choice.toggle = W::addRadioToggle(*suits, choice.name + 1, choice.caption, {430, choice.y},
                                           group, choice.key);
        table.controls->AddToggle(std::string("SpiderCardLogic.") + choice.name, *choice.toggle);
    }
    // Has to follow the loop, which sets this pointer. Selecting without notifying gives the group
    // a starting choice of one suit without running change listeners while the table is still
    // being built.
    logic._oneSuitToggle->setIsOnWithoutNotify(true);

    TableChrome::addNewGameButtons(table, *w.panel, 430, 270);
}

// The text states the game's numbers outright: 4 x 6 + 6 x 5 = 54 cards dealt and 50 left, enough
// for five deals of ten. Nothing ties it to the logic or the layout constants, so a change to
// dealing, scoring or moves has to be repeated here. The last string of each section is its text
// key.
const Section kRules[] = {
    {"The aim",
     "Build eight runs in the columns, each from the king down to the ace in a single suit. A "
     "finished run leaves the table for one of the eight slots at the top. When all eight are "
     "filled, you have won.",
     "spider.rules.aim"},
    {"The deal",
     "Two packs, 104 cards, are dealt into ten columns: the first four hold six cards, the "
     "other six hold five. Only the top card of each column lies face up. The other fifty "
     "cards wait face down in the stock, enough for five more deals.",
     "spider.rules.deal"},
    {"Building the columns",
     "A card may be placed on any card one rank higher, whatever its suit: a seven on any "
     "eight. But only a run in order and of one suit, such as the nine, eight and seven of "
     "hearts, moves as one. Whenever a face-down card is uncovered, it turns face up.",
     "spider.rules.columns"},
    {"Empty columns",
     "Any card, or any run of one suit, may fill an empty column. Empty columns are the most "
     "valuable room on the table: use them to sort the suits out.",
     "spider.rules.empty"},
    {"The stock",
     "Tap the stock to deal one card face up onto every column. There is no deal while a "
     "column is empty, so fill it first. After five deals the stock is used up.",
     "spider.rules.stock"},
    {"Completed runs",
     "As soon as a column ends in a whole run from king to ace of one suit, the run is taken "
     "off to the next empty slot at the top, and the card beneath it turns face up. This can "
     "happen during a deal too.",
     "spider.rules.runs"},
    {"Scoring",
     "Every move earns 10 points, and every completed run another 10. The clock starts with "
     "your first move, and every 30 seconds of play cost 30 points, though the score never "
     "drops below zero. A win adds a time bonus: the faster you finish, the bigger it is.",
     "spider.rules.scoring"},
    {"Help along the way",
     "Tap a card to send it to a place where it fits. The hint button shows the moves you can "
     "make, one after another, and undo takes back your last move or deal. The auto-complete "
     "button plays the safe moves for you, one after another, moving cards onto other columns; it "
     "leaves empty columns and the stock to you.",
     "spider.rules.help"},
    {"Your choices",
     "Pick one suit (all spades) for a gentle game, two suits (spades and hearts) or all four "
     "suits for the full challenge when you start a new game; replay deals the same cards "
     "again. The settings switch the sound, auto-complete, a left-handed layout and the button "
     "bar, and let you choose the table, the card backs and the card faces you like best.",
     "spider.rules.choices"},
};

// A short form of the rules above; the two must agree, and the numbers in the titles have to
// follow the order of the entries.
const Section kTutorialTips[] = {
    {"1. Build down, any suit", "Put a card on any card one rank higher: a 7 on an 8 of any suit.",
     "spider.tutorial.1"},
    {"2. Runs of one suit move together",
     "A run like the 9, 8 and 7 of hearts moves as one; mixed suits come apart.",
     "spider.tutorial.2"},
    {"3. King to ace clears a run",
     "A whole run of one suit leaves the table. Clear all eight to win.", "spider.tutorial.3"},
    {"4. Deal from the stock",
     "Tap the stock for a new card on every column. Fill any empty column first.",
     "spider.tutorial.4"},
};

// Windows are created from back to front, so the order of these calls decides which one covers
// another.
void buildWindows(Table& table) {
    Engine::GameObject* windows = W::stretched(*table.root, "Windows");
    buildNewGameWindow(table, *windows);
    TableChrome::buildSettingsWindow(table, *windows, table.logic, {1080, 800, 520});
    TableChrome::buildRulesWindow(table, *windows, "HOW TO PLAY SPIDER", kRules, 1330, 1620,
                                  "spider.rules.title");
    // Spider keeps one record for all suit modes, so the window has no choice of record.
    TableChrome::StatisticsLayout statistics;
    statistics.firstRowY = 1060;
    statistics.versionText = "GAME VERSION V." + Engine::Application::version();
    statistics.versionY = 310;
    statistics.backY = 160;
    TableChrome::buildStatisticsWindow(table, *windows, statistics);
    TableChrome::buildRewardWindow(table, *windows, 900, 740);
    // The exit and continue questions share one layout, so changing it resizes both.
    const TableChrome::QuestionLayout question{660, 500, 140};
    TableChrome::buildExitWindow(table, *windows, question,
                                 "Your game is kept, so you can carry on where you left off.",
                                 "spider.exit.text");
    TableChrome::buildContinueWindow(table, *windows, question);
    TableChrome::buildTutorialWindow(table, *windows, kTutorialTips, {1300, 1120, 36, 8, 32, 34});
    TableChrome::FirstStartLayout firstStart;
    firstStart.iconPath = "Sprites/UI/game_spider";
    firstStart.title = "WELCOME TO SPIDER";
    firstStart.titleKey = "spider.welcome.title";
    firstStart.text = "Build eight runs from king to ace, each of one suit, and clear them off the "
                      "table. New to the game? A short tour shows you how.";
    firstStart.textKey = "spider.welcome.text";
    // The session pointer is copied into a local so that the lambda captures it by value.
    // Capturing table instead would leave a dangling reference by the time the button is pressed.
    GameManager* s = table.session;
    TableChrome::buildFirstStartWindow(table, *windows, firstStart,
                                       [s] { s->HideNewGameFirstStart(); });
    // The win window goes on top: a game can be won while nothing else is open.
    TableChrome::buildWinWindow(table, *windows);
}

// --- 5. Managers and wiring -----------------------------------------------------------------

void wire(Table& table) {
    // Runs as the last step, when the piles, cards, bars and windows it connects have all been
    // created.
    TableChrome::wireCardLogic(table);
    TableChrome::wireManagers(table, SpiderStatisticsKeys);
}

// The order is fixed by what each step needs: the layers supply the frame and the cards object,
// that object carries the logic, and the piles, cards and windows dereference the logic. The
// managers come before the button bar, which dereferences the hints and undo.
void buildTable(Engine::Scene& scene, const SpiderSceneConfig& config) {
    Table table;
    table.config = config;
    Engine::GameObject& cards = TableChrome::buildLayers(table, scene, "SpiderTable");
    // The area kept in view runs from y 800 up to 1720 over the full width of 1080, so it leaves
    // out the lower part of the portrait canvas.
    table.frame->setLandscapeContent(Layout::kLandscapeContent);
    table.logic = cards.addComponent<SpiderCardLogic>();
    TableChrome::buildManagers(table, scene);

    buildPiles(table);
    buildCards(table);
    TableChrome::buildTopBar(table);
    buildBottomPanel(table);
    buildWindows(table);
    wire(table);
}

} // namespace

void buildSpiderScene(Engine::Scene& scene) {
    buildTable(scene, SpiderSceneConfig{});
}

Engine::SceneManager::Builder makeSpiderSceneBuilder(const SpiderSceneConfig& config) {
    // The settings are captured by value, so the caller may pass a temporary, and the builder can
    // run again later with the same settings.
    return [config](Engine::Scene& scene) { buildTable(scene, config); };
}

} // namespace Cardora::App
