/*
 * Builds the scene in which the player picks a game, and gives other code ways to find it.
 * buildChooserScene lays out the canvas, fills a PreviewScenesManager with one entry per
 * registered game and hands it fillSceneButton as the button template. When the scene starts,
 * ChooserPages moves the finished buttons onto pages, which ScrollSnapRect turns with its arrows.
 * Buttons and games are matched by object name, so a cell must keep its game's name. The marks for
 * saved games are read from the preferences at the start and again whenever the chooser is shown.
 */
#include "app/scenes/ChooserScene.h"

#include "engagement/LocalizedText.h"
#include "framework/SafeArea.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PreferencesStore.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "presentation/preview/PreviewSceneItem.h"
#include "presentation/preview/PreviewScenesManager.h"
#include "presentation/preview/ScrollSnapRect.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

using Presentation::PreviewSceneItem;
using Presentation::PreviewScenesManager;
using Presentation::ScrollSnapRect;

constexpr Engine::Color kCream = Engine::Color::rgba8(246, 238, 214);
constexpr Engine::Color kSoftCream = Engine::Color::rgba8(214, 226, 204, 220);
constexpr Engine::Color kShadow = Engine::Color::rgba8(0, 0, 0, 90);

// One button of the grid: the icon, its name under it and the room between buttons.
constexpr Engine::Vector2 kIconSize{300, 300};
// The cell is wider and taller than the icon to leave room for the name and gaps; ChooserPages
// divides the view by this size to count columns and rows.
constexpr Engine::Vector2 kCellSize{440, 470};
constexpr float kNameHeight = 70;

// Gives null when no runtime is current, and the image then simply has no picture.
Engine::SpriteRef sprite(const std::string& path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    return runtime ? runtime->resources().loadSprite(path) : nullptr;
}

Engine::Text* addLabel(Engine::GameObject& object, std::string text, int size, Engine::Color color,
                       bool bold = false) {
    Engine::Text* label = Engine::addText(object, std::move(text), size, color, bold);
    if (bold)
        label->setFont("DejaVuSans-Bold");
    return label;
}

// An empty path sets no sprite: used for plain tinted panels and for pictures filled in later.
// raycastTarget is true only where the image has to catch clicks or drags.
Engine::Image* addImage(Engine::GameObject& object, const std::string& path, Engine::Color color,
                        bool raycastTarget) {
    auto* image = object.addComponent<Engine::Image>();
    if (!path.empty())
        image->setSprite(sprite(path));
    image->setColor(color);
    image->setRaycastTarget(raycastTarget);
    return image;
}

// The button template: the icon is the button, its name under it; a soft shadow of the icon
// below, and the "Continue" mark over its top-right corner while the game has a saved game.
// The cell is named after its game; the manager writes the English title into the label.
void fillSceneButton(Engine::GameObject& cell) {
    // The cell must already carry its game's name here, because the title key below is built from
    // it.
    cell.transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCellSize);
    auto* item = cell.addComponent<PreviewSceneItem>();

    // This gives 75: the icon spans 75 to 375 below the cell's top, so its lower edge is 95 above
    // the bottom. The name reaches 18 + 70 = 88, which leaves 7 between them.
    const float iconY = (kCellSize.y - kIconSize.y) / 2 - 10;
    Engine::GameObject* shadow = cell.addChild("Shadow");
    shadow->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, -iconY - 12}, kIconSize);
    addImage(*shadow, "", kShadow, false)->setPreserveAspect(true);

    Engine::GameObject* icon = cell.addChild("Icon");
    icon->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, -iconY}, kIconSize);
    addImage(*icon, "", Engine::Color::white(), true)->setPreserveAspect(true);
    // The button sits on the icon, so only the picture takes the click, not the name or the space
    // around it.
    item->Btn = icon->addComponent<Engine::Button>();

    Engine::GameObject* name = cell.addChild("Name");
    name->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 18}, {kCellSize.x, kNameHeight});
    item->Txt = addLabel(*name, "", 50, kCream, true);
    item->Txt->setBestFit(32);
    Oskel::LocalizedText::Attach(*item->Txt, gameTitleKey(cell.name()));

    Engine::GameObject* mark = icon->addChild(std::string(ContinueMarkName));
    // The mark is a child of the icon, placed by its own centre near the icon's top right corner,
    // so it moves with the icon. Its name is what refreshMarks looks for.
    mark->transform().setFixed({1, 1}, {0.5f, 0.5f}, {-30, -18}, {210, 64});
    addImage(*mark, "Sprites/UI/button_primary", Engine::Color::white(), false)
        ->setType(Engine::Image::Type::Sliced);
    Engine::GameObject* caption = mark->addChild("Label");
    caption->transform().setStretch(0, 6, 0, 0);
    Oskel::LocalizedText::Attach(*addLabel(*caption, "CONTINUE", 24, Engine::Color::white(), true),
                                 "chooser.continue");
    // Hidden until refreshMarks finds a saved game.
    mark->setActive(false);
}

