// The Klondike table scene. Sections:
//   1. the table struct the builder fills, and the two small components of the scene (the
//      back key and the sliding button bar);
//   2. piles and cards;
//   3. the top bar and the button bar;
//   4. the windows, one builder each;
//   5. the managers and the wiring between them.

#include "app/scenes/KlondikeScene.h"

#include "app/scenes/AdvertisingSettings.h"
#include "app/scenes/ControlRegistry.h"
#include "app/scenes/KlondikeTableLayout.h"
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
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = KlondikeTableLayout;
namespace W = SceneWidgets;

namespace {

// Shared by the piles, their hand placements, the cards and the reference slot, so a card laid on
// a pile covers its slot exactly. Change the size in the layout and all of these follow.
constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
// Handed to the card logic in wire() as the counterpart of plain white, which marks the draggable
// cards.
constexpr Engine::Color kNondraggableTint = Engine::Color::rgba8(200, 200, 200);
constexpr Engine::Color kPanelText = Engine::Color::rgba8(50, 50, 50);
constexpr Engine::Color kAccentText = Engine::Color::rgba8(30, 110, 70);
constexpr Engine::Color kSoftText = Engine::Color::rgba8(105, 105, 100);
constexpr Engine::Color kBarShade = Engine::Color::rgba8(0, 0, 0, 90);
constexpr Engine::Vector2 kWideButton{560, 112};
constexpr Engine::Vector2 kHalfButton{340, 112};
constexpr float kMusicVolume = 0.45f;

// The names in these three lists serve twice: each is appended to a preview folder in
// addChoiceRow, and the first entry of a list becomes the default choice. List order is also the
// order on screen. A row is 900 wide and its 140-wide previews stand 190 apart, so five choices
// span 4 * 190 + 140 = 900 and fill it; a sixth would stick out.
const std::vector<std::string> kBackgrounds = {"felt_green", "felt_blue", "felt_red", "wood"};
const std::vector<std::string> kCardBacks = {"back_blue", "back_red", "back_green", "back_purple"};
const std::vector<std::string> kFaceSets = {"classic", "modern"};

// The whole list goes to the congratulation manager, and the first entry is the win window's
// starting text, so the list must hold at least one greeting.
const std::vector<std::string> kGreetings = {
    "Well done!",   "Brilliant!",     "Superb game!", "Fantastic!",  "Great job!",
    "Magnificent!", "Splendid play!", "Outstanding!", "You did it!", "Masterful!",
};

// Where the three appearance choices are kept in the engine's preferences store.
constexpr const char* kBackgroundChoiceKey = "BackgroundVisual";
constexpr const char* kCardBackChoiceKey = "CardBackVisual";
constexpr const char* kCardFrontChoiceKey = "CardFrontVisual";

// --- 1. The table and the scene's own components ---------------------------------------------

class BottomBarSlide;

// Everything the builder wires together.
struct Table {
    KlondikeSceneConfig config;
    // These pointers own nothing: the objects belong to the scene. The Table itself is a local of
    // buildTable and is gone when the build returns, so click handlers capture the component
    // pointers they need by value and not the Table. A pointer stays null until its build step has
    // run, which fixes the order of the steps in buildTable.
    Engine::GameObject* root = nullptr;
    Engine::GameObject* cardLayer = nullptr;
    Engine::GameObject* piles = nullptr;
    Engine::GameObject* managers = nullptr;
    Engine::Image* background = nullptr;
    ControlRegistry* controls = nullptr;
    KlondikeCardLogic* logic = nullptr;
    GameManager* session = nullptr;
    KlondikeHintManager* hints = nullptr;
    KlondikeUndoPerformer* undo = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    StatisticsController* statistics = nullptr;
    CardShirtManager* appearance = nullptr;
    AudioController* audio = nullptr;
    TutorialManager* tutorial = nullptr;
    CongratulationManager* greetings = nullptr;
    // Set by buildBottomPanel and used by buildSwitches, which hangs the settings switch on it;
    // the bottom panel therefore has to be built before the windows.
    BottomBarSlide* barSlide = nullptr;
};

// Registers the button under its handler's name and makes its click run the handler.
void onClick(Table& table, Engine::Button* button, const std::string& handler,
             std::function<void()> action) {
    // The listener takes over the action, so what the action captured must outlive the click, not
    // just the build. One handler name may come from two buttons: "TryShowBar" is passed by the
    // pull tab and by the settings switch.
    button->onClick().addListener(std::move(action));
    table.controls->AddButton(handler, button);
}

// The platform's back key (Escape on a keyboard): asks to leave the game when no window is
// open, and answers "stay" while the exit window asks.
class BackKey : public Engine::Component {
public:
    GameManager* session = nullptr;

protected:
    // The exit window is tested before the general window check, so the key can answer it. With
    // another window open both tests fail and the key does nothing; that window has to be left by
    // its own buttons.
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
    static constexpr float kSpeed = 900; // world units per second

