#pragma once

// The settings asset that switches the framework modules on and configures them. An
// application ships one as the JSON resource "KobuSettings"; every field left out of the file
// keeps the default below, which is also what a newly made asset holds.
//
// References to engine content (sprites, sounds, templates, fonts) are resource paths; an
// empty path means none. Sub-records are absent unless the file has them.
//
// The per-application secrets (SDK and account keys) and the constant half of the framework
// file's key have empty defaults: their values live in the settings asset alone, so no build
// of the program carries them.

#include "framework/ProviderTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {
class Value;
}

namespace Oskel {

using ContentReference = std::string;

struct AnalyticsSettings {
    std::vector<int> dayToTrackRetention{3, 7, 28};
    bool homeScreen = false;
    bool login = false;
    bool share = false;
    bool invite = false;
    bool rate = false;
    std::optional<std::vector<int>> levelsToTrack;
    bool movesAdded = false;
    bool coinsAdded = false;
    std::vector<std::string> appCurrencies{"Coins "};
    std::vector<std::string> userActions{"Unknown"};
    std::vector<std::string> resourcesUpdatesPlacements{"Unknown"};
    std::vector<int> numberOfInterstitialsToTrack{100, 200, 300};
    std::vector<int> numberOfRewardedToTrack{25, 50, 100};
    bool trackAdView4LTV = false;
    // Account keys: empty here, the settings asset holds them.
    std::string SingularAPIKey;
    std::string SingularAPISecret;
};

struct RateSettings {
    std::string rateGooglePlayURL = "market://details?id=";
    std::string rateIOSURL = "https://apps.apple.com/app/id";
    std::string rateAmazonURL = "https://www.amazon.com/gp/mas/dl/android?p=";
    bool isAmazonStore = false;
    bool useFirstTrigger = false;
    int firstTriggerInMinutes = 90;
    int intervalMinutes = 20;
    int debugTriggerInMinutes = 5;
    ContentReference rateDialog;
    bool activateCrosspromo = false;
    bool useNumLaunches = true;
    int afterNumLaunches = 10;
    bool launchAtStartup = true;
};

struct Notification {
    std::string ID;
    std::string Title;
    std::string Text;
    int Hours = 0;
};

struct NotificationsSettings {
    std::vector<Notification> ReminderNotifications{
        {"1days", "We miss you!", "Come play with us!", 24},
        {"3days", "We miss you!", "Come play with us!", 72},
        {"7days", "We really miss you!", "Come play with us!", 168},
    };
};

struct LocalizedFont {
    std::string language = "base";
    ContentReference font;
};

struct OskelSettings {
    // The resource the start-up scene loads when no settings are set on it.
    static constexpr std::string_view ResourceName = "KobuSettings";

    bool enableInterstitial = true;
    int fromLevel = 0;
    bool enableRewardedVideo = true;
    int videoRewardAmount = 0;
    bool enableBanner = true;
    BannerPosition bannerPosition = BannerPosition::bottom;
    std::vector<AdvertisementProviders> advertisementProviders;
    std::vector<std::string> TestDeviceIds;

    std::string LabCave_AppKeyAndroid;
    std::string LabCave_AppKeyIOS;
    std::string AdMob_AppKeyAndroid;
    std::string AdMob_AppKeyIOS;
    std::string AdMobBidding_BannerKeyAndroid;
    std::string AdMobBidding_InterstitialKeyAndroid;
    std::string AdMobBidding_RewardedKeyAndroid;
    std::string AdMobBidding_BannerKeyIOS;
    std::string AdMobBidding_InterstitialKeyIOS;
    std::string AdMobBidding_RewardedKeyIOS;
    std::string Ironsource_AppKeyAndroid;
    std::string Ironsource_AppKeyIOS;
    std::string EngineAds_GameIdAndroid;
    std::string EngineAds_GameIdIOS;
    std::string AppLovin_SDK_KEY; // in the settings asset only
    std::string AppLovin_Interstitial_Android_AppUnitID;
    std::string AppLovin_Rewarded_Android_AppUnitID;
    std::string AppLovin_Banner_Android_AppUnitID;
    std::string AppLovin_Interstitial_iOS_AppUnitID;
    std::string AppLovin_Rewarded_iOS_AppUnitID;
    std::string AppLovin_Banner_iOS_AppUnitID;
    bool activateLog = false;

    bool LoadAnalyticsModule = false;
    std::optional<AnalyticsSettings> analyticsSettings;
    std::vector<AnalyticsProviders> analyticsProviders;
    ContentReference KochavaConfigurationPrefab;

    bool LoadRateManager = false;
    ContentReference androidIcon;
    std::optional<RateSettings> rateSettings;

    std::optional<NotificationsSettings> notificationsSettings;

    std::string localizationFile;
    std::string localizationLanguage = "base";
    std::vector<LocalizedFont> localizedFonts;

    std::string sceneToLoad;
    int animationTime = 3;
    bool encryptedPlayerPrefs = true;
    // The constant half of the framework file's key (four characters), from the settings asset
    // only. Changing it makes the encrypted files of existing installations unreadable.
    std::string playerPrefsKeyConstant;
    ContentReference logoBackgroundSprite;
    ContentReference logoCorporationSprite;
    ContentReference logoSoundClip;
    ContentReference splashPanel;
    ContentReference ToastPrefab;
    std::string copyrightNotice;

    // Kept in the asset; nothing reads them.
    bool LoadAdvertisementModule = false;
    bool LoadNotificationsModule = false;
    bool LoadLocalizationManager = false;
    bool LoadCrossPromoModule = false;
    ContentReference ChartboostPrefab;
    ContentReference iosIcon;
    ContentReference crossPomoSettings;

    // Reads a JSON object: missing keys keep their defaults; a value of the wrong kind, or an
    // enumeration number out of range, is logged and keeps the default (a bad list element is
    // logged and left out). nullopt, with an error line, when the root is not an object.
    static std::optional<OskelSettings> FromJson(const Engine::Json::Value& root);
    static std::optional<OskelSettings> FromJsonText(std::string_view text);
    // A settings asset is a few kilobytes; a larger file is not one.
    static constexpr std::size_t MaxFileBytes = 1u << 20;
    // nullopt, with an error line, when the file is not a regular file of at most
    // MaxFileBytes, cannot be read or is not a JSON object.
    static std::optional<OskelSettings> LoadFromFile(const std::filesystem::path& path);
    // The framework file's key constant of the packaged asset ("KobuSettings.json" in the
    // assets folder), for code that opens the framework file before the start-up scene has
    // read its settings; empty when there is no such asset.
    static std::string PackagedKeyConstant();

    // Every field, sub-records as objects (absent ones as null), enumerations as numbers.
    std::string ToJson() const;

    // The defaults with every sub-record present, as a starting point for an application's file.
    static OskelSettings WithDefaultSubRecords();
};

} // namespace Oskel
