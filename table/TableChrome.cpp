/*
 * Builds the scene around the cards: the layers, the managers, the two bars and the windows, with
 * the shared pointers kept in Parts. The order matters, because later steps dereference what
 * earlier ones stored: buildLayers comes first, buildManagers needs its registry and card layer,
 * and the bars, windows and wiring need the managers. buildSettingsWindow also needs the bar slide
 * that buildBottomPanel leaves behind. Taps reach the managers through onClick, which also
 * registers the buttons by name. At run time small components here poll each frame to slide the
 * button bar, pulse the undo button and answer Escape.
 */
#include "table/TableChrome.h"

#include "core/AutoCompleteManager.h"
#include "core/CardLogic.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/HintManager.h"
#include "core/StatisticsController.h"
#include "core/TableContext.h"
#include "core/UndoPerformer.h"
#include "framework/DataExport.h"
#include "framework/DataImport.h"
#include "framework/PauseMusic.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/ParticleEffect.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Sound.h"
#include "platform/TableLayout.h"
#include "platform/TextCatalog.h"
#include "platform/Time.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/CongratulationManager.h"
#include "presentation/HandOrientationElement.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"
#include "presentation/VisualiseElement.h"
#include "presentation/motion/CardFlights.h"
#include "presentation/preview/TableExit.h"
#include "table/AdvertisingSettings.h"
#include "table/ComposedText.h"
#include "table/DropHighlight.h"
#include "table/KeyboardFocus.h"
#include "table/KeyboardShortcuts.h"
#include "table/LanguageChoice.h"
#include "table/PlayerDataBackup.h"
#include "table/StackedTexts.h"
#include "table/TableFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Cardora::App::TableChrome {

using namespace Cardora::Controller;
namespace W = SceneWidgets;

// The top bar and the button bar have the same size in every game.
constexpr float kCanvasWidth = 1080;
constexpr float kTopBarHeight = 200;
constexpr float kBottomPanelHeight = 200;

// The button bar slides down, leaving only its pull tab, while the animator's "ShowBar" is
// false, and back up when it is true. The buttons fade out of reach on the way down, and the
// settings switch of the bar shows where it is going. The bar is a strip under the table or,
// on a landscape table, a column beside it: either way it slides by its height in the same time.
class BottomBarSlide : public Engine::Component {
public:
    // Time of a full slide for a tall enough bar. The strip drops 200 - 36 = 164 units, and 164 /
    // 0.18 is about 911 units per second, just over kSpeed. A column 1920 tall drops 1884 units at
    // about 10467 per second, again in 0.18 s.
    static constexpr float kSeconds = 0.18f;
    // Takes over for drops shorter than 900 * 0.18 = 162 units, which therefore end sooner than
    // kSeconds.
    static constexpr float kSpeed = 900; // world units per second, at the least

    // Serves as the holder of one bool: the session is given the same animator as
    // _settingsPanelAnimator, and update reads the bool back each frame. While this is null the
    // bar stays where it is.
    Engine::Animator* animator = nullptr;
    std::string key = "ShowBar";
    // The group around the buttons but not around the pull tab, so fading and blocking it leaves
    // the tab visible and usable.
    Engine::CanvasGroup* buttons = nullptr;
    Engine::Text* arrow = nullptr;
    // Set later by buildSwitches, when the settings window is built; update skips it until then.
    SwitchSpriteComponent* barSwitch = nullptr;
    // The part of the bar that stays in view when it is down. It must equal the height of the tab
    // itself: a smaller value would sink part of the tab, a larger one would leave a strip of bare
    // bar under it.
    float tabHeight = 0;

protected:
    void update() override {
        if (!animator)
            return;
        bool shown = animator->getBool(key);
        Engine::RectTransform& bar = transform();
        Engine::Vector2 at = bar.anchoredPosition();
        // The size is read anew each frame, since the table frame can turn the strip into a
        // column. The max keeps a bar that is lower than its tab from getting a negative drop,
        // which would send it above its raised place.
        const float hiddenDrop = std::max(0.0f, bar.size().y - tabHeight);
        // Measured from the raised place: 0 is up, and -164 is down for a strip 200 high with a
        // tab of 36.
        float target = shown ? 0 : -hiddenDrop;
        float step = std::max(kSpeed, hiddenDrop / kSeconds) * Engine::Time::deltaTime();
        // Goes at most one step and stops at the target, so a long frame cannot overshoot. On the
        // way down to -164 with a step of 15, a bar at -100 goes to -115 and one at -155 stops at
        // -164. At rest the second branch gives back the target itself.
        at.y = at.y < target ? std::min(target, at.y + step) : std::max(target, at.y - step);
        bar.setAnchoredPosition(at);
        if (buttons) {
            // The share of the way down: at -82 of 164 it is 0.5, so the buttons are half faded. A
            // bar with no drop counts as fully up, which also avoids dividing by zero.
            float down = hiddenDrop > 0 ? -at.y / hiddenDrop : 0;
            // The clamp matters when the bar changes shape while it is down: a position near -1884
            // left from a column, measured against a strip's drop of 164, would otherwise give an
            // alpha far below 0.
            buttons->setAlpha(std::clamp(1 - down, 0.0f, 1.0f));
            // Follows the wanted state, not the position: the buttons stop taking taps as soon as
            // the bar is told to go down, and take them again as soon as it is told to come up.
            buttons->setBlocksRaycasts(shown);
        }
        if (arrow)
            arrow->setText(shown ? "\xE2\x96\xBC" : "\xE2\x96\xB2"); // down / up triangle
        if (barSwitch)
            barSwitch->UpdateSwitchImg(shown);
    }
};

namespace {

constexpr Engine::Color kBarShade = Engine::Color::rgba8(0, 0, 0, 90);
// Two of these at x 240 and 620 fit side by side in a question panel 860 wide: they cover 70 to
// 410 and 450 to 790, with 40 between them and 70 at either edge.
constexpr Engine::Vector2 kHalfButton{340, 112};
constexpr float kMusicVolume = 0.45f;
constexpr Engine::Color kNondraggableTint = Engine::Color::rgba8(200, 200, 200);

// The appearance choices are the same in every game, and so are the keys they are kept under:
// a table or card back chosen in one game shows in the others too.
const std::vector<std::string> kBackgrounds = {"felt_green", "felt_blue", "felt_red", "wood"};
// The first name in each of these lists is the default that buildSettingsWindow sets. The names
// also complete the preview paths in addChoiceRow, so each one needs a preview picture under its
// folder.
const std::vector<std::string> kCardBacks = {"back_blue", "back_red", "back_green", "back_purple"};
const std::vector<std::string> kFaceSets = {"classic", "modern"};
constexpr const char* kBackgroundChoiceKey = "BackgroundVisual";
constexpr const char* kCardBackChoiceKey = "CardBackVisual";
constexpr const char* kCardFrontChoiceKey = "CardFrontVisual";

// A text and the catalog key of its translations. buildManagers splits the pairs into two parallel
// lists, so entry i of one always belongs to entry i of the other.
struct Greeting {
    const char* key;
    const char* english;
};
// The first entry also fills the win window before any win has drawn a greeting, so the list must
// not be empty.
const Greeting kGreetings[] = {
    {"table.win.greeting.1", "Well done!"},     {"table.win.greeting.2", "Brilliant!"},
    {"table.win.greeting.3", "Superb game!"},   {"table.win.greeting.4", "Fantastic!"},
    {"table.win.greeting.5", "Great job!"},     {"table.win.greeting.6", "Magnificent!"},
    {"table.win.greeting.7", "Splendid play!"}, {"table.win.greeting.8", "Outstanding!"},
    {"table.win.greeting.9", "You did it!"},    {"table.win.greeting.10", "Masterful!"},
};

// The platform's back key (Escape on a keyboard): asks to leave the game when no window is
// open, and answers "stay" while the exit window asks.
class BackKey : public Engine::Component {
public:
    GameManager* session = nullptr;

protected:
    void update() override {
        if (!session || !Engine::Input::getKeyDown(Engine::KeyCode::Escape))
            return;
        // Tested ahead of the window checks below, so a press that is taken here neither closes
        // the exit window nor opens it.
        if (KeyboardShortcuts::MotionTakesKeys(session))
            return;
        // A card held by the keyboard is put down first.
        if (const auto* focus = gameObject().getComponent<KeyboardFocus>();
            focus && focus->TakesEscape())
            return;
        // With some other window open neither branch acts. With none open, TableExit::leave() gets
        // the first chance, and the exit window is asked for when it returns false. The order
        // inside the condition matters: leave() must not be called while a window is open.
        if (session->_exitLayer && session->_exitLayer->activeSelf())
            session->OnClickExitNoBtn();
        else if (!session->IsAnyWindowActive() && !Presentation::TableExit::leave())
            session->OnClickExitBtn();
    }
};

// Gently pulses its object while its animator's bool is set (the undo button inviting a
// rewarded video once its allowance is used up), and rests at its own size otherwise.
class PulseWhileSet : public Engine::Component {
public:
    // The sine runs from -1 to 1, so the size swings between 0.92 and 1.08 of normal.
    static constexpr float kDepth = 0.08f;
    // Full swings per second; the factor of two pi in update turns them into the angle for the
    // sine.
    static constexpr float kPerSecond = 1.4f;

