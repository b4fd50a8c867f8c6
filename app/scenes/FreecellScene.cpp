// The Freecell table scene. Sections:
//   1. the table struct the builder fills, and the two small components of the scene (the
//      back key and the sliding button bar);
//   2. piles and cards;
//   3. the top bar and the button bar;
//   4. the windows, one builder each;
//   5. the managers and the wiring between them.

#include "app/scenes/FreecellScene.h"

#include "app/scenes/AdvertisingSettings.h"
#include "app/scenes/ControlRegistry.h"
#include "app/scenes/SceneWidgets.h"
#include "core/AutoCompleteManager.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "framework/PauseMusic.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/ParticleEffect.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Sound.h"
#include "platform/TableLayout.h"
#include "platform/Time.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/CongratulationManager.h"
#include "presentation/HandOrientationElement.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"
#include "presentation/VisualiseElement.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"
#include "variants/freecell/FreecellHintManager.h"
#include "variants/freecell/FreecellUndoPerformer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = FreecellTableLayout;
namespace W = SceneWidgets;

namespace {

// Slots, hand placements and cards share this size and the layout's card pivot, so a card given a
// slot's position covers that slot exactly. Change it for one of them and the others no longer
// line up.
constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
// Handed to the card logic in wire() as the counterpart of plain white. At 200 of 255 per channel
// a tinted card keeps about 78 percent of its brightness, so its face stays readable.
constexpr Engine::Color kNondraggableTint = Engine::Color::rgba8(200, 200, 200);
constexpr Engine::Color kPanelText = Engine::Color::rgba8(50, 50, 50);
constexpr Engine::Color kAccentText = Engine::Color::rgba8(30, 110, 70);
constexpr Engine::Color kSoftText = Engine::Color::rgba8(105, 105, 100);
// An alpha of 90 out of 255 is about 35 percent black, which lets the table show through the top
// bar and the button bar.
constexpr Engine::Color kBarShade = Engine::Color::rgba8(0, 0, 0, 90);
constexpr Engine::Vector2 kWideButton{560, 112};
// Two of these fit side by side in an 860-wide question panel: centred at 240 and 620 they span 70
// to 410 and 450 to 790, with 40 between them and 70 at either edge.
constexpr Engine::Vector2 kHalfButton{340, 112};
constexpr float kMusicVolume = 0.45f;

// The table's own settings: undo without a limit, auto-complete offered whenever it is safe.
constexpr bool kCountedUndo = false;
// Takes effect only when kCountedUndo is true. With it false, wire() gives the undo performer a
// default of 0 and marks it as not countable.
constexpr int kUndoAllowance = 3;
constexpr AutoCompleteMode kAutoCompleteMode = AutoCompleteMode::FullGameSession;

// The appearance choices are the same in every game, and so are the keys they are kept under:
// a table or card back chosen in one game shows in the others too.
const std::vector<std::string> kBackgrounds = {"felt_green", "felt_blue", "felt_red", "wood"};
// In this list and its two neighbours the first entry is the default choice, and the order is the
// order of the preview buttons. An entry is also the last part of its preview's path, so renaming
// one means renaming the picture too.
const std::vector<std::string> kCardBacks = {"back_blue", "back_red", "back_green", "back_purple"};
const std::vector<std::string> kFaceSets = {"classic", "modern"};
// These keys name stored player choices. Changing one leaves the choice saved under the old key
// unread.
constexpr const char* kBackgroundChoiceKey = "BackgroundVisual";
constexpr const char* kCardBackChoiceKey = "CardBackVisual";
constexpr const char* kCardFrontChoiceKey = "CardFrontVisual";

// The whole list goes to the congratulation manager. The first entry also serves as the win
// window's text until another is set, so the list must not be empty.
const std::vector<std::string> kGreetings = {
    "Well done!",   "Brilliant!",     "Superb game!", "Fantastic!",  "Great job!",
    "Magnificent!", "Splendid play!", "Outstanding!", "You did it!", "Masterful!",
};

// --- 1. The table and the scene's own components ---------------------------------------------

class BottomBarSlide;

// Everything the builder wires together.
struct Table {
    // The pointers do not own anything: the objects belong to the scene, while the Table itself is
    // a local of buildFreecellScene and is gone once that returns. Click handlers must therefore
    // capture the component pointers they need and not the Table or a reference to it.
    Engine::GameObject* root = nullptr;
    Engine::GameObject* cardLayer = nullptr;
    Engine::GameObject* piles = nullptr;
    Engine::GameObject* managers = nullptr;
    Engine::Image* background = nullptr;
    // Set before any builder runs, because onClick() and addChoices() use it without a check.
    ControlRegistry* controls = nullptr;
    // The card logic sits on the "Cards" object, which is also the parent of the card objects. The
    // builders of piles, cards and windows use it, so it is created before them.
    FreecellCardLogic* logic = nullptr;
    // Created by buildManagers. The later builders store labels, panels and windows straight into
    // its fields, so it has to exist before the top bar, the button bar and the windows are built.
    GameManager* session = nullptr;
    FreecellHintManager* hints = nullptr;
    FreecellUndoPerformer* undo = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    StatisticsController* statistics = nullptr;
    CardShirtManager* appearance = nullptr;
    AudioController* audio = nullptr;
    TutorialManager* tutorial = nullptr;
    CongratulationManager* greetings = nullptr;
    // Filled by buildBottomPanel and used by buildSwitches, which hands it the settings switch.
    // This is why the button bar has to be built before the windows.
    BottomBarSlide* barSlide = nullptr;
};

// Registers the button under its handler's name and makes its click run the handler.
void onClick(Table& table, Engine::Button* button, const std::string& handler,
             std::function<void()> action) {
    // The action is kept by the button and runs long after the builder has returned, so whatever
    // it captures must live as long as the scene's components. The name "TryShowBar" is registered
    // from two places, the pull tab and the settings switch, and both run the same session method.
    button->onClick().addListener(std::move(action));
    table.controls->AddButton(handler, button);
}

// The platform's back key (Escape on a keyboard): asks to leave the game when no window is
// open, and answers "stay" while the exit window asks.
class BackKey : public Engine::Component {
public:
    // Set by buildManagers right after the component is added. While it is null, update() ignores
    // the key.
    GameManager* session = nullptr;

protected:
    // The exit window is tested before the general question whether a window is open, so Escape
    // can close it again. With some other window open the press does nothing here, and that window
    // has to be closed by its own buttons.
    void update() override {
        if (!session || !Engine::Input::getKeyDown(Engine::KeyCode::Escape))
            return;
        if (session->_exitLayer && session->_exitLayer->activeSelf())
            session->OnClickExitNoBtn();
        else if (!session->IsAnyWindowActive())
            session->OnClickExitBtn();
    }
};

// Slides the button bar down, leaving only its pull tab, while the animator's "ShowBar" is
// false, and back up when it is true. The buttons fade out of reach on the way down, and the
// settings switch of the bar shows where it is going.
class BottomBarSlide : public Engine::Component {
public:
    // At 60 frames a second this is 15 units a frame. The time for the whole way is hiddenDrop
    // divided by this speed, so a taller panel takes longer.
    static constexpr float kSpeed = 900; // world units per second