    Engine::Animator* animator = nullptr;
    // The default is replaced in buildBottomPanel by the session's own key, so that the slide
    // reads the very bool that was set on the animator there.
    std::string key = "ShowBar";
    Engine::CanvasGroup* buttons = nullptr;
    Engine::Text* arrow = nullptr;
    // Null until the settings window is built, and the bar works without it.
    SwitchSpriteComponent* barSwitch = nullptr;
    // How far the bar travels down, as a positive distance. Left at zero, the target is zero in
    // both states and the bar neither moves nor fades.
    float hiddenDrop = 0;

protected:
    void update() override {
        if (!animator)
            return;
        bool shown = animator->getBool(key);
        Engine::RectTransform& bar = transform();
        Engine::Vector2 at = bar.anchoredPosition();
        float target = shown ? 0 : -hiddenDrop;
        float step = kSpeed * Engine::Time::deltaTime();
        // Moves toward the target without passing it. At 60 frames a second a step is 900 / 60 =
        // 15: going down to -164 from -160, the plain step would give -175, and max() holds it at
        // -164. Once there, the second branch yields the target again, so the bar rests. Because
        // the start is the current position, a change of mind halfway simply turns the bar round.
        at.y = at.y < target ? std::min(target, at.y + step) : std::max(target, at.y - step);
        bar.setAnchoredPosition(at);
        if (buttons) {
            // The share of the way down: with a drop of 200 and the bar at -50 it is 0.25, which
            // gives an alpha of 0.75. The test avoids a division by zero when no drop is set.
            float down = hiddenDrop > 0 ? -at.y / hiddenDrop : 0;
            buttons->setAlpha(std::clamp(1 - down, 0.0f, 1.0f));
            // Follows the wanted state and not the position: the buttons stop taking taps in the
            // first frame of the way down and take them again in the first frame of the way up.
            // The pull tab is outside this group, so it can still be tapped.
            buttons->setBlocksRaycasts(shown);
        }
        if (arrow)
            arrow->setText(shown ? "\xE2\x96\xBC" : "\xE2\x96\xB2"); // down / up triangle
        // Set from the animator's bool in each frame, not from the click, so the switch agrees
        // with the bar whether the pull tab or the settings row changed it.
        if (barSwitch)
            barSwitch->UpdateSwitchImg(shown);
    }
};

// Gently pulses its object while its animator's bool is set (the undo button inviting a
// rewarded video once its allowance is used up), and rests at its own size otherwise.
class PulseWhileSet : public Engine::Component {
public:
    // The size swings between 0.92 and 1.08 of normal.
    static constexpr float kDepth = 0.08f;
    // Full swings per second; one takes 1 / 1.4, or about 0.71 seconds.
    static constexpr float kPerSecond = 1.4f;

    Engine::Animator* animator = nullptr;
    std::string key;

protected:
    void update() override {
        // Starting from 1 in each frame brings the object back to its normal size in the first
        // update after the bool is cleared, or when there is no animator. The wave is read from
        // the running clock, so a pulse can begin anywhere in its swing.
        float scale = 1;
        if (animator && animator->getBool(key))
            scale += kDepth * static_cast<float>(
                                  std::sin(Engine::Time::time() * kPerSecond * 6.283185307179586));
        // Overwrites the local x and y scale in each update, so a scale set elsewhere on this
        // object does not last.
        transform().setLocalScale({scale, scale, 1});
    }
};

// --- 2. Piles and cards ---------------------------------------------------------------------

Engine::Vector2 topRowSlot(int slot) {
    // The top row shares one height, so a slot number alone fixes the place of a foundation, the
    // waste or the stock.
    return {Layout::slotX(slot), Layout::kTopRowY};
}

// Makes an empty pile: an object under Piles with the picture of its vacant slot and a deck
// component that knows the card logic. The caller files the returned deck in the right field or
// array of the logic. table.logic and table.piles must be set by then. slotImage is a name below
// the decks' resource path, not a full path.
KlondikeDeck* addPile(Table& table, const std::string& name, Engine::Vector2 position,
                      const std::string& slotImage) {
    Engine::GameObject* object =
        W::placed(*table.piles, name, position, kCardSize, Layout::kCardPivot);
    Engine::Image* image =
        W::addImage(*object, Model::Config::Public::PATH_TO_DECKS_IN_RESOURCES + slotImage);
    auto* deck = object->addComponent<KlondikeDeck>();
    deck->CardLogicComponent = table.logic;
    deck->_backgroundImage = image;
    return deck;
}

// The pile moves between two top-row slots with the hand orientation.
void addHandPlacement(Table& table, KlondikeDeck* deck, int rightSlot, int leftSlot) {
    // Both marker objects take their names from the pile, as in "WasteRightPlacement". The pile
    // itself has already been placed in its right-hand slot by the caller; the markers give the
    // orientation element a transform to follow for either hand.
    const std::string& name = deck->gameObject().name();
    Engine::GameObject* right = W::placed(*table.piles, name + "RightPlacement",
                                          topRowSlot(rightSlot), kCardSize, Layout::kCardPivot);
    Engine::GameObject* left = W::placed(*table.piles, name + "LeftPlacement", topRowSlot(leftSlot),
                                         kCardSize, Layout::kCardPivot);
    // The markers carry no picture and are there for their transforms, so they stay switched off.
    right->setActive(false);
    left->setActive(false);
    auto* element = deck->gameObject().addComponent<HandOrientationElement>();
    element->RectRoot = &deck->transform();
    element->RightTransformRef = &right->transform();
    element->LeftTransformRef = &left->transform();
    // The logic collects the elements of the piles that change sides: four foundations, the waste
    // and the stock. The columns get none and stay where they are for both hands.
    table.logic->DeckElements.push_back(element);
}

// Fills the logic's pile fields. The position in an array is the number in the object's name:
// AceDeckArray[2] is "Foundation2" and BottomDeckArray[0] is the leftmost slot, "Column0". The
// piles start in the right-hand arrangement.
void buildPiles(Table& table) {
    KlondikeCardLogic& logic = *table.logic;
    // The foundations keep their order from left to right for both hands: number i goes to the
    // first foundation slot plus i on either side, so the group moves as a block and is not
    // mirrored.
    for (int i = 0; i < 4; ++i) {
        KlondikeDeck* foundation =
            addPile(table, "Foundation" + std::to_string(i),
                    topRowSlot(Layout::kRightFirstFoundationSlot + i), "ace_deck_empty");
        addHandPlacement(table, foundation, Layout::kRightFirstFoundationSlot + i,
                         Layout::kLeftFirstFoundationSlot + i);
        logic.AceDeckArray.push_back(foundation);
    }
    for (int i = 0; i < Layout::kColumns; ++i)
        logic.BottomDeckArray.push_back(addPile(table, "Column" + std::to_string(i),
                                                {Layout::slotX(i), Layout::kTableauY},
                                                "bottom_deck_king"));
    logic.WasteDeck =
        addPile(table, "Waste", topRowSlot(Layout::kRightWasteSlot), "waste_deck_empty");
    // The logic's field has a more general type than addHandPlacement takes. The cast holds
    // because addPile created this very object as a KlondikeDeck just above; the same goes for the
    // stock below.
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.WasteDeck), Layout::kRightWasteSlot,
                     Layout::kLeftWasteSlot);
    // The picture name comes from the logic and not from a literal, so the vacant stock starts
    // with the picture the logic itself names for that state.
    logic.PackDeck =
        addPile(table, "Stock", topRowSlot(Layout::kRightStockSlot), logic.PackNoneImage());
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.PackDeck), Layout::kRightStockSlot,
                     Layout::kLeftStockSlot);

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference =
        W::placed(*table.piles, "CorrectlyDeck", topRowSlot(Layout::kRightStockSlot), kCardSize,
                  Layout::kCardPivot);
    // Measured but not shown. It has to keep the same size and parent as the real piles, or its
    // world size would no longer be that of a card.
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

