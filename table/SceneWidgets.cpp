/*
 * Makes the objects, images, texts and buttons that table scenes and their dialogs are put
 * together from. The makers build on one another: placed and stretched create a positioned child,
 * addImage gives it something to draw and to click, and the larger makers add captions and a
 * button or toggle on top. They hold no state; what they return is a pointer to a component or
 * object that hangs under the parent passed in. Captions are children named "Caption", and
 * captionOf depends on that name.
 */
#include "table/SceneWidgets.h"

#include "core/StatisticsController.h"
#include "engagement/LocalizedText.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "platform/WindowClips.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Cardora::App::SceneWidgets {

namespace {
constexpr Engine::Vector2 kIconButtonSize{150, 150};
constexpr Engine::Vector2 kRadioSize{64, 64};
constexpr Engine::Color kCaptionColor = Engine::Color::rgba8(60, 60, 60);
constexpr Engine::Color kTitleColor = Engine::Color::rgba8(44, 62, 52);
constexpr Engine::Color kWindowShade = Engine::Color::rgba8(0, 0, 0, 150);
constexpr Engine::Vector2 kShadeOverhang{400, 500};
constexpr Engine::Vector2 kCloseSize{88, 88};
constexpr int kButtonFontSize = 40;
constexpr float kAverageGlyphWidth = 0.56f; // of the font size
constexpr float kLineSpacing = 1.22f;       // of the font size
} // namespace

Engine::GameObject* stretched(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* child = parent.addChild(name);
    child->transform().setStretch();
    return child;
}

Engine::GameObject* placed(Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 pivot) {
    Engine::GameObject* child = parent.addChild(name);
    // The pivot is the point of the child that lands on the position. A child of 420 by 80 at
    // {500, 300} spans 290 to 710 across with the default centre pivot; with {0, 1} its top-left
    // corner would be at that point instead.
    child->transform().setFixed({0, 0}, pivot, position, size);
    return child;
}

Engine::SpriteRef sprite(const std::string& path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    // Without a running engine there is nothing to load from, and the result is null.
    return runtime ? runtime->resources().loadSprite(path) : nullptr;
}

Engine::Image* addImage(Engine::GameObject& object, const std::string& spritePath,
                        Engine::Color color, bool raycastTarget) {
    auto* image = object.addComponent<Engine::Image>();
    // An empty path leaves the image without a sprite, so it is a plain area of the given colour.
    // The callers use that for shades and for click areas.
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
    if (bold)
        label->setFont("DejaVuSans-Bold");
    return label;
}

Engine::Text* keyed(Engine::Text* label, std::string_view key) {
    // Accepts null and hands it back, so a lookup that may fail can be passed straight in. The
    // makers set the built-in text before they call this, since it is the fallback for a missing
    // translation.
    if (label && !key.empty())
        Oskel::LocalizedText::Attach(*label, std::string(key));
    return label;
}

Engine::Text* captionOf(Engine::Button& button) {
    // Works for buttons from addIconButton and addTextButton; one from addCloseButton has no
    // caption and gives null.
    Engine::GameObject* caption = button.gameObject().findChild("Caption");
    return caption ? caption->getComponent<Engine::Text>() : nullptr;
}

Engine::Button* addIconButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& iconPath, const std::string& caption,
                              Engine::Vector2 position, std::string_view captionKey) {
    Engine::GameObject* object = placed(parent, name, position, kIconButtonSize);
    addImage(*object, "", Engine::Color::rgba8(0, 0, 0, 70));
    auto* button = object->addComponent<Engine::Button>();
    Engine::GameObject* icon = object->addChild("Icon");
    // In the 150 high button the icon's centre is at 75 + 18 = 93, so it spans 51 to 135. The
    // caption below spans 8 to 44, which leaves 7 between them.
    icon->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 18}, {84, 84});
    addImage(*icon, iconPath, Engine::Color::white(), false);
    Engine::GameObject* text = object->addChild("Caption");
    text->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 8}, {150, 36});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(24);
    keyed(label, captionKey);
    return button;
}

