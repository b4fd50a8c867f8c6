#pragma once

// The game's own rate dialog, the `rateDialog` template the rate prompt shows on stores
// without an in-app review flow: the game's icon (on "GameIcon"), a question, "Rate now"
// (tagged "RATE") and "Later". The rate prompt wires the buttons; they are named controls
// ("RateManager.rateEvent", "RateManager.closeEvent") so a script presses them as a player.
// It is made under the start-up controller's root, which survives scene loads, so it is drawn
// over the game scene.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Cardora::App {

inline constexpr std::string_view RateDialogReference = "Prefabs/RateDialog";

void fillRateDialog(Engine::GameObject& dialog);

} // namespace Cardora::App
