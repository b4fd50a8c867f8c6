#pragma once

// Every message ID the framework posts or observes, and the payload keys its handlers read.
// IDs are a class name and an event name; they are matched exactly.

#include <string_view>

namespace Oskel::MessageIds {

namespace AdvertisementManager {
// Payload: "level" whole number (0), "callback" interstitial result callback (none).
inline constexpr std::string_view ShowInterstitial = "AdvertisementManager.ShowInterstitial";
// Payload: "callback" rewarded-video result callback (none).
inline constexpr std::string_view ShowRewarded = "AdvertisementManager.ShowRewarded";
inline constexpr std::string_view PauseMusic = "AdvertisementManager.PauseMusic";
inline constexpr std::string_view UnpauseMusic = "AdvertisementManager.UnpauseMusic";
inline constexpr std::string_view ShowBanner = "AdvertisementManager.ShowBanner";
} // namespace AdvertisementManager

namespace AnalyticsManager {
// Payload: "screenName" text ("ScreenName").
inline constexpr std::string_view TrackScreen = "AnalyticsManager.TrackScreen";
// Payload: "socialNetwork" text ("Facebook").
inline constexpr std::string_view TrackLogin = "AnalyticsManager.TrackLogin";
// Payload: "socialNetwork" text ("SocialNetwork").
inline constexpr std::string_view TrackShare = "AnalyticsManager.TrackShare";
// Payload: "socialNetwork" text ("SocialNetwork"), "amount" whole number (1).
inline constexpr std::string_view TrackInvite = "AnalyticsManager.TrackInvite";
// Payload: "origin" text ("Rate").
inline constexpr std::string_view TrackRate = "AnalyticsManager.TrackRate";
// Payload: "level" whole number (0); a message without payload is ignored.
inline constexpr std::string_view TrackLevelProgression = "AnalyticsManager.TrackLevelProgression";
inline constexpr std::string_view TrackMovesAdded = "AnalyticsManager.TrackMovesAdded";
// Payload: "origin" text (required), "coins" whole number.
inline constexpr std::string_view TrackObtainedCoins = "AnalyticsManager.TrackObtainedCoins";
inline constexpr std::string_view TrackInterstitial = "AnalyticsManager.TrackInterstitial";
inline constexpr std::string_view TrackRewardedVideo = "AnalyticsManager.TrackRewardedVideo";
inline constexpr std::string_view TrackShowRatePopup = "AnalyticsManager.TrackShowRatePopup";
inline constexpr std::string_view TrackBase = "AnalyticsManager.TrackBase";
} // namespace AnalyticsManager

} // namespace Oskel::MessageIds

namespace Oskel::MessageKeys {

inline constexpr std::string_view Level = "level";
inline constexpr std::string_view Callback = "callback";
inline constexpr std::string_view ScreenName = "screenName";
inline constexpr std::string_view SocialNetwork = "socialNetwork";
inline constexpr std::string_view Amount = "amount";
inline constexpr std::string_view Origin = "origin";
inline constexpr std::string_view Coins = "coins";

} // namespace Oskel::MessageKeys