    Engine::Animator* animator = nullptr;
    std::string key;

protected:
    void update() override {
        // The scale is worked out afresh and written on each update, also while the bool is off,
        // so the object returns to exactly 1 and does not keep the size it had when the pulse
        // ended.
        float scale = 1;
        if (animator && animator->getBool(key))
            scale += kDepth * static_cast<float>(
                                  std::sin(Engine::Time::time() * kPerSecond * 6.283185307179586));
        transform().setLocalScale({scale, scale, 1});
    }
};

// Makes the undo button with its counter and its badge and leaves the pointers in the performer.
// applyUndoAllowance later finds the badge by its name among the children of
// performer._undoButton, so the badge has to stay a child of that button.
void buildUndoButton(Parts& table, UndoPerformer& performer, Engine::GameObject& buttons,
                     Engine::Vector2 at, const BottomBarStyle& style) {
    Engine::Button* undo = W::addIconButton(buttons, "UndoButton", "Sprites/UI/icon_undo", "UNDO",
                                            at, "table.bar.undo");
    UndoPerformer* p = &performer;
    onClick(table, undo, "Undo", [p] { p->Undo(UndoAction::Restore); });
    performer._undoButton = undo;
    // Without pulseUndo no animator is made and the performer's _undoButtonAnim is left as it was,
    // so the style decides whether there is anything to pulse.
    if (style.pulseUndo) {
        performer._undoButtonAnim = undo->gameObject().addComponent<Engine::Animator>();
        auto* pulse = undo->gameObject().addComponent<PulseWhileSet>();
        pulse->animator = performer._undoButtonAnim;
        // A copy of the performer's key: if the performer's key were changed after this, the pulse
        // would go on watching the old name.
        pulse->key = performer._undoBtnAnimationKey;
    }
    performer._undoAvailableCountsText =
        W::addLabel(undo->gameObject(), "Counts", "0", {130, 130}, {60, 40}, 26, true);
    // Built hidden, so the placeholder 0 is not seen on the button.
    performer._undoAvailableCountsText->gameObject().setActive(false);

    // With a counted allowance, a small badge offers more undos for a rewarded video.
    Engine::GameObject* badge = undo->gameObject().addChild(std::string(kUndoBadgeName));
    badge->transform().setFixed(style.badgeAnchor, {0.5f, 0.5f}, style.badgeOffset,
                                style.badgeSize);
    badge->transform().setLocalRotation(45); // the close art turned into a plus
    W::addImage(*badge, "Sprites/UI/close");
    auto* get = badge->addComponent<Engine::Button>();
    // Copied out of table so that the listener holds the session itself and does not depend on
    // table, which is a reference to the caller's object.
    GameManager* session = table.session;
    onClick(table, get, "OnClickGetUndoAdsBtn", [session] { session->OnClickGetUndoAdsBtn(); });
    // This is the starting state. applyUndoAllowance sets it again if it runs when the button
    // exists; if it ran before, it found no button and the style's choice stands.
    badge->setActive(style.countedUndo);
}

// One settings switch: a caption and the switch picture; the whole row takes the tap.
SwitchSpriteComponent* addSwitch(Parts& table, Engine::GameObject& grid, const std::string& name,
                                 const std::string& caption, const char* captionKey,
                                 const std::string& handler, std::function<void()> action) {
    Engine::GameObject* cell = grid.addChild(name);
    // Fully transparent, so the row shows just its caption and its switch picture.
    W::addImage(*cell, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* button = cell->addComponent<Engine::Button>();
    Engine::GameObject* text = cell->addChild("Caption");
    // In a cell 440 wide the caption takes 16 to 286 and the picture below, hung 12 from the right
    // edge, takes 300 to 428, so the two do not meet. A longer caption has to fit the 270 units.
    text->transform().setFixed({0, 0.5f}, {0, 0.5f}, {16, 0}, {270, 90});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(32);
    label->setColor(kPanelText);
    label->setAlignment(Engine::TextAlignment::Left);
    W::keyed(label, captionKey);
    Engine::GameObject* picture = cell->addChild("Switch");
    picture->transform().setFixed({1, 0.5f}, {1, 0.5f}, {-12, 0}, {128, 70});
    Engine::Image* image =
        W::addImage(*picture, "Sprites/UI/switch_on", Engine::Color::white(), false);
    // Holds both pictures and the image to put them in. The image starts with the "on" sprite
    // whatever the setting is, and is right once UpdateSwitchImg has been called with the real
    // value.
    auto* sprites = cell->addComponent<SwitchSpriteComponent>();
    sprites->_spriteTrue = W::sprite("Sprites/UI/switch_on");
    sprites->_spriteFalse = W::sprite("Sprites/UI/switch_off");
    sprites->_switchImage = image;
    onClick(table, button, handler, std::move(action));
    return sprites;
}

// Must run after buildBottomPanel: the button bar's switch is stored in table.barSlide, which is
// dereferenced without a check.
void buildSwitches(Parts& table, Engine::GameObject& panel) {
    // Three rows of two, leaving room below for the language choice.
    Engine::GameObject* grid = W::placed(panel, "Switches", {490, 1580}, {900, 278}, {0.5f, 1});
    auto* layout = grid->addComponent<Engine::TableLayout>();
    layout->columns = 2;
    // The cells and gaps fill the grid exactly: 2 * 440 + 20 = 900 across and 3 * 86 + 2 * 10 =
    // 278 down. Five switches take five of the six cells; a seventh would need a taller grid and
    // would push into the language choice.
    layout->cellSize = {440, 86};
    layout->spacing = {20, 10};
    // The switches keep their places for either hand: the left-handed layout mirrors the table
    // alone, so this grid is not the session's settings grid and never turns its start corner.

    GameManager* s = table.session;
    // Four of the switches are handed to the session as they are made. The fifth, for the button
    // bar, goes to the bar's slide instead.
    s->_soundSwitcher = addSwitch(table, *grid, "Sound", "Sound", "table.settings.sound",
                                  "OnClickSoundSwitch", [s] { s->OnClickSoundSwitch(); });
    s->_autoCompleteSwitcher = addSwitch(
        table, *grid, "AutoComplete", "Auto-complete", "table.settings.auto_complete",
        "OnClickAutoCompleteEnablingSwitch", [s] { s->OnClickAutoCompleteEnablingSwitch(); });
    s->_orientationSwitcher =
        addSwitch(table, *grid, "Orientation", "Right-handed", "table.settings.right_handed",
                  "OnClickOrientationSwitch", [s] { s->OnClickOrientationSwitch(); });
    s->_highlightDraggableSwitcher = addSwitch(
        table, *grid, "HighlightDraggable", "Highlight moves", "table.settings.highlight_moves",
        "OnClickHighlightDraggableSwitch", [s] { s->OnClickHighlightDraggableSwitch(); });
    // The slide sets this picture from the same bool that moves the bar, so it stays right whether
    // the bar was hidden from here or by its pull tab.
    table.barSlide->barSwitch =
        addSwitch(table, *grid, "BottomBar", "Button bar", "table.settings.button_bar",
                  "TryShowBar", [s] { s->TryShowBar(); });
}

// One row of appearance choices: a button per preview, with a check mark and the looping
// "Action" wobble of the selected one.
void addChoiceRow(Engine::GameObject& panel, const std::string& name, const std::string& title,
                  const char* titleKey, float y, const std::string& previewFolder,
                  const std::vector<std::string>& choices, GameVisual& visual) {
    constexpr Engine::Vector2 kPreview{140, 196};
    Engine::GameObject* row = W::placed(panel, name, {490, y}, {900, 270});
    W::keyed(W::addLabel(*row, "Title", title, {450, 250}, {800, 44}, 32, true, kPanelText),
             titleKey);
    float spacing = 190;
    // Centres the row on x 450, the middle of its 900 units. Four choices stand at 165, 355, 545
    // and 735, two at 355 and 545; with previews 140 wide this leaves gaps of 50.
    float first = 450 - spacing * static_cast<float>(choices.size() - 1) / 2;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Previews and Elements grow together, so index i means the same choice in both. The lists
        // are appended to and not cleared, so a visual should be given to one row only.
        visual.Previews.push_back(previewFolder + choices[i]);
        Engine::GameObject* object =
            W::placed(*row, "Choice" + std::to_string(i),
                      {first + spacing * static_cast<float>(i), 112}, kPreview);
        auto* element = object->addComponent<VisualiseElement>();
        // Made without a picture of its own; the path of its preview was put in visual.Previews
        // just above.
        element->VisualImage = W::addImage(*object, "");
        element->Btn = object->addComponent<Engine::Button>();
        element->Anim = object->addComponent<Engine::Animator>();
        element->Anim->addClip(CardShirtManager::kActionTrigger,
                               {1.2f,
                                true,
                                [](Engine::GameObject& o, float t) {
                                    // Tilts by up to 4 degrees to either side. The sine makes one
                                    // full turn while t goes from 0 to 1 and is 0 at both ends.
                                    o.transform().setLocalRotation(4.0f * std::sin(t * 6.2831853f));
                                },
                                {}});
        Engine::GameObject* mark = object->addChild("CheckMark");
        mark->transform().setFixed({1, 0}, {0.5f, 0.5f}, {-14, 14}, {60, 60});
        element->CheckMark =
            W::addImage(*mark, "Sprites/UI/check_mark", Engine::Color::white(), false);
        // Each mark starts hidden, so no choice looks selected before the appearance manager has
        // been told which one is.
        mark->setActive(false);
        visual.Elements.push_back(element);
    }
}

// What the last import said, for the settings window of the table it reloaded.
std::string& importNotice() {
    // A function static outlives the scene, so a text stored before the reload is still there when
    // the new table builds its settings window.
    static std::string notice;
    return notice;
}

// Returns the line to show the player for success and failure alike, so the caller needs no
// separate error path. The English text is the fallback for a language whose catalog lacks the
// key.
std::string exportToHomeFolder() {
    std::optional<std::filesystem::path> file = homeBackupFile();
    if (!file)
        return Engine::TextCatalog::get(
            "table.settings.export_no_home",
            "Could not export the data: there is no home folder (HOME is not set).");
    return withHomeShortened(Norvell::ExportPlayerData(applicationDataPlaces(), *file).message);
}

// The table in play still holds the game, statistics and appearance from before the import,
// and would write them over the imported ones at its next statistics tick, pause or quit. So
// it stops at once (inactive objects get no update and their timed sequences end) and the
// scene is built anew at the end of this frame, from the imported data; the player finds the
// imported game on offer as after a restart, without having to restart.
void reloadWithImportedData(Engine::GameObject& anyPartOfTable) {
    // Any object of the table will do, as it serves just to find the scene. Without a scene or a
    // running runtime there is nothing to rebuild, and the function returns before it has stopped
    // anything.
    Engine::Scene* scene = anyPartOfTable.scene();
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!scene || !runtime)
        return;
    for (const std::unique_ptr<Engine::GameObject>& root : scene->roots())
        root->setActive(false);
    // The same scene name is loaded again, so the player comes back to the game the import was
    // started from.
    runtime->scenes().loadScene(scene->name());
}

