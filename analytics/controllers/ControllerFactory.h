#pragma once

// Creates and removes the controller of an analytics service on the analytics manager's object.
// The component of the matching type is reused when the object already has one, otherwise
// added (a new controller registers itself and initializes in its first frame). Firebase and
// numbers outside the enumeration get no controller.

#include "analytics/IAnalyticsController.h"
#include "framework/ProviderTypes.h"

namespace Engine {
class GameObject;
}

namespace Oskel {

// The object's controller for the provider, null when it has none.
IAnalyticsController* FindAnalyticsController(const Engine::GameObject& object,
                                              AnalyticsProviders provider);

// Reuses or adds the controller; it does not call Init() on a reused one.
IAnalyticsController* AddAnalyticsController(Engine::GameObject& object,
                                             AnalyticsProviders provider);

// Calls the controller's Init(); the consent watch uses it on controllers not yet initialized.
void InitAnalyticsController(IAnalyticsController& controller);

// Schedules the destroy of the object's controller for the provider and answers the controller
// that is going away (still valid until the end of the frame) so that the caller can drop it
// from its list at once; null when the object has none.
IAnalyticsController* RemoveAnalyticsController(Engine::GameObject& object,
                                                AnalyticsProviders provider);

} // namespace Oskel
