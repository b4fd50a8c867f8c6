/*
 * Checks how the appearance manager turns stored names into card backs, card faces and a table
 * background. Appearance wires three groups of buttons to the manager and runs one frame, during
 * which the stored or default choices are applied; clicks then go through the same buttons.
 * Results are read from the preferences, VisualData, the check marks, the table image and the
 * redraw count of FakeCards. The preferences are global, so a test installs its own in-memory
 * store before it builds Appearance.
 */
#include "presentation/CardShirtManager.h"

#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "presentation/ICardCollection.h"
#include "presentation/VisualiseElement.h"

#include <gtest/gtest.h>

using namespace Cardora::Controller;

namespace {

// Stands in for the card table: it counts the redraws the manager asks for and passes sprite
// requests on to the running runtime's resources.
struct FakeCards : ICardCollection {
    int redraws = 0;
    std::vector<std::string> loaded;
    void UpdateCardsImg() override { ++redraws; }
    Engine::SpriteRef LoadSprite(const std::string& path) override {
        loaded.push_back(path);
        return Engine::Runtime::current()->resources().loadSprite(path);
    }
};

// Owns the harness and the fake cards, while manager and table point at components that belong to
// the scene. It must be built after the preferences are installed, because its constructor already
// runs the frame that reads them.
struct Appearance {
    Engine::Harness h;
    FakeCards cards;
    CardShirtManager* manager = nullptr;
    Engine::Image* table = nullptr;

    // Builds the manager with `buttons` buttons per group over these previews.
    explicit Appearance(std::size_t buttons = 4,
                        std::vector<std::string> backs = {"Sprites/Previews/Backs/back_blue",
                                                          "Sprites/Previews/Backs/back_red",
                                                          "Sprites/Previews/Backs/back_green",
                                                          "Sprites/Previews/Backs/back_purple"}) {
        // The image, the cards and the three groups are all connected while the scene is built, so
        // the manager finds them complete when the first frame runs.
        h.loadScene("appearance", [&](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Root");
            table = root->addComponent<Engine::Image>();
            manager = root->addComponent<CardShirtManager>();
            manager->GameBG = table;
            manager->CLComponent = &cards;
            group(*root, "Backgrounds", manager->BackgroundVisual, "Background", "felt_green",
                  {"Sprites/Previews/Backgrounds/felt_green", "Sprites/Previews/Backgrounds/wood"},
                  2);
            group(*root, "Backs", manager->CardBackVisual, "Back", "back_blue", backs, buttons);
            group(*root, "Fronts", manager->CardFrontVisual, "Front", "classic",
                  {"Sprites/Previews/Fronts/classic", "Sprites/Previews/Fronts/modern"}, 2);
        });
        h.frames(1);
    }

    // Fills one group with its preference key, its fallback name, its preview paths and a row of
    // buttons. The number of buttons is separate from the number of previews, so a test can offer
    // more previews than there are buttons to show them.
    static void group(Engine::GameObject& root, const std::string& name, GameVisual& visual,
                      const std::string& key, const std::string& fallback,
                      const std::vector<std::string>& previews, std::size_t buttons) {
        visual.SaveName = key;
        visual.DefaultName = fallback;
        visual.Previews = previews;
        Engine::GameObject* row = root.addChild(name);
        for (std::size_t i = 0; i < buttons; ++i) {
            Engine::GameObject* o = row->addChild("Button");
            // Every part the manager touches gets a real component, and the check mark sits on a
            // child object so it can be switched on and off without hiding the button.
            auto* element = o->addComponent<VisualiseElement>();
            element->VisualImage = o->addComponent<Engine::Image>();
            element->Btn = o->addComponent<Engine::Button>();
            element->Anim = o->addComponent<Engine::Animator>();
            element->CheckMark = o->addChild("Check")->addComponent<Engine::Image>();
            visual.Elements.push_back(element);
        }
    }

    // Reads the marks as a row of flags in button order; {false, false, true, false} means the
    // third button is the selected one.
    std::vector<bool> marks(const GameVisual& visual) const {
        std::vector<bool> result;
        for (const VisualiseElement* e : visual.Elements)
            result.push_back(e->CheckMark->gameObject().activeSelf());
        return result;
    }
};

// An image without a sprite gives an empty path, so a failed comparison shows up as text and not
// as a null access.
std::string spritePath(const Engine::Image* image) {
    return image->sprite() ? image->sprite()->path : "";
}

} // namespace

