#pragma once

// Small makers of the widgets that table scenes are built from. Positions are in the parent's
// space; under full-canvas parents (as the table's layers are) an object anchored at the
// bottom-left corner has its anchored position in world units.

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <string>

namespace Cardora::App::SceneWidgets {

// A child that fills its parent.
Engine::GameObject* stretched(Engine::GameObject& parent, const std::string& name);
// A child of a fixed size placed at a world position (anchored at the parent's bottom-left).
Engine::GameObject* placed(Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Vector2 pivot = {0.5f, 0.5f});

Engine::SpriteRef sprite(const std::string& path);
Engine::Image* addImage(Engine::GameObject& object, const std::string& spritePath,
                        Engine::Color color = Engine::Color::white(), bool raycastTarget = true);
Engine::Text* addLabel(Engine::GameObject& parent, const std::string& name, const std::string& text,
                       Engine::Vector2 position, Engine::Vector2 size, int fontSize,
                       bool bold = false, Engine::Color color = Engine::Color::white());

// A round icon button with a caption under it.
Engine::Button* addIconButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& iconPath, const std::string& caption,
                              Engine::Vector2 position);

// A radio-style toggle with a caption; shows "Sprites/UI/radio_on" while on.
Engine::Toggle* addRadioToggle(Engine::GameObject& parent, const std::string& name,
                               const std::string& caption, Engine::Vector2 position,
                               Engine::ToggleGroup* group);

// The animator of a window: "Appear" scales it in, "Disappear" scales it out.
Engine::Animator* addWindowAnimator(Engine::GameObject& window);

} // namespace Cardora::App::SceneWidgets