// Runs a function whenever its object is shown again.
class WhenShown : public Engine::Component {
public:
    // Assigned after the component has been added, so onEnable has to allow for it being empty.
    std::function<void()> call;

protected:
    void onEnable() override {
        if (call)
            call();
    }
};

// Spreads the buttons the manager made over pages of the paged view: as many rows and columns
// as the view holds, each row centred. It starts after the manager (it sits behind it on the
// same object) and before the paged view counts its pages.
class ChooserPages : public Engine::Component {
public:
    // Pointers to objects owned elsewhere, filled in by buildChooserScene after the component is
    // added. The registry must live as long as the scene.
    const GameRegistry* games = nullptr;
    Engine::GameObject* container = nullptr;
    Engine::GameObject* view = nullptr;

    // Sets each mark both ways, so one disappears once its saved game is gone. The search goes by
    // name from the container down, which finds the buttons even after start has moved them into
    // pages; a game without a button is skipped.
    void refreshMarks() {
        if (!container || !games)
            return;
        for (const GameDescriptor& game : games->all())
            if (Engine::GameObject* button = container->findInChildren(game.name))
                if (Engine::GameObject* mark = button->findInChildren(ContinueMarkName))
                    mark->setActive(hasSavedGame(game));
    }

    // Every page as wide as the view; a wider or narrower window changes the view.
    void fitPagesToView() {
        // Only the page widths change here; rows and columns stay as start counted them. The pages
        // are laid out again before SetPage, so that the scroll position is worked out from the
        // new widths and the player stays on the same page.
        if (!container || !view)
            return;
        const float width = view->transform().size().x;
        for (const auto& page : container->children())
            page->transform().setSizeDelta({width, 0});
        if (snap) {
            snap->LayOutPages();
            snap->SetPage(snap->currentPage());
        }
    }

    ScrollSnapRect* snap = nullptr;

protected:
    // The listener captures this, so it must be gone before the component is. _runtime is null if
    // start never got as far as subscribing.
    void onDestroy() override {
        if (_runtime)
            _runtime->canvasChanged().removeListener(_listener);
    }

    void start() override {
        if (!container || !view)
            return;
        if ((_runtime = Engine::Runtime::current()))
            _listener = _runtime->canvasChanged().addListener(
                [this](Engine::Vector2) { fitPagesToView(); });
        // The buttons are collected before any page is added, because moving them and adding pages
        // both change the child list being walked. Children already marked for destruction are
        // left out so that they take no place in the grid.
        std::vector<Engine::GameObject*> buttons;
        for (const auto& child : container->children())
            if (!child->isDestroyPending())
                buttons.push_back(child.get());

        // A view of 1080 x 1120 holds 1080 / 440 = 2 columns and 1120 / 470 = 2 rows, so 4 buttons
        // a page; 5 buttons then need (5 + 3) / 4 = 2 pages. The lower bounds of 1 prevent a
        // division by zero in a tiny view and keep one page when there are no games.
        const Engine::Vector2 size = view->transform().size();
        const int columns = std::max(1, static_cast<int>(size.x / kCellSize.x));
        const int rows = std::max(1, static_cast<int>(size.y / kCellSize.y));
        const int perPage = columns * rows;
        const int count = static_cast<int>(buttons.size());
        const int pages = std::max(1, (count + perPage - 1) / perPage);

        for (int p = 0; p < pages; ++p) {
            Engine::GameObject* page = container->addChild("Page" + std::to_string(p));
            // Anchored to the full height and centred across, so the page follows the view's
            // height by itself and only its width has to be set.
            page->transform().setAnchors({0.5f, 0}, {0.5f, 1});
            page->transform().setSizeDelta({size.x, 0});
            const int first = p * perPage;
            const int onPage = std::min(perPage, count - first);
            const int usedRows = (onPage + columns - 1) / columns;
            for (int k = 0; k < onPage; ++k) {
                // Positions count from the page's centre. With 3 buttons in 2 columns, row 0 has x
                // = -220 and 220 at y = 235; row 1 holds one button, so inRow is 1 and it sits at
                // x = 0, y = -235.
                const int row = k / columns;
                const int inRow = std::min(columns, onPage - row * columns);
                const int column = k % columns;
                const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * kCellSize.x;
                const float y = ((usedRows - 1) / 2.0f - static_cast<float>(row)) * kCellSize.y;
                Engine::GameObject* button = buttons[static_cast<std::size_t>(first + k)];
                // The button leaves the container, whose children are then the pages that
                // fitPagesToView resizes.
                button->setParent(page, false);
                button->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                button->transform().setAnchoredPosition({x, y});
                // The shadow takes the icon's picture, darkened.
                Engine::GameObject* icon = button->findChild("Icon");
                Engine::GameObject* shadow = button->findChild("Shadow");
                // Copied only now because fillSceneButton creates the icon without a picture; the
                // shadow's own dark, half-clear colour stays.
                if (icon && shadow)
                    if (auto* from = icon->getComponent<Engine::Image>())
                        if (auto* to = shadow->getComponent<Engine::Image>())
                            to->setSprite(from->sprite());
            }
        }
        // The first reading of the saved games, made once the buttons are in place.
        refreshMarks();
    }

private:
    // Kept from start so that the listener is removed from the same runtime it was added to.
    Engine::Runtime* _runtime = nullptr;
    Engine::ListenerId _listener = 0;
};

