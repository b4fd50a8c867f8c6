// The Klondike table scene. Sections:
//   1. the table struct the builder fills;
//   2. piles and cards;
//   3. the button bar;
//   4. the windows the game has its own way, and the settings of the shared ones;
//   5. the managers and the wiring between them.

#include "variants/klondike/scene/KlondikeScene.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Runtime.h"
#include "table/ControlRegistry.h"
#include "table/SceneWidgets.h"
#include "table/TableChrome.h"
#include "table/TableFrame.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeConfig.h"
#include "variants/klondike/KlondikeDeck.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/klondike/scene/KlondikeGame.h"
#include "variants/klondike/scene/KlondikeTableLayout.h"

#include <string>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = KlondikeTableLayout;
namespace W = SceneWidgets;
using TableChrome::kSoftText;
using TableChrome::onClick;
using TableChrome::Section;

namespace {

constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
constexpr TableChrome::CardShape kCardShape{kCardSize, Layout::kCardPivot};

// --- 1. The table ---------------------------------------------------------------------------

// Everything the builder wires together.
using Table = TableChrome::GameParts<KlondikeCardLogic, KlondikeHintManager, KlondikeUndoPerformer>;

// --- 2. Piles and cards ---------------------------------------------------------------------

Engine::Vector2 topRowSlot(int slot) {
    // Slot 0 has its centre at x = 9 + 72 = 81 and each further slot lies 153 to the right, so
    // slot 6 is at 999. The row's y is 1700 - 20.16 = 1679.84.
    return {Layout::slotX(slot), Layout::kTopRowY};
}

// Every pile of this table is made here, so all of them get the card's own size and pivot and are
// tied to the same controller.
KlondikeDeck* addPile(Table& table, const std::string& name, Engine::Vector2 position,
                      const std::string& slotImage) {
    return TableChrome::addPile<KlondikeDeck>(table, *table.logic, name, position, kCardShape,
                                              slotImage);
}

// The pile moves between two top-row slots with the hand orientation.
void addHandPlacement(Table& table, KlondikeDeck* deck, int rightSlot, int leftSlot) {
    // The right-handed slot goes first and the left-handed one second. Swapping them would mirror
    // the table for the wrong hand.
    TableChrome::addHandPlacement(table, *table.logic, *deck, topRowSlot(rightSlot),
                                  topRowSlot(leftSlot), kCardShape);
}

// Foundations, columns, waste and stock are created in the order of the pile numbers, 0-3, 4-10,
// 11 and 12. A pile added in between would break that match.
void buildPiles(Table& table) {
    KlondikeCardLogic& logic = *table.logic;
    for (int i = 0; i < 4; ++i) {
        // Foundation i starts in slot 3 + i and moves to slot i for a left-handed player.
        // Foundation 0 therefore stands at x = 540 or at x = 81.
        KlondikeDeck* foundation =
            addPile(table, "Foundation" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstFoundationSlot + i), "ace_deck_empty");
        addHandPlacement(table, foundation, Layout::kRightFirstFoundationSlot + i,
                         Layout::kLeftFirstFoundationSlot + i);
        logic.AceDeckArray.push_back(foundation);
    }
    // The columns get no hand placement: they fill all seven slots and stay put for either hand.
    // Their y is 1679.84 - 201.6 - 28 = 1450.24.
    for (int i = 0; i < Layout::kColumns; ++i)
        logic.BottomDeckArray.push_back(addPile(table, "Column" + std::to_string(i),
                                                {Layout::slotX(i), Layout::kTableauY},
                                                "bottom_deck_king"));
    logic.WasteDeck =
        addPile(table, "Waste", topRowSlot(Layout::kRightWasteSlot), "waste_deck_empty");
    // The controller's field has the base pile type, so the pointer is cast back. That holds
    // because addPile has just created a KlondikeDeck; the stock below relies on the same.
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.WasteDeck), Layout::kRightWasteSlot,
                     Layout::kLeftWasteSlot);
    // The controller names the picture of the empty stock, whereas the other piles use fixed image
    // names.
    logic.PackDeck =
        addPile(table, "Stock", topRowSlot(Layout::kRightStockSlot), logic.PackNoneImage());
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.PackDeck), Layout::kRightStockSlot,
                     Layout::kLeftStockSlot);

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference =
        W::placed(*table.piles, "CorrectlyDeck", topRowSlot(Layout::kRightStockSlot), kCardSize,
                  Layout::kCardPivot);
    // The reference is switched off because it only serves as a measure and takes no part in the
    // table.
    reference->setActive(false);
    // The controller keeps a pointer into this object, so the object has to stay in the scene for
    // as long as the controller measures with it.
    logic.CorrectlyDeck = &reference->transform();
}

