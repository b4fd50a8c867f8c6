#include "app/scenes/KlondikeScene.h"

#include "app/scenes/KlondikeTableLayout.h"
#include "app/scenes/SceneWidgets.h"
#include "core/AutoCompleteManager.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Canvas.h"
#include "platform/ParticleEffect.h"
#include "platform/Sound.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/HandOrientationElement.h"
#include "presentation/VisualiseElement.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <cmath>
#include <string>
#include <vector>

namespace Cardora::App {

using namespace Cardora::Controller;
namespace Layout = KlondikeTableLayout;
namespace W = SceneWidgets;

namespace {

constexpr Engine::Vector2 kCardSize{Layout::kCardWidth, Layout::kCardHeight};
constexpr Engine::Color kNondraggableTint = Engine::Color::rgba8(200, 200, 200);
constexpr Engine::Color kWindowShade = Engine::Color::rgba8(0, 0, 0, 140);
constexpr Engine::Color kPanelText = Engine::Color::rgba8(50, 50, 50);

const std::vector<std::string> kBackgrounds = {"felt_green", "felt_blue", "felt_red", "wood"};
const std::vector<std::string> kCardBacks = {"back_blue", "back_red", "back_green", "back_purple"};
const std::vector<std::string> kFaceSets = {"classic", "modern"};

// Where the three appearance choices are kept in the engine's preferences store.
constexpr const char* kBackgroundChoiceKey = "BackgroundVisual";
constexpr const char* kCardBackChoiceKey = "CardBackVisual";
constexpr const char* kCardFrontChoiceKey = "CardFrontVisual";

// Everything the builder wires together.
struct Table {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* cardLayer = nullptr;
    Engine::GameObject* piles = nullptr;
    Engine::GameObject* managers = nullptr;
    Engine::Image* background = nullptr;
    KlondikeCardLogic* logic = nullptr;
    GameManager* session = nullptr;
    KlondikeHintManager* hints = nullptr;
    KlondikeUndoPerformer* undo = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    StatisticsController* statistics = nullptr;
    CardShirtManager* appearance = nullptr;
    AudioController* audio = nullptr;
};

Engine::Vector2 topRowSlot(int slot) {
    return {Layout::slotX(slot), Layout::kTopRowY};
}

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
    const std::string& name = deck->gameObject().name();
    Engine::GameObject* right = W::placed(*table.piles, name + "RightPlacement",
                                          topRowSlot(rightSlot), kCardSize, Layout::kCardPivot);
    Engine::GameObject* left = W::placed(*table.piles, name + "LeftPlacement", topRowSlot(leftSlot),
                                         kCardSize, Layout::kCardPivot);
    right->setActive(false);
    left->setActive(false);
    auto* element = deck->gameObject().addComponent<HandOrientationElement>();
    element->RectRoot = &deck->transform();
    element->RightTransformRef = &right->transform();
    element->LeftTransformRef = &left->transform();
    table.logic->DeckElements.push_back(element);
}

void buildPiles(Table& table) {
    KlondikeCardLogic& logic = *table.logic;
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
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.WasteDeck), Layout::kRightWasteSlot,
                     Layout::kLeftWasteSlot);
    logic.PackDeck =
        addPile(table, "Stock", topRowSlot(Layout::kRightStockSlot), logic.PackNoneImage());
    addHandPlacement(table, static_cast<KlondikeDeck*>(logic.PackDeck), Layout::kRightStockSlot,
                     Layout::kLeftStockSlot);

    // The reference slot whose world size is the size of one card.
    Engine::GameObject* reference =
        W::placed(*table.piles, "CorrectlyDeck", topRowSlot(Layout::kRightStockSlot), kCardSize,
                  Layout::kCardPivot);
    reference->setActive(false);
    logic.CorrectlyDeck = &reference->transform();
}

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
        card->CardRect = &object->transform();
        logic.CardsArray.push_back(card);
    }
    Engine::GameObject* stars = W::placed(holder, "ParticleStars", topRowSlot(0), {10, 10});
    auto* effect = stars->addComponent<Engine::ParticleEffect>();
    effect->sprite = "Sprites/UI/particle_star";
    logic.ParticleStars = effect;
}

