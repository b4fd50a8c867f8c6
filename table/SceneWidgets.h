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
#include <string_view>

class StatisticsController;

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

// Gives a label the localization key of its text: it shows the player's language from then on,
// and the text it was built with (the English) wherever the table has none. An empty key leaves
// the label alone. Returns the label.
Engine::Text* keyed(Engine::Text* label, std::string_view key);

// The caption a button maker put on a button, or null.
Engine::Text* captionOf(Engine::Button& button);

// A round icon button with a caption under it; `captionKey` localizes the caption.
Engine::Button* addIconButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& iconPath, const std::string& caption,
                              Engine::Vector2 position, std::string_view captionKey = {});

// A radio-style toggle with a caption; shows "Sprites/UI/radio_on" while on. `captionKey`
// localizes the caption.
Engine::Toggle* addRadioToggle(Engine::GameObject& parent, const std::string& name,
                               const std::string& caption, Engine::Vector2 position,
                               Engine::ToggleGroup* group, std::string_view captionKey = {});

// The animator of a window: "Appear" grows and fades it in, "Disappear" shrinks and fades it
// out (through a CanvasGroup added with it) and lets the pointer through at once.
Engine::Animator* addWindowAnimator(Engine::GameObject& window);

// --- Windows, buttons and text of the table's dialogs ----------------------------------------

enum class ButtonStyle { Primary, Secondary };

struct Window {
    Engine::GameObject* window = nullptr; // the object the session opens and closes
    Engine::GameObject* panel = nullptr;  // the card in the middle; children are placed on it
};

// A window over the whole canvas, closed at first: a dimming backdrop that keeps the pointer
// off the table, and a 9-slice panel of the given size centred (raised by `lift`).
Window addWindow(Engine::GameObject& parent, const std::string& name, Engine::Vector2 panelSize,
                 float lift = 0);

// The title of a panel, centred near its top edge.
Engine::Text* addTitle(Engine::GameObject& panel, const std::string& text, float fromTop = 90,
                       int fontSize = 56);

// A button on the 9-slice button art with a centred caption; `captionKey` localizes it.
Engine::Button* addTextButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& caption, Engine::Vector2 position,
                              Engine::Vector2 size, ButtonStyle style,
                              std::string_view captionKey = {});

// The round close button in the top-right corner of a panel.
Engine::Button* addCloseButton(Engine::GameObject& panel, const std::string& name = "Close");

// Text that wraps inside `width`, its top-left corner at `topLeft`; the rectangle is as tall as
// the text is estimated to be.
Engine::Text* addParagraph(Engine::GameObject& parent, const std::string& name,
                           const std::string& text, Engine::Vector2 topLeft, float width,
                           int fontSize, Engine::Color color,
                           Engine::TextAlignment alignment = Engine::TextAlignment::TopLeft);

// A generous estimate of the height of text wrapped inside `width` (world units), so that
// paragraphs stacked one below the other never overlap.
float estimateTextHeight(const std::string& text, float width, int fontSize);

// Points the statistics controller at the value labels of its window: the children of `panel`
// named after the controller's label fields ("PlayedGamesAmountText", ..., "GameVersionText").
// Labels that are not there stay unset.
void bindStatisticsLabels(Engine::GameObject& panel, StatisticsController& statistics);

} // namespace Cardora::App::SceneWidgets