// All cards start at one point, the right-handed stock position, and are spread out only when the
// game places them on piles. The controller must exist already, since the cards are added to it.
void buildCards(Table& table) {
    TableChrome::addCards<KlondikeCard>(*table.logic, Model::Config::KLONDIKE_CARD_NUMS,
                                        topRowSlot(Layout::kRightStockSlot), kCardShape);
    TableChrome::addParticleStars(*table.logic, topRowSlot(0));
}

// --- 3. The button bar ----------------------------------------------------------------------

void buildBottomPanel(Table& table) {
    TableChrome::BottomBarStyle style;
    style.buttonY = 88;
    style.pulseUndo = true;
    // The scene's configuration decides whether undo is counted. The default table and a table
    // made with other settings share all the rest of this bar.
    style.countedUndo = table.config.countedUndo;
    style.badgeAnchor = {0, 1};
    style.badgeOffset = {16, -16};
    style.badgeSize = {52, 52};
    TableChrome::buildBottomPanel(table, *table.hints, *table.undo, style);
}

// --- 4. Windows -----------------------------------------------------------------------------

// The draw-rule choice of the new-game dialog and of the statistics window: an exclusive pair.
void addRulePair(Engine::GameObject& parent, Engine::Vector2 one, Engine::Vector2 three,
                 Engine::Toggle*& oneToggle, Engine::Toggle*& threeToggle) {
    // Both toggles join one group, which is what makes the choice exclusive. The two pointers are
    // filled through references, so the caller's own fields refer to the new widgets on return.
    auto* group = parent.addComponent<Engine::ToggleGroup>();
    oneToggle =
        W::addRadioToggle(parent, "OneDrawRuleToggle", "Draw one", one, group, "klondike.draw.one");
    threeToggle = W::addRadioToggle(parent, "ThreeDrawRuleToggle", "Draw three", three, group,
                                    "klondike.draw.three");
    // Draw one starts selected, and the silent setter keeps any listener from reacting while the
    // window is still being built.
    oneToggle->setIsOnWithoutNotify(true);
}

// The finished toggles are stored in the controller itself, where the script option for the draw
// rule also looks for them. Choosing a rule by script and by hand thus uses the same widgets.
void buildNewGameWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = TableChrome::openNewGameWindow(table, windows, {860, 820});
    W::keyed(W::addLabel(*w.panel, "RuleCaption", "Cards turned from the stock", {430, 620},
                         {700, 50}, 32, false, kSoftText),
             "klondike.draw.caption");
    Engine::GameObject* rules = W::placed(*w.panel, "Rules", {430, 485}, {860, 200});
    // Positions are relative to the Rules object. Both toggles use x = 430, half of its width of
    // 860, and stand one above the other, 90 units apart.
    addRulePair(*rules, {430, 145}, {430, 55}, table.logic->_oneDrawRuleToggle,
                table.logic->_threeDrawRuleToggle);
    // Registration has to follow addRulePair, which fills the pointers. The name carries the
    // owner's prefix because the statistics window registers a pair with the same field names.
    table.controls->AddToggle("KlondikeCardLogic._oneDrawRuleToggle",
                              table.logic->_oneDrawRuleToggle);
    table.controls->AddToggle("KlondikeCardLogic._threeDrawRuleToggle",
                              table.logic->_threeDrawRuleToggle);

    TableChrome::addNewGameButtons(table, *w.panel, 430, 270);
}