    // Serves here as the holder of one flag: the slide reads the bool, and the movement itself is
    // worked out in update(), not by an animation clip.
    Engine::Animator* animator = nullptr;
    // The builder replaces this default with the session's own key, so that the session and the
    // slide cannot drift apart over the name.
    std::string key = "ShowBar";
    // Covers the buttons but not the pull tab, which has to stay visible and clickable when the
    // bar is down.
    Engine::CanvasGroup* buttons = nullptr;
    Engine::Text* arrow = nullptr;
    // Null until the settings window is built, since the switch lives there and not on the bar.
    SwitchSpriteComponent* barSwitch = nullptr;
    // How far the bar travels, as a positive number: the lowered position is minus this value.
    // With 0 the bar stays where it is.
    float hiddenDrop = 0;

protected:
    // Reads the flag anew each frame instead of waiting to be told, so whoever changes it, the
    // position, fade, arrow and settings switch follow. A change halfway through a slide simply
    // turns the bar round from where it is.
    void update() override {
        if (!animator)
            return;
        bool shown = animator->getBool(key);
        Engine::RectTransform& bar = transform();
        Engine::Vector2 at = bar.anchoredPosition();
        // Up is the bar's resting place at 0. Down is negative because y grows upwards.
        float target = shown ? 0 : -hiddenDrop;
        float step = kSpeed * Engine::Time::deltaTime();
        // The min and max stop the bar at its target instead of letting it overshoot. From -10
        // towards 0 with a step of 15 it would reach 5, and min gives 0. Once at the target the
        // second branch applies, and max(target, target - step) keeps it there.
        at.y = at.y < target ? std::min(target, at.y + step) : std::max(target, at.y - step);
        bar.setAnchoredPosition(at);
        if (buttons) {
            // The share of the way down, from 0 to 1. With a drop of 200 and the bar at -50 it is
            // 0.25, so the buttons show at an alpha of 0.75. The test avoids dividing by zero when
            // no drop is set.
            float down = hiddenDrop > 0 ? -at.y / hiddenDrop : 0;
            buttons->setAlpha(std::clamp(1 - down, 0.0f, 1.0f));
            // Follows the flag and not the fade: the buttons stop taking taps as soon as the bar
            // is told to go down, and take them again as soon as it is told to rise.
            buttons->setBlocksRaycasts(shown);
        }
        // The arrow shows what a tap would do next, down while the bar is up and up while it is
        // down. Its label is created without a text, so this also sets the first one.
        if (arrow)
            arrow->setText(shown ? "\xE2\x96\xBC" : "\xE2\x96\xB2"); // down / up triangle
        if (barSwitch)
            barSwitch->UpdateSwitchImg(shown);
    }
};

// --- 2. Piles and cards ---------------------------------------------------------------------

Engine::Vector2 topRowSlot(int slot) {
    // Cells, foundations and their hand placements get their positions here, so they share one
    // height and differ only in the slot number.
    return {Layout::slotX(slot), Layout::kTopRowY};
}

// Makes one visible pile: a slot picture with a deck component on the same object. The deck is
// linked to the logic, but the caller has to add it to the right list there. The name should be
// unique, as addHandPlacement builds further names from it.
FreecellDeck* addPile(Table& table, const std::string& name, Engine::Vector2 position,
                      const std::string& slotImage) {
    Engine::GameObject* object =
        W::placed(*table.piles, name, position, kCardSize, Layout::kCardPivot);
    Engine::Image* image =
        W::addImage(*object, Model::Config::Public::PATH_TO_DECKS_IN_RESOURCES + slotImage);
    auto* deck = object->addComponent<FreecellDeck>();
    // Copied as a plain pointer, so the logic must have been created before the first pile.
    deck->CardLogicComponent = table.logic;
    deck->_backgroundImage = image;
    return deck;
}

// The pile moves between two top-row slots with the hand orientation.
void addHandPlacement(Table& table, FreecellDeck* deck, int rightSlot, int leftSlot) {
    // Creates a marker for either hand and lets a HandOrientationElement hold both next to the
    // pile's own transform. For "FreeCell0" the markers are "FreeCell0RightPlacement" and
    // "FreeCell0LeftPlacement". They have the pile's size and pivot, so taking over a marker's
    // position needs no correction.
    const std::string& name = deck->gameObject().name();
    Engine::GameObject* right = W::placed(*table.piles, name + "RightPlacement",
                                          topRowSlot(rightSlot), kCardSize, Layout::kCardPivot);
    Engine::GameObject* left = W::placed(*table.piles, name + "LeftPlacement", topRowSlot(leftSlot),
                                         kCardSize, Layout::kCardPivot);
    // The markers serve through their transforms alone, as places to refer to, so the objects
    // themselves stay inactive.
    right->setActive(false);
    left->setActive(false);
    auto* element = deck->gameObject().addComponent<HandOrientationElement>();
    element->RectRoot = &deck->transform();
    element->RightTransformRef = &right->transform();
    element->LeftTransformRef = &left->transform();
    // This is how the logic comes to know which piles depend on the hand. A pile left out of this
    // list has no placement element the logic could reach through it.
    table.logic->DeckElements.push_back(element);
}

// Builds the piles in drawing order and enters them in the logic's lists in index order, so
// "FreeCell2" is entry 2 of its list and "Column5" entry 5 of its own. The lists are appended to,
// so calling this twice on the same logic would double them.
void buildPiles(Table& table) {
    FreecellCardLogic& logic = *table.logic;
    // The stock comes first, so every slot drawn later lies over it: it shows nothing, and a
    // click reaches it only between the two halves of the top row, where it does nothing.
    Engine::GameObject* stockObject = W::placed(
        *table.piles, "Stock", {Layout::kStockX, Layout::kTopRowY}, kCardSize, Layout::kCardPivot);
    // Made by hand rather than through addPile(), because it has no slot picture. It still gets a
    // background image, in a clear colour, so its deck is filled in like the others.
    auto* stock = stockObject->addComponent<FreecellDeck>();
    stock->CardLogicComponent = &logic;
    stock->_backgroundImage = W::addImage(*stockObject, "", Engine::Color::clear());
    logic.PackDeck = stock;

    // Cells are created at their right-handed slots, and the same slot number goes to the
    // right-hand marker. The pile therefore starts where that marker lies.
    for (int i = 0; i < Layout::kFreeCellSlots; ++i) {
        FreecellDeck* cell =
            addPile(table, "FreeCell" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstCellSlot + i), "freecell_deck_empty");
        addHandPlacement(table, cell, Layout::kRightFirstCellSlot + i,
                         Layout::kLeftFirstCellSlot + i);
        logic.FreecellDeckArray.push_back(cell);
    }
    // Foundations follow the same pattern with their own pair of first slots. The right-hand and
    // left-hand ranges must not overlap those of the cells, or two piles would lie on one slot.
    for (int i = 0; i < Layout::kFoundations; ++i) {
        FreecellDeck* foundation =
            addPile(table, "Foundation" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstFoundationSlot + i), "ace_deck_empty");
        addHandPlacement(table, foundation, Layout::kRightFirstFoundationSlot + i,
                         Layout::kLeftFirstFoundationSlot + i);
        logic.AceDeckArray.push_back(foundation);
    }
    // Columns get no hand placement and stay where they are in both orientations. Column i uses
    // the same horizontal slot i that topRowSlot() uses, so columns and top row stand on one grid.
    for (int i = 0; i < Layout::kColumns; ++i)
        logic.BottomDeckArray.push_back(addPile(table, "Column" + std::to_string(i),
                                                {Layout::slotX(i), Layout::kTableauY},
                                                "bottom_deck_empty"));

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference =
        W::placed(*table.piles, "CorrectlyDeck", {Layout::kStockX, Layout::kTopRowY}, kCardSize,
                  Layout::kCardPivot);
    // The logic gets nothing but this transform, so the object has no picture and can stay
    // inactive.
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

// Creates the card objects without deciding which card is which: they differ here only in their
// number. They are children of the logic's own object, which comes after "Piles" under the card
// layer, so cards lie over the slots.
void buildCards(Table& table) {
    FreecellCardLogic& logic = *table.logic;
    Engine::GameObject& holder = logic.gameObject();
    // The same point as the stock pile, so before a deal the cards lie in one heap on it.
    const Engine::Vector2 stock{Layout::kStockX, Layout::kTopRowY};
    for (int i = 0; i < Model::Config::Public::FREECELL_CARD_NUMS; ++i) {
        Engine::GameObject* object =
            W::placed(holder, "Card" + std::to_string(i), stock, kCardSize, Layout::kCardPivot);
        Engine::Image* image = W::addImage(*object, "");
        // The card keeps references to the image and transform of its own object. Both must be set
        // for every card before it joins the list the logic works on.
        auto* card = object->addComponent<FreecellCard>();
        card->CardLogicComponent = &logic;
        card->BackgroundImage = image;
        card->CardRect = &object->transform();
        logic.CardsArray.push_back(card);
    }
    // A single effect object is shared by the table. It is added after the cards under the same
    // parent, which puts it over them.
    Engine::GameObject* stars = W::placed(holder, "ParticleStars", stock, {10, 10});
    auto* effect = stars->addComponent<Engine::ParticleEffect>();
    effect->sprite = "Sprites/UI/particle_star";
    logic.ParticleStars = effect;
}