// Creates the card objects once, all lying on the right-hand stock slot. Nothing here gives a card
// a rank or suit: the number in its name is its index in CardsArray. The cards are children of the
// logic's own object, which comes after Piles in the card layer.
void buildCards(Table& table) {
    KlondikeCardLogic& logic = *table.logic;
    Engine::GameObject& holder = logic.gameObject();
    for (int i = 0; i < Model::Config::Public::KLONDIKE_CARD_NUMS; ++i) {
        Engine::GameObject* object =
            W::placed(holder, "Card" + std::to_string(i), topRowSlot(Layout::kRightStockSlot),
                      kCardSize, Layout::kCardPivot);
        Engine::Image* image = W::addImage(*object, "");
        auto* card = object->addComponent<KlondikeCard>();
        card->CardLogicComponent = &logic;
        card->BackgroundImage = image;
        // The card's own transform, so moving CardRect moves the picture and the component
        // together.
        card->CardRect = &object->transform();
        logic.CardsArray.push_back(card);
    }
    // One effect object serves the whole table. It comes after the cards in the holder, and its
    // place in slot 0 is just a starting position.
    Engine::GameObject* stars = W::placed(holder, "ParticleStars", topRowSlot(0), {10, 10});
    auto* effect = stars->addComponent<Engine::ParticleEffect>();
    effect->sprite = "Sprites/UI/particle_star";
    logic.ParticleStars = effect;
}

// --- 3. The top bar and the button bar ------------------------------------------------------