// The two rows that copy the player's data to and from the fixed file in the home folder,
// with a line under them that says where it went or what went wrong.
void addDataRows(Parts& table, Engine::GameObject& panel) {
    constexpr Engine::Vector2 kDataButton{400, 84};
    // Normally empty. After an import has reloaded the table, the notice left by the old table
    // becomes the first text of this label.
    Engine::Text* status = W::addLabel(panel, "DataStatus", importNotice(), {490, 206}, {900, 100},
                                       24, false, kSoftText);
    status->setAlignment(Engine::TextAlignment::Top);
    // Cleared once shown, so the message appears in one rebuilt table and not in those built after
    // it.
    importNotice().clear();
    onClick(table,
            W::addTextButton(panel, "ExportData", "Export data", {265, 300}, kDataButton,
                             W::ButtonStyle::Secondary, "table.settings.export"),
            "OnClickExportData", [status] { status->setText(exportToHomeFolder()); });
    // The import listener runs long after this function has returned, so it takes copies of the
    // two pointers it needs. Both objects belong to the table, as does the button that calls it.
    Engine::GameObject* root = table.root;
    onClick(table,
            W::addTextButton(panel, "ImportData", "Import data", {715, 300}, kDataButton,
                             W::ButtonStyle::Secondary, "table.settings.import"),
            "OnClickImportData", [status, root] {
                std::optional<std::filesystem::path> file = homeBackupFile();
                if (!file) {
                    status->setText(Engine::TextCatalog::get(
                        "table.settings.import_no_home",
                        "Nothing was imported: there is no home folder (HOME is not set)."));
                    return;
                }
                Norvell::ImportResult result =
                    Norvell::ImportPlayerData(applicationDataPlaces(), *file);
                status->setText(withHomeShortened(result.message));
                // A non-empty keptAside is the sign that the import replaced data, setting the old
                // data aside. Otherwise the message above is the whole result and the game in play
                // goes on untouched.
                if (!result.keptAside.empty()) {
                    // Stored before the reload, because the label that shows the message now goes
                    // away with the old scene. The new table's addDataRows picks the text up.
                    importNotice() = status->text();
                    reloadWithImportedData(*root);
                }
            });
}

// The keys a section names for its heading and its body.
void attachSectionKeys(Engine::Text& heading, Engine::Text& body, const Section& section) {
    // A section without a key keeps the text it was built with in every language.
    if (!section.key)
        return;
    // One key serves two texts: "table.rules.keys" gives "table.rules.keys.title" for the heading
    // and "table.rules.keys.text" for the body, so the catalog needs both.
    const std::string key = section.key;
    W::keyed(&heading, key + ".title");
    W::keyed(&body, key + ".text");
}

// A question with two answers: the second (primary) on the right.
W::Window addQuestion(Engine::GameObject& windows, const std::string& name,
                      const std::string& title, std::string_view titleKey, const std::string& text,
                      std::string_view textKey, const QuestionLayout& layout) {
    // Makes the window, title and text; the two buttons are left to buildExitWindow and
    // buildContinueWindow. The text is 680 wide from x 90, which leaves 90 free on both sides of
    // the 860 panel.
    W::Window w = W::addWindow(windows, name, {860, layout.panelHeight});
    W::keyed(W::addTitle(*w.panel, title), titleKey);
    W::keyed(W::addParagraph(*w.panel, "Text", text, {90, layout.textTop}, 680, 36, kPanelText,
                             Engine::TextAlignment::Top),
             textKey);
    return w;
}

} // namespace

// The slot image is named relative to the decks' resource path, which is put in front of it here
// without a separator in between.
Engine::Image* addPileImage(Engine::GameObject& pile, const std::string& slotImage) {
    return W::addImage(pile, Model::Config::Public::PATH_TO_DECKS_IN_RESOURCES + slotImage);
}