// anchorX picks the side, 0 for left and 1 for right, and x moves the arrow's centre inwards from
// it, so the right arrow takes a negative x. The caller attaches the click.
Engine::Button* addArrow(Engine::GameObject& parent, const std::string& name, const char* glyph,
                         float anchorX, float x) {
    Engine::GameObject* arrow = parent.addChild(name);
    arrow->transform().setFixed({anchorX, 0.5f}, {0.5f, 0.5f}, {x, 40}, {110, 110});
    addImage(*arrow, "", Engine::Color::rgba8(0, 0, 0, 70), true);
    auto* button = arrow->addComponent<Engine::Button>();
    Engine::GameObject* label = arrow->addChild("Glyph");
    label->transform().setStretch(0, 8, 0, 0);
    addLabel(*label, glyph, 84, kCream, true);
    return button;
}

// The overlay is a root of its own, not a child of the chooser's canvas, so hiding the chooser's
// content does not hide the back button with it.
void buildOverlay(Engine::Scene& scene, PreviewScenesManager& manager) {
    Engine::GameObject* overlay = scene.createRoot("PreviewSceneBtnsCanvas");
    overlay->transform().setStretch();
    overlay->addComponent<Engine::Canvas>();
    // The corner right of the table's moves counter is free on every table.
    Engine::GameObject* back = overlay->addChild(std::string(ChooserBackButtonName));
    back->transform().setFixed({1, 1}, {1, 1}, {-10, -10}, {76, 76});
    addImage(*back, "", Engine::Color::rgba8(0, 0, 0, 110), true);
    auto* button = back->addComponent<Engine::Button>();
    Engine::GameObject* glyph = back->addChild("Glyph");
    glyph->transform().setStretch(0, 4, 0, 0);
    addLabel(*glyph, "\xE2\x8C\x82", 54, kCream, true); // a house: home
    // The click goes through a handle rather than the bare pointer, so it does nothing if the
    // manager no longer exists.
    Engine::Handle<PreviewScenesManager> owner(&manager);
    button->onClick().addListener([owner] {
        if (PreviewScenesManager* chooser = owner.get())
            chooser->ForceOpenPreviewScene();
    });
    manager.PreviewSceneBtnsCanvas = overlay;
}

} // namespace

// For the game "spider" the key is "spider.title"; the text tables must use the registered name.
std::string gameTitleKey(std::string_view gameName) {
    return std::string(gameName) + ".title";
}

// One non-empty value under any of the game's keys is enough; an empty value counts as no saved
// game, and so does a game with no keys. The preferences store must be installed before this is
// called.
bool hasSavedGame(const GameDescriptor& game) {
    for (const std::string& key : game.savedGameKeys)
        if (!Engine::prefs().getString(key).empty())
            return true;
    return false;
}

