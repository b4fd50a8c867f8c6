#pragma once

// Where an adapter reports a viewed ad for lifetime-value tracking. Until an analytics manager
// sets a tracker, reports go nowhere; adapters call TrackAdView4LTV either way.

#include <functional>
#include <optional>
#include <string>

namespace Oskel::AdViewTracking {

using Tracker =
    std::function<void(const std::string& networkName, const std::string& adType,
                       const std::string& placement, const std::optional<std::string>& size)>;

// Replaces the tracker; an empty one switches tracking off again.
void SetTracker(Tracker tracker);
void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                     const std::string& placement, const std::optional<std::string>& size);

} // namespace Oskel::AdViewTracking
