#pragma once

// The development test panel for advertising: one small "AD" button in the top-right corner of
// the screen that opens a grid of test buttons (interstitial, rewarded video, banners, manager
// reset and status, the adapters' test screens, dummy banners) and a log view beside it. Only
// development builds get it; it survives scene loads and draws above every game scene, below
// full-screen ads and the consent dialogs.
//
//     Oskel::addAdvertisementTestPanel(scene);   // from a start-up scene builder

#include <string_view>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Oskel {

inline constexpr std::string_view AdvertisementTestPanelName = "AdvertisementTestPanel";
// Above game scenes, below the stand-in network's full-screen ads and the consent dialogs.
inline constexpr int AdvertisementTestPanelSortingOrder = 900;

// Adds the panel as a root of the scene in a development build; returns it, or none in any
// other build.
Engine::GameObject* addAdvertisementTestPanel(Engine::Scene& scene);

} // namespace Oskel
