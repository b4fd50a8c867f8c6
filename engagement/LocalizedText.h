#pragma once

// A label in the player's language: on the object of an Engine::Text, it puts the localized
// text of its key on that widget when it starts, and the language's font when the settings
// configure one. When the manager finishes a later load (the player chose another language)
// the label localizes again.
//
// A label never goes blank: while there is no table, or when the table has no text for the
// key, it shows the text it was built with (the missing key is logged once), and with no font
// for the language it keeps its own. A translation longer than the built text shrinks to fit
// the label's rectangle, down to minFontScale of its size.

#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace Oskel {

class LocalizedText : public Engine::Component {
public:
    // --- Scene set-up -----------------------------------------------------------------------
    std::string key;
    // The smallest size a long text may shrink to, as a share of the label's own size; 0
    // leaves the label's size alone. A label that sets its own floor keeps it.
    float minFontScale = 0.6f;

    // Puts a label with that key on the widget's object; the widget's text is the English
    // text shown until a table is loaded, and whenever the table lacks the key.
    static LocalizedText* Attach(Engine::Text& text, std::string key);

    // Puts the current text and font on the widget; start and each finished load call it.
    void Localize();

    // The name an Engine::Text takes for a font content reference: "Fonts/NotoSans.ttf" and
    // "NotoSans" both name the font "NotoSans".
    static std::string FontNameOf(std::string_view reference);

protected:
    void start() override;
    void update() override;

private:
    // What the label was built with, taken the first time it localizes.
    std::optional<std::string> baseText_;
    std::string baseFont_;
    bool baseBold_ = false;
    std::uint64_t localizedVersion_ = 0;
    bool reportedMissing_ = false;
};

} // namespace Oskel