Engine::Toggle* addRadioToggle(Engine::GameObject& parent, const std::string& name,
                               const std::string& caption, Engine::Vector2 position,
                               Engine::ToggleGroup* group, std::string_view captionKey) {
    Engine::GameObject* object = placed(parent, name, position, {420, 80});
    // Invisible, yet it still takes the pointer, so the whole 420 by 80 row can be clicked and not
    // just the ring. The ring and dot images are kept out of pointer hits.
    addImage(*object, "", Engine::Color::clear());
    auto* toggle = object->addComponent<Engine::Toggle>();
    Engine::GameObject* ring = object->addChild("Ring");
    ring->transform().setFixed({0, 0.5f}, {0, 0.5f}, {8, 0}, kRadioSize);
    addImage(*ring, "Sprites/UI/radio_off", Engine::Color::white(), false);
    Engine::GameObject* dot = ring->addChild("On");
    dot->transform().setStretch();
    addImage(*dot, "Sprites/UI/radio_on", Engine::Color::white(), false);
    Engine::GameObject* text = object->addChild("Caption");
    // The ring ends at 8 + 64 = 72, so starting at 96 leaves a gap of 24, and the caption ends at
    // 416, inside the row's 420.
    text->transform().setFixed({0, 0.5f}, {0, 0.5f}, {96, 0}, {320, 60});
    auto* label = text->addComponent<Engine::Text>();
    label->setText(caption);
    label->setFontSize(34);
    label->setColor(kCaptionColor);
    label->setAlignment(Engine::TextAlignment::Left);
    keyed(label, captionKey);
    toggle->setGroup(group);
    toggle->setGraphic(dot);
    return toggle;
}

Engine::Animator* addWindowAnimator(Engine::GameObject& window) {
    // The clips fade the window through this group, so it has to be there; one already on the
    // window is reused. The animator, by contrast, is added on each call.
    if (!window.getComponent<Engine::CanvasGroup>())
        window.addComponent<Engine::CanvasGroup>();
    auto* animator = window.addComponent<Engine::Animator>();
    Engine::addWindowClips(*animator);
    return animator;
}

Window addWindow(Engine::GameObject& parent, const std::string& name, Engine::Vector2 panelSize,
                 float lift) {
    Window result;
    result.window = stretched(parent, name);
    addWindowAnimator(*result.window);
    // The window grows from a smaller size as it opens; the backdrop reaches well past the
    // canvas so that it still covers the whole table then.
    Engine::GameObject* shade = result.window->addChild("Shade");
    // Negative insets push the edges outward. On a canvas 1080 wide the shade is 1080 + 2 * 400 =
    // 1880 wide, and drawn at 0.6 of its size it would still span 1128.
    shade->transform().setStretch(-kShadeOverhang.x, -kShadeOverhang.y, -kShadeOverhang.x,
                                  -kShadeOverhang.y);
    addImage(*shade, "", kWindowShade);
    result.panel = result.window->addChild("Panel");
    result.panel->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, lift}, panelSize);
    addImage(*result.panel, "Sprites/UI/panel")->setType(Engine::Image::Type::Sliced);
    result.window->setActive(false);
    return result;
}

Engine::Text* addTitle(Engine::GameObject& panel, const std::string& text, float fromTop,
                       int fontSize) {
    Engine::Vector2 size = panel.transform().size();
    // Children are measured from the panel's bottom-left corner, so the distance from the top is
    // turned round here. On a panel of 900 by 1200 the default title is centred at {450, 1110} and
    // is 720 wide, 90 short of each side.
    return addLabel(panel, "Title", text, {size.x / 2, size.y - fromTop}, {size.x - 180, 90},
                    fontSize, true, kTitleColor);
}