void buildTopBar(Table& table) {
    // Hangs from the middle of the top edge. The labels made here are stored straight into the
    // session's fields, so the session must exist before this runs.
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
        // The address of the session's label field. The loop writes the new label through it, so
        // one row of the table below is enough to add a readout and connect it.
        Engine::Text** target;
    };
    const Field fields[] = {
        {"Time", "Sprites/UI/icon_timer", "TIME", "00:00", &table.session->_timeLabel},
        {"Score", "Sprites/UI/icon_score", "SCORE", "0", &table.session->_scoreLabel},
        {"Moves", "Sprites/UI/icon_moves", "MOVES", "0", &table.session->_stepsLabel},
    };
    float third = Layout::kCanvasWidth / 3;
    for (int i = 0; i < 3; ++i) {
        const Field& f = fields[i];
        // The middle of the i-th third. On a canvas 1080 wide the centres would be 180, 540 and
        // 900. The icon sits 110 to the left of the centre and the caption 20 to the right, which
        // balances the pair over the value below.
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

// Builds the button and hands its parts to the undo performer, which keeps the button, the
// animator and the count label. The performer and the session come from buildManagers, so that has
// to run first.
void buildUndoButton(Table& table, Engine::GameObject& buttons, Engine::Vector2 at) {
    Engine::Button* undo =
        W::addIconButton(buttons, "UndoButton", "Sprites/UI/icon_undo", "UNDO", at);
    // A local copy of the pointer for the handler to capture; a reference to the Table would
    // dangle once the build is over.
    KlondikeUndoPerformer* performer = table.undo;
    onClick(table, undo, "Undo", [performer] { performer->Undo(false); });
    performer->_undoButton = undo;
    performer->_undoButtonAnim = undo->gameObject().addComponent<Engine::Animator>();
    auto* pulse = undo->gameObject().addComponent<PulseWhileSet>();
    // The pulse watches the same animator and key that the performer holds, so setting that bool
    // is all it takes to start or stop the pulse. The key is copied here, and a later change of
    // the performer's key would not reach the pulse.
    pulse->animator = performer->_undoButtonAnim;
    pulse->key = performer->_undoBtnAnimationKey;
    performer->_undoAvailableCountsText =
        W::addLabel(undo->gameObject(), "Counts", "0", {130, 130}, {60, 40}, 26, true);
    // Starts hidden; the performer keeps the pointer through which the count can be filled in and
    // shown.
    performer->_undoAvailableCountsText->gameObject().setActive(false);

    // With a counted allowance, a small badge offers more undos for a rewarded video.
    Engine::GameObject* badge = undo->gameObject().addChild("GetUndo");
    // Anchored by its centre to the button's top left corner, 16 in and 16 down. Being 52 wide, it
    // reaches from -10 to 42 and so overlaps the corner. These figures are for the upright square,
    // before the turn below.
    badge->transform().setFixed({0, 1}, {0.5f, 0.5f}, {16, -16}, {52, 52});
    badge->transform().setLocalRotation(45); // the close art turned into a plus
    W::addImage(*badge, "Sprites/UI/close");
    auto* get = badge->addComponent<Engine::Button>();
    GameManager* session = table.session;
    onClick(table, get, "OnClickGetUndoAdsBtn", [session] { session->OnClickGetUndoAdsBtn(); });
    // The badge is built and its button registered in either configuration, so the control's name
    // exists even where undo is unlimited; the setting decides just whether it can be seen.
    badge->setActive(table.config.countedUndo);
}

// Two nested objects carry two separate movements: the session gets the outer panel and
// BottomBarSlide moves the inner bar. Were both to act on one transform, each would overwrite the
// other's offset. The managers must exist already, since buttons, labels and animators are stored
// in them here.
void buildBottomPanel(Table& table) {
    // The panel itself keeps the room an ad banner may take below it (InitializeBottomPanel);
    // the bar inside it slides away when the player hides it.
    Engine::GameObject* panel = table.root->addChild("BottomPanel");
    panel->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 0},
                                {Layout::kCanvasWidth, Layout::kBottomPanelHeight});
    table.session->_bottomPanel = &panel->transform();

    Engine::GameObject* bar = W::stretched(*panel, "Bar");
    W::addImage(*bar, "", kBarShade, false);
    auto* animator = bar->addComponent<Engine::Animator>();
    // The bar starts shown. BottomBarSlide reads this same bool in its first update, so the
    // position the bar is built in and the bool have to agree, or it would begin to slide at once.
    animator->setBool(table.session->_showBottomBarKey, true);
    table.session->_settingsPanelAnimator = animator;

    Engine::GameObject* buttons = W::stretched(*bar, "Buttons");
    // The group sits on Buttons and not on the bar, so fading and blocking leave the pull tab and
    // the bar's shade alone.
    auto* fade = buttons->addComponent<Engine::CanvasGroup>();
    const float fifth = Layout::kCanvasWidth / 5;
    // The middle of the i-th fifth: on a canvas 1080 wide, 108, 324, 540, 756 and 972. The five
    // buttons use the numbers 0 to 4, so a sixth needs a new division, not just slot(5).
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
    KlondikeHintManager* hints = table.hints;
    onClick(table, hint, "HintButtonAction", [hints] { hints->HintButtonAction(); });
    table.hints->_hintButton = hint;

    buildUndoButton(table, *buttons, slot(3));

    Engine::Button* complete = W::addIconButton(*buttons, "AutoCompleteButton",
                                                "Sprites/UI/icon_auto_complete", "AUTO", slot(4));
    AutoCompleteManager* autoComplete = table.autoComplete;
    onClick(table, complete, "CompleteGame", [autoComplete] { autoComplete->CompleteGame(); });
    // Hidden until the auto-complete manager, which gets the object in the next line, shows it.
    // Its slot stays empty meanwhile and the other buttons do not close up.
    complete->gameObject().setActive(false);
    table.autoComplete->AutoCompleteHintButtonObj = &complete->gameObject();

    // The pull tab along the bar's top edge stays in view when the bar is down.
    constexpr float kTabHeight = 36;
    // A child of the bar, so it travels with it, but not of Buttons, so it neither fades nor goes
    // dead.
    Engine::GameObject* tab = bar->addChild("PullTab");
    tab->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0}, {180, kTabHeight});
    W::addImage(*tab, "", Engine::Color::rgba8(255, 255, 255, 40));
    auto* pull = tab->addComponent<Engine::Button>();
    Engine::Text* arrow = W::addLabel(*tab, "Arrow", "", {90, kTabHeight / 2}, {180, kTabHeight},
                                      24, false, Engine::Color::rgba8(255, 255, 255, 200));
    onClick(table, pull, "TryShowBar", [session] { session->TryShowBar(); });

    auto* slide = bar->addComponent<BottomBarSlide>();
    table.barSlide = slide;
    slide->animator = animator;
    slide->key = table.session->_showBottomBarKey;
    slide->buttons = fade;
    slide->arrow = arrow;
    // Everything but the tab's height goes out of view. If the panel were 200 high, the drop would
    // be 164 and the top 36, where the tab sits, would stay. The tab's height and the drop must
    // change together, which is why both use kTabHeight.
    slide->hiddenDrop = Layout::kBottomPanelHeight - kTabHeight;
}

// --- 4. Windows -----------------------------------------------------------------------------

// The draw-rule choice of the new-game dialog and of the statistics window: an exclusive pair.
void addRulePair(Engine::GameObject& parent, Engine::Vector2 one, Engine::Vector2 three,
                 Engine::Toggle*& oneToggle, Engine::Toggle*& threeToggle) {
    // The group is added to the parent itself, so each pair needs a parent of its own; two pairs
    // under one parent would not be separate choices. Both callers make a "Rules" object for this.
    auto* group = parent.addComponent<Engine::ToggleGroup>();
    oneToggle = W::addRadioToggle(parent, "OneDrawRuleToggle", "Draw one", one, group);
    threeToggle = W::addRadioToggle(parent, "ThreeDrawRuleToggle", "Draw three", three, group);
    // Draw one is the starting choice. It is set without the change event, so building the window
    // does not count as the player picking a rule. The toggle pointers are references to the
    // owner's fields, which are filled by the time this returns.
    oneToggle->setIsOnWithoutNotify(true);
}