// The numbers in these texts are plain words, not read from the game's settings, so a change to
// the scoring or the deal must be repeated here. The deal adds up as 1 + 2 + ... + 7 = 28 cards in
// the columns, leaving 24 of 52 for the stock.
const Section kRules[] = {
    {"The aim",
     "Move all fifty-two cards to the four foundations at the top of the table. Each "
     "foundation holds a single suit, built up in order from the ace to the king. When all "
     "four are complete, you have won.",
     "klondike.rules.aim"},
    {"The deal",
     "Seven columns are dealt at the start: the first holds one card, the seventh holds seven. "
     "Only the top card of each column lies face up. The other twenty-four cards wait face "
     "down in the stock.",
     "klondike.rules.deal"},
    {"Building the columns",
     "A card may be placed on a column whose top card is one rank higher and of the other "
     "colour: a red six on a black seven, a black jack on a red queen. A run of face-up cards "
     "in that order moves as one. Whenever a face-down card is uncovered, it turns face up.",
     "klondike.rules.columns"},
    {"Empty columns",
     "Only a king, or a run that starts with a king, may fill an empty column. Freeing a "
     "column early gives you room to untangle the others.",
     "klondike.rules.empty"},
    {"The stock and the waste",
     "Tap the stock to turn cards onto the waste beside it. With draw one a single card turns "
     "at a time; with draw three, three turn at once and only the top one may be played. When "
     "the stock is empty, tap it again to turn the waste back over. You may go through the "
     "stock as often as you like.",
     "klondike.rules.stock"},
    {"The foundations",
     "An ace can start a foundation as soon as it comes free; the two, three and so on of the "
     "same suit follow. A card on a foundation may be brought back down to a column when you "
     "need it there.",
     "klondike.rules.foundations"},
    {"Scoring",
     "Every card sent to a foundation earns 10 points. The clock starts with your first move, "
     "and every 30 seconds of play cost 30 points, though the score never drops below zero. "
     "A win adds a time bonus: the faster you finish, the bigger it is.",
     "klondike.rules.scoring"},
    {"Help along the way",
     "Tap a card to send it to the best place for it. The hint button shows the moves you can "
     "make, one after another, and undo takes back your last move. The auto-complete button plays "
     "the safe moves for you, one after another, sending cards to the foundations and onto other "
     "columns. Once every card on the columns lies face up, it also turns cards from the stock and "
     "plays those that fit, until the game is won or no card it could turn up fits anywhere.",
     "klondike.rules.help"},
    {"Your choices",
     "Pick draw one or draw three when you start a new game; replay deals the same cards "
     "again, so you can try another plan. The settings switch the sound, auto-complete, a "
     "left-handed layout and the button bar, and let you choose the table, the card backs and "
     "the card faces you like best.",
     "klondike.rules.choices"},
};

// The callback adds the draw-rule switch to the shared window. It holds the table by reference,
// and the table is a local of buildTable, so it must run before that function returns.
void buildStatisticsWindow(Table& table, Engine::GameObject& windows) {
    TableChrome::StatisticsLayout layout;
    layout.panelHeight = 1420;
    layout.firstRowY = 1080;
    layout.versionY = 330;
    layout.backY = 170;
    TableChrome::buildStatisticsWindow(table, windows, layout, [&table](Engine::GameObject& panel) {
        Engine::GameObject* rules = W::placed(panel, "Rules", {460, 1200}, {920, 100});
        // Here the pair lies side by side, with the same y and x values 430 apart. These toggles
        // belong to the statistics controller and are separate from those of the new-game dialog,
        // so each window keeps its own selection.
        addRulePair(*rules, {250, 50}, {680, 50}, table.statistics->_oneDrawRuleToggle,
                    table.statistics->_threeDrawRuleToggle);
        table.controls->AddToggle("StatisticsController._oneDrawRuleToggle",
                                  table.statistics->_oneDrawRuleToggle);
        table.controls->AddToggle("StatisticsController._threeDrawRuleToggle",
                                  table.statistics->_threeDrawRuleToggle);
    });
}

// The step numbers are part of the headings. Inserting or moving a tip means renumbering the ones
// after it by hand.
const Section kTutorialTips[] = {
    {"1. Fill the foundations",
     "Send every card to the four piles at the top, one suit each, from ace to king.",
     "klondike.tutorial.1"},
    {"2. Build down the columns",
     "Put a card on one a rank higher and of the other colour: a red 6 on a black 7.",
     "klondike.tutorial.2"},
    {"3. Turn the stock", "Tap the stock for new cards. Only a king may go into an empty column.",
     "klondike.tutorial.3"},
    {"4. Stuck?",
     "Tap a card to move it where it fits, or press the hint button to see your moves.",
     "klondike.tutorial.4"},
};

