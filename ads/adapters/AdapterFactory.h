#pragma once

// Creates the adapter of a provider on the advertisement manager's object: the component of
// the matching type is reused when the object already has one, otherwise added. Providers
// without an adapter (AdMob, numbers outside the enumeration) get none.

#include "ads/AdvertisementProviders.h"
#include "ads/IAdManager.h"

namespace Engine {
class GameObject;
}

namespace Oskel {

IAdManager* AddAdapter(Engine::GameObject& object, AdvertisementProviders provider);

} // namespace Oskel