// Gives a deck its two places, one for each hand, as objects the orientation element can read a
// transform from. Both get the same size and pivot, so changing hands moves the deck without
// resizing it. The points are in the space of table.piles, so buildLayers must have run.
void addHandPlacement(Parts& table, CardLogic& logic, Deck& deck, Engine::Vector2 right,
                      Engine::Vector2 left, CardShape shape) {
    const std::string& name = deck.gameObject().name();
    Engine::GameObject* rightPlace =
        W::placed(*table.piles, name + "RightPlacement", right, shape.size, shape.pivot);
    Engine::GameObject* leftPlace =
        W::placed(*table.piles, name + "LeftPlacement", left, shape.size, shape.pivot);
    // The two places are markers, not things to see, so they are switched off; their transforms
    // can still be read.
    rightPlace->setActive(false);
    leftPlace->setActive(false);
    auto* element = deck.gameObject().addComponent<HandOrientationElement>();
    element->RectRoot = &deck.transform();
    element->RightTransformRef = &rightPlace->transform();
    element->LeftTransformRef = &leftPlace->transform();
    logic.DeckElements.push_back(element);
}

// The effect hangs under the logic's own object, so the point is in that object's space. A second
// call would add another effect and leave the logic pointing at the new one.
void addParticleStars(CardLogic& logic, Engine::Vector2 at) {
    Engine::GameObject* stars = W::placed(logic.gameObject(), "ParticleStars", at, {10, 10});
    auto* effect = stars->addComponent<Engine::ParticleEffect>();
    effect->sprite = "Sprites/UI/particle_star";
    logic.ParticleStars = effect;
}

// Use this rather than a bare listener for the table's buttons: it also enters the button in the
// registry that buildManagers passes to KeyboardShortcuts. A handler name may be entered more than
// once, as "TryShowBar" is by the settings switch and by the pull tab.
void onClick(Parts& table, Engine::Button* button, const std::string& handler,
             std::function<void()> action) {
    button->onClick().addListener(std::move(action));
    table.controls->AddButton(handler, button);
}

// The first step of a build: it fills the root, registry, background, frame, card layer and piles
// of Parts. The layer for the cards is not kept in Parts but returned, so the caller has to hold
// on to it.
Engine::GameObject& buildLayers(Parts& table, Engine::Scene& scene, const std::string& rootName) {
    table.root = scene.createRoot(rootName);
    table.root->transform().setStretch();
    table.root->addComponent<Engine::Canvas>();
    table.controls = table.root->addComponent<ControlRegistry>();

    // A child of the root and not of the content below, so it covers the whole canvas and is not
    // scaled or moved with the portrait design.
    Engine::GameObject* background = W::stretched(*table.root, "Background");
    table.background = W::addImage(*background, "", Engine::Color::white(), false);

    // The content is the portrait design; the frame scales and places it for the canvas.
    table.frame = table.root->addComponent<TableFrame>();
    Engine::GameObject* content = table.root->addChild("Content");
    table.frame->setContent(content->transform());
    table.cardLayer = W::stretched(*content, "CardLayer");
    table.piles = W::stretched(*table.cardLayer, "Piles");
    return *W::stretched(*table.cardLayer, "Cards");
}

// Needs table.controls and table.cardLayer from buildLayers. It leaves the managers unbound;
// wireManagers joins them to the game once the logic, hints and undo exist.
void buildManagers(Parts& table, Engine::Scene& scene,
                   const std::function<void()>& addGameManagers) {
    // The managers come first in the scene so they wake before the table they serve.
    table.managers = scene.createRoot("Managers");
    table.managers->setSiblingIndex(0);
    Engine::GameObject& managers = *table.managers;
    table.audio = managers.addComponent<AudioController>();
    // The main, click and music sources are all assigned before LoadDefaultClips is called, so
    // that it finds each player in place.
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
    // The game's own managers are added between the session and the rest. The callback may use
    // table.session, table.statistics and table.appearance, but autoComplete, tutorial and
    // greetings are not set yet.
    addGameManagers();
    table.autoComplete = managers.addComponent<AutoCompleteManager>();
    table.tutorial = managers.addComponent<TutorialManager>();
    table.greetings = managers.addComponent<CongratulationManager>();
    // Each pass adds one entry to both lists, which keeps them the same length and in step.
    for (const Greeting& greeting : kGreetings) {
        table.greetings->CongratsArray.emplace_back(greeting.english);
        table.greetings->CongratsKeys.emplace_back(greeting.key);
    }
    // The back key looks for the KeyboardFocus on its own object at each press, not here, so it
    // may be added before the focus is.
    managers.addComponent<BackKey>()->session = table.session;
    KeyboardShortcuts::Add(managers, table.session, table.controls);
    KeyboardFocus::Add(managers, table.session, *table.cardLayer);
}

namespace {

// Every part of the table, for its components to take their links from.
TableContext contextOf(const Parts& table, CardLogic& logic, HintManager& hints,
                       UndoPerformer& undo) {
    // The context holds links to the parts and not copies of them. Each pointer of Parts used here
    // is dereferenced, so buildLayers and buildManagers must both have run. The one GameManager
    // fills two roles, as session and as tutorialSession.
    return TableContext{.logic = logic,
                        .session = *table.session,
                        .tutorialSession = *table.session,
                        .hints = hints,
                        .undo = undo,
                        .autoComplete = *table.autoComplete,
                        .statistics = *table.statistics,
                        .audio = *table.audio,
                        .appearance = *table.appearance,
                        .tutorial = *table.tutorial,
                        .greetings = *table.greetings,
                        .cardLayer = *table.cardLayer};
}

} // namespace

// Binds the logic first, then gives it what it needs to move and show cards. It may run before or
// after wireManagers, as each builds its own context from the same parts.
void wireCardLogic(Parts& table, CardLogic& logic, HintManager& hints, UndoPerformer& undo) {
    logic.Bind(contextOf(table, logic, hints, undo));
    logic.Flights = Presentation::CardFlights::AddTo(*table.root);
    DropHighlight::Add(*table.root, logic);
    // The frame is given the logic and the hints so that it can work with the game it scales; a
    // table without a frame does without this.
    if (table.frame)
        table.frame->setGame(logic, hints);
    logic.DraggableColor = Engine::Color::white();
    logic.NondraggableColor = kNondraggableTint;
    // CardNums entries, as every deal needs.
    logic.CardNumberArray.assign(static_cast<std::size_t>(logic.CardNums()), 0);
}

// Gives the session, tutorial, hints, undo and auto-complete the same set of links, then applies
// the game's options. The tutorial takes just the session. The options are set after the binding,
// so a Bind cannot replace them.
void wireManagers(Parts& table, CardLogic& logic, HintManager& hints, UndoPerformer& undo,
                  const TableSessionConfig& config,
                  const std::vector<std::string>& statisticsKeys) {
    const TableContext context = contextOf(table, logic, hints, undo);
    table.session->Bind(context);
    table.tutorial->Bind(context.tutorialSession);
    hints.Bind(context);
    undo.Bind(context);
    table.autoComplete->Bind(context);

    table.session->UseLoadLastGameOption = config.offerSavedGame;
    table.session->_adsFromLevel = advertisingFromLevel;

    // Each game passes its own keys, so the controller common to the games knows which records
    // belong to this one.
    table.statistics->_recordKeys = statisticsKeys;

    applyUndoAllowance(undo, config.countedUndo, config.undoAllowance);

    table.autoComplete->Mode = config.autoCompleteMode;
}

// Sets the allowance and refills it: counted with an allowance of 5, both the default and the
// available count become 5, whatever was left before. Uncounted, both are 0 and IsCountable is
// false, so the 0 does not mean used up. It may run before the undo button exists, in which case
// there is no badge to switch yet.
void applyUndoAllowance(UndoPerformer& undo, bool counted, int allowance) {
    undo.IsCountable = counted;
    undo.DefaultUndoCounts = counted ? allowance : 0;
    undo.AvailableUndoCounts = undo.DefaultUndoCounts;
    // The badge that offers more undos for a rewarded video goes with a counted allowance.
    if (undo._undoButton)
        if (Engine::GameObject* badge = undo._undoButton->gameObject().findChild(kUndoBadgeName))
            badge->setActive(counted);
}

