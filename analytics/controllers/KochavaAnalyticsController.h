#pragma once

// Kochava: every operation takes the base default and ends in the base TrackEvent log line;
// level progression and ad views send nothing.

#include "analytics/controllers/BaseAnalyticsController.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace Oskel {

class KochavaAnalyticsController : public BaseAnalyticsController {
public:
    AnalyticsProviders provider() const override { return AnalyticsProviders::Kochava; }
    std::string_view className() const override { return "KochavaAnalyticsController"; }

    void Init() override;
    void TrackLevelProgression(int currentLevel) override;
    void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                         const std::string& placement,
                         const std::optional<std::string>& size) override;

    // Waits one frame and ends; nothing starts it.
    Engine::Routine TrackKochava();

private:
    Engine::Handle<Engine::GameObject> _kochavaObject;
};

} // namespace Oskel