// --- 3. The top bar and the button bar ------------------------------------------------------

void buildTopBar(Table& table) {
    // Fills three equal columns with an icon, a caption and a value, and stores the value labels
    // in the session. The texts given here are starting values until the session writes its own.
    Engine::GameObject* bar = table.root->addChild("TopBar");
    bar->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0},
                              {Layout::kCanvasWidth, Layout::kTopBarHeight});
    W::addImage(*bar, "", kBarShade, false);
    Engine::GameObject* labels = W::stretched(*bar, "Labels");
    struct Field {
        const char* name;
        const char* icon;
        const char* caption;
        const char* initial;
        // The address of a label field in the session, not the label. The loop creates the label
        // and stores it through this pointer, which lets one loop fill three different fields.
        Engine::Text** target;
    };
    const Field fields[] = {
        {"Time", "Sprites/UI/icon_timer", "TIME", "00:00", &table.session->_timeLabel},
        {"Score", "Sprites/UI/icon_score", "SCORE", "0", &table.session->_scoreLabel},
        {"Moves", "Sprites/UI/icon_moves", "MOVES", "0", &table.session->_stepsLabel},
    };
    // Adding one half to the index gives the middle of a column: the three centres lie at 1/6, 1/2
    // and 5/6 of the canvas width, whatever that width is.
    float third = Layout::kCanvasWidth / 3;
    for (int i = 0; i < 3; ++i) {
        const Field& f = fields[i];
        float x = third * (static_cast<float>(i) + 0.5f);
        Engine::GameObject* icon =
            W::placed(*labels, std::string(f.name) + "Icon", {x - 110, 120}, {56, 56});
        W::addImage(*icon, f.icon, Engine::Color::white(), false);
        W::addLabel(*labels, std::string(f.name) + "Caption", f.caption, {x + 20, 120}, {200, 50},
                    28);
        *f.target = W::addLabel(*labels, std::string(f.name) + "Label", f.initial, {x, 60},
                                {300, 70}, 48, true);
    }
}

// Builds the undo button with its count label and its badge, and gives the performer what it needs
// to update them. The label and the badge are made even when undo is unlimited, so the performer's
// field and the registered handler exist in both modes.
void buildUndoButton(Table& table, Engine::GameObject& buttons, Engine::Vector2 at) {
    Engine::Button* undo =
        W::addIconButton(buttons, "UndoButton", "Sprites/UI/icon_undo", "UNDO", at);
    FreecellUndoPerformer* performer = table.undo;
    onClick(table, undo, "Undo", [performer] { performer->Undo(false); });
    performer->_undoButton = undo;
    performer->_undoAvailableCountsText =
        W::addLabel(undo->gameObject(), "Counts", "0", {130, 130}, {60, 40}, 26, true);
    // Starts hidden, as there is no count worth showing while undo has no limit.
    performer->_undoAvailableCountsText->gameObject().setActive(false);

    // With a counted allowance, a small badge offers more undos for a rewarded video.
    Engine::GameObject* badge = undo->gameObject().addChild("GetUndo");
    // Anchored to the button's bottom right corner and centred 16 units in and 40 up, so it keeps
    // its place on the button wherever the button stands.
    badge->transform().setFixed({1, 0}, {0.5f, 0.5f}, {-16, 40}, {56, 56});
    badge->transform().setLocalRotation(45); // the close art turned into a plus
    W::addImage(*badge, "Sprites/UI/close");
    auto* get = badge->addComponent<Engine::Button>();
    GameManager* session = table.session;
    onClick(table, get, "OnClickGetUndoAdsBtn", [session] { session->OnClickGetUndoAdsBtn(); });
    // Follows the table's setting: with kCountedUndo false the offer of more undos stays out of
    // sight.
    badge->setActive(kCountedUndo);
}

// Builds three nested layers: the panel, the bar that slides inside it, and the group of buttons
// that fades inside the bar. The pull tab hangs on the bar but outside the button group, so it
// moves with the bar without fading. The managers must exist already.
void buildBottomPanel(Table& table) {
    // The panel itself keeps the room an ad banner may take below it (InitializeBottomPanel);
    // the bar inside it slides away when the player hides it.
    Engine::GameObject* panel = table.root->addChild("BottomPanel");
    panel->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 0},
                                {Layout::kCanvasWidth, Layout::kBottomPanelHeight});
    // The session gets the panel and the slide component moves the bar. As these are two objects,
    // a shift for a banner and a slide by the player add up instead of overwriting each other.
    table.session->_bottomPanel = &panel->transform();

    Engine::GameObject* bar = W::stretched(*panel, "Bar");
    W::addImage(*bar, "", kBarShade, false);
    auto* animator = bar->addComponent<Engine::Animator>();
    // Set before the first update of the slide. With the flag false at that moment the bar would
    // start by sliding away.
    animator->setBool(table.session->_showBottomBarKey, true);
    table.session->_settingsPanelAnimator = animator;

    Engine::GameObject* buttons = W::stretched(*bar, "Buttons");
    auto* fade = buttons->addComponent<Engine::CanvasGroup>();
    // Five buttons share the width equally. Slot i has its centre at (i + 0.5) fifths, so slot 0
    // lies at one tenth of the width and slot 4 at nine tenths. A sixth button would need a new
    // division.
    const float fifth = Layout::kCanvasWidth / 5;
    auto slot = [fifth](int i) {
        return Engine::Vector2{fifth * (static_cast<float>(i) + 0.5f), 88};
    };

    GameManager* session = table.session;
    Engine::Button* play =
        W::addIconButton(*buttons, "NewGameButton", "Sprites/UI/icon_new_game", "NEW", slot(0));
    onClick(table, play, "OnClickPlayBtn", [session] { session->OnClickPlayBtn(); });
    Engine::Button* settings = W::addIconButton(*buttons, "SettingsButton",
                                                "Sprites/UI/icon_settings", "SETTINGS", slot(1));
    onClick(table, settings, "OnClickSettingBtn", [session] { session->OnClickSettingBtn(); });

    Engine::Button* hint =
        W::addIconButton(*buttons, "HintButton", "Sprites/UI/icon_hint", "HINT", slot(2));
    FreecellHintManager* hints = table.hints;
    onClick(table, hint, "HintButtonAction", [hints] { hints->HintButtonAction(); });
    // The hint manager also gets the button itself, not just its clicks, so that it can change the
    // button's state.
    table.hints->_hintButton = hint;

    buildUndoButton(table, *buttons, slot(3));

    Engine::Button* complete = W::addIconButton(*buttons, "AutoCompleteButton",
                                                "Sprites/UI/icon_auto_complete", "AUTO", slot(4));
    AutoCompleteManager* autoComplete = table.autoComplete;
    onClick(table, complete, "CompleteGame", [autoComplete] { autoComplete->CompleteGame(); });
    // Hidden from the start. The auto-complete manager receives the object on the next line so
    // that it can bring the button out.
    complete->gameObject().setActive(false);
    table.autoComplete->AutoCompleteHintButtonObj = &complete->gameObject();

    // The pull tab along the bar's top edge stays in view when the bar is down.
    constexpr float kTabHeight = 36;
    Engine::GameObject* tab = bar->addChild("PullTab");
    // With anchor and pivot both at the top, the tab fills the topmost 36 units inside the bar and
    // does not stick out above it. The drop set below is worked out from this.
    tab->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0}, {180, kTabHeight});
    W::addImage(*tab, "", Engine::Color::rgba8(255, 255, 255, 40));
    auto* pull = tab->addComponent<Engine::Button>();
    Engine::Text* arrow = W::addLabel(*tab, "Arrow", "", {90, kTabHeight / 2}, {180, kTabHeight},
                                      24, false, Engine::Color::rgba8(255, 255, 255, 200));
    onClick(table, pull, "TryShowBar", [session] { session->TryShowBar(); });

    auto* slide = bar->addComponent<BottomBarSlide>();
    table.barSlide = slide;
    slide->animator = animator;
    // Taken from the session, which is also the source of the key the animator was given above.
    // The three must agree, or the slide would read a flag nobody sets.
    slide->key = table.session->_showBottomBarKey;
    slide->buttons = fade;
    slide->arrow = arrow;
    // The panel's height less the tab's, so exactly the tab stays in view. A panel 200 high would
    // drop by 164 and leave 36.
    slide->hiddenDrop = Layout::kBottomPanelHeight - kTabHeight;
}

