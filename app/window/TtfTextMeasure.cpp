/*
 * Turns the engine's text look into a TextStyle, answers from the map of earlier results and asks
 * the TextCache only on a miss.
 */
#include "app/window/TtfTextMeasure.h"

#include <cmath>

namespace Cardora::App {

TtfTextMeasure::TtfTextMeasure(TextCache& texts) : _texts(texts) {
    Engine::installTextMeasure(this);
}

TtfTextMeasure::~TtfTextMeasure() {
    // Another measure installed since then stays in place; only this object's own registration is
    // withdrawn.
    if (&Engine::textMeasure() == this)
        Engine::installTextMeasure(nullptr);
}

Engine::TextExtent TtfTextMeasure::measure(std::string_view text, const Engine::TextLook& look,
                                           float wrapWidth) const {
    // Measured at a pixel size equal to the size, so pixels are the units of the size.
    TextStyle style;
    style.font = look.font;
    style.bold = look.bold;
    style.pixelSize = look.size;
    // Rounded down so lines never exceed the given width: 120.9 wraps at 120. Zero or less means
    // no wrapping.
    style.wrapWidth = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;

    std::string key;
    key.reserve(text.size() + look.font.size() + 24);
    // The text goes last, as it may itself contain the separator: "Arial|b|36|120|Hello".
    key.append(look.font).append(look.bold ? "|b|" : "|r|");
    key.append(std::to_string(style.pixelSize)).append("|");
    key.append(std::to_string(style.wrapWidth)).append("|").append(text);
    if (auto found = _kept.find(key); found != _kept.end())
        return found->second;
    // Emptied before the insert, so the map never exceeds kKeptResults entries.
    if (_kept.size() >= kKeptResults)
        _kept.clear();
    const TextCache::Extent extent = _texts.measure(text, style);
    const Engine::TextExtent result{static_cast<float>(extent.width),
                                    static_cast<float>(extent.height)};
    _kept.emplace(std::move(key), result);
    return result;
}

} // namespace Cardora::App
