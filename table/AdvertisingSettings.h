#pragma once

// What the table scenes read of the advertising settings that the start-up scene runs with.
// (A separate unit: the settings' own header and the ad request contract both name a
// BannerPosition, so they are kept out of each other's way.)

namespace Cardora::App {

// The settings' first level with interstitials; 0 when no start-up scene runs (a table opened
// directly) or it has no settings.
int advertisingFromLevel();

} // namespace Cardora::App