// --- 4. Windows -----------------------------------------------------------------------------

// The toggles of one set of new-game choices, by the controller's field names.
struct ChoiceFields {
    // Appended to the field names, so that the two sets of toggles get different object names and
    // different keys in the control registry.
    const char* suffix; // "" for the dialog, "FirstTime" for the first-start panel
    // This and the next four are addresses of toggle fields in the card logic. addChoices() writes
    // the new toggles through them, so none may be null.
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
    for (auto [name, caption, x] : {std::tuple{"CellsCaption", "Free cells", kLeft},
                                    std::tuple{"DealsCaption", "Deals", kRight}}) {
        Engine::Text* label =
            W::addLabel(panel, name, caption, {x + 10, top}, {420, 50}, 32, false, kSoftText);
        label->setAlignment(Engine::TextAlignment::Left);
    }
    Engine::GameObject* cells = W::stretched(panel, "CellChoice");
    Engine::GameObject* deals = W::stretched(panel, "DealChoice");
    // The groups sit on two separate objects, so choosing a cell count leaves the kind of deal
    // alone. One shared group would allow a single choice out of all five.
    auto* cellGroup = cells->addComponent<Engine::ToggleGroup>();
    auto* dealGroup = deals->addComponent<Engine::ToggleGroup>();
    struct Choice {
        Engine::GameObject* parent;
        Engine::ToggleGroup* group;
        const char* field;
        const char* caption;
        Engine::Vector2 at;
        Engine::Toggle** target;
    };
    // Ties each toggle to its group, its place and the field that receives it. A new choice needs
    // an entry here, a field in ChoiceFields and a value in both callers.
    const Choice choices[] = {
        {cells, cellGroup, "_oneFreecellToggle", "1 free cell", {kLeft, top - kRow}, fields.one},
        {cells,
         cellGroup,
         "_twoFreecellToggle",
         "2 free cells",
         {kLeft, top - 2 * kRow},
         fields.two},
        {cells,
         cellGroup,
         "_fourFreecellToggle",
         "4 free cells",
         {kLeft, top - 3 * kRow},
         fields.four},
        {deals, dealGroup, "_randomToggle", "Random", {kRight, top - kRow}, fields.random},
        {deals, dealGroup, "_easyToggle", "Easy", {kRight, top - 2 * kRow}, fields.easy},
    };
    // The object's name drops the leading underscore of the field name, while the registry key
    // keeps it. For the first-start panel the first entry becomes the object
    // "oneFreecellToggleFirstTime" with the key "FreecellCardLogic._oneFreecellToggleFirstTime".
    // The defaults after the loop are set without notifying, so building the window does not count
    // as a choice by the player.
    for (const Choice& c : choices) {
        std::string field = std::string(c.field) + fields.suffix;
        *c.target = W::addRadioToggle(*c.parent, field.substr(1), c.caption, c.at, c.group);
        table.controls->AddToggle("FreecellCardLogic." + field, *c.target);
    }
    (*fields.four)->setIsOnWithoutNotify(true);
    (*fields.random)->setIsOnWithoutNotify(true);
}

// The toggles go straight into the logic's fields, while the buttons call the session. The logic
// therefore has the choices at hand when the session starts a new deal.
void buildNewGameWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "GameLayer", {900, 900});
    table.session->_gameLayer = w.window;
    W::addTitle(*w.panel, "NEW GAME");
    FreecellCardLogic& logic = *table.logic;
    addChoices(table, *w.panel, 700,
               {"", &logic._oneFreecellToggle, &logic._twoFreecellToggle,
                &logic._fourFreecellToggle, &logic._randomToggle, &logic._easyToggle});

    GameManager* session = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "Random", "NEW DEAL", {450, 290}, kWideButton,
                             W::ButtonStyle::Primary),
            "OnClickModalRandom", [session] { session->OnClickModalRandom(); });
    onClick(table,
            W::addTextButton(*w.panel, "Replay", "REPLAY THIS DEAL", {450, 150}, kWideButton,
                             W::ButtonStyle::Secondary),
            "OnClickModalReplay", [session] { session->OnClickModalReplay(); });
    onClick(table, W::addCloseButton(*w.panel), "OnClickModalClose",
            [session] { session->OnClickModalClose(); });
}

// Lays out the result labels without texts and leaves them to the session, which holds a pointer
// to each. The greeting label goes to the congratulation manager instead.
void buildWinWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "WinLayer", {860, 1120});
    GameManager& session = *table.session;
    session._winLayer = w.window;
    Engine::GameObject* trophy = W::placed(*w.panel, "Trophy", {430, 920}, {240, 240});
    W::addImage(*trophy, "Sprites/UI/trophy", Engine::Color::white(), false);
    table.greetings->CongratulationText = W::addLabel(*w.panel, "Greeting", kGreetings.front(),
                                                      {430, 730}, {760, 90}, 62, true, kAccentText);
    session._timeWinLabel =
        W::addLabel(*w.panel, "TimeWin", "", {430, 610}, {700, 60}, 38, false, kPanelText);
    session._scoreWinLabel =
        W::addLabel(*w.panel, "ScoreWin", "", {430, 540}, {700, 60}, 38, false, kPanelText);
    session._stepsWinLabel =
        W::addLabel(*w.panel, "StepsWin", "", {430, 470}, {700, 60}, 38, false, kPanelText);
    session._bestScoreWinLabel =
        W::addLabel(*w.panel, "BestScoreWin", "", {430, 370}, {700, 64}, 40, true, kAccentText);
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "NewGame", "NEW GAME", {430, 170}, kWideButton,
                             W::ButtonStyle::Primary),
            "OnClickWinNewGame", [s] { s->OnClickWinNewGame(); });
}

