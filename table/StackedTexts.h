#pragma once

// Paragraphs stacked one under the other (the sections of the rules, the tips of the tutorial).
// Their heights are estimated from their texts, so when a text changes (the player chose
// another language, and a translation is longer than the English) the stack is measured and
// laid out again: each paragraph as tall as its new text, the next one under it. A stack in a
// scrolling content sizes that content to itself, its first paragraph at the content's top;
// otherwise the first paragraph stays where it was placed, and a stack that would reach below
// its floor shares the room it has among its paragraphs, whose texts then shrink to fit.

#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Cardora::App {

class StackedTexts : public Engine::Component {
public:
    // The next paragraph, `gapAfter` above the one after it. Paragraphs are placed from their
    // top-left corner (as SceneWidgets::addParagraph places them) in the stack's parent space.
    void add(Engine::Text& paragraph, float gapAfter);
    // The scrolling content the stack fills: its height follows the stack's.
    void fill(Engine::RectTransform& content) { content_ = &content; }
    // The lowest point a stack outside a scrolling content may reach (what lies under it).
    void setFloor(float y) { floor_ = y; }

    // Measures every paragraph and places them again.
    void layOut();

protected:
    void update() override;

private:
    struct Entry {
        Engine::Text* text;
        float gapAfter;
        std::string laidOut; // the text the entry was last measured with
    };
    std::vector<Entry> entries_;
    Engine::RectTransform* content_ = nullptr;
    std::optional<float> floor_;
};

} // namespace Cardora::App