void buildTopBar(Table& table) {
    Engine::GameObject* bar = table.root->addChild("TopBar");
    bar->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0},
                              {Layout::kCanvasWidth, Layout::kTopBarHeight});
    W::addImage(*bar, "", Engine::Color::rgba8(0, 0, 0, 90), false);
    Engine::GameObject* labels = W::stretched(*bar, "Labels");
    struct Field {
        const char* name;
        const char* icon;
        const char* caption;
        const char* initial;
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

void buildBottomPanel(Table& table) {
    Engine::GameObject* panel = table.root->addChild("BottomPanel");
    panel->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 0},
                                {Layout::kCanvasWidth, Layout::kBottomPanelHeight});
    W::addImage(*panel, "", Engine::Color::rgba8(0, 0, 0, 90), false);
    const float quarter = Layout::kCanvasWidth / 4;
    Engine::Button* hint =
        W::addIconButton(*panel, "HintButton", "Sprites/UI/icon_hint", "HINT", {quarter, 100});
    Engine::Button* undo =
        W::addIconButton(*panel, "UndoButton", "Sprites/UI/icon_undo", "UNDO", {quarter * 2, 100});
    Engine::Button* complete = W::addIconButton(
        *panel, "AutoCompleteButton", "Sprites/UI/icon_auto_complete", "AUTO", {quarter * 3, 100});

    KlondikeHintManager* hints = table.hints;
    hint->onClick().addListener([hints] { hints->HintButtonAction(); });
    table.hints->_hintButton = hint;

    KlondikeUndoPerformer* performer = table.undo;
    undo->onClick().addListener([performer] { performer->Undo(false); });
    table.undo->_undoButton = undo;
    table.undo->_undoAvailableCountsText =
        W::addLabel(undo->gameObject(), "Counts", "0", {130, 130}, {60, 40}, 26, true);
    table.undo->_undoAvailableCountsText->gameObject().setActive(false);

    AutoCompleteManager* autoComplete = table.autoComplete;
    complete->onClick().addListener([autoComplete] { autoComplete->CompleteGame(); });
    complete->gameObject().setActive(false);
    table.autoComplete->AutoCompleteHintButtonObj = &complete->gameObject();
}

// A window: a shade over the table and a panel in the middle, closed at first.
Engine::GameObject* addWindow(Engine::GameObject& windows, const std::string& name,
                              Engine::Vector2 panelSize, Engine::GameObject*& panel) {
    Engine::GameObject* window = W::stretched(windows, name);
    W::addImage(*window, "", kWindowShade);
    W::addWindowAnimator(*window);
    panel = W::placed(*window, "Panel", {Layout::kCanvasWidth / 2, Layout::kCanvasHeight / 2},
                      panelSize);
    Engine::Image* background = W::addImage(*panel, "Sprites/UI/panel");
    background->setType(Engine::Image::Type::Sliced);
    window->setActive(false);
    return window;
}

void buildWinWindow(Table& table, Engine::GameObject& windows) {
    Engine::GameObject* panel = nullptr;
    table.session->_winLayer = addWindow(windows, "WinLayer", {860, 900}, panel);
    Engine::GameObject* trophy = W::placed(*panel, "Trophy", {430, 700}, {220, 220});
    W::addImage(*trophy, "Sprites/UI/trophy", Engine::Color::white(), false);
    W::addLabel(*panel, "Title", "YOU WIN!", {430, 540}, {700, 90}, 64, true, kPanelText);
    table.session->_timeWinLabel =
        W::addLabel(*panel, "TimeWin", "", {430, 420}, {700, 60}, 38, false, kPanelText);
    table.session->_scoreWinLabel =
        W::addLabel(*panel, "ScoreWin", "", {430, 340}, {700, 60}, 38, false, kPanelText);
    table.session->_stepsWinLabel =
        W::addLabel(*panel, "StepsWin", "", {430, 260}, {700, 60}, 38, false, kPanelText);
}

// The draw-rule choice of the new-game dialog and of the statistics window: an exclusive pair.
void addRulePair(Engine::GameObject& panel, Engine::Toggle*& one, Engine::Toggle*& three) {
    auto* group = panel.addComponent<Engine::ToggleGroup>();
    one = W::addRadioToggle(panel, "OneDrawRuleToggle", "Draw one", {380, 300}, group);
    three = W::addRadioToggle(panel, "ThreeDrawRuleToggle", "Draw three", {380, 200}, group);
    one->setIsOnWithoutNotify(true);
}

void buildRuleWindows(Table& table, Engine::GameObject& windows) {
    Engine::GameObject* panel = nullptr;
    addWindow(windows, "GameLayer", {760, 480}, panel);
    W::addLabel(*panel, "Title", "NEW GAME", {380, 410}, {600, 80}, 52, true, kPanelText);
    addRulePair(*panel, table.logic->_oneDrawRuleToggle, table.logic->_threeDrawRuleToggle);

    addWindow(windows, "StatisticLayer", {760, 480}, panel);
    W::addLabel(*panel, "Title", "STATISTICS", {380, 410}, {600, 80}, 52, true, kPanelText);
    addRulePair(*panel, table.statistics->_oneDrawRuleToggle,
                table.statistics->_threeDrawRuleToggle);
}