// One settings switch: a caption and the switch picture; the whole row takes the tap.
SwitchSpriteComponent* addSwitch(Table& table, Engine::GameObject& grid, const std::string& name,
                                 const std::string& caption, const std::string& handler,
                                 std::function<void()> action) {
    Engine::GameObject* cell = grid.addChild(name);
    // An alpha of 0 keeps the image out of sight, yet it gives the button a surface as large as
    // the cell, so a tap beside the caption or the picture counts too.
    W::addImage(*cell, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* button = cell->addComponent<Engine::Button>();
    Engine::GameObject* text = cell->addChild("Caption");
    // In a cell 440 wide the caption runs from 16 to 286 and the switch picture from 300 to 428. A
    // caption that needs more than 270 would run towards the picture.
    text->transform().setFixed({0, 0.5f}, {0, 0.5f}, {16, 0}, {270, 90});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(32);
    label->setColor(kPanelText);
    label->setAlignment(Engine::TextAlignment::Left);
    Engine::GameObject* picture = cell->addChild("Switch");
    picture->transform().setFixed({1, 0.5f}, {1, 0.5f}, {-12, 0}, {128, 70});
    Engine::Image* image =
        W::addImage(*picture, "Sprites/UI/switch_on", Engine::Color::white(), false);
    auto* sprites = cell->addComponent<SwitchSpriteComponent>();
    // Both pictures are set once here, and the component chooses between them when it is told a
    // state. The image starts with the "on" picture until then.
    sprites->_spriteTrue = W::sprite("Sprites/UI/switch_on");
    sprites->_spriteFalse = W::sprite("Sprites/UI/switch_off");
    sprites->_switchImage = image;
    onClick(table, button, handler, std::move(action));
    // Returned so that the caller can hand it to whoever knows the setting's state. The click
    // handler does not touch the picture itself.
    return sprites;
}

// The switches fill the grid in the order they are added, two to a row. Four of them are kept by
// the session, which owns those settings, and the last by the bar's slide.
void buildSwitches(Table& table, Engine::GameObject& panel) {
    Engine::GameObject* grid = W::placed(panel, "Switches", {490, 1580}, {900, 350}, {0.5f, 1});
    // Two cells of 440 and a gap of 20 make up the grid's width of 900. Five switches need three
    // rows, 3 * 100 + 2 * 16 = 332, which fits the height of 350; a fourth row would not.
    auto* layout = grid->addComponent<Engine::TableLayout>();
    layout->columns = 2;
    layout->cellSize = {440, 100};
    layout->spacing = {20, 16};
    table.session->_settingsRef = layout;

    GameManager* s = table.session;
    s->_soundSwitcher = addSwitch(table, *grid, "Sound", "Sound", "OnClickSoundSwitch",
                                  [s] { s->OnClickSoundSwitch(); });
    s->_autoCompleteSwitcher = addSwitch(table, *grid, "AutoComplete", "Auto-complete",
                                         "OnClickAutoCompleteEnablingSwitch",
                                         [s] { s->OnClickAutoCompleteEnablingSwitch(); });
    s->_orientationSwitcher =
        addSwitch(table, *grid, "Orientation", "Right-handed", "OnClickOrientationSwitch",
                  [s] { s->OnClickOrientationSwitch(); });
    s->_highlightDraggableSwitcher =
        addSwitch(table, *grid, "HighlightDraggable", "Highlight moves",
                  "OnClickHighlightDraggableSwitch", [s] { s->OnClickHighlightDraggableSwitch(); });
    // The slide refreshes this switch each frame from the same flag that moves the bar, so it is
    // right whether the bar was toggled here or by its pull tab.
    table.barSlide->barSwitch =
        addSwitch(table, *grid, "BottomBar", "Button bar", "TryShowBar", [s] { s->TryShowBar(); });
}

// One row of appearance choices: a button per preview, with a check mark and the looping
// "Action" wobble of the selected one.
void addChoiceRow(Engine::GameObject& panel, const std::string& name, const std::string& title,
                  float y, const std::string& previewFolder,
                  const std::vector<std::string>& choices, GameVisual& visual) {
    // Adds a row of preview buttons and records them in `visual`. The buttons get no click handler
    // here; the row only prepares the elements for the appearance manager. `choices` must not be
    // empty, because size() - 1 is unsigned and would wrap round to a huge number.
    constexpr Engine::Vector2 kPreview{140, 196};
    Engine::GameObject* row = W::placed(panel, name, {490, y}, {900, 270});
    W::addLabel(*row, "Title", title, {450, 250}, {800, 44}, 32, true, kPanelText);
    float spacing = 190;
    // Centres the row on 450 for any number of choices. Four give a first centre of 450 - 190 * 3
    // / 2 = 165 and then 355, 545 and 735; two give 355 and 545. With previews 140 wide, five
    // would already reach beyond the row's 900.
    float first = 450 - spacing * static_cast<float>(choices.size() - 1) / 2;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The preview path and the element made for it are appended in the same pass, so index i
        // means the same choice in both lists. Keep the two in step when skipping or reordering
        // choices.
        visual.Previews.push_back(previewFolder + choices[i]);
        Engine::GameObject* object =
            W::placed(*row, "Choice" + std::to_string(i),
                      {first + spacing * static_cast<float>(i), 112}, kPreview);
        auto* element = object->addComponent<VisualiseElement>();
        element->VisualImage = W::addImage(*object, "");
        element->Btn = object->addComponent<Engine::Button>();
        element->Anim = object->addComponent<Engine::Animator>();
        // The clip is registered under the appearance manager's trigger name, which is how that
        // class can start it without knowing the motion. It lasts 1.2 seconds and loops.
        element->Anim->addClip(CardShirtManager::kActionTrigger,
                               {1.2f,
                                true,
                                [](Engine::GameObject& o, float t) {
                                    // One full sine wave for each whole unit of t, swinging 4
                                    // degrees to either side: t = 0.25 gives 4, t = 0.75 gives -4.
                                    // At 0 and 1 the preview stands upright, so the loop has no
                                    // jump.
                                    o.transform().setLocalRotation(4.0f * std::sin(t * 6.2831853f));
                                },
                                {}});
        // A child of the preview placed over its lower right corner, so it wobbles along with it.
        // It starts hidden, since which choice is selected is not known here.
        Engine::GameObject* mark = object->addChild("CheckMark");
        mark->transform().setFixed({1, 0}, {0.5f, 0.5f}, {-14, 14}, {60, 60});
        element->CheckMark =
            W::addImage(*mark, "Sprites/UI/check_mark", Engine::Color::white(), false);
        mark->setActive(false);
        visual.Elements.push_back(element);
    }
}

// First tells the appearance manager what it acts on and under which names, then builds the
// window, whose rows add the previews and elements to the same three visuals. It needs the
// background, the logic and the bar's slide to exist.
void buildSettingsWindow(Table& table, Engine::GameObject& windows) {
    CardShirtManager& appearance = *table.appearance;
    appearance.GameBG = table.background;
    appearance.CLComponent = table.logic;
    appearance.BackgroundVisual.DefaultName = kBackgrounds.front();
    appearance.BackgroundVisual.SaveName = kBackgroundChoiceKey;
    appearance.CardBackVisual.DefaultName = kCardBacks.front();
    appearance.CardBackVisual.SaveName = kCardBackChoiceKey;
    appearance.CardFrontVisual.DefaultName = kFaceSets.front();
    appearance.CardFrontVisual.SaveName = kCardFrontChoiceKey;

    W::Window w = W::addWindow(windows, "SettingLayer", {980, 1760});
    table.session->_settingLayer = w.window;
    W::addTitle(*w.panel, "SETTINGS");
    GameManager* s = table.session;
    onClick(table, W::addCloseButton(*w.panel), "OnClickSettingLayerCloseBtn",
            [s] { s->OnClickSettingLayerCloseBtn(); });
    buildSwitches(table, *w.panel);
    // The three rows stand 290 apart and are 270 high, which leaves 20 between them. The window is
    // planned down to the buttons at the bottom, so another row means moving the others or
    // enlarging the panel.
    addChoiceRow(*w.panel, "Backgrounds", "TABLE", 1075, "Sprites/Previews/Backgrounds/",
                 kBackgrounds, appearance.BackgroundVisual);
    addChoiceRow(*w.panel, "Backs", "CARD BACK", 785, "Sprites/Previews/Backs/", kCardBacks,
                 appearance.CardBackVisual);
    addChoiceRow(*w.panel, "Fronts", "CARD FACES", 495, "Sprites/Previews/Fronts/", kFaceSets,
                 appearance.CardFrontVisual);
    onClick(table,
            W::addTextButton(*w.panel, "Rules", "RULES", {265, 180}, {400, 112},
                             W::ButtonStyle::Secondary),
            "OnClickSettingLayerRuleBtn", [s] { s->OnClickSettingLayerRuleBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Statistics", "STATISTICS", {715, 180}, {400, 112},
                             W::ButtonStyle::Secondary),
            "OnClickStatisticBtn", [s] { s->OnClickStatisticBtn(); });
}