namespace {

// The bars on a landscape table: columns the canvas's height, the fields and buttons stacked.
constexpr float kColumnHeight = 1920;
// The stacks of fields and buttons are laid out up and down from here: the middle one of each
// stands at 960 or close to it.
constexpr float kColumnMiddle = kColumnHeight / 2;

// The top bar's strip across the top of the canvas, or the left column of a landscape table;
// its labels keep the design's width in the strip.
void arrangeTopBar(Parts& table, Engine::GameObject& bar, Engine::GameObject& labels) {
    if (!table.frame)
        return;
    // The first placement is the portrait one, the second the landscape one. In portrait the
    // anchors span the width, so the 0 in the size means as wide as the canvas; in landscape they
    // span the height and the 0 means as tall as the canvas.
    table.frame->arrange(bar.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight}},
                         {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSideColumnWidth, 0}});
    // The labels sit in a box of fixed size in the middle of the bar, because their positions are
    // written in design units. If the box stretched with the bar, a wide canvas would leave the
    // fields crowded to one side.
    table.frame->arrange(
        labels.transform(),
        Placement::fixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCanvasWidth, kTopBarHeight}),
        Placement::fixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kSideColumnWidth, kColumnHeight}));
}

} // namespace

// Needs the session, since the labels made here are written straight into its fields. The fixed
// placement set first is what counts for a table without a frame; with one, arrangeTopBar replaces
// it.
void buildTopBar(Parts& table) {
    Engine::GameObject* bar = table.root->addChild("TopBar");
    bar->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0}, {kCanvasWidth, kTopBarHeight});
    W::addImage(*bar, "", kBarShade, false);
    Engine::GameObject* labels = W::stretched(*bar, "Labels");
    arrangeTopBar(table, *bar, *labels);
    struct Field {
        const char* name;
        const char* icon;
        const char* caption;
        const char* captionKey;
        const char* initial;
        // Address of the session's label pointer, so the loop can store each value label where the
        // session looks for it.
        Engine::Text** target;
    };
    const Field fields[] = {
        {"Time", "Sprites/UI/icon_timer", "TIME", "table.bar.time", "00:00",
         &table.session->_timeLabel},
        {"Score", "Sprites/UI/icon_score", "SCORE", "table.bar.score", "0",
         &table.session->_scoreLabel},
        {"Moves", "Sprites/UI/icon_moves", "MOVES", "table.bar.moves", "0",
         &table.session->_stepsLabel},
    };
    float third = kCanvasWidth / 3;
    for (int i = 0; i < 3; ++i) {
        const Field& f = fields[i];
        // The middle of the field's third of the bar: 180, 540 and 900. The icon stands 110 to the
        // left of it and the caption 20 to the right, with the value centred below them.
        float x = third * (static_cast<float>(i) + 0.5f);
        Engine::GameObject* icon =
            W::placed(*labels, std::string(f.name) + "Icon", {x - 110, 120}, {56, 56});
        W::addImage(*icon, f.icon, Engine::Color::white(), false);
        Engine::Text* caption = W::keyed(W::addLabel(*labels, std::string(f.name) + "Caption",
                                                     f.caption, {x + 20, 120}, {200, 50}, 28),
                                         f.captionKey);
        *f.target = W::addLabel(*labels, std::string(f.name) + "Label", f.initial, {x, 60},
                                {300, 70}, 48, true);
        if (!table.frame)
            continue;
        // Stacked in the left column: the caption row over its value, the clock on top.
        const float y = kColumnMiddle + 300 - 300 * static_cast<float>(i);
        const float middle = kSideColumnWidth / 2;
        // Takes the placement the object was just given as the portrait one and changes nothing
        // but the position for landscape, so anchors, pivot and size stay the same. It therefore
        // has to be called after the object was placed.
        auto arrangeAt = [&table](Engine::GameObject& object, Engine::Vector2 landscape) {
            Placement portrait = Placement::of(object.transform());
            Placement side = portrait;
            side.anchoredPosition = landscape;
            table.frame->arrange(object.transform(), portrait, side);
        };
        // The three fields are centred on 1260, 960 and 660 in the column, each with its caption
        // row 46 above that height and its value 34 below it.
        arrangeAt(*icon, {middle - 90, y + 46});
        arrangeAt(caption->gameObject(), {middle + 30, y + 46});
        arrangeAt((*f.target)->gameObject(), {middle, y - 34});
    }
    // The store could be read but not written (a read-only data folder): the player sees the
    // saved game and statistics, and is told that nothing from now on will be kept.
    if (Engine::prefs().isReadOnlyCopy()) {
        // In the strip the notice is one line, 1040 wide, under the values. The column is too
        // narrow for that, so its landscape placement is a box 180 high, in which the text can
        // take several lines.
        Engine::Text* notice = W::keyed(
            W::addLabel(*labels, "ReadOnlyNotice",
                        "The data folder is read-only: nothing will be saved in this session.",
                        {kCanvasWidth / 2, 14}, {kCanvasWidth - 40, 34}, 24, false,
                        Engine::Color{1.0f, 0.85f, 0.45f, 1.0f}),
            "table.bar.read_only");
        if (table.frame)
            table.frame->arrange(
                notice->transform(), Placement::of(notice->transform()),
                Placement::at({kSideColumnWidth / 2, 110}, {kSideColumnWidth - 24, 180}));
    }
}

