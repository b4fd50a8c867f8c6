/*
 * Turns the enumerations into names and checks plain numbers before they become enumerators. Both
 * directions rest on one name array per enumeration, whose order must match the enumerators'
 * values and whose length sets the accepted range. An enumerator added without its name at the
 * same index would be refused as a number and have an empty name.
 */
#include "framework/ProviderTypes.h"

#include <array>

namespace Oskel {

namespace {

constexpr std::array<std::string_view, 2> BannerPositionNames{"top", "bottom"};
constexpr std::array<std::string_view, 7> AdvertisementProviderNames{
    "LabCave", "AdMob", "Ironsource", "EngineAds", "Chartboost", "AppLovin", "AdMobBidding"};
constexpr std::array<std::string_view, 6> AnalyticsProviderNames{
    "Facebook", "Firebase", "Kochava", "Singular", "Tenjin", "Ironsource"};

template <std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= N)
        return {};
    return names[static_cast<std::size_t>(number)];
}

// The array lends only its length N; the names go unread. With the seven advertisement names, 6
// becomes AdMobBidding and 7 gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> fromNumber(const std::array<std::string_view, N>&, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= N)
        return std::nullopt;
    return static_cast<Enum>(number);
}

} // namespace

std::string_view ToString(BannerPosition value) {
    return nameOf(BannerPositionNames, static_cast<int>(value));
}
std::string_view ToString(AdvertisementProviders value) {
    return nameOf(AdvertisementProviderNames, static_cast<int>(value));
}
std::string_view ToString(AnalyticsProviders value) {
    return nameOf(AnalyticsProviderNames, static_cast<int>(value));
}

std::optional<BannerPosition> BannerPositionFromNumber(int number) {
    return fromNumber<BannerPosition>(BannerPositionNames, number);
}
std::optional<AdvertisementProviders> AdvertisementProvidersFromNumber(int number) {
    return fromNumber<AdvertisementProviders>(AdvertisementProviderNames, number);
}
std::optional<AnalyticsProviders> AnalyticsProvidersFromNumber(int number) {
    return fromNumber<AnalyticsProviders>(AnalyticsProviderNames, number);
}

} // namespace Oskel
