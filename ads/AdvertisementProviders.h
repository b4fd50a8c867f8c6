#pragma once

// The ad networks the manager can drive. The enumeration itself lives with the settings asset,
// which stores providers as numbers (LabCave 0, AdMob 1, Ironsource 2, EngineAds 3,
// Chartboost 4, AppLovin 5, AdMobBidding 6); this header is where the ads layer takes it from.

#include "framework/ProviderTypes.h"

namespace Oskel {

using ::Oskel::AdvertisementProviders;

} // namespace Oskel
