/*
 * Checks the settings record from its defaults through loading, saving and refusal. Loading is
 * lenient inside a JSON object: a bad or unknown entry costs a warning and the rest is still read.
 * It is strict about the input as a whole, so text that is not an object, or a path that is not a
 * readable file of acceptable size, gives no settings and an error. Saving must produce text that
 * loads again without a warning. The last test covers the small version line built from a product,
 * a version and an optional notice.
 */
#include "framework/OskelSettings.h"

#include "TempFolder.h"
#include "framework/VersionText.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Oskel;
using Engine::LogLevel;

namespace {

TEST(OskelSettings, DefaultsAreThoseOfANewAsset) {
    OskelSettings s;
    EXPECT_TRUE(s.enableInterstitial && s.enableRewardedVideo && s.enableBanner);
    EXPECT_EQ(s.bannerPosition, BannerPosition::bottom);
    EXPECT_EQ(s.animationTime, 3);
    EXPECT_TRUE(s.encryptedPlayerPrefs);
    EXPECT_EQ(s.localizationLanguage, "base");
    EXPECT_FALSE(s.LoadAnalyticsModule || s.LoadRateManager || s.activateLog);
    // The sub-records are optional and absent by default, so code has to test for them before use.
    EXPECT_FALSE(s.analyticsSettings || s.rateSettings || s.notificationsSettings);
    // Keys and secrets live in the settings asset only.
    EXPECT_TRUE(s.playerPrefsKeyConstant.empty());
    EXPECT_TRUE(s.AppLovin_SDK_KEY.empty());

    AnalyticsSettings a;
    EXPECT_EQ(a.dayToTrackRetention, (std::vector<int>{3, 7, 28}));
    // The space after "Coins" is part of the default value.
    EXPECT_EQ(a.appCurrencies, std::vector<std::string>{"Coins "});
    EXPECT_EQ(a.numberOfInterstitialsToTrack, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(a.numberOfRewardedToTrack, (std::vector<int>{25, 50, 100}));
    // The list is absent rather than empty, unlike the three lists above, which come with values.
    EXPECT_FALSE(a.levelsToTrack);
    EXPECT_TRUE(a.SingularAPIKey.empty() && a.SingularAPISecret.empty());

    RateSettings r;
    EXPECT_EQ(r.rateGooglePlayURL, "market://details?id=");
    // Only the end of the address is compared here and in the next line, so the check does not pin
    // the host.
    EXPECT_TRUE(r.rateIOSURL.ends_with("/app/id"));
    EXPECT_TRUE(r.rateAmazonURL.ends_with("/gp/mas/dl/android?p="));
    EXPECT_EQ(r.firstTriggerInMinutes, 90);
    EXPECT_EQ(r.intervalMinutes, 20);
    EXPECT_EQ(r.debugTriggerInMinutes, 5);
    EXPECT_EQ(r.afterNumLaunches, 10);
    EXPECT_TRUE(r.useNumLaunches && r.launchAtStartup);

    NotificationsSettings n;
    ASSERT_EQ(n.ReminderNotifications.size(), 3u);
    EXPECT_EQ(n.ReminderNotifications[2].ID, "7days");
    EXPECT_EQ(n.ReminderNotifications[2].Title, "We really miss you!");
    // Seven days of 24 hours make 168.
    EXPECT_EQ(n.ReminderNotifications[2].Hours, 168);
}

TEST(OskelSettings, ALoadKeepsDefaultsForMissingKeysAndLogsBadOnes) {
    Engine::ScopedLogCapture log;
    // The text mixes good values with one fault of each sort: wrong kinds, numbers outside an
    // enum, bad list items and an unknown key. One load has to get through them all.
    std::optional<OskelSettings> s = OskelSettings::FromJsonText(R"({
        "sceneToLoad": "Klondike",
        "animationTime": "three",
        "bannerPosition": 7,
        "advertisementProviders": [2, 9, "AdMob", 5],
        "analyticsProviders": 3,
        "rateSettings": {"intervalMinutes": 30, "isAmazonStore": 1},
        "analyticsSettings": {"levelsToTrack": [1, 5]},
        "notificationsSettings": {"ReminderNotifications": [{"ID": "2days", "Hours": 48}, 4]},
        "localizedFonts": [{"font": "Fonts/Cyrillic"}],
        "enableBanner": false,
        "animatoinTime": 5
    })");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sceneToLoad, "Klondike");
    EXPECT_FALSE(s->enableBanner);
    // "three" is not a number, and the 5 stands under the unknown key "animatoinTime", so the
    // default 3 remains.
    EXPECT_EQ(s->animationTime, 3);
    EXPECT_EQ(s->bannerPosition, BannerPosition::bottom);
    // Bad items are dropped one at a time. Of 2, 9, "AdMob" and 5, the first and last are valid
    // and stay in their order.
    EXPECT_EQ(s->advertisementProviders,
              (std::vector<AdvertisementProviders>{AdvertisementProviders::Ironsource,
                                                   AdvertisementProviders::AppLovin}));
    // A single number is not taken as a list of one.
    EXPECT_TRUE(s->analyticsProviders.empty());

    ASSERT_TRUE(s->rateSettings);
    EXPECT_EQ(s->rateSettings->intervalMinutes, 30);
    // The number 1 is not accepted as true; a flag must be a JSON boolean.
    EXPECT_FALSE(s->rateSettings->isAmazonStore);
    // A sub-record that is given only in part is filled up with its own defaults.
    EXPECT_EQ(s->rateSettings->afterNumLaunches, 10);
    ASSERT_TRUE(s->analyticsSettings && s->analyticsSettings->levelsToTrack);
    EXPECT_EQ(*s->analyticsSettings->levelsToTrack, (std::vector<int>{1, 5}));
    EXPECT_EQ(s->analyticsSettings->dayToTrackRetention, (std::vector<int>{3, 7, 28}));
    ASSERT_TRUE(s->notificationsSettings);
    // A list in the text replaces the default one instead of adding to it: the three default
    // reminders are gone, and the item 4 is left out because it is not an object.
    ASSERT_EQ(s->notificationsSettings->ReminderNotifications.size(), 1u);
    // A missing field inside a reminder takes the plain default of that record, not the title of a
    // default reminder.
    EXPECT_EQ(s->notificationsSettings->ReminderNotifications[0].Title, "");
    EXPECT_EQ(s->notificationsSettings->ReminderNotifications[0].Hours, 48);
    ASSERT_EQ(s->localizedFonts.size(), 1u);
    EXPECT_EQ(s->localizedFonts[0].language, "base");

    // A warning gives the full path to the value, and list positions count from 0 in the text as
    // written. Item [2] keeps that number although item [1] before it was dropped.
    const char* warnings[] = {
        "OskelSettings: \"animationTime\" is not a whole number; the default is kept",
        "OskelSettings: \"bannerPosition\" is not a BannerPosition number; the default is kept",
        "OskelSettings: \"advertisementProviders[1]\" is not an AdvertisementProviders number; "
        "it is left out",
        "OskelSettings: \"advertisementProviders[2]\" is not an AdvertisementProviders number; "
        "it is left out",
        "OskelSettings: \"analyticsProviders\" is not a list; the default is kept",
        "OskelSettings: \"rateSettings.isAmazonStore\" is not a flag; the default is kept",
        "OskelSettings: \"notificationsSettings.ReminderNotifications[1]\" is not an object; it "
        "is left out",
        "OskelSettings: unknown key \"animatoinTime\" is ignored",
    };
    for (const char* warning : warnings)
        EXPECT_TRUE(log.contains(LogLevel::Warning, warning)) << warning;
}

TEST(OskelSettings, UnreadableInputGivesNothingAndAnError) {
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(OskelSettings::FromJsonText("[1, 2]"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "OskelSettings: the settings must be a JSON object"));
    EXPECT_FALSE(OskelSettings::FromJsonText("{\"sceneToLoad\": "));
    EXPECT_TRUE(log.containsFragment("OskelSettings: the settings are not valid JSON: "));
    EXPECT_FALSE(OskelSettings::LoadFromFile("/nonexistent-folder/KobuSettings.json"));
    // Only the start of the message is compared, as the path follows it.
    EXPECT_TRUE(log.containsFragment("OskelSettings: cannot read "));
}

// What a path names is checked before anything is read: a folder used to throw out of the
// program and a device such as /dev/zero to read for ever.
TEST(OskelSettings, AFolderADeviceOrAnOversizedFileIsRefusedWithItsReason) {
    CardoraTest::TempFolder folder;
    const std::filesystem::path large = folder.path() / "large.json";
    // The filler alone reaches the limit, and the key and quotes around it push the file over. The
    // content is valid JSON, so size is the only reason to refuse it.
    CardoraTest::writeFile(large, "{\"copyrightNotice\":\"" +
                                      std::string(OskelSettings::MaxFileBytes, 'x') + "\"}");
    const std::filesystem::path pipe = folder.path() / "pipe.json";
    // Without this check a failed `mkfifo` would leave a missing path, and the pipe case would
    // fail for a reason that has nothing to do with pipes.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {folder.path(), " is a folder, not a file"},
        {"/dev/zero", " is a device, not a file"},
        {pipe, " is a pipe, not a file"}, // with no writer: must not wait for one
        {large, " bytes, more than such a file ever holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // A new capture for each case, so that a reason logged for an earlier path cannot satisfy
        // this one.
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(OskelSettings::LoadFromFile(c.path));
        EXPECT_TRUE(log.containsFragment(c.reason));
    }
}

TEST(OskelSettings, AWrittenFileReadsBackAsTheSameSettings) {
    // Starts with the sub-records present. In a plain `OskelSettings` they are absent, and the
    // assignment through `analyticsSettings` below would have nothing to write to.
    OskelSettings s = OskelSettings::WithDefaultSubRecords();
    s.sceneToLoad = "Spider";
    s.bannerPosition = BannerPosition::top;
    s.advertisementProviders = {AdvertisementProviders::Ironsource,
                                AdvertisementProviders::LabCave};
    s.analyticsProviders = {AnalyticsProviders::Singular};
    s.analyticsSettings->levelsToTrack = std::vector<int>{2};
    s.localizedFonts = {{"es", "Fonts/Spanish"}};
    // The quotes must be escaped on writing, or the file would not be valid JSON.
    s.copyrightNotice = "Line \"quoted\"";

    CardoraTest::TempFolder folder;
    CardoraTest::writeFile(folder / "KobuSettings.json", s.ToJson());
    Engine::ScopedLogCapture log;
    std::optional<OskelSettings> back = OskelSettings::LoadFromFile(folder / "KobuSettings.json");
    ASSERT_TRUE(back);
    EXPECT_TRUE(log.take().empty()); // every key known, every value of its kind
    EXPECT_EQ(back->ToJson(), s.ToJson());
    // Comparing the two texts cannot show a field that the writer leaves out, since it would be
    // missing from both. These checks compare values directly.
    EXPECT_EQ(back->advertisementProviders, s.advertisementProviders);
    EXPECT_EQ(back->analyticsSettings->levelsToTrack, s.analyticsSettings->levelsToTrack);
    EXPECT_EQ(back->notificationsSettings->ReminderNotifications.size(), 3u);

    // Absent sub-records are written as null and read back as absent.
    std::optional<OskelSettings> plain = OskelSettings::FromJsonText(OskelSettings{}.ToJson());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->rateSettings);
}

TEST(VersionText, IsProductVersionAndTheNoticeWhenTheControllerIsKnown) {
    // A null notice adds nothing after the version, and the space at the end stays. When there is
    // a notice, it follows that same space on a new line.
    EXPECT_EQ(VersionText("P", "1.2", nullptr), "P v1.2 ");
    const std::string notice = "(c) Someone";
    EXPECT_EQ(VersionText("P", "1.2", &notice), "P v1.2 \n(c) Someone");
}

} // namespace