// All windows share one parent, and a later one lies over an earlier one, so the order of these
// calls matters. The controller, session and statistics must already exist, because the windows
// use them as they are built.
void buildWindows(Table& table) {
    Engine::GameObject* windows = W::stretched(*table.root, "Windows");
    buildNewGameWindow(table, *windows);
    TableChrome::buildSettingsWindow(table, *windows, table.logic, {1075, 785, 495});
    TableChrome::buildRulesWindow(table, *windows, "HOW TO PLAY KLONDIKE", kRules, 1320, 1580,
                                  "klondike.rules.title");
    buildStatisticsWindow(table, *windows);
    TableChrome::buildRewardWindow(table, *windows, 700, 540);
    // The exit and continue questions share this layout, so changing it moves both.
    const TableChrome::QuestionLayout question{560, 400, 130};
    TableChrome::buildExitWindow(table, *windows, question,
                                 "Your game is kept, so you can carry on where you left off.",
                                 "klondike.exit.text");
    TableChrome::buildContinueWindow(table, *windows, question);
    TableChrome::buildTutorialWindow(table, *windows, kTutorialTips, {});
    TableChrome::FirstStartLayout firstStart;
    firstStart.iconPath = "Sprites/UI/app_icon";
    firstStart.title = "WELCOME TO KLONDIKE";
    firstStart.titleKey = "klondike.welcome.title";
    firstStart.text = "Sort the whole pack onto four foundations, ace to king, suit by suit. New "
                      "to the game? A short tour shows you how.";
    firstStart.textKey = "klondike.welcome.text";
    // The button outlives the local table struct, so its callback copies the session pointer
    // instead of capturing the table.
    GameManager* s = table.session;
    TableChrome::buildFirstStartWindow(table, *windows, firstStart,
                                       [s] { s->HideNewGameFirstStart(); });
    // The win window goes on top: a game can be won while nothing else is open.
    TableChrome::buildWinWindow(table, *windows);
}

// --- 5. Managers and wiring -----------------------------------------------------------------

void wire(Table& table) {
    // Wiring comes last in the build, when the piles, cards, buttons and windows that it connects
    // are all in place.
    TableChrome::wireCardLogic(table);
    TableChrome::wireManagers(table, KlondikeStatisticsKeys);
    // Each draw rule keeps its own record; the running game's rule says which one counts.
    table.statistics->_runningRecord = [running = Engine::Handle<KlondikeCardLogic>(table.logic)] {
        // The rule is read at each call, so the record follows a change of rule after wiring. The
        // handle is tested first, and if the controller is gone the draw-one record is used.
        return StatisticsController::RecordOfRule(running ? running->CurrentRule
                                                          : Model::Enum::DeckRule::ONE_RULE);
    };
}

// The order of the steps matters. The layers supply the object that carries the controller, the
// piles and cards need the controller, and the button bar dereferences the hint and undo managers.
// The table struct itself lives only for the length of this call.
void buildTable(Engine::Scene& scene, const KlondikeSceneConfig& config) {
    Table table;
    table.config = config;
    Engine::GameObject& cards = TableChrome::buildLayers(table, scene, "KlondikeTable");
    // The landscape view covers the full width of 1080 and a height of 1700 + 20 - 450 = 1270,
    // from y = 450 up to the lower edge of the top bar at 1720.
    table.frame->setLandscapeContent(Layout::kLandscapeContent);
    table.logic = cards.addComponent<KlondikeCardLogic>();
    TableChrome::buildManagers(table, scene);

    buildPiles(table);
    buildCards(table);
    TableChrome::buildTopBar(table);
    buildBottomPanel(table);
    buildWindows(table);
    wire(table);
}

} // namespace

// Builds the table with default settings; the game registry uses this function as Klondike's
// builder.
void buildKlondikeScene(Engine::Scene& scene) {
    buildTable(scene, KlondikeSceneConfig{});
}

// The settings are copied into the returned builder, so the caller's object may go away before the
// scene is built. The builder can run more than once, and each run starts from a new table struct
// with the same settings.
Engine::SceneManager::Builder makeKlondikeSceneBuilder(const KlondikeSceneConfig& config) {
    return [config](Engine::Scene& scene) { buildTable(scene, config); };
}

} // namespace Cardora::App