TEST(CardAppearance, AFirstRunStoresAndShowsTheDefaults) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Appearance a;
    EXPECT_EQ(Engine::prefs().getString("Back"), "back_blue");
    EXPECT_EQ(Engine::prefs().getString("Front"), "classic");
    EXPECT_EQ(Engine::prefs().getString("Background"), "felt_green");
    EXPECT_EQ(a.manager->VisualData().Back, "back_blue");
    EXPECT_EQ(a.manager->VisualData().Front, "classic");
    EXPECT_EQ(spritePath(a.table), "Sprites/Backgrounds/felt_green");

    const GameVisual& backs = a.manager->CardBackVisual;
    // The element takes its name from the last part of the preview path:
    // "Sprites/Previews/Backs/back_red" becomes "back_red". That name is also what is stored as
    // the choice, and its game object is renamed to match.
    EXPECT_EQ(backs.Elements[1]->ElementName, "back_red");
    EXPECT_EQ(backs.Elements[1]->gameObject().name(), "back_red");
    EXPECT_EQ(spritePath(backs.Elements[1]->VisualImage), "Sprites/Previews/Backs/back_red");
    EXPECT_EQ(a.marks(backs), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(backs.Current, backs.Elements[0]);
    EXPECT_TRUE(backs.Elements[0]->Anim->enabled());
    EXPECT_EQ(backs.Elements[0]->Anim->lastTrigger(), "Action");
    EXPECT_FALSE(backs.Elements[2]->Anim->enabled());
    // Three groups are applied at start but only two touch the cards, hence 2 and not 3.
    EXPECT_EQ(a.cards.redraws, 2) << "the back and the face groups redraw the cards at start";
}

TEST(CardAppearance, StoredChoicesAreAppliedAgainAtStart) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Engine::prefs().setString("Back", "back_green");
    Engine::prefs().setString("Background", "wood");
    Engine::prefs().setString("Front", "retired_face_set");
    // The capture has to exist before Appearance, since the unknown face set is reported while the
    // manager starts.
    Engine::ScopedLogCapture log;
    Appearance a;
    EXPECT_EQ(a.manager->VisualData().Back, "back_green");
    EXPECT_EQ(a.marks(a.manager->CardBackVisual), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(spritePath(a.table), "Sprites/Backgrounds/wood");
    // A stored face set that no button offers any more falls back to the default.
    EXPECT_EQ(a.manager->VisualData().Front, "classic");
    // The fallback is written back too, so the unknown name does not stay in the store for the
    // next start.
    EXPECT_EQ(Engine::prefs().getString("Front"), "classic");
    EXPECT_TRUE(log.containsFragment("retired_face_set"));
}

TEST(CardAppearance, AClickSavesTheChoiceRedrawsAndMovesTheMark) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Appearance a;
    GameVisual& backs = a.manager->CardBackVisual;
    // Starting already caused redraws, so the later checks count from this value.
    int redraws = a.cards.redraws;
    // Gives the old selection a tilt that deselecting it has to undo; an animator that is merely
    // disabled would leave the button crooked.
    backs.Elements[0]->transform().setLocalRotation(3); // stopped in mid-animation
    ASSERT_TRUE(backs.Elements[3]->Btn->click());
    EXPECT_EQ(Engine::prefs().getString("Back"), "back_purple");
    EXPECT_EQ(a.manager->VisualData().Back, "back_purple");
    EXPECT_EQ(a.cards.redraws, redraws + 1);
    EXPECT_EQ(a.marks(backs), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(backs.Elements[0]->transform().localRotation(), 0) << "standing straight again";
    EXPECT_FALSE(backs.Elements[0]->Anim->enabled());

    // The selected button again: saved again, still the only one marked.
    Engine::prefs().deleteKey("Back");
    ASSERT_TRUE(backs.Elements[3]->Btn->click());
    EXPECT_EQ(Engine::prefs().getString("Back"), "back_purple");
    EXPECT_EQ(a.marks(backs), (std::vector<bool>{false, false, false, true}));

    ASSERT_TRUE(a.manager->BackgroundVisual.Elements[1]->Btn->click());
    EXPECT_EQ(spritePath(a.table), "Sprites/Backgrounds/wood");
    // One redraw came from the first click on the back and one from the repeated click; the
    // background click added none.
    EXPECT_EQ(a.cards.redraws, redraws + 2) << "a background changes no card";
}

TEST(CardAppearance, ExtraPreviewsBeyondTheButtonsAreNotUsed) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    // Two buttons meet four back previews, so the names are handed out in order and stop at
    // "back_red".
    Appearance a(2);
    const GameVisual& backs = a.manager->CardBackVisual;
    ASSERT_EQ(backs.Elements.size(), 2u);
    EXPECT_EQ(backs.Elements[0]->ElementName, "back_blue");
    EXPECT_EQ(backs.Elements[1]->ElementName, "back_red");
}