// One row of appearance choices: a button per preview, with a check mark and the looping
// "Action" wobble of the selected one.
void addChoiceRow(Engine::GameObject& panel, const std::string& name, const std::string& title,
                  float y, const std::string& previewFolder,
                  const std::vector<std::string>& choices, GameVisual& visual) {
    Engine::GameObject* row = W::placed(panel, name, {460, y}, {880, 300});
    W::addLabel(*row, "Title", title, {440, 275}, {800, 50}, 34, true, kPanelText);
    float spacing = 200;
    float first = 440 - spacing * static_cast<float>(choices.size() - 1) / 2;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        visual.Previews.push_back(previewFolder + choices[i]);
        Engine::GameObject* object =
            W::placed(*row, "Choice" + std::to_string(i),
                      {first + spacing * static_cast<float>(i), 120}, {160, 224});
        auto* element = object->addComponent<VisualiseElement>();
        element->VisualImage = W::addImage(*object, "");
        element->Btn = object->addComponent<Engine::Button>();
        element->Anim = object->addComponent<Engine::Animator>();
        element->Anim->addClip(CardShirtManager::kActionTrigger,
                               {1.2f,
                                true,
                                [](Engine::GameObject& o, float t) {
                                    o.transform().setLocalRotation(4.0f * std::sin(t * 6.2831853f));
                                },
                                {}});
        Engine::GameObject* mark = object->addChild("CheckMark");
        mark->transform().setFixed({1, 0}, {0.5f, 0.5f}, {-16, 16}, {64, 64});
        element->CheckMark =
            W::addImage(*mark, "Sprites/UI/check_mark", Engine::Color::white(), false);
        mark->setActive(false);
        visual.Elements.push_back(element);
    }
}

void buildAppearance(Table& table, Engine::GameObject& windows) {
    CardShirtManager& appearance = *table.appearance;
    appearance.GameBG = table.background;
    appearance.CLComponent = table.logic;
    appearance.BackgroundVisual.DefaultName = kBackgrounds.front();
    appearance.BackgroundVisual.SaveName = kBackgroundChoiceKey;
    appearance.CardBackVisual.DefaultName = kCardBacks.front();
    appearance.CardBackVisual.SaveName = kCardBackChoiceKey;
    appearance.CardFrontVisual.DefaultName = kFaceSets.front();
    appearance.CardFrontVisual.SaveName = kCardFrontChoiceKey;

    Engine::GameObject* panel = nullptr;
    addWindow(windows, "SettingLayer", {920, 1080}, panel);
    addChoiceRow(*panel, "Backgrounds", "TABLE", 860, "Sprites/Previews/Backgrounds/", kBackgrounds,
                 appearance.BackgroundVisual);
    addChoiceRow(*panel, "Backs", "CARD BACK", 540, "Sprites/Previews/Backs/", kCardBacks,
                 appearance.CardBackVisual);
    addChoiceRow(*panel, "Fronts", "CARD FACES", 220, "Sprites/Previews/Fronts/", kFaceSets,
                 appearance.CardFrontVisual);
}

void buildManagers(Table& table) {
    Engine::GameObject& managers = *table.managers;
    table.audio = managers.addComponent<AudioController>();
    table.audio->_mainSource = managers.addComponent<Engine::AudioSource>();
    table.audio->_buttonClickSource = managers.addComponent<Engine::AudioSource>();
    table.audio->LoadDefaultClips();
    table.appearance = managers.addComponent<CardShirtManager>();
    table.statistics = managers.addComponent<StatisticsController>();
    table.session = managers.addComponent<GameManager>();
    table.hints = managers.addComponent<KlondikeHintManager>();
    table.undo = managers.addComponent<KlondikeUndoPerformer>();
    table.autoComplete = managers.addComponent<AutoCompleteManager>();
}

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

    table.session->_cardLogic = &logic;
    table.session->_undoPerformComponent = table.undo;
    table.session->_autoCompleteComponent = table.autoComplete;
    table.session->_cardLayer = table.cardLayer;

    table.hints->_cardLogicComponent = &logic;
    table.hints->_autoCompleteComponent = table.autoComplete;

    table.undo->_cardLogicComponent = &logic;
    table.undo->_gameMgrComponent = table.session;
    table.undo->_hintComponent = table.hints;

    table.autoComplete->HintComponent = table.hints;
    table.autoComplete->CardLogicComponent = &logic;
}

} // namespace

void buildKlondikeScene(Engine::Scene& scene) {
    Table table;
    table.root = scene.createRoot("KlondikeTable");
    table.root->transform().setStretch();
    table.root->addComponent<Engine::Canvas>();

    Engine::GameObject* background = W::stretched(*table.root, "Background");
    table.background = W::addImage(*background, "", Engine::Color::white(), false);

    table.cardLayer = W::stretched(*table.root, "CardLayer");
    table.piles = W::stretched(*table.cardLayer, "Piles");
    Engine::GameObject* cards = W::stretched(*table.cardLayer, "Cards");
    table.logic = cards->addComponent<KlondikeCardLogic>();

    // The managers come first in the scene so they wake before the table they serve.
    table.managers = scene.createRoot("Managers");
    table.managers->setSiblingIndex(0);
    buildManagers(table);

    buildPiles(table);
    buildCards(table);
    buildTopBar(table);
    buildBottomPanel(table);
    Engine::GameObject* windows = W::stretched(*table.root, "Windows");
    buildWinWindow(table, *windows);
    buildRuleWindows(table, *windows);
    buildAppearance(table, *windows);
    wire(table);
}

} // namespace Cardora::App
