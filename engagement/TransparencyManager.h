#pragma once

// The tracking-transparency request of platforms that have one. This platform has none, so
// the request reports "authorized" to the callback at once; the start-up does not ask.

#include <functional>

namespace Oskel {

enum class TrackingAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

class TransparencyManager {
public:
    static void
    ShowTansparencyRequest(const std::function<void(TrackingAuthorizationStatus)>& callback);
};

} // namespace Oskel