// A heading with its text, used for the rules and for the tutorial's tips. The pointers refer to
// string literals, which last as long as the program, so copying a Section is cheap and needs no
// care.
struct Section {
    const char* heading;
    const char* body;
};

// Plain text with no link to the game's code: the points, the seconds and the number of cards that
// move together are written out here. Whoever changes such a rule in the logic has to change the
// sentence as well.
const Section kRules[] = {
    {"The aim",
     "Move all fifty-two cards to the four foundations at the top right of the table. Each "
     "foundation holds a single suit, built up in order from the ace to the king. When all "
     "four are complete, you have won."},
    {"The deal",
     "Every card is dealt face up into eight columns: the first four hold seven cards, the "
     "other four hold six. Nothing is hidden, so almost every deal can be won with careful "
     "play."},
    {"Building the columns",
     "A card may be placed on a column whose top card is one rank higher and of the other "
     "colour: a red six on a black seven, a black jack on a red queen. Any card may fill an "
     "empty column."},
    {"The free cells",
     "The cells at the top left each hold one card of your choice while you make room "
     "elsewhere. Only the top card of a column can go into a cell, and a card in a cell can "
     "go on to a column or a foundation whenever it fits there."},
    {"Moving several cards",
     "A run of cards in order, alternating in colour, moves as one when there is room to "
     "carry it card by card: one card more than the number of empty cells, doubled for every "
     "empty column. With four empty cells and no empty column you can move five cards at "
     "once."},
    {"The foundations",
     "An ace can start a foundation as soon as it comes free; the two, three and so on of the "
     "same suit follow. Cards on the foundations stay there."},
    {"Scoring",
     "Every card sent to a foundation earns 10 points. The clock starts with your first move, "
     "and every 30 seconds of play cost 30 points, though the score never drops below zero. "
     "A win adds a time bonus: the faster you finish, the bigger it is."},
    {"Help along the way",
     "Tap a card to send it to the best place for it. The hint button shows the moves you can "
     "make, one after another, and undo takes back your last move. Once every card can go "
     "home safely, the auto-complete button plays the game to its end for you."},
    {"Your choices",
     "Pick one, two or four free cells when you start a new game, or ask for an easy deal, "
     "which buries the high cards and brings the low ones up (an easy game always has four "
     "cells). Replay deals the same cards again, so you can try another plan. The settings "
     "switch the sound, auto-complete, a left-handed layout and the button bar, and let you "
     "choose the table, the card backs and the card faces you like best."},
};

// Works in two passes. The first adds up the estimated heights to size the scrolling content, the
// second places the paragraphs from the top down. The height has to be known first because
// positions are measured from the content's lower edge, so the first heading starts at y = height.
void buildRulesWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "RuleLayer", {980, 1760});
    table.session->_ruleLayer = w.window;
    W::addTitle(*w.panel, "HOW TO PLAY FREECELL");

    constexpr float kViewWidth = 860, kViewHeight = 1320, kTextWidth = 820;
    constexpr int kHeadingSize = 38, kBodySize = 33;
    constexpr float kHeadingGap = 14, kSectionGap = 40;
    Engine::GameObject* view =
        W::placed(*w.panel, "Scroll", {490, 1580}, {kViewWidth, kViewHeight}, {0.5f, 1});
    W::addImage(*view, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* scroll = view->addComponent<Engine::ScrollView>();
    Engine::GameObject* content = view->addChild("Content");
    scroll->setContent(content);

    // The sum has to use the same widths, font sizes and gaps as the placing loop below. If one
    // changes alone, the text ends above the content's lower edge or runs past it.
    float height = 0;
    for (const Section& section : kRules)
        height += W::estimateTextHeight(section.heading, kTextWidth, kHeadingSize) + kHeadingGap +
                  W::estimateTextHeight(section.body, kTextWidth, kBodySize) + kSectionGap;
    // Anchored along the top edge from left to right, with the pivot at the top: the content
    // begins at its first heading and grows downwards. The size delta of 0 across makes it as wide
    // as the view, 860, so text 820 wide at x = 20 leaves 20 on the right.
    content->transform().setAnchors({0, 1}, {1, 1});
    content->transform().setPivot({0.5f, 1});
    content->transform().setAnchoredPosition({0, 0});
    content->transform().setSizeDelta({0, height});

    float top = height;
    int index = 0;
    for (const Section& section : kRules) {
        std::string n = std::to_string(index++);
        Engine::Text* heading = W::addParagraph(*content, "Heading" + n, section.heading, {20, top},
                                                kTextWidth, kHeadingSize, kAccentText);
        heading->setBold(true);
        heading->setFont("DejaVuSans-Bold");
        // Moves on by the height the paragraph really got, not by the estimate, so following text
        // does not overlap it.
        top -= heading->transform().size().y + kHeadingGap;
        Engine::Text* body = W::addParagraph(*content, "Body" + n, section.body, {20, top},
                                             kTextWidth, kBodySize, kPanelText);
        top -= body->transform().size().y + kSectionGap;
    }
    GameManager* s = table.session;
    onClick(
        table,
        W::addTextButton(*w.panel, "Back", "BACK", {490, 160}, {420, 112}, W::ButtonStyle::Primary),
        "OnClickRuleBackBtn", [s] { s->OnClickRuleBackBtn(); });
}

// Freecell keeps one record for every cell count and difficulty, so the window has no choice.
void buildStatisticsWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "StatisticLayer", {920, 1300});
    table.session->_statisticLayer = w.window;
    W::addTitle(*w.panel, "STATISTICS");

    // The statistics controller fills the values; the labels carry the names it knows them by.
    struct Row {
        // Doubles as the label's object name, by which the statistics controller recognises it.
        // Renaming one here cuts its value off; the caption beside it gets the suffix "Caption"
        // and so cannot be mistaken for it.
        const char* name;
        const char* caption;
        const char* initial;
    };
    const Row rows[] = {
        {"PlayedGamesAmountText", "Games played", "0"},
        {"WonGamesAmountText", "Games won", "0"},
        {"BestGameTimeText", "Best time", "00:00:00"},
        {"BestGameMovesText", "Fewest moves", "0"},
        {"AverageGameTimeText", "Average time", "00:00:00"},
        {"AverageScoreAmountText", "Average score", "0"},
        {"MovesAmountText", "Moves made", "0"},
        {"GameTimeAmountText", "Time at the table", "00:00:00"},
    };
    // Eight rows 86 apart run from 1080 down to 478, which keeps them clear of the version line at
    // 330. Two more would reach 306 and run into it.
    float y = 1080;
    for (const Row& row : rows) {
        Engine::Text* caption =
            W::addLabel(*w.panel, std::string(row.name) + "Caption", row.caption, {330, y},
                        {500, 60}, 34, false, kPanelText);
        caption->setAlignment(Engine::TextAlignment::Left);
        Engine::Text* value = W::addLabel(*w.panel, row.name, row.initial, {640, y}, {300, 60}, 36,
                                          true, kAccentText);
        value->setAlignment(Engine::TextAlignment::Right);
        y -= 86;
    }
    W::addLabel(*w.panel, "GameVersionText", "GAME VERSION V." + Engine::Application::version(),
                {460, 330}, {760, 44}, 26, false, kSoftText);
    // Has to come after the loop, since it binds labels that must already be on the panel.
    W::bindStatisticsLabels(*w.panel, *table.statistics);
    GameManager* s = table.session;
    onClick(
        table,
        W::addTextButton(*w.panel, "Back", "BACK", {460, 170}, {420, 112}, W::ButtonStyle::Primary),
        "OnClickStatisticLayerCloseBtn", [s] { s->OnClickStatisticLayerCloseBtn(); });
}

// A question with two answers: the second (primary) on the right.
W::Window addQuestion(Engine::GameObject& windows, const std::string& name,
                      const std::string& title, const std::string& text) {
    // Builds just the title and the text. The caller adds both answers and stores the returned
    // window in the session, which needs it to show and hide the question.
    W::Window w = W::addWindow(windows, name, {860, 560});
    W::addTitle(*w.panel, title);
    W::addParagraph(*w.panel, "Text", text, {90, 400}, 680, 36, kPanelText,
                    Engine::TextAlignment::Top);
    return w;
}

