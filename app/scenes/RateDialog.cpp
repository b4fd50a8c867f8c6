/*
 * Builds the rating dialog as a tree of objects under the one it is given: a dimmed backdrop, a
 * centred panel, and on it an icon, a title, a question and two buttons. Positions go through one
 * placing helper, and both buttons through another that adds image, handler name and label. No
 * click logic is here; the buttons carry only handler names, and RateManager's constants supply
 * the icon's name and the rate button's tag.
 */
#include "app/scenes/RateDialog.h"

#include "engagement/LocalizedText.h"
#include "engagement/RateManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CatalogTexts.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NamedControl.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

#include <string>

namespace Cardora::App {
namespace {

using Engine::addText;

// Alpha 190 of 255 is about 75% opaque, so the scene behind stays dimly visible.
constexpr Engine::Color Backdrop = Engine::Color::rgba8(8, 26, 18, 190);
constexpr Engine::Color Ink = Engine::Color::rgba8(36, 48, 42);
constexpr Engine::Color SoftInk = Engine::Color::rgba8(96, 110, 102);

// Without a current runtime this yields an empty sprite, so the dialog's objects are still built,
// just without their artwork.
Engine::SpriteRef sprite(const char* path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    return runtime ? runtime->resources().loadSprite(path) : Engine::SpriteRef{};
}

// Anchor and pivot are both the parent's centre, so `at` is the offset between the two centres,
// with positive y upwards.
Engine::GameObject* place(Engine::GameObject& parent, const char* name, Engine::Vector2 at,
                          Engine::Vector2 size) {
    Engine::GameObject* child = parent.addChild(name);
    child->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return child;
}

// `text` is the English wording attached together with the catalog `key`; `primary` picks both the
// sprite and the label colour, so the two stay matched.
Engine::GameObject* addButton(Engine::GameObject& parent, const char* name, Engine::Vector2 at,
                              Engine::Vector2 size, bool primary, const char* text, std::string key,
                              std::string_view handler) {
    Engine::GameObject* object = place(parent, name, at, size);
    auto* image = object->addComponent<Engine::Image>();
    image->setSprite(sprite(primary ? "Sprites/UI/button_primary" : "Sprites/UI/button_secondary"));
    image->setType(Engine::Image::Type::Sliced);
    object->addComponent<Engine::NamedControl>()->handler = std::string(handler);
    object->addComponent<Engine::Button>();
    Engine::GameObject* label = object->addChild("Label");
    label->transform().setStretch(0, 8, 0, 0);
    Oskel::LocalizedText::Attach(
        *addText(*label, text, 48, primary ? Engine::Color::white() : SoftInk, true),
        std::move(key));
    return object;
}

} // namespace

void fillRateDialog(Engine::GameObject& dialog) {
    dialog.transform().setStretch();
    // The backdrop takes every click, so the table cannot be played through the dialog.
    dialog.addComponent<Engine::Image>()->setColor(Backdrop);

    Engine::GameObject* panel = place(dialog, "Panel", {0, 0}, {880, 1000});
    auto* frame = panel->addComponent<Engine::Image>();
    frame->setSprite(sprite("Sprites/UI/panel"));
    frame->setType(Engine::Image::Type::Sliced);

    // The temporary string lives until the call ends, so its pointer stays valid throughout. No
    // sprite is set here.
    Engine::GameObject* icon = place(
        *panel, std::string(Oskel::RateManager::GameIconObjectName).c_str(), {0, 290}, {260, 260});
    icon->addComponent<Engine::Image>()->setRaycastTarget(false);

    Engine::GameObject* title = place(*panel, "Title", {0, 100}, {800, 90});
    // The title names the product, so code composes it.
    dialog.addComponent<Engine::CatalogTexts>()->add(*addText(*title, "", 60, Ink, true), [] {
        return Engine::TextCatalog::format("store.enjoying", "Enjoying {0}?",
                                           {Engine::Application::productName()});
    });
    Engine::GameObject* question = place(*panel, "Question", {0, 10}, {780, 110});
    Oskel::LocalizedText::Attach(
        *addText(*question, "Would you rate it on the store?", 40, SoftInk, false),
        "store.rate.question");

    // Spans y -235 to -105 on the panel; the button below ends at -265, leaving a gap of 30.
    Engine::GameObject* rate = addButton(*panel, "RateNow", {0, -170}, {560, 130}, true, "Rate now",
                                         "store.rate.now", "RateManager.rateEvent");
    rate->setTag(std::string(Oskel::RateManager::RateButtonTag));
    addButton(*panel, "Later", {0, -320}, {380, 110}, false, "Later", "store.rate.later",
              "RateManager.closeEvent");
}

} // namespace Cardora::App