// Keeps the address of games in the pager, so the registry has to outlive the scene.
void buildChooserScene(Engine::Scene& scene, const GameRegistry& games) {
    const Engine::Vector2 canvas = Engine::Runtime::referenceCanvasSize();
    const bool wide = canvas.x > canvas.y;

    Engine::GameObject* root = scene.createRoot("PreviewScenesManager");
    auto* manager = root->addComponent<PreviewScenesManager>();
    auto* pager = root->addComponent<ChooserPages>();
    manager->PreviewScene = std::string(ChooserSceneName);
    // The first icon path is used, and a game without one gets an empty path. The registered name
    // is the scene to open as well as the name by which its button is found.
    for (const GameDescriptor& game : games.all())
        manager->Scenes.push_back({game.iconPaths.empty() ? std::string() : game.iconPaths.front(),
                                   game.title, game.name});
    manager->SceneButton = fillSceneButton;

    Engine::GameObject* chooser = scene.createRoot("ChooserCanvas");
    chooser->transform().setStretch();
    chooser->addComponent<Engine::Canvas>();
    manager->ChooserContent = chooser;
    // The marks are read again when the player comes back from a table, where a game may have been
    // saved or finished.
    chooser->addComponent<WhenShown>()->call = [pager] { pager->refreshMarks(); };

    Engine::GameObject* background = chooser->addChild("Background");
    background->transform().setStretch();
    addImage(*background, "Sprites/Backgrounds/felt_green", Engine::Color::white(), false);

    Engine::GameObject* safe = chooser->addChild("SafePanel");
    safe->transform().setStretch();
    safe->addComponent<Oskel::SafeArea>();

    // The logo holds the title, "Cardora", over its fan of cards.
    const Engine::Vector2 logoSize = wide ? Engine::Vector2{480, 280} : Engine::Vector2{720, 420};
    Engine::GameObject* logo = safe->addChild("Title");
    logo->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, wide ? -20.0f : -90.0f}, logoSize);
    addImage(*logo, "Sprites/UI/logo", Engine::Color::white(), false)->setPreserveAspect(true);

    // Each block is placed below the last. Upright, the prompt starts at 90 + 420 + 10 = 520 and
    // the games at 600; in a wide window these are 310 and 390, as logo and margins are smaller.
    const float promptTop = (wide ? 20.0f : 90.0f) + logoSize.y + 10;
    Engine::GameObject* prompt = safe->addChild("Prompt");
    prompt->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, -promptTop}, {900, 60});
    Oskel::LocalizedText::Attach(*addLabel(*prompt, "Choose a game", 40, kSoftCream),
                                 "chooser.prompt");

    const float viewTop = promptTop + 80;
    const float viewBottom = wide ? 90 : 200;
    Engine::GameObject* view = safe->addChild("Games");
    view->transform().setStretch(0, viewBottom, 0, viewTop);
    // An invisible image that still takes input, so a drag can begin in the gaps between buttons.
    addImage(*view, "", Engine::Color::clear(), true);
    auto* scroll = view->addComponent<Engine::ScrollView>();
    scroll->setDirection(Engine::ScrollView::Direction::Horizontal);
    auto* pages = view->addComponent<ScrollSnapRect>();
    Engine::GameObject* container = view->addChild("ScenesContainer");
    scroll->setContent(container);
    manager->ScenesContainer = container;
    // The pager needs all of these before it starts: without the container or the view, start
    // returns at once and the buttons are never spread over pages.
    pager->games = &games;
    pager->container = container;
    pager->view = view;
    pager->snap = pages;

    Engine::Button* left = addArrow(*safe, "LeftArrow", "\xE2\x80\xB9", 0, 70);
    Engine::Button* right = addArrow(*safe, "RightArrow", "\xE2\x80\xBA", 1, -70);
    // The bare pointer is enough here: the arrows and the paged view hang under the same panel and
    // belong to the same scene.
    left->onClick().addListener([pages] { pages->PreviousScreen(); });
    right->onClick().addListener([pages] { pages->NextScreen(); });
    pages->LeftArrow = &left->gameObject();
    pages->RightArrow = &right->gameObject();

    Engine::GameObject* footer = safe->addChild("Footer");
    footer->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, wide ? 24.0f : 70.0f}, {900, 50});
    Oskel::LocalizedText::Attach(*addLabel(*footer, "\xC2\xA9 Cardora", 28, kSoftCream),
                                 "chooser.footer");

    buildOverlay(scene, *manager);
}

void registerChooserScene(Engine::SceneManager& scenes, const GameRegistry& games) {
    // The builder is kept and run later, so it holds a reference to the registry, which must still
    // exist whenever the scene is loaded.
    scenes.registerScene(std::string(ChooserSceneName),
                         [&games](Engine::Scene& scene) { buildChooserScene(scene, games); });
}

// Gives null when the chooser scene is not found, so callers must check. The pointer belongs to
// the scene and should not be kept past its unloading.
Presentation::PreviewScenesManager* findChooser(Engine::Runtime& runtime) {
    Engine::Scene* scene = runtime.scenes().findScene(std::string(ChooserSceneName));
    if (!scene)
        return nullptr;
    for (const auto& root : scene->roots())
        if (auto* manager = root->getComponentInChildren<PreviewScenesManager>(true))
            return manager;
    return nullptr;
}

// Works as findChooser does, but for the paged view, which hangs under the chooser's canvas rather
// than the manager's root; hence the search through every root.
Presentation::ScrollSnapRect* findChooserPages(Engine::Runtime& runtime) {
    Engine::Scene* scene = runtime.scenes().findScene(std::string(ChooserSceneName));
    if (!scene)
        return nullptr;
    for (const auto& root : scene->roots())
        if (auto* pages = root->getComponentInChildren<ScrollSnapRect>(true))
            return pages;
    return nullptr;
}

} // namespace Cardora::App
