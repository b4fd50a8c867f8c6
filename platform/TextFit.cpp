#include "platform/TextFit.h"

#include "platform/RectTransform.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

const TextMeasure* g_installed = nullptr;

// Code points, counting every byte that does not continue a UTF-8 sequence.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

// The widest line of one paragraph (text without newlines) wrapped greedily between words,
// and the number of lines it takes.
struct Wrapped {
    float width = 0;
    int lines = 1;
};

Wrapped wrapParagraph(std::string_view paragraph, float advance, float wrapWidth) {
    Wrapped out;
    if (wrapWidth <= 0) {
        out.width = static_cast<float>(characters(paragraph)) * advance;
        return out;
    }
    float line = 0; // width of the line being filled, 0 while it is empty
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        const float word =
            static_cast<float>(characters(paragraph.substr(start, end - start))) * advance;
        const float joined = line > 0 ? line + advance + word : word;
        if (line > 0 && joined > wrapWidth) {
            out.width = std::max(out.width, line);
            ++out.lines;
            line = word;
        } else {
            line = joined;
        }
        start = end + 1;
    }
    out.width = std::max(out.width, line);
    return out;
}

} // namespace

TextExtent EstimatedTextMeasure::measure(std::string_view text, const TextLook& look,
                                         float wrapWidth) const {
    const float size = static_cast<float>(std::max(look.size, 0));
    const float advance = size * (look.bold ? BoldAdvancePerSize : AdvancePerSize);
    TextExtent extent;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const Wrapped paragraph =
            wrapParagraph(text.substr(start, end - start), advance, wrapWidth);
        extent.width = std::max(extent.width, paragraph.width);
        lines += paragraph.lines;
        start = end + 1;
    }
    extent.height = static_cast<float>(lines) * size * LineHeightPerSize;
    return extent;
}

const TextMeasure& textMeasure() {
    static const EstimatedTextMeasure estimate;
    return g_installed ? *g_installed : estimate;
}

void installTextMeasure(const TextMeasure* measure) {
    g_installed = measure;
}

int fitFontSize(std::string_view text, const TextLook& look, int minSize, float width, float height,
                const TextMeasure& measure) {
    const int largest = look.size;
    const int floor = std::max(1, minSize);
    if (floor >= largest)
        return largest;
    const auto fits = [&](int size) {
        TextLook at = look;
        at.size = size;
        const TextExtent extent = measure.measure(text, at, width);
        // A text that fits exactly must not be refused for the rounding of the sums.
        constexpr float slack = 0.001f;
        return extent.width <= width + slack && extent.height <= height + slack;
    };
    if (fits(largest))
        return largest;
    // Wrapping makes the room taken grow with the size, so the sizes that fit are the ones
    // below some bound: search for it.
    int low = floor, high = largest - 1; // the answer is in [low, high]
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int drawnFontSize(const Text& text, const TextMeasure& measure) {
    if (!text.bestFit() || text.text().empty())
        return text.fontSize();
    const Rect area = text.transform().rect();
    return fitFontSize(text.text(), {text.font(), text.bold(), text.fontSize()},
                       text.bestFitMinSize(), area.width, area.height, measure);
}

} // namespace Engine