// Needs the session and the auto-complete manager, and leaves table.barSlide for
// buildSettingsWindow. The panel, the bar inside it and the buttons inside the bar are separate
// objects so that the panel's place, the bar's slide and the buttons' fade do not overwrite each
// other.
void buildBottomPanel(Parts& table, HintManager& hints, UndoPerformer& undo,
                      const BottomBarStyle& style) {
    // The panel itself keeps the room an ad banner may take below it (InitializeBottomPanel);
    // the bar inside it slides away when the player hides it.
    Engine::GameObject* panel = table.root->addChild("BottomPanel");
    panel->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 0}, {kCanvasWidth, kBottomPanelHeight});
    table.session->_bottomPanel = &panel->transform();

    Engine::GameObject* bar = W::stretched(*panel, "Bar");
    W::addImage(*bar, "", kBarShade, false);
    auto* animator = bar->addComponent<Engine::Animator>();
    // Set before the slide makes its first update, so the bar begins raised and does not start by
    // sliding away. The session holds the same animator, and the slide below gets the same key.
    animator->setBool(table.session->_showBottomBarKey, true);
    table.session->_settingsPanelAnimator = animator;

    Engine::GameObject* buttons = W::stretched(*bar, "Buttons");
    auto* fade = buttons->addComponent<Engine::CanvasGroup>();
    if (table.frame) {
        // A strip along the bottom, or the right column of a landscape table; the session keeps
        // the panel's height above an ad banner in its anchored position.
        table.frame->arrange(panel->transform(),
                             {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBottomPanelHeight}},
                             {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kSideColumnWidth, 0}}, true);
        table.frame->arrange(buttons->transform(),
                             Placement::fixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              {kCanvasWidth, kBottomPanelHeight}),
                             Placement::fixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              {kSideColumnWidth, kColumnHeight}));
    }
    // Five slots of 216 units, with their centres at 108, 324, 540, 756 and 972. The undo button
    // has the fourth and auto-complete the last, which stays empty while that button is hidden.
    const float fifth = kCanvasWidth / 5;
    auto slot = [fifth, &style](int i) {
        return Engine::Vector2{fifth * (static_cast<float>(i) + 0.5f), style.buttonY};
    };
    // In the right column the buttons stand one above the other, the first on top.
    auto stack = [&table, &slot](Engine::Button* button, int i) {
        if (!table.frame)
            return;
        Engine::RectTransform& rect = button->transform();
        // The size is read from the button as built and used for both placements, so turning the
        // table moves a button without resizing it. In the column the five stand at 1360, 1160,
        // 960, 760 and 560.
        Placement portrait = Placement::at(slot(i), rect.sizeDelta());
        Placement column =
            Placement::at({kSideColumnWidth / 2, kColumnMiddle + 400 - 200 * static_cast<float>(i)},
                          rect.sizeDelta());
        table.frame->arrange(rect, portrait, column);
    };

    GameManager* session = table.session;
    Engine::Button* play = W::addIconButton(*buttons, "NewGameButton", "Sprites/UI/icon_new_game",
                                            "NEW", slot(0), "table.bar.new");
    onClick(table, play, "OnClickPlayBtn", [session] { session->OnClickPlayBtn(); });
    stack(play, 0);
    Engine::Button* settings =
        W::addIconButton(*buttons, "SettingsButton", "Sprites/UI/icon_settings", "SETTINGS",
                         slot(1), "table.bar.settings");
    onClick(table, settings, "OnClickSettingBtn", [session] { session->OnClickSettingBtn(); });
    stack(settings, 1);

    Engine::Button* hint = W::addIconButton(*buttons, "HintButton", "Sprites/UI/icon_hint", "HINT",
                                            slot(2), "table.bar.hint");
    HintManager* h = &hints;
    onClick(table, hint, "HintButtonAction", [h] { h->HintButtonAction(); });
    hints._hintButton = hint;
    stack(hint, 2);

    // Stores the button in undo._undoButton, which the next line reads; the two calls cannot
    // change places.
    buildUndoButton(table, undo, *buttons, slot(3), style);
    stack(undo._undoButton, 3);

    Engine::Button* complete =
        W::addIconButton(*buttons, "AutoCompleteButton", "Sprites/UI/icon_auto_complete", "AUTO",
                         slot(4), "table.bar.auto");
    AutoCompleteManager* autoComplete = table.autoComplete;
    onClick(table, complete, "CompleteGame", [autoComplete] { autoComplete->CompleteGame(); });
    // Starts hidden and keeps its slot. The auto-complete manager gets the object below, so it can
    // bring the button back when a game can be completed.
    complete->gameObject().setActive(false);
    stack(complete, 4);
    table.autoComplete->AutoCompleteHintButtonObj = &complete->gameObject();

    // The pull tab along the bar's top edge stays in view when the bar is down.
    constexpr float kTabHeight = 36;
    // A child of the bar and not of the buttons group: the group is faded out and closed to taps
    // when the bar is down, and the tab has to stay usable to bring it up again. Hung from the top
    // edge, it is exactly the 36 units that the slide leaves in view.
    Engine::GameObject* tab = bar->addChild("PullTab");
    tab->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, 0}, {180, kTabHeight});
    W::addImage(*tab, "", Engine::Color::rgba8(255, 255, 255, 40));
    auto* pull = tab->addComponent<Engine::Button>();
    // Built without a text, because the slide writes the right triangle on its first update.
    Engine::Text* arrow = W::addLabel(*tab, "Arrow", "", {90, kTabHeight / 2}, {180, kTabHeight},
                                      24, false, Engine::Color::rgba8(255, 255, 255, 200));
    onClick(table, pull, "TryShowBar", [session] { session->TryShowBar(); });

    auto* slide = bar->addComponent<BottomBarSlide>();
    table.barSlide = slide;
    slide->animator = animator;
    // Must be the key the bool was set under above; with another one the slide would watch a value
    // that the session does not change.
    slide->key = table.session->_showBottomBarKey;
    slide->buttons = fade;
    slide->arrow = arrow;
    slide->tabHeight = kTabHeight;
}

// Makes the window and its title and returns it, so that a game can put its own choices into the
// panel. addNewGameButtons adds the buttons common to the games.
W::Window openNewGameWindow(Parts& table, Engine::GameObject& windows, Engine::Vector2 panelSize) {
    W::Window w = W::addWindow(windows, "GameLayer", panelSize);
    table.session->_gameLayer = w.window;
    W::keyed(W::addTitle(*w.panel, "NEW GAME"), "table.new_game.title");
    return w;
}

// Replay goes 140 under the new deal button, so the caller has to leave room below firstY as well.
// The positions are in the panel's own space.
void addNewGameButtons(Parts& table, Engine::GameObject& panel, float x, float firstY) {
    GameManager* session = table.session;
    onClick(table,
            W::addTextButton(panel, "Random", "NEW DEAL", {x, firstY}, kWideButton,
                             W::ButtonStyle::Primary, "table.new_game.new_deal"),
            "OnClickModalRandom", [session] { session->OnClickModalRandom(); });
    onClick(table,
            W::addTextButton(panel, "Replay", "REPLAY THIS DEAL", {x, firstY - 140}, kWideButton,
                             W::ButtonStyle::Secondary, "table.new_game.replay"),
            "OnClickModalReplay", [session] { session->OnClickModalReplay(); });
    onClick(table, W::addCloseButton(panel), "OnClickModalClose",
            [session] { session->OnClickModalClose(); });
}

// The result labels are made empty and handed to the session, which has the figures to put in
// them. The greeting's label goes to the congratulation manager instead.
void buildWinWindow(Parts& table, Engine::GameObject& windows) {
    W::Window w = W::addWindow(windows, "WinLayer", {860, 1120});
    GameManager& session = *table.session;
    session._winLayer = w.window;
    Engine::GameObject* trophy = W::placed(*w.panel, "Trophy", {430, 920}, {240, 240});
    W::addImage(*trophy, "Sprites/UI/trophy", Engine::Color::white(), false);
    table.greetings->CongratulationText = W::addLabel(*w.panel, "Greeting", kGreetings[0].english,
                                                      {430, 730}, {760, 90}, 62, true, kAccentText);
    // Until a win draws one, the first greeting; it too follows the player's language.
    table.greetings->ShowCongratulation(0);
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
                             W::ButtonStyle::Primary, "table.win.new_game"),
            "OnClickWinNewGame", [s] { s->OnClickWinNewGame(); });
}

// Must run after buildLayers, buildManagers and buildBottomPanel. The three row heights come from
// the game and stand for the table, the card backs and the card faces, in that order.
void buildSettingsWindow(Parts& table, Engine::GameObject& windows, ICardCollection* cards,
                         std::array<float, 3> rowYs) {
    CardShirtManager& appearance = *table.appearance;
    appearance.GameBG = table.background;
    // Kept as a plain pointer: the card collection belongs to the game and has to live as long as
    // the appearance manager uses it.
    appearance.CLComponent = cards;
    // The default has to be one of the names offered in the rows below, or no preview would match
    // it; taking the first of the same list ensures that.
    appearance.BackgroundVisual.DefaultName = kBackgrounds.front();
    appearance.BackgroundVisual.SaveName = kBackgroundChoiceKey;
    appearance.CardBackVisual.DefaultName = kCardBacks.front();
    appearance.CardBackVisual.SaveName = kCardBackChoiceKey;
    appearance.CardFrontVisual.DefaultName = kFaceSets.front();
    appearance.CardFrontVisual.SaveName = kCardFrontChoiceKey;

    W::Window w = W::addWindow(windows, "SettingLayer", {980, 1760});
    table.session->_settingLayer = w.window;
    W::keyed(W::addTitle(*w.panel, "SETTINGS"), "table.settings.title");
    GameManager* s = table.session;
    onClick(table, W::addCloseButton(*w.panel), "OnClickSettingLayerCloseBtn",
            [s] { s->OnClickSettingLayerCloseBtn(); });
    buildSwitches(table, *w.panel);
    LanguageChoice::Build(*w.panel, *table.controls, {490, 1262}, {900, 70});
    addChoiceRow(*w.panel, "Backgrounds", "TABLE", "table.settings.table", rowYs[0],
                 "Sprites/Previews/Backgrounds/", kBackgrounds, appearance.BackgroundVisual);
    addChoiceRow(*w.panel, "Backs", "CARD BACK", "table.settings.card_back", rowYs[1],
                 "Sprites/Previews/Backs/", kCardBacks, appearance.CardBackVisual);
    addChoiceRow(*w.panel, "Fronts", "CARD FACES", "table.settings.card_faces", rowYs[2],
                 "Sprites/Previews/Fronts/", kFaceSets, appearance.CardFrontVisual);
    addDataRows(table, *w.panel);
    onClick(table,
            W::addTextButton(*w.panel, "Rules", "RULES", {265, 100}, {400, 96},
                             W::ButtonStyle::Secondary, "table.settings.rules"),
            "OnClickSettingLayerRuleBtn", [s] { s->OnClickSettingLayerRuleBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Statistics", "STATISTICS", {715, 100}, {400, 96},
                             W::ButtonStyle::Secondary, "table.settings.statistics"),
            "OnClickStatisticBtn", [s] { s->OnClickStatisticBtn(); });
}

