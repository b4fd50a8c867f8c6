#pragma once

// A small scene that exercises every kind of drawing: a background picture, a card picture, a
// text, a button, a toggle with its check mark and a particle effect, in known places.

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "tests/window/WindowTestSupport.h"

namespace CardoraWindowTest {

constexpr SDL_Color kGreen{20, 140, 60, 255};
constexpr SDL_Color kRed{200, 30, 30, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBlue{30, 40, 210, 255};

constexpr Rgb rgb(SDL_Color c) {
    return {c.r, c.g, c.b};
}

// World places of the demo's widgets (centres; the canvas is 1080 × 1920).
constexpr Engine::Vector2 kCardCentre{300, 1500};
constexpr Engine::Vector2 kCardSize{200, 300};
constexpr Engine::Vector2 kLabelCentre{540, 1000};
constexpr Engine::Vector2 kButtonCentre{540, 600};
constexpr Engine::Vector2 kButtonSize{300, 120};
constexpr Engine::Vector2 kStarsCentre{800, 300};

// Writes the demo's pictures under <assets>/Sprites/Demo/.
inline void writeDemoAssets(const std::filesystem::path& assets) {
    writePng(assets / "Sprites/Demo/background.png", 8, 8, kGreen);
    writePng(assets / "Sprites/Demo/card.png", 20, 30, kRed);
    writePng(assets / "Sprites/Demo/white.png", 4, 4, kWhite);
}

// Places an object by its centre, in world units.
inline Engine::GameObject& place(Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector2 centre, Engine::Vector2 size) {
    Engine::GameObject& object = must(parent.addChild(name));
    object.transform().setFixed({0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

inline Engine::Image& addImage(Engine::GameObject& object, const std::string& sprite) {
    auto& image = must(object.addComponent<Engine::Image>());
    image.setSprite(must(Engine::Runtime::current()).resources().loadSprite(sprite));
    return image;
}

// The component of this type on the named object of the running scenes.
template <class T>
T& componentOf(Engine::Runtime& runtime, std::string_view object) {
    return must(must(runtime.findObject(object)).getComponent<T>());
}

// The scene's root covers the reference canvas; its children are placed by world centre.
inline void buildDemoScene(Engine::Scene& scene) {
    Engine::GameObject& canvas = must(scene.createRoot("Canvas"));
    canvas.addComponent<Engine::Canvas>();
    canvas.transform().setStretch();

    Engine::GameObject& background = must(canvas.addChild("Background"));
    background.transform().setStretch();
    addImage(background, "Sprites/Demo/background");

    addImage(place(canvas, "Card", kCardCentre, kCardSize), "Sprites/Demo/card");

    auto& label =
        must(place(canvas, "Label", kLabelCentre, {700, 160}).addComponent<Engine::Text>());
    label.setText("Cardora");
    label.setFontSize(100);
    label.setBold(true);

    Engine::GameObject& play = place(canvas, "Play", kButtonCentre, kButtonSize);
    addImage(play, "Sprites/Demo/white");
    play.addComponent<Engine::Button>();

    Engine::GameObject& sound = place(canvas, "Sound", {900, 1700}, {100, 100});
    addImage(sound, "Sprites/Demo/white").setColor(Engine::Color::rgba8(90, 90, 90));
    Engine::GameObject& check = place(sound, "Check", {50, 50}, {60, 60});
    addImage(check, "Sprites/Demo/white").setColor(Engine::Color::rgba8(30, 40, 210));
    auto& toggle = must(sound.addComponent<Engine::Toggle>());
    toggle.setGraphic(&check);
    toggle.setIsOnWithoutNotify(true);

    auto& stars =
        must(place(canvas, "Stars", kStarsCentre, {10, 10}).addComponent<Engine::ParticleEffect>());
    stars.emissionRate = 200;
    stars.speed = 30;
    stars.lifetime = 2;
    stars.startSize = 60;
}

} // namespace CardoraWindowTest