Engine::Button* addTextButton(Engine::GameObject& parent, const std::string& name,
                              const std::string& caption, Engine::Vector2 position,
                              Engine::Vector2 size, ButtonStyle style,
                              std::string_view captionKey) {
    Engine::GameObject* object = placed(parent, name, position, size);
    bool primary = style == ButtonStyle::Primary;
    addImage(*object, primary ? "Sprites/UI/button_primary" : "Sprites/UI/button_secondary")
        ->setType(Engine::Image::Type::Sliced);
    auto* button = object->addComponent<Engine::Button>();
    Engine::GameObject* label = object->addChild("Caption");
    // The art has a darker lip along its bottom edge; the caption sits on the face above it.
    label->transform().setStretch(24, 10, 24, 0);
    auto* text = label->addComponent<Engine::Text>();
    text->setText(caption);
    text->setFontSize(kButtonFontSize);
    text->setBold(true);
    text->setFont("DejaVuSans-Bold");
    text->setColor(primary ? Engine::Color::white() : kTitleColor);
    keyed(text, captionKey);
    return button;
}

Engine::Button* addCloseButton(Engine::GameObject& panel, const std::string& name) {
    Engine::GameObject* object = panel.addChild(name);
    // Anchored to the panel's top-right corner, so it stays there whatever the panel's size. Its
    // centre is 58 in from both edges and half its side is 44, which leaves a margin of 14.
    object->transform().setFixed({1, 1}, {0.5f, 0.5f}, {-58, -58}, kCloseSize);
    addImage(*object, "Sprites/UI/close");
    return object->addComponent<Engine::Button>();
}

float estimateTextHeight(const std::string& text, float width, int fontSize) {
    // DejaVu Sans averages a little over half an em per character; count generously, and
    // count the text's own line breaks.
    float size = static_cast<float>(fontSize);
    // At least one character per line, so that a width narrower than a glyph does not lead to a
    // division by zero below.
    int perLine = std::max(1, static_cast<int>(width / (size * kAverageGlyphWidth)));
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t length = (end == std::string::npos ? text.size() : end) - start;
        // Rounds up, and an empty line still counts as one. At width 600 and font size 30 a line
        // holds 35 characters, so 80 characters need (80 + 34) / 35 = 3 lines and the height is 3
        // * 30 * 1.22 = 109.8. The length is in bytes, so accented letters in UTF-8 only make the
        // estimate larger.
        lines +=
            std::max<int>(1, static_cast<int>((length + static_cast<std::size_t>(perLine) - 1) /
                                              static_cast<std::size_t>(perLine)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return static_cast<float>(lines) * size * kLineSpacing;
}

Engine::Text* addParagraph(Engine::GameObject& parent, const std::string& name,
                           const std::string& text, Engine::Vector2 topLeft, float width,
                           int fontSize, Engine::Color color, Engine::TextAlignment alignment) {
    // Measured once, for this text. A longer text set later does not resize the rectangle;
    // StackedTexts does that for the paragraphs it is given.
    float height = estimateTextHeight(text, width, fontSize);
    Engine::GameObject* object = placed(parent, name, topLeft, {width, height}, {0, 1});
    auto* label = object->addComponent<Engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(alignment);
    return label;
}

void bindStatisticsLabels(Engine::GameObject& panel, StatisticsController& statistics) {
    // Gives null for a name that is not found, and that null is written over whatever the field
    // held. The names are matched as strings, so renaming a label object unbinds it without an
    // error.
    auto label = [&panel](std::string_view name) -> Engine::Text* {
        Engine::GameObject* object = panel.findChild(name);
        return object ? object->getComponent<Engine::Text>() : nullptr;
    };
    statistics.GameTimeAmountText = label("GameTimeAmountText");
    statistics.AverageGameTimeText = label("AverageGameTimeText");
    statistics.BestGameTimeText = label("BestGameTimeText");
    statistics.BestGameMovesText = label("BestGameMovesText");
    statistics.PlayedGamesAmountText = label("PlayedGamesAmountText");
    statistics.WonGamesAmountText = label("WonGamesAmountText");
    statistics.MovesAmountText = label("MovesAmountText");
    statistics.AverageScoreAmountText = label("AverageScoreAmountText");
    statistics.GameVersionText = label("GameVersionText");
}

} // namespace Cardora::App::SceneWidgets
