#pragma once

// What the table scenes read of the advertising settings that the start-up scene runs with.

namespace Cardora::App {

// The settings' first level with interstitials; 0 when no start-up scene runs (a table opened
// directly) or it has no settings.
int advertisingFromLevel();

} // namespace Cardora::App