// The rule toggles belong to the card logic, while the buttons call the session. Choosing a rule
// here therefore deals nothing by itself: a deal is asked for by one of the two buttons below.
void buildNewGameWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "GameLayer", {860, 820});
    table.session->_gameLayer = w.window;
    W::addTitle(*w.panel, "NEW GAME");
    W::addLabel(*w.panel, "RuleCaption", "Cards turned from the stock", {430, 620}, {700, 50}, 32,
                false, kSoftText);
    Engine::GameObject* rules = W::placed(*w.panel, "Rules", {430, 485}, {860, 200});
    addRulePair(*rules, {430, 145}, {430, 55}, table.logic->_oneDrawRuleToggle,
                table.logic->_threeDrawRuleToggle);
    // The owner's name is part of the control name because the statistics window has two toggles
    // with the same field names; without it the pairs could not be told apart in the registry.
    table.controls->AddToggle("KlondikeCardLogic._oneDrawRuleToggle",
                              table.logic->_oneDrawRuleToggle);
    table.controls->AddToggle("KlondikeCardLogic._threeDrawRuleToggle",
                              table.logic->_threeDrawRuleToggle);

    GameManager* session = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "Random", "NEW DEAL", {430, 270}, kWideButton,
                             W::ButtonStyle::Primary),
            "OnClickModalRandom", [session] { session->OnClickModalRandom(); });
    onClick(table,
            W::addTextButton(*w.panel, "Replay", "REPLAY THIS DEAL", {430, 130}, kWideButton,
                             W::ButtonStyle::Secondary),
            "OnClickModalReplay", [session] { session->OnClickModalReplay(); });
    onClick(table, W::addCloseButton(*w.panel), "OnClickModalClose",
            [session] { session->OnClickModalClose(); });
}

// The labels for time, score, moves and best score are stored in the session, and the greeting in
// the congratulation manager. This builder adds no close button, so starting a new game is the way
// out it gives the player.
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
    // The fully transparent picture gives the cell a surface to be tapped between the caption and
    // the switch. The cell gets no size here: the table layout of the grid sets it.
    W::addImage(*cell, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* button = cell->addComponent<Engine::Button>();
    Engine::GameObject* text = cell->addChild("Caption");
    text->transform().setFixed({0, 0.5f}, {0, 0.5f}, {16, 0}, {270, 90});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(32);
    label->setColor(kPanelText);
    label->setAlignment(Engine::TextAlignment::Left);
    Engine::GameObject* picture = cell->addChild("Switch");
    // Anchored to the right edge as the caption is to the left, so both follow the width of the
    // cell. In a cell of 440 the caption runs from 16 to 286 and the picture from 300 to 428; a
    // wider caption would soon run under the picture.
    picture->transform().setFixed({1, 0.5f}, {1, 0.5f}, {-12, 0}, {128, 70});
    Engine::Image* image =
        W::addImage(*picture, "Sprites/UI/switch_on", Engine::Color::white(), false);
    // Both pictures are loaded now and the "on" one is shown first. The caller keeps the returned
    // component and reports the real state through it; the click itself does not flip the picture
    // here.
    auto* sprites = cell->addComponent<SwitchSpriteComponent>();
    sprites->_spriteTrue = W::sprite("Sprites/UI/switch_on");
    sprites->_spriteFalse = W::sprite("Sprites/UI/switch_off");
    sprites->_switchImage = image;
    onClick(table, button, handler, std::move(action));
    return sprites;
}

// Two columns of 440 with 20 between them fill the grid's 900. Five switches make three rows, 3 *
// 100 + 2 * 16 = 332 of the 350 available. A sixth fits in the free cell, but a seventh opens a
// fourth row and needs 448.
void buildSwitches(Table& table, Engine::GameObject& panel) {
    Engine::GameObject* grid = W::placed(panel, "Switches", {490, 1580}, {900, 350}, {0.5f, 1});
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
    // The bar's switch is handed to the slide and not to the session, because the slide knows in
    // each frame where the bar is going. This dereferences barSlide, so the bottom panel must be
    // finished first.
    table.barSlide->barSwitch =
        addSwitch(table, *grid, "BottomBar", "Button bar", "TryShowBar", [s] { s->TryShowBar(); });
}

// One row of appearance choices: a button per preview, with a check mark and the looping
// "Action" wobble of the selected one.
void addChoiceRow(Engine::GameObject& panel, const std::string& name, const std::string& title,
                  float y, const std::string& previewFolder,
                  const std::vector<std::string>& choices, GameVisual& visual) {
    constexpr Engine::Vector2 kPreview{140, 196};
    Engine::GameObject* row = W::placed(panel, name, {490, y}, {900, 270});
    W::addLabel(*row, "Title", title, {450, 250}, {800, 44}, 32, true, kPanelText);
    float spacing = 190;
    // Centres the row on 450, the middle of its 900. Four choices start at 450 - 190 * 3 / 2 = 165
    // and stand at 165, 355, 545 and 735; two stand at 355 and 545.
    float first = 450 - spacing * static_cast<float>(choices.size() - 1) / 2;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Previews and Elements grow by one entry each per pass, so the same index means the same
        // choice in both. Keep the two additions in one loop, and pass each visual to one row.
        visual.Previews.push_back(previewFolder + choices[i]);
        Engine::GameObject* object =
            W::placed(*row, "Choice" + std::to_string(i),
                      {first + spacing * static_cast<float>(i), 112}, kPreview);
        auto* element = object->addComponent<VisualiseElement>();
        element->VisualImage = W::addImage(*object, "");
        element->Btn = object->addComponent<Engine::Button>();
        element->Anim = object->addComponent<Engine::Animator>();
        // The wobble turns the preview up to 4 degrees each way and makes one full sine wave for
        // each unit of t, so it begins and ends upright and can repeat without a jump. The clip is
        // stored under the appearance manager's own trigger name, which is how the manager can
        // start it.
        element->Anim->addClip(CardShirtManager::kActionTrigger,
                               {1.2f,
                                true,
                                [](Engine::GameObject& o, float t) {
                                    o.transform().setLocalRotation(4.0f * std::sin(t * 6.2831853f));
                                },
                                {}});
        Engine::GameObject* mark = object->addChild("CheckMark");
        mark->transform().setFixed({1, 0}, {0.5f, 0.5f}, {-14, 14}, {60, 60});
        element->CheckMark =
            W::addImage(*mark, "Sprites/UI/check_mark", Engine::Color::white(), false);
        // No choice is marked while building; the elements are handed over unmarked, and the mark
        // belongs to whichever choice turns out to be selected.
        mark->setActive(false);
        visual.Elements.push_back(element);
    }
}

