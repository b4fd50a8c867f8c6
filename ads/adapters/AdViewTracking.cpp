/*
 * One process-wide tracker receives the reports, and SetTracker swaps it for later ones.
 */
#include "ads/adapters/AdViewTracking.h"

#include <utility>

namespace Oskel::AdViewTracking {
namespace {

Tracker& tracker() {
    static Tracker current;
    return current;
}

} // namespace

void SetTracker(Tracker replacement) {
    tracker() = std::move(replacement);
}

void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                     const std::string& placement, const std::optional<std::string>& size) {
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (const Tracker& track = tracker())
        track(networkName, adType, placement, size);
}

} // namespace Oskel::AdViewTracking
