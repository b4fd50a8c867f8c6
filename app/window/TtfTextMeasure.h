#pragma once

// Shrink to fit with the window's real fonts: measures texts through the TextCache's SDL_ttf
// fonts, wrapped as the renderer wraps them, so a label with best fit is drawn at a size that
// really fits. Results are kept per text, font and size, so a label drawn every frame is
// measured once.
//
// Installs itself as the engine's text measure while it lives (Engine::installTextMeasure) and
// puts the estimate back when it goes.

#include "app/window/TextCache.h"
#include "platform/TextFit.h"

#include <string>
#include <unordered_map>

namespace Cardora::App {

class TtfTextMeasure : public Engine::TextMeasure {
public:
    explicit TtfTextMeasure(TextCache& texts);
    ~TtfTextMeasure() override;
    TtfTextMeasure(const TtfTextMeasure&) = delete;
    TtfTextMeasure& operator=(const TtfTextMeasure&) = delete;

    Engine::TextExtent measure(std::string_view text, const Engine::TextLook& look,
                               float wrapWidth) const override;

    // Enough for every label of a few scenes in every size a fit tries; past it the kept
    // results are dropped and measured again.
    static constexpr std::size_t kKeptResults = 8192;

private:
    TextCache& _texts;
    mutable std::unordered_map<std::string, Engine::TextExtent> _kept;
};

} // namespace Cardora::App