// The handler behind "STAY" is the one BackKey calls while this window is open, so the key and the
// button have the same effect.
void buildExitWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = addQuestion(windows, "ExitLayer", "LEAVE THE GAME?",
                              "Are you sure you want to leave the table?");
    table.session->_exitLayer = w.window;
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "No", "STAY", {240, 130}, kHalfButton,
                             W::ButtonStyle::Secondary),
            "OnClickExitNoBtn", [s] { s->OnClickExitNoBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Yes", "LEAVE", {620, 130}, kHalfButton,
                             W::ButtonStyle::Primary),
            "OnClickExitYesBtn", [s] { s->OnClickExitYesBtn(); });
}

// Offered at start when the last game was saved: continuing it brings back its free cells and
// difficulty; a new game uses the table's own options.
void buildContinueWindow(Table& table, Engine::GameObject& windows) {
    // Builds the question but does not decide whether to ask it. That is left to the session,
    // which wire() tells to use the saved game.
    W::Window w = addQuestion(windows, "ContinueLayer", "WELCOME BACK",
                              "Your last game is waiting. Would you like to continue it?");
    table.session->_continueLayer = w.window;
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "No", "NEW GAME", {240, 130}, kHalfButton,
                             W::ButtonStyle::Secondary),
            "OnClickContinueNoBtn", [s] { s->OnClickContinueNoBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Yes", "CONTINUE", {620, 130}, kHalfButton,
                             W::ButtonStyle::Primary),
            "OnClickContinueYesBtn", [s] { s->OnClickContinueYesBtn(); });
}

// The first game of an installation: the player's choices on the panel, when they differ from
// the game dealt under it, start a game of their own once the panel has closed.
void playFirstGame(GameManager& session, FreecellCardLogic& logic, UndoPerformer& undo) {
    // A game already lies dealt under the panel. If the choices match its options, as with four
    // cells and random deals on both sides, closing the panel is enough and that game is played.
    // Choosing two cells makes them differ and leads to a new deal.
    session.HideNewGameFirstStart();
    bool chosen = logic.TempFreecellAmountType != logic.CurrentFreecellAmountType ||
                  logic.TempFreecellDifficulty != logic.CurrentDifficultyType;
    if (!chosen)
        return;
    // The action runs after this function has returned, so it carries its own copies of the two
    // pointers. The session, the logic and the undo performer must all still exist when the delay
    // is over.
    FreecellCardLogic* l = &logic;
    UndoPerformer* u = &undo;
    session.InvokeAction(
        [l, u] {
            // The undo states are reset last, after the new deal, so that undo cannot reach back
            // into the game that was replaced.
            l->OnNewGameStart();
            l->Shuffle(false);
            u->ResetUndoStates();
        },
        GameManager::kWindowCloseDelay);
}

// Shows the same choices as the new-game window through a second set of toggle fields, as a toggle
// object can stand in one panel only. Both buttons go through playFirstGame(), so the player's
// choices count whichever is pressed.
void buildFirstStartWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "NewGameFirstStart", {900, 1320});
    table.session->_newgamefirststart = w.window;
    Engine::GameObject* icon = W::placed(*w.panel, "Icon", {450, 1110}, {210, 210});
    W::addImage(*icon, "Sprites/UI/game_freecell", Engine::Color::white(), false);
    W::addLabel(*w.panel, "Title", "WELCOME TO FREECELL", {450, 945}, {800, 80}, 50, true,
                kAccentText);
    W::addParagraph(*w.panel, "Text",
                    "Every card lies face up: sort them onto the four foundations, ace to king, "
                    "with the free cells to help. Choose your first game.",
                    {90, 890}, 720, 34, kPanelText, Engine::TextAlignment::Top);
    FreecellCardLogic& logic = *table.logic;
    addChoices(table, *w.panel, 680,
               {"FirstTime", &logic._oneFreecellToggleFirstTime, &logic._twoFreecellToggleFirstTime,
                &logic._fourFreecellToggleFirstTime, &logic._randomToggleFirstTime,
                &logic._easyToggleFirstTime});
    GameManager* s = table.session;
    FreecellUndoPerformer* undo = table.undo;
    FreecellCardLogic* l = table.logic;
    // The order matters: playFirstGame() closes this panel and at most schedules a deal, then the
    // tutorial opens at once. The new cards are dealt while the player is reading.
    onClick(table,
            W::addTextButton(*w.panel, "HowToPlay", "HOW TO PLAY", {450, 290}, kWideButton,
                             W::ButtonStyle::Secondary),
            "ShowTutorialLayer", [s, l, undo] {
                playFirstGame(*s, *l, *undo);
                s->ShowTutorialLayer();
            });
    onClick(table,
            W::addTextButton(*w.panel, "Play", "PLAY", {450, 150}, kWideButton,
                             W::ButtonStyle::Primary),
            "HideNewGameFirstStart", [s, l, undo] { playFirstGame(*s, *l, *undo); });
}

// Places the tips from the top down, each below the measured height of the one before. Unlike the
// rules this panel does not scroll, so longer tips must still end above the button at 140.
void buildTutorialWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "TutorialLayer", {940, 1240});
    table.session->_tutorialLayer = w.window;
    W::addTitle(*w.panel, "HOW TO PLAY");
    const Section tips[] = {
        {"1. Fill the foundations",
         "Send every card to the four piles at the top right, one suit each, from ace to king."},
        {"2. Build down the columns",
         "Put a card on one a rank higher and of the other colour: a red 6 on a black 7."},
        {"3. Use the free cells",
         "Park a card in a free cell to uncover the one beneath it. Any card may fill an empty "
         "column."},
        {"4. Stuck?",
         "Tap a card to move it where it fits, or press the hint button to see your moves."},
    };
    float top = 1060;
    int index = 0;
    for (const Section& tip : tips) {
        std::string n = std::to_string(index++);
        Engine::Text* heading =
            W::addParagraph(*w.panel, "Tip" + n, tip.heading, {90, top}, 760, 40, kAccentText);
        heading->setBold(true);
        heading->setFont("DejaVuSans-Bold");
        top -= heading->transform().size().y + 10;
        Engine::Text* body =
            W::addParagraph(*w.panel, "TipText" + n, tip.body, {90, top}, 760, 35, kPanelText);
        top -= body->transform().size().y + 44;
    }
    // Closing goes through the tutorial manager and not straight to the session. The manager
    // reaches the session through the link that wire() sets.
    TutorialManager* tutorial = table.tutorial;
    onClick(table,
            W::addTextButton(*w.panel, "GotIt", "GOT IT", {470, 140}, kWideButton,
                             W::ButtonStyle::Primary),
            "CloseTutorial", [tutorial] { tutorial->CloseTutorial(); });
}

// One window for three messages: the offer, the failed video and the video closed too early. The
// session holds all three texts and the watch button, so it can switch between them.
void buildRewardWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "AdsLayer", {900, 700});
    GameManager& session = *table.session;
    session._adsLayer = w.window;
    W::addTitle(*w.panel, "FREE UNDOS");
    // The three texts share this position, so no more than one of them may be active at a time.
    // The offer starts visible and the two others are switched off below.
    Engine::Vector2 at{90, 540};
    session._adsInfoText = W::addParagraph(*w.panel, "Info", session.GetUndoAdsInfoText, at, 720,
                                           32, kPanelText, Engine::TextAlignment::Top);
    session._adsDidNotLoadText = W::addParagraph(
        *w.panel, "DidNotLoad",
        "The video could not be loaded just now. Please try again in a little while.", at, 720, 34,
        kPanelText, Engine::TextAlignment::Top);
    session._adsClosedTooEarlyText =
        W::addParagraph(*w.panel, "ClosedTooEarly",
                        "The video was closed before its end, so there is no reward this time.", at,
                        720, 34, kPanelText, Engine::TextAlignment::Top);
    session._adsDidNotLoadText->gameObject().setActive(false);
    session._adsClosedTooEarlyText->gameObject().setActive(false);
    GameManager* s = table.session;
    Engine::Button* watch = W::addTextButton(*w.panel, "Watch", "WATCH VIDEO", {450, 150},
                                             kWideButton, W::ButtonStyle::Primary);
    session._watchButton = &watch->gameObject();
    onClick(table, watch, "OnWatchAdsBtnClick", [s] { s->OnWatchAdsBtnClick(); });
    onClick(table, W::addCloseButton(*w.panel), "OnClickAdsCloseBtn",
            [s] { s->OnClickAdsCloseBtn(); });
}