// Sets up the appearance manager along with the window: what it acts on, the default and saved
// name of each visual, and then the previews and elements that addChoiceRow appends. The
// background, the card logic and the button bar have to exist before this is called.
void buildSettingsWindow(Table& table, Engine::GameObject& windows) {
    CardShirtManager& appearance = *table.appearance;
    appearance.GameBG = table.background;
    appearance.CLComponent = table.logic;
    // The default is the first list entry by definition, so reordering a list also changes what a
    // player without a saved choice gets.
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
    // The three rows are 270 high and their centres 290 apart, which leaves 20 between them. The
    // first reaches from 940 to 1210, just below the switches, whose grid ends at 1580 - 350 =
    // 1230; the last ends at 360, above the buttons. Making one row higher means moving those
    // below it.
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

// A heading with its text, used by the rules window and the tutorial. The pointers refer to string
// literals and are not freed.
struct Section {
    const char* heading;
    const char* body;
};

// Shown in this order; the window measures the list, so a section can be added or lengthened
// without touching the layout. The figures in the text, such as 10 points or 30 seconds, are plain
// words and not taken from the scoring code, so a change of the rules has to be repeated here.
const Section kRules[] = {
    {"The aim",
     "Move all fifty-two cards to the four foundations at the top of the table. Each "
     "foundation holds a single suit, built up in order from the ace to the king. When all "
     "four are complete, you have won."},
    {"The deal",
     "Seven columns are dealt at the start: the first holds one card, the seventh holds seven. "
     "Only the top card of each column lies face up. The other twenty-four cards wait face "
     "down in the stock."},
    {"Building the columns",
     "A card may be placed on a column whose top card is one rank higher and of the other "
     "colour: a red six on a black seven, a black jack on a red queen. A run of face-up cards "
     "in that order moves as one. Whenever a face-down card is uncovered, it turns face up."},
    {"Empty columns",
     "Only a king, or a run that starts with a king, may fill an empty column. Freeing a "
     "column early gives you room to untangle the others."},
    {"The stock and the waste",
     "Tap the stock to turn cards onto the waste beside it. With draw one a single card turns "
     "at a time; with draw three, three turn at once and only the top one may be played. When "
     "the stock is empty, tap it again to turn the waste back over. You may go through the "
     "stock as often as you like."},
    {"The foundations",
     "An ace can start a foundation as soon as it comes free; the two, three and so on of the "
     "same suit follow. A card on a foundation may be brought back down to a column when you "
     "need it there."},
    {"Scoring",
     "Every card sent to a foundation earns 10 points. The clock starts with your first move, "
     "and every 30 seconds of play cost 30 points, though the score never drops below zero. "
     "A win adds a time bonus: the faster you finish, the bigger it is."},
    {"Help along the way",
     "Tap a card to send it to the best place for it. The hint button shows the moves you can "
     "make, one after another, and undo takes back your last move. Whenever cards can go safely "
     "to the foundations, the auto-complete button sends them there, one after another."},
    {"Your choices",
     "Pick draw one or draw three when you start a new game; replay deals the same cards "
     "again, so you can try another plan. The settings switch the sound, auto-complete, a "
     "left-handed layout and the button bar, and let you choose the table, the card backs and "
     "the card faces you like best."},
};

// Lays the text out in two passes: the first adds up the height of all sections, the second places
// them from the top down. The total is needed first because positions in the content are counted
// from its lower edge, so the top line's position is the full height.
void buildRulesWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "RuleLayer", {980, 1760});
    table.session->_ruleLayer = w.window;
    W::addTitle(*w.panel, "HOW TO PLAY KLONDIKE");

    constexpr float kViewWidth = 860, kViewHeight = 1320, kTextWidth = 820;
    constexpr int kHeadingSize = 38, kBodySize = 33;
    constexpr float kHeadingGap = 14, kSectionGap = 40;
    Engine::GameObject* view =
        W::placed(*w.panel, "Scroll", {490, 1580}, {kViewWidth, kViewHeight}, {0.5f, 1});
    // A transparent surface over the whole view, so that a drag which begins between the lines of
    // text still lands on the scroll view.
    W::addImage(*view, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* scroll = view->addComponent<Engine::ScrollView>();
    Engine::GameObject* content = view->addChild("Content");
    scroll->setContent(content);

    float height = 0;
    // Has to mirror the placing loop below: the same width, the same font sizes and the same two
    // gaps. If one loop changes alone, the content ends too early and cuts off the last lines, or
    // runs on into blank space.
    for (const Section& section : kRules)
        height += W::estimateTextHeight(section.heading, kTextWidth, kHeadingSize) + kHeadingGap +
                  W::estimateTextHeight(section.body, kTextWidth, kBodySize) + kSectionGap;
    // Stretched across the view's width and pinned to its top edge, so the width in the size delta
    // is zero, meaning the same as the view, and the height is given outright. With the pivot on
    // the top edge, the first section is what shows before any scrolling.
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
        // Moves down by the height the built paragraph reports. With top at 500 and a heading 50
        // high, the body would start at 500 - 50 - 14 = 436.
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

// Has its own pair of rule toggles, held by the statistics controller. They are separate from
// those of the new-game dialog, so looking at the other rule's record does not touch the choice
// for the next deal.
void buildStatisticsWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "StatisticLayer", {920, 1420});
    table.session->_statisticLayer = w.window;
    W::addTitle(*w.panel, "STATISTICS");
    Engine::GameObject* rules = W::placed(*w.panel, "Rules", {460, 1200}, {920, 100});
    addRulePair(*rules, {250, 50}, {680, 50}, table.statistics->_oneDrawRuleToggle,
                table.statistics->_threeDrawRuleToggle);
    table.controls->AddToggle("StatisticsController._oneDrawRuleToggle",
                              table.statistics->_oneDrawRuleToggle);
    table.controls->AddToggle("StatisticsController._threeDrawRuleToggle",
                              table.statistics->_threeDrawRuleToggle);

    // The statistics controller fills the values; the labels carry the names it knows them by.
    struct Row {
        // Also the label's object name, by which it is bound to the controller at the end of this
        // function. Renaming one here without the matching name there would cut the value off from
        // its label.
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
    // Eight rows, 86 apart, run from 1080 down to 1080 - 7 * 86 = 478. A ninth at 392 would still
    // clear the version line at 330; a tenth at 306 would overlap it.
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
    W::addLabel(*w.panel, "GameVersionText", "", {460, 330}, {760, 44}, 26, false, kSoftText);
    // Comes after the rows and the version label, since it looks through the panel for labels that
    // are already there.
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
    // Returns the window without any answers: the caller stores it in the session and adds both
    // buttons. The text is 680 wide and starts at 90, which leaves 90 on the right of the 860
    // panel as well.
    W::Window w = W::addWindow(windows, name, {860, 560});
    W::addTitle(*w.panel, title);
    W::addParagraph(*w.panel, "Text", text, {90, 400}, 680, 36, kPanelText,
                    Engine::TextAlignment::Top);
    return w;
}

