#pragma once

// The enumerations the settings asset stores as numbers: where banners go, which ad networks
// are used and which analytics services are used. The numbers are fixed; they are what the
// settings file holds.

#include <optional>
#include <string_view>

namespace Oskel {

enum class BannerPosition { top = 0, bottom = 1 };

enum class AdvertisementProviders {
    LabCave = 0,
    AdMob = 1,
    Ironsource = 2,
    EngineAds = 3,
    Chartboost = 4,
    AppLovin = 5,
    AdMobBidding = 6,
};

enum class AnalyticsProviders {
    Facebook = 0,
    Firebase = 1,
    Kochava = 2,
    Singular = 3,
    Tenjin = 4,
    Ironsource = 5,
};

// The value's name as written in code ("bottom", "Ironsource"); empty for numbers outside the
// enumeration.
std::string_view ToString(BannerPosition value);
std::string_view ToString(AdvertisementProviders value);
std::string_view ToString(AnalyticsProviders value);

// nullopt for numbers outside the enumeration.
std::optional<BannerPosition> BannerPositionFromNumber(int number);
std::optional<AdvertisementProviders> AdvertisementProvidersFromNumber(int number);
std::optional<AnalyticsProviders> AnalyticsProvidersFromNumber(int number);

} // namespace Oskel