// The order of the calls is the order in which windows lie over one another, later ones on top.
// Settings depends on the button bar having been built, because one of its switches belongs to the
// bar's slide.
void buildWindows(Table& table) {
    Engine::GameObject* windows = W::stretched(*table.root, "Windows");
    buildNewGameWindow(table, *windows);
    buildSettingsWindow(table, *windows);
    buildRulesWindow(table, *windows);
    buildStatisticsWindow(table, *windows);
    buildRewardWindow(table, *windows);
    buildExitWindow(table, *windows);
    buildContinueWindow(table, *windows);
    buildTutorialWindow(table, *windows);
    buildFirstStartWindow(table, *windows);
    // The win window goes on top: a game can be won while nothing else is open.
    buildWinWindow(table, *windows);
}

// --- 5. Managers and wiring -----------------------------------------------------------------

void buildManagers(Table& table) {
    // Creates the components and leaves most of the links between them to wire(), because several
    // point at each other and at the table. Only what concerns a single manager, such as the audio
    // sources and the greetings, is set here.
    Engine::GameObject& managers = *table.managers;
    table.audio = managers.addComponent<AudioController>();
    // Game sounds and button clicks have a source each, so that one can play without taking over
    // the other's.
    table.audio->_mainSource = managers.addComponent<Engine::AudioSource>();
    table.audio->_buttonClickSource = managers.addComponent<Engine::AudioSource>();
    // The music has its own object: the ad layer's music pause acts on the player beside it.
    Engine::GameObject* music = managers.addChild("Music");
    table.audio->_musicSource = music->addComponent<Engine::AudioSource>();
    table.audio->_musicSource->setVolume(kMusicVolume);
    music->addComponent<Oskel::PauseMusic>();
    table.audio->LoadDefaultClips();

    table.appearance = managers.addComponent<CardShirtManager>();
    table.statistics = managers.addComponent<StatisticsController>();
    table.session = managers.addComponent<GameManager>();
    table.hints = managers.addComponent<FreecellHintManager>();
    table.undo = managers.addComponent<FreecellUndoPerformer>();
    table.autoComplete = managers.addComponent<AutoCompleteManager>();
    table.tutorial = managers.addComponent<TutorialManager>();
    table.greetings = managers.addComponent<CongratulationManager>();
    table.greetings->CongratsArray = kGreetings;
    // The one component here that gets its session at once. Nothing else refers to it, so it has
    // no field in Table.
    managers.addComponent<BackKey>()->session = table.session;
}

// Connects parts that all exist by now. It runs as the last step of the build, since it reads
// nearly every pointer in the table, and a missing one would be passed on as null without notice.
// A new manager that needs another one gets its link here.
void wire(Table& table) {
    FreecellCardLogic& logic = *table.logic;
    // White leaves a card's picture as it is, so movable cards look normal and the others are
    // dimmed.
    logic.DraggableColor = Engine::Color::white();
    logic.NondraggableColor = kNondraggableTint;
    logic.GameManagerComponent = table.session;
    logic.HintManagerComponent = table.hints;
    logic.AutoCompleteComponent = table.autoComplete;
    logic.UndoPerformerComponent = table.undo;
    // CardNums entries, as every deal needs.
    logic.CardNumberArray.assign(static_cast<std::size_t>(logic.CardNums()), 0);
    // The running options before the first game of a run: four cells (room for any saved game)
    // and random deals.
    logic.SetFreecellAmountImmediately(FreecellAmountType::FourFreeCell);
    // Both options are set directly rather than through the toggles. They are also what
    // playFirstGame() compares the player's first choices with, unless another game's options have
    // replaced them by then.
    logic.SetFreecellDifficultyImmediately(FreecellDifficultyType::Random);

    GameManager& session = *table.session;
    // The session and the logic now hold each other, as do several of the managers. These are
    // plain pointers between objects of one scene, so neither side may delete the other.
    session._cardLogic = &logic;
    session._undoPerformComponent = table.undo;
    session._autoCompleteComponent = table.autoComplete;
    session._tutorialComponent = table.tutorial;
    session._congratManagerComponent = table.greetings;
    session._cardLayer = table.cardLayer;
    // The last game, saved when the application went to the background, is offered at start.
    session.UseLoadLastGameOption = true;
    // Passes the function itself and not its result, so the session can ask for the advertising
    // settings when it needs them.
    session._adsFromLevel = advertisingFromLevel;

    table.tutorial->GameManagerComponent = table.session;
    table.statistics->_kind = StatisticsController::Kind::Freecell;

    table.hints->_cardLogicComponent = &logic;
    table.hints->_autoCompleteComponent = table.autoComplete;

    table.undo->_cardLogicComponent = &logic;
    table.undo->_gameMgrComponent = table.session;
    table.undo->_hintComponent = table.hints;
    table.undo->IsCountable = kCountedUndo;
    // With kCountedUndo false this is 0, and the available count on the next line starts from the
    // same value. Turning the setting on would start both at 3.
    table.undo->DefaultUndoCounts = kCountedUndo ? kUndoAllowance : 0;
    table.undo->AvailableUndoCounts = table.undo->DefaultUndoCounts;

    table.autoComplete->HintComponent = table.hints;
    table.autoComplete->CardLogicComponent = &logic;
    table.autoComplete->Mode = kAutoCompleteMode;
}

} // namespace

// Builds the whole table in one go, and the order carries the dependencies: the logic and the
// managers first, then piles and cards, the two bars, the windows, and the wiring last. The order
// also decides what lies over what, as the background, the card layer, the bars and the windows
// are added to the root one after another. The local Table serves the builders only and ends with
// this function.
void buildFreecellScene(Engine::Scene& scene) {
    Table table;
    table.root = scene.createRoot("FreecellTable");
    table.root->transform().setStretch();
    table.root->addComponent<Engine::Canvas>();
    // Created before any button or toggle, as they are registered while they are being built.
    table.controls = table.root->addComponent<ControlRegistry>();

    // The first child of the root, which puts it behind everything else. The picture itself is
    // left to the appearance manager, which gets this image in buildSettingsWindow().
    Engine::GameObject* background = W::stretched(*table.root, "Background");
    table.background = W::addImage(*background, "", Engine::Color::white(), false);

    table.cardLayer = W::stretched(*table.root, "CardLayer");
    // Piles are added before cards so that cards are drawn over the empty slots. Both hang under
    // the card layer, which the session receives as a whole.
    table.piles = W::stretched(*table.cardLayer, "Piles");
    Engine::GameObject* cards = W::stretched(*table.cardLayer, "Cards");
    table.logic = cards->addComponent<FreecellCardLogic>();

    // The managers come first in the scene so they wake before the table they serve.
    table.managers = scene.createRoot("Managers");
    // The table's root was created first, so without this the managers would come second.
    table.managers->setSiblingIndex(0);
    buildManagers(table);

    buildPiles(table);
    buildCards(table);
    buildTopBar(table);
    // Must stay before buildWindows(), which uses the bar's slide, and after buildManagers(),
    // whose session, hints, undo and auto-complete it connects to the buttons.
    buildBottomPanel(table);
    buildWindows(table);
    wire(table);
}

} // namespace Cardora::App