// The back key calls the same two session methods for opening and for "stay", so changes to either
// belong in the session and not in these button handlers.
void buildExitWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = addQuestion(windows, "ExitLayer", "LEAVE THE GAME?",
                              "Your game is kept, so you can carry on where you left off.");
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

// Built in every configuration. Whether a saved game is offered at all is decided by the option
// that wire() passes to the session, so this window may exist without being shown.
void buildContinueWindow(Table& table, Engine::GameObject& windows) {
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

void buildFirstStartWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "NewGameFirstStart", {900, 1040});
    table.session->_newgamefirststart = w.window;
    Engine::GameObject* icon = W::placed(*w.panel, "Icon", {450, 820}, {230, 230});
    W::addImage(*icon, "Sprites/UI/app_icon", Engine::Color::white(), false);
    W::addLabel(*w.panel, "Title", "WELCOME TO KLONDIKE", {450, 640}, {800, 80}, 50, true,
                kAccentText);
    W::addParagraph(*w.panel, "Text",
                    "Sort the whole pack onto four foundations, ace to king, suit by suit. New "
                    "to the game? A short tour shows you how.",
                    {90, 580}, 720, 34, kPanelText, Engine::TextAlignment::Top);
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "HowToPlay", "HOW TO PLAY", {450, 290}, kWideButton,
                             W::ButtonStyle::Secondary),
            "ShowTutorialLayer", [s] {
                // The welcome window is closed before the tour opens, so the two are not open
                // together. The button is registered under the second call's name;
                // "HideNewGameFirstStart" belongs to the Play button below.
                s->HideNewGameFirstStart();
                s->ShowTutorialLayer();
            });
    onClick(table,
            W::addTextButton(*w.panel, "Play", "PLAY", {450, 150}, kWideButton,
                             W::ButtonStyle::Primary),
            "HideNewGameFirstStart", [s] { s->HideNewGameFirstStart(); });
}

// The tips are stacked by their real heights, without scrolling. They start at 1060, and the
// button's upper edge is at 140 + 56 = 196, so headings, texts and gaps together have 864 to
// share. Longer tips need a higher panel or smaller type.
void buildTutorialWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "TutorialLayer", {940, 1240});
    table.session->_tutorialLayer = w.window;
    W::addTitle(*w.panel, "HOW TO PLAY");
    const Section tips[] = {
        {"1. Fill the foundations",
         "Send every card to the four piles at the top, one suit each, from ace to king."},
        {"2. Build down the columns",
         "Put a card on one a rank higher and of the other colour: a red 6 on a black 7."},
        {"3. Turn the stock",
         "Tap the stock for new cards. Only a king may go into an empty column."},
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
    // The tutorial manager closes this window, unlike the other windows here, whose buttons call
    // the session. The session still holds the window object itself.
    TutorialManager* tutorial = table.tutorial;
    onClick(table,
            W::addTextButton(*w.panel, "GotIt", "GOT IT", {470, 140}, kWideButton,
                             W::ButtonStyle::Primary),
            "CloseTutorial", [tutorial] { tutorial->CloseTutorial(); });
}

void buildRewardWindow(Table& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "AdsLayer", {900, 700});
    GameManager& session = *table.session;
    session._adsLayer = w.window;
    W::addTitle(*w.panel, "FREE UNDOS");
    // All three messages share this place, so no more than one may be active at a time. The
    // explanation is visible at first and the two failure messages are switched off below; the
    // session holds all three to swap them.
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
    // The session gets the button's object and not just its click, so it can take the offer away
    // while a failure message is shown.
    session._watchButton = &watch->gameObject();
    onClick(table, watch, "OnWatchAdsBtnClick", [s] { s->OnWatchAdsBtnClick(); });
    onClick(table, W::addCloseButton(*w.panel), "OnClickAdsCloseBtn",
            [s] { s->OnClickAdsCloseBtn(); });
}

