#pragma once

// The home screen "chooser": every game of the registry as a large icon button with its name,
// on pages of as many buttons as the screen holds, under the Cardora logo on the table felt.
// A game with a saved game carries a "Continue" mark. A press opens that game's table on top
// of the chooser; the back control in the top-right corner (or leaving the table) saves the
// game and comes back.
//
// Roots, in order: "PreviewScenesManager" (the manager, then the pager that spreads its
// buttons over pages), "ChooserCanvas" (what the player sees of the chooser) and
// "PreviewSceneBtnsCanvas" (the overlay with the back control, shown over an open game).

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "table/GameRegistry.h"

#include <string>
#include <string_view>

namespace Cardora::Presentation {
class PreviewScenesManager;
class ScrollSnapRect;
} // namespace Cardora::Presentation

namespace Cardora::App {

inline constexpr std::string_view ChooserSceneName = "chooser";
inline constexpr std::string_view ChooserBackButtonName = "BackButton";
inline constexpr std::string_view ContinueMarkName = "Continue";

// `games` must outlive the scene.
void buildChooserScene(Engine::Scene& scene, const GameRegistry& games);
void registerChooserScene(Engine::SceneManager& scenes, const GameRegistry& games);

// The text key of a game's title, which its own texts define: "klondike.title".
std::string gameTitleKey(std::string_view gameName);

// True when the store holds a saved game under one of the game's keys.
bool hasSavedGame(const GameDescriptor& game);

// The loaded chooser's parts; none when no chooser is loaded.
Presentation::PreviewScenesManager* findChooser(Engine::Runtime& runtime);
Presentation::ScrollSnapRect* findChooserPages(Engine::Runtime& runtime);

} // namespace Cardora::App
