#pragma once

// The language choice of the settings window: one toggle per language the game offers, each
// named in its own language ("Español", "Deutsch"), so a player finds theirs whatever the
// window shows now. Choosing one loads that language at once (every label localizes again,
// texts set by code see a new catalog version) and keeps it for the next launch.
//
// The toggles are registered as "LanguageChoice.<code>" ("LanguageChoice.es"), so a script
// chooses the way a player does:  toggle LanguageChoice.de on

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Toggle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cardora::App {

class ControlRegistry;

class LanguageChoice : public Engine::Component {
public:
    static constexpr std::string_view ToggleOwner = "LanguageChoice";
    // "LanguageChoice.es".
    static std::string ToggleName(std::string_view code);

    // The row of toggles, centred at `centre` on `panel` and `size` large.
    static LanguageChoice* Build(Engine::GameObject& panel, ControlRegistry& controls,
                                 Engine::Vector2 centre, Engine::Vector2 size);

    // Loads `code` (an offered language) and keeps it as the player's choice.
    static void Choose(const std::string& code);
    // The offered language the game shows now: the loaded one, "en" for the base texts.
    static std::string Shown();

protected:
    void start() override;
    void update() override;

private:
    // Turns on the toggle of the language shown, without choosing anything.
    void showCurrent();

    std::vector<std::pair<std::string, Engine::Toggle*>> toggles_;
    std::uint64_t shownVersion_ = 0;
};

} // namespace Cardora::App