void buildRulesWindow(Parts& table, Engine::GameObject& windows, const std::string& title,
                      std::span<const Section> gameSections, float viewHeight, float viewTop,
                      std::string_view titleKey) {
    // Every game's rules end with the keys its table answers to.
    std::vector<Section> sections(gameSections.begin(), gameSections.end());
    sections.push_back({"Keyboard",
                        "Arrows: show the focus, then move it over the cards and piles\n"
                        "Tab or Shift+Tab: the next or the previous pile\n"
                        "Enter (or Space on a card): pick up the focused card with the cards on "
                        "it, then Enter on another pile puts them there, or on the same card "
                        "plays it; on the stock, draw\n"
                        "Escape: put the held cards back\n"
                        "Ctrl+Z, U or Backspace: undo the last move\n"
                        "H: show a hint\n"
                        "N: start a new game\n"
                        "Space or Enter: draw from the stock while the focus is hidden, in a game "
                        "that has one\n"
                        "A: complete the game, when the auto-complete button shows\n"
                        "F1: these rules\n"
                        "Escape: back, or leave the game",
                        "table.rules.keys"});
    W::Window w = W::addWindow(windows, "RuleLayer", {980, 1760});
    table.session->_ruleLayer = w.window;
    W::keyed(W::addTitle(*w.panel, title), titleKey);

    // The text starts at x 20 and is 820 wide, which leaves 20 on either side of the view's 860.
    constexpr float kViewWidth = 860, kTextWidth = 820;
    constexpr int kHeadingSize = 38, kBodySize = 33;
    constexpr float kHeadingGap = 14, kSectionGap = 40;
    Engine::GameObject* view =
        W::placed(*w.panel, "Scroll", {490, viewTop}, {kViewWidth, viewHeight}, {0.5f, 1});
    W::addImage(*view, "", Engine::Color::rgba8(255, 255, 255, 0));
    auto* scroll = view->addComponent<Engine::ScrollView>();
    Engine::GameObject* content = view->addChild("Content");
    scroll->setContent(content);

    // The whole height is needed before the first paragraph is placed, because positions count up
    // from the content's bottom edge and the first one stands at the very top. The sum repeats the
    // steps of the loop below, with the same sizes and gaps; change them together.
    float height = 0;
    for (const Section& section : sections)
        height += W::estimateTextHeight(section.heading, kTextWidth, kHeadingSize) + kHeadingGap +
                  W::estimateTextHeight(section.body, kTextWidth, kBodySize) + kSectionGap;
    // Spans the view's width and hangs from its top edge. With the pivot at the top as well, a
    // change of height moves the bottom edge and the first section stays at the top.
    content->transform().setAnchors({0, 1}, {1, 1});
    content->transform().setPivot({0.5f, 1});
    content->transform().setAnchoredPosition({0, 0});
    content->transform().setSizeDelta({0, height});

    // A translation takes other room than the English the heights were estimated from: the
    // stack lays the sections out again when their texts change.
    auto* stack = content->addComponent<StackedTexts>();
    stack->fill(content->transform());
    // Runs down from the top. For one section with a heading 50 high and a body 200 high the
    // content is 50 + 14 + 200 + 40 = 304: the heading is placed at 304, the body at 240, and the
    // count ends at 0.
    float top = height;
    int index = 0;
    for (const Section& section : sections) {
        std::string n = std::to_string(index++);
        Engine::Text* heading = W::addParagraph(*content, "Heading" + n, section.heading, {20, top},
                                                kTextWidth, kHeadingSize, kAccentText);
        heading->setBold(true);
        heading->setFont("DejaVuSans-Bold");
        top -= heading->transform().size().y + kHeadingGap;
        Engine::Text* body = W::addParagraph(*content, "Body" + n, section.body, {20, top},
                                             kTextWidth, kBodySize, kPanelText);
        top -= body->transform().size().y + kSectionGap;
        // Attached after both heights were read, so the first layout is made with the same English
        // texts that the estimate used. A translation that comes in with the key is then a matter
        // for the stack.
        attachSectionKeys(*heading, *body, section);
        // The gaps given to the stack are the ones used above, so a new layout keeps the same
        // spacing.
        stack->add(*heading, kHeadingGap);
        stack->add(*body, kSectionGap);
    }
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "Back", "BACK", {490, 160}, {420, 112},
                             W::ButtonStyle::Primary, "table.back"),
            "OnClickRuleBackBtn", [s] { s->OnClickRuleBackBtn(); });
}

// Calls extras, if there are any, before the labels are bound, so what a game adds is already in
// the panel by then. An empty function is allowed.
void buildStatisticsWindow(Parts& table, Engine::GameObject& windows,
                           const StatisticsLayout& layout,
                           const std::function<void(Engine::GameObject& panel)>& extras) {
    W::Window w = W::addWindow(windows, "StatisticLayer", {920, layout.panelHeight});
    table.session->_statisticLayer = w.window;
    W::keyed(W::addTitle(*w.panel, "STATISTICS"), "table.statistics.title");
    if (extras)
        extras(*w.panel);

    // The statistics controller fills the values; the labels carry the names it knows them by.
    struct Row {
        const char* name;
        const char* caption;
        const char* captionKey;
        const char* initial;
    };
    // The order here is the order on the panel, 86 units apart: the eighth row stands 7 * 86 = 602
    // below firstRowY. The initial texts are seen until the controller writes its values, and they
    // have the form of a count or of a time.
    const Row rows[] = {
        {"PlayedGamesAmountText", "Games played", "table.statistics.played", "0"},
        {"WonGamesAmountText", "Games won", "table.statistics.won", "0"},
        {"BestGameTimeText", "Best time", "table.statistics.best_time", "00:00:00"},
        {"BestGameMovesText", "Fewest moves", "table.statistics.fewest_moves", "0"},
        {"AverageGameTimeText", "Average time", "table.statistics.average_time", "00:00:00"},
        {"AverageScoreAmountText", "Average score", "table.statistics.average_score", "0"},
        {"MovesAmountText", "Moves made", "table.statistics.moves", "0"},
        {"GameTimeAmountText", "Time at the table", "table.statistics.table_time", "00:00:00"},
    };
    float y = layout.firstRowY;
    for (const Row& row : rows) {
        // The suffix keeps the caption's name different from the value's, so the binding by name
        // below meets the value label alone.
        Engine::Text* caption =
            W::addLabel(*w.panel, std::string(row.name) + "Caption", row.caption, {330, y},
                        {500, 60}, 34, false, kPanelText);
        caption->setAlignment(Engine::TextAlignment::Left);
        W::keyed(caption, row.captionKey);
        Engine::Text* value = W::addLabel(*w.panel, row.name, row.initial, {640, y}, {300, 60}, 36,
                                          true, kAccentText);
        value->setAlignment(Engine::TextAlignment::Right);
        y -= 86;
    }
    W::addLabel(*w.panel, "GameVersionText", layout.versionText, {460, layout.versionY}, {760, 44},
                26, false, kSoftText);
    // Has to come after the rows, since it looks for labels that must already be in the panel.
    W::bindStatisticsLabels(*w.panel, *table.statistics);
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "Back", "BACK", {460, layout.backY}, {420, 112},
                             W::ButtonStyle::Primary, "table.back"),
            "OnClickStatisticLayerCloseBtn", [s] { s->OnClickStatisticLayerCloseBtn(); });
}