// The order of the calls is the stacking order: a later window lies over an earlier one. The rules
// and the statistics are opened from the settings and therefore follow them. A new window belongs
// after those it can be opened from.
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
    // Just creates the components and keeps their pointers; the links between them are made in
    // wire(), once the table and its widgets exist too. The piles do not need the managers, but
    // the bars and windows store their labels and buttons in them.
    Engine::GameObject& managers = *table.managers;
    table.audio = managers.addComponent<AudioController>();
    table.audio->_mainSource = managers.addComponent<Engine::AudioSource>();
    table.audio->_buttonClickSource = managers.addComponent<Engine::AudioSource>();
    // The music has its own object: the ad layer's music pause acts on the player beside it.
    Engine::GameObject* music = managers.addChild("Music");
    table.audio->_musicSource = music->addComponent<Engine::AudioSource>();
    table.audio->_musicSource->setVolume(kMusicVolume);
    music->addComponent<Oskel::PauseMusic>();
    // Called after the three sources have been assigned, so the audio controller is complete by
    // the time it loads its clips.
    table.audio->LoadDefaultClips();

    table.appearance = managers.addComponent<CardShirtManager>();
    table.statistics = managers.addComponent<StatisticsController>();
    table.session = managers.addComponent<GameManager>();
    table.hints = managers.addComponent<KlondikeHintManager>();
    table.undo = managers.addComponent<KlondikeUndoPerformer>();
    table.autoComplete = managers.addComponent<AutoCompleteManager>();
    table.tutorial = managers.addComponent<TutorialManager>();
    table.greetings = managers.addComponent<CongratulationManager>();
    table.greetings->CongratsArray = kGreetings;
    managers.addComponent<BackKey>()->session = table.session;
}

// The last step of the build: it copies pointers out of the Table, so each must have its final
// value by now. Most links go both ways, as between the session and the card logic, and each side
// has to be set. A manager added later needs its links here as well.
void wire(Table& table) {
    KlondikeCardLogic& logic = *table.logic;
    logic.DraggableColor = Engine::Color::white();
    logic.NondraggableColor = kNondraggableTint;
    logic.GameManagerComponent = table.session;
    logic.HintManagerComponent = table.hints;
    logic.AutoCompleteComponent = table.autoComplete;
    logic.UndoPerformerComponent = table.undo;
    // CardNums entries, as every deal needs.
    logic.CardNumberArray.assign(static_cast<std::size_t>(logic.CardNums()), 0);

    GameManager& session = *table.session;
    session._cardLogic = &logic;
    session._undoPerformComponent = table.undo;
    session._autoCompleteComponent = table.autoComplete;
    session._tutorialComponent = table.tutorial;
    session._congratManagerComponent = table.greetings;
    session._cardLayer = table.cardLayer;
    session.UseLoadLastGameOption = table.config.offerSavedGame;
    session._adsFromLevel = advertisingFromLevel;

    table.tutorial->GameManagerComponent = table.session;

    // Each draw rule keeps its own record; the running game's rule says which one counts.
    table.statistics->_kind = StatisticsController::Kind::Klondike;
    // The statistics live on the managers' root and the logic under the table's root, so one may
    // be destroyed before the other. The handle turns false once the logic is gone, and the answer
    // falls back to draw one where a plain pointer would dangle.
    table.statistics->_runningRule = [running = Engine::Handle<KlondikeCardLogic>(&logic)] {
        return running ? running->CurrentRule : Model::Enum::DeckRule::ONE_RULE;
    };

    table.hints->_cardLogicComponent = &logic;
    table.hints->_autoCompleteComponent = table.autoComplete;

    table.undo->_cardLogicComponent = &logic;
    table.undo->_gameMgrComponent = table.session;
    table.undo->_hintComponent = table.hints;
    table.undo->IsCountable = table.config.countedUndo;
    // An allowance in the configuration counts only if counting is on: 5 with counting gives 5,
    // and 5 without it gives 0. The default is set before the available count, which is copied
    // from it in the next line.
    table.undo->DefaultUndoCounts = table.config.countedUndo ? table.config.undoAllowance : 0;
    table.undo->AvailableUndoCounts = table.undo->DefaultUndoCounts;

    table.autoComplete->HintComponent = table.hints;
    table.autoComplete->CardLogicComponent = &logic;
    table.autoComplete->Mode = table.config.autoCompleteMode;
}

// Runs the steps in the order their needs dictate: root and control registry, card layer and
// logic, managers, piles and cards, bars, windows and finally the wiring. The order under the root
// is also the drawing order, with the background lowest, then the cards, the bars and the windows
// on top.
void buildTable(Engine::Scene& scene, const KlondikeSceneConfig& config) {
    Table table;
    table.config = config;
    table.root = scene.createRoot("KlondikeTable");
    table.root->transform().setStretch();
    table.root->addComponent<Engine::Canvas>();
    // Must exist before the first button is made, because onClick registers each button here.
    table.controls = table.root->addComponent<ControlRegistry>();

    Engine::GameObject* background = W::stretched(*table.root, "Background");
    table.background = W::addImage(*background, "", Engine::Color::white(), false);

    table.cardLayer = W::stretched(*table.root, "CardLayer");
    table.piles = W::stretched(*table.cardLayer, "Piles");
    Engine::GameObject* cards = W::stretched(*table.cardLayer, "Cards");
    // Created ahead of the piles and cards, which store a pointer to it as they are built. It sits
    // on the Cards object, and buildCards uses that object as the parent of the cards.
    table.logic = cards->addComponent<KlondikeCardLogic>();

    // The managers come first in the scene so they wake before the table they serve.
    table.managers = scene.createRoot("Managers");
    // The managers' root is created second, after the table's, so it has to be moved to the front
    // explicitly.
    table.managers->setSiblingIndex(0);
    buildManagers(table);

    buildPiles(table);
    buildCards(table);
    buildTopBar(table);
    buildBottomPanel(table);
    buildWindows(table);
    wire(table);
}

} // namespace

// Builds the table with the default configuration; use makeKlondikeSceneBuilder for any other.
void buildKlondikeScene(Engine::Scene& scene) {
    buildTable(scene, KlondikeSceneConfig{});
}

Engine::SceneManager::Builder makeKlondikeSceneBuilder(const KlondikeSceneConfig& config) {
    // The configuration is captured by copy: the builder may run long after the caller's object is
    // gone, and each run starts from the same settings.
    return [config](Engine::Scene& scene) { buildTable(scene, config); };
}

} // namespace Cardora::App
