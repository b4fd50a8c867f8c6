/*
 * Builds interface objects in code out of engine components. The larger widgets are put together
 * from the smaller makers: placed() sets the anchored rectangle, addImage() gives it a picture or
 * a flat colour, and the button or toggle component goes on the same object. Sprites are looked up
 * through the current runtime, so one must exist for a widget to get its picture. No state is kept
 * between calls; callers wire up the returned pointers.
 */
#include "app/scenes/SceneWidgets.h"

#include "platform/Runtime.h"

#include <cmath>

namespace Cardora::App::SceneWidgets {

namespace {
constexpr Engine::Vector2 kIconButtonSize{150, 150};
constexpr Engine::Vector2 kRadioSize{64, 64};
constexpr Engine::Color kCaptionColor = Engine::Color::rgba8(60, 60, 60);
} // namespace

Engine::GameObject* stretched(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* child = parent.addChild(name);
    child->transform().setStretch();
    return child;
}

Engine::GameObject* placed(Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 pivot) {
    Engine::GameObject* child = parent.addChild(name);
    child->transform().setFixed({0, 0}, pivot, position, size);
    return child;
}

Engine::SpriteRef sprite(const std::string& path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    // Without a current runtime the answer is null, and addImage() hands that null on to the
    // image.
    return runtime ? runtime->resources().loadSprite(path) : nullptr;
}

Engine::Image* addImage(Engine::GameObject& object, const std::string& spritePath,
                        Engine::Color color, bool raycastTarget) {
    auto* image = object.addComponent<Engine::Image>();
    // An empty path skips the lookup and leaves a plain area of the given colour, as the button
    // backing and the radio row use it.
    if (!spritePath.empty())
        image->setSprite(sprite(spritePath));
    image->setColor(color);
    image->setRaycastTarget(raycastTarget);
    return image;
}

Engine::Text* addLabel(Engine::GameObject& parent, const std::string& name, const std::string& text,
                       Engine::Vector2 position, Engine::Vector2 size, int fontSize, bool bold,
                       Engine::Color color) {
    Engine::GameObject* object = placed(parent, name, position, size);
    auto* label = object->addComponent<Engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setBold(bold);
    label->setColor(color);
    // Bold labels also name the bold face; others keep the font the component starts with.
    if (bold)
        label->setFont("DejaVuSans-Bold");
    return label;
}

Engine::Button* addIconButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& iconPath, const std::string& caption,
                              Engine::Vector2 position) {
    Engine::GameObject* object = placed(parent, name, position, kIconButtonSize);
    addImage(*object, "", Engine::Color::rgba8(0, 0, 0, 70));
    auto* button = object->addComponent<Engine::Button>();
    Engine::GameObject* icon = object->addChild("Icon");
    // Measured from the bottom of the 150-unit square, the icon's centre is at 75 + 18 = 93, so it
    // spans 51 to 135. The caption spans 8 to 44, which keeps the two 7 units apart.
    icon->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 18}, {84, 84});
    addImage(*icon, iconPath, Engine::Color::white(), false);
    Engine::GameObject* text = object->addChild("Caption");
    text->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 8}, {150, 36});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(24);
    return button;
}

Engine::Toggle* addRadioToggle(Engine::GameObject& parent, const std::string& name,
                               const std::string& caption, Engine::Vector2 position,
                               Engine::ToggleGroup* group) {
    Engine::GameObject* object = placed(parent, name, position, {420, 80});
    // Fully transparent, yet still a raycast target, so the whole 420 by 80 row takes the pointer
    // and not just the ring.
    addImage(*object, "", Engine::Color::clear());
    auto* toggle = object->addComponent<Engine::Toggle>();
    Engine::GameObject* ring = object->addChild("Ring");
    ring->transform().setFixed({0, 0.5f}, {0, 0.5f}, {8, 0}, kRadioSize);
    addImage(*ring, "Sprites/UI/radio_off", Engine::Color::white(), false);
    Engine::GameObject* dot = ring->addChild("On");
    // Stretched over the ring, so the two pictures line up whatever kRadioSize is.
    dot->transform().setStretch();
    addImage(*dot, "Sprites/UI/radio_on", Engine::Color::white(), false);
    Engine::GameObject* text = object->addChild("Caption");
    text->transform().setFixed({0, 0.5f}, {0, 0.5f}, {96, 0}, {320, 60});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(34);
    label->setColor(kCaptionColor);
    label->setAlignment(Engine::TextAlignment::Left);
    toggle->setGroup(group);
    toggle->setGraphic(dot);
    return toggle;
}

Engine::Animator* addWindowAnimator(Engine::GameObject& window) {
    auto* animator = window.addComponent<Engine::Animator>();
    auto scaleTo = [](float from, float to) {
        return [from, to](Engine::GameObject& o, float t) {
            // Linear between the two ends: halfway, "Appear" is at 0.85 + 0.15 * 0.5 = 0.925. The
            // ends are captured by value because the clip outlives this call.
            float s = from + (to - from) * t;
            o.transform().setLocalScale({s, s, 1});
        };
    };
    animator->addClip("Appear", {0.25f, false, scaleTo(0.85f, 1.0f), {}});
    animator->addClip("Disappear", {0.25f, false, scaleTo(1.0f, 0.85f), {}});
    return animator;
}

} // namespace Cardora::App::SceneWidgets