// The text is the game's own, while the title and answers are the same for each game. The window
// goes to session._exitLayer, which the back key checks to decide whether Escape means "stay".
void buildExitWindow(Parts& table, Engine::GameObject& windows, const QuestionLayout& layout,
                     const std::string& text, std::string_view textKey) {
    W::Window w = addQuestion(windows, "ExitLayer", "LEAVE THE GAME?", "table.exit.title", text,
                              textKey, layout);
    table.session->_exitLayer = w.window;
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "No", "STAY", {240, layout.buttonY}, kHalfButton,
                             W::ButtonStyle::Secondary, "table.exit.stay"),
            "OnClickExitNoBtn", [s] { s->OnClickExitNoBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Yes", "LEAVE", {620, layout.buttonY}, kHalfButton,
                             W::ButtonStyle::Primary, "table.exit.leave"),
            "OnClickExitYesBtn", [s] { s->OnClickExitYesBtn(); });
}

// Here the secondary answer is not a way back: "No" starts a new game in place of the saved one.
// Whether the saved game is offered at all depends on UseLoadLastGameOption, set in wireManagers.
void buildContinueWindow(Parts& table, Engine::GameObject& windows, const QuestionLayout& layout) {
    W::Window w = addQuestion(windows, "ContinueLayer", "WELCOME BACK", "table.continue.title",
                              "Your last game is waiting. Would you like to continue it?",
                              "table.continue.text", layout);
    table.session->_continueLayer = w.window;
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "No", "NEW GAME", {240, layout.buttonY}, kHalfButton,
                             W::ButtonStyle::Secondary, "table.continue.new_game"),
            "OnClickContinueNoBtn", [s] { s->OnClickContinueNoBtn(); });
    onClick(table,
            W::addTextButton(*w.panel, "Yes", "CONTINUE", {620, layout.buttonY}, kHalfButton,
                             W::ButtonStyle::Primary, "table.continue.continue"),
            "OnClickContinueYesBtn", [s] { s->OnClickContinueYesBtn(); });
}

// The close action comes from the game and is used by both buttons. It must hold a function, as it
// is called without a check; extras may be empty.
void buildFirstStartWindow(Parts& table, Engine::GameObject& windows,
                           const FirstStartLayout& layout, std::function<void()> close,
                           const std::function<void(Engine::GameObject& panel)>& extras) {
    W::Window w = W::addWindow(windows, "NewGameFirstStart", {900, layout.panelHeight});
    table.session->_newgamefirststart = w.window;
    Engine::GameObject* icon =
        W::placed(*w.panel, "Icon", {450, layout.iconY}, {layout.iconSize, layout.iconSize});
    W::addImage(*icon, layout.iconPath, Engine::Color::white(), false);
    W::keyed(W::addLabel(*w.panel, "Title", layout.title, {450, layout.titleY}, {800, 80}, 50, true,
                         kAccentText),
             layout.titleKey);
    W::keyed(W::addParagraph(*w.panel, "Text", layout.text, {90, layout.textTop}, 720, 34,
                             kPanelText, Engine::TextAlignment::Top),
             layout.textKey);
    if (extras)
        extras(*w.panel);
    GameManager* s = table.session;
    onClick(table,
            W::addTextButton(*w.panel, "HowToPlay", "HOW TO PLAY", {450, 290}, kWideButton,
                             W::ButtonStyle::Secondary, "table.first_start.how_to_play"),
            "ShowTutorialLayer", [s, close] {
                // Closes this window first, so the tutorial does not open while it is still there.
                // The listener has its own copy of close, taken before the original is moved away
                // below.
                close();
                s->ShowTutorialLayer();
            });
    onClick(table,
            W::addTextButton(*w.panel, "Play", "PLAY", {450, 150}, kWideButton,
                             W::ButtonStyle::Primary, "table.first_start.play"),
            "HideNewGameFirstStart", std::move(close));
}

// Lays the tips out from layout.top downwards straight in the panel, with no scrolling content, so
// their room is limited by the button under them.
void buildTutorialWindow(Parts& table, Engine::GameObject& windows, std::span<const Section> tips,
                         const TutorialLayout& layout) {
    W::Window w = W::addWindow(windows, "TutorialLayer", {940, layout.panelHeight});
    table.session->_tutorialLayer = w.window;
    W::keyed(W::addTitle(*w.panel, "HOW TO PLAY"), "table.tutorial.title");
    // The tips are laid out again when their texts change (see the rules window).
    constexpr float kGotItY = 140;
    auto* stack = w.panel->addComponent<StackedTexts>();
    // The upper edge of the "got it" button, which is half its height above its centre, plus 16
    // units of air. The button below uses the same kGotItY, so moving it moves the floor too.
    stack->setFloor(kGotItY + kWideButton.y / 2 + 16);
    float top = layout.top;
    int index = 0;
    for (const Section& tip : tips) {
        std::string n = std::to_string(index++);
        Engine::Text* heading = W::addParagraph(*w.panel, "Tip" + n, tip.heading, {90, top}, 760,
                                                layout.headingSize, kAccentText);
        heading->setBold(true);
        heading->setFont("DejaVuSans-Bold");
        // Uses the height the paragraph was given when it was made, before a key can change its
        // text; later changes are left to the stack, which has the same gaps.
        top -= heading->transform().size().y + layout.headingGap;
        Engine::Text* body = W::addParagraph(*w.panel, "TipText" + n, tip.body, {90, top}, 760,
                                             layout.bodySize, kPanelText);
        top -= body->transform().size().y + layout.sectionGap;
        attachSectionKeys(*heading, *body, tip);
        stack->add(*heading, layout.headingGap);
        stack->add(*body, layout.sectionGap);
    }
    TutorialManager* tutorial = table.tutorial;
    onClick(table,
            W::addTextButton(*w.panel, "GotIt", "GOT IT", {470, kGotItY}, kWideButton,
                             W::ButtonStyle::Primary, "table.tutorial.got_it"),
            "CloseTutorial", [tutorial] { tutorial->CloseTutorial(); });
}

// One window for the offer and for the two ways a video can fail. The session gets the pointers it
// needs to switch between them.
void buildRewardWindow(Parts& table, Engine::GameObject& windows, float panelHeight,
                       float textTop) {
    W::Window w = W::addWindow(windows, "AdsLayer", {900, panelHeight});
    GameManager& session = *table.session;
    session._adsLayer = w.window;
    W::keyed(W::addTitle(*w.panel, "FREE UNDOS"), "table.reward.title");
    // The three texts share this place and would cover each other, so no more than one of them
    // should be active at a time.
    Engine::Vector2 at{90, textTop};
    session._adsInfoText = W::addParagraph(*w.panel, "Info", session.GetUndoAdsInfoText, at, 720,
                                           32, kPanelText, Engine::TextAlignment::Top);
    // This text is put together by the session at run time, so it gets a function to compose it
    // anew instead of a catalog key like the two fixed messages. The function keeps the session's
    // address, not the local reference.
    ComposedText::Attach(*session._adsInfoText, [s = &session] { return s->AdsInfoText(); });
    session._adsDidNotLoadText =
        W::keyed(W::addParagraph(
                     *w.panel, "DidNotLoad",
                     "The video could not be loaded just now. Please try again in a little while.",
                     at, 720, 34, kPanelText, Engine::TextAlignment::Top),
                 "table.reward.did_not_load");
    session._adsClosedTooEarlyText = W::keyed(
        W::addParagraph(*w.panel, "ClosedTooEarly",
                        "The video was closed before its end, so there is no reward this time.", at,
                        720, 34, kPanelText, Engine::TextAlignment::Top),
        "table.reward.closed_too_early");
    // Both failure messages start hidden, which leaves the offer as the text seen first.
    session._adsDidNotLoadText->gameObject().setActive(false);
    session._adsClosedTooEarlyText->gameObject().setActive(false);
    GameManager* s = table.session;
    Engine::Button* watch =
        W::addTextButton(*w.panel, "Watch", "WATCH VIDEO", {450, 150}, kWideButton,
                         W::ButtonStyle::Primary, "table.reward.watch");
    // The session gets the button's object and not the button, so it can switch the whole button
    // on or off.
    session._watchButton = &watch->gameObject();
    onClick(table, watch, "OnWatchAdsBtnClick", [s] { s->OnWatchAdsBtnClick(); });
    onClick(table, W::addCloseButton(*w.panel), "OnClickAdsCloseBtn",
            [s] { s->OnClickAdsCloseBtn(); });
}

} // namespace Cardora::App::TableChrome
