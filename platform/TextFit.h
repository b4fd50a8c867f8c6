#pragma once

// Shrink to fit: the size a label with best fit on (Text::setBestFit) is drawn at, so that a
// long text (a translation longer than the words the layout was made for) stays inside its
// rectangle instead of running over its button.
//
// Room is measured through TextMeasure. The window installs one that asks its real fonts;
// until then, and in headless runs, an estimate stands in, set a little wider than ordinary
// words in the game's font so that what it passes mostly fits when drawn.
//
//     Engine::Text* label = ...;
//     label->setBestFit(18);                         // never smaller than 18
//     int size = Engine::drawnFontSize(*label);      // what the renderer draws it at

#include <string_view>

namespace Engine {

class Text;

struct TextExtent {
    float width = 0;
    float height = 0;
};

struct TextLook {
    std::string_view font;
    bool bold = false;
    int size = 36;
};

// How much room a text takes at a size, wrapped the way the renderer wraps it: at
// `wrapWidth`, between words (a word longer than the line keeps its own line and sticks out),
// and at every newline; a wrap width of 0 or less breaks at newlines only. Extents are in the
// units of the size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual TextExtent measure(std::string_view text, const TextLook& look,
                               float wrapWidth) const = 0;
};

// Without fonts: every character (code point) a fixed share of the size wide (a little more
// than the average letter of the game's font), lines as high as its line spacing.
class EstimatedTextMeasure : public TextMeasure {
public:
    static constexpr float AdvancePerSize = 0.62f;
    static constexpr float BoldAdvancePerSize = 0.68f;
    static constexpr float LineHeightPerSize = 1.2f;

    TextExtent measure(std::string_view text, const TextLook& look, float wrapWidth) const override;
};

// The measure in use: the installed one, else the estimate.
const TextMeasure& textMeasure();
// Installs the measure of the window (null puts the estimate back). It must stay alive until
// it is replaced.
void installTextMeasure(const TextMeasure* measure);

// The largest size from look.size down to minSize at which `text`, wrapped at `width`, fits
// in width × height. When not even minSize fits, minSize: the floor keeps a label readable,
// so a text must be written to fit its rectangle at the floor. A minSize above look.size
// means no shrinking.
int fitFontSize(std::string_view text, const TextLook& look, int minSize, float width, float height,
                const TextMeasure& measure);

// The size `text` is drawn at: its font size, or with best fit on, the fitted size for its
// rectangle (in the label's local units, which are the canvas units of its font size).
int drawnFontSize(const Text& text, const TextMeasure& measure = textMeasure());

} // namespace Engine
