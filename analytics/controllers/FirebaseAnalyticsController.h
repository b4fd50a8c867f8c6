#pragma once

// Firebase: only its provider. The consent watch never adds it; placed in a scene it registers
// and every event it receives ends in the base log line.

#include "analytics/controllers/BaseAnalyticsController.h"

namespace Oskel {

class FirebaseAnalyticsController : public BaseAnalyticsController {
public:
    AnalyticsProviders provider() const override { return AnalyticsProviders::Firebase; }
    std::string_view className() const override { return "FirebaseAnalyticsController"; }

protected:
    bool initializesOnStart() const override { return false; }
};

} // namespace Oskel
