/*
 * Turns the JSON settings asset into an OskelSettings and back. LoadFromFile reads the text,
 * FromJsonText parses it and FromJson fills a default-constructed record; each stage logs its own
 * failure and returns nullopt. The Describe functions hand every field to a visitor, and
 * FieldReader is the visitor for reading: its overloads pick the conversion by field type and
 * recurse into sub-records and lists of records. Problems inside individual fields are only logged
 * and never make the load fail. A reader notes the keys it was asked for, so that leftovers in the
 * same object can be reported once its record is done.
 */
#include "framework/OskelSettings.h"

#include "platform/Application.h"
#include "platform/FileRead.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"

#include <iterator>
#include <set>
#include <type_traits>

namespace Oskel {

// Each record lists its fields once; the reader below and the shared record writer both walk
// these lists, so reading and writing cannot drift apart. They sit beside the records (not in
// the unnamed namespace) for the writer to find them.
using Engine::JsonRecord::RecordOf;

// The string is the key in the file, and the member's type selects the visitor overload. A field
// of a new type therefore needs a matching overload in FieldReader. Changing a string makes the
// old key in existing files unknown: it is reported, and the field stays at its default.
template <class V, RecordOf<AnalyticsSettings> R>
void Describe(V& v, R& r) {
    v("dayToTrackRetention", r.dayToTrackRetention);
    v("homeScreen", r.homeScreen);
    v("login", r.login);
    v("share", r.share);
    v("invite", r.invite);
    v("rate", r.rate);
    // Unlike the lists around it this one is optional, so null and an empty list stay distinct.
    v("levelsToTrack", r.levelsToTrack);
    v("movesAdded", r.movesAdded);
    v("coinsAdded", r.coinsAdded);
    v("appCurrencies", r.appCurrencies);
    v("userActions", r.userActions);
    v("resourcesUpdatesPlacements", r.resourcesUpdatesPlacements);
    v("numberOfInterstitialsToTrack", r.numberOfInterstitialsToTrack);
    v("numberOfRewardedToTrack", r.numberOfRewardedToTrack);
    v("trackAdView4LTV", r.trackAdView4LTV);
    v("SingularAPIKey", r.SingularAPIKey);
    v("SingularAPISecret", r.SingularAPISecret);
}

template <class V, RecordOf<RateSettings> R>
void Describe(V& v, R& r) {
    v("rateGooglePlayURL", r.rateGooglePlayURL);
    v("rateIOSURL", r.rateIOSURL);
    v("rateAmazonURL", r.rateAmazonURL);
    v("isAmazonStore", r.isAmazonStore);
    v("useFirstTrigger", r.useFirstTrigger);
    v("firstTriggerInMinutes", r.firstTriggerInMinutes);
    v("intervalMinutes", r.intervalMinutes);
    v("debugTriggerInMinutes", r.debugTriggerInMinutes);
    v("rateDialog", r.rateDialog);
    v("activateCrosspromo", r.activateCrosspromo);
    v("useNumLaunches", r.useNumLaunches);
    v("afterNumLaunches", r.afterNumLaunches);
    v("launchAtStartup", r.launchAtStartup);
}

template <class V, RecordOf<Notification> R>
void Describe(V& v, R& r) {
    v("ID", r.ID);
    v("Title", r.Title);
    v("Text", r.Text);
    v("Hours", r.Hours);
}

template <class V, RecordOf<NotificationsSettings> R>
void Describe(V& v, R& r) {
    // Each element is read through the Notification list above, by way of the reader's overload
    // for lists of records.
    v("ReminderNotifications", r.ReminderNotifications);
}

template <class V, RecordOf<LocalizedFont> R>
void Describe(V& v, R& r) {
    v("language", r.language);
    v("font", r.font);
}

// Fields are looked up by key, so their order here does not affect what is read. A member missing
// from this list would keep its default whatever the file says, and its key would be reported as
// unknown.
template <class V, RecordOf<OskelSettings> R>
void Describe(V& v, R& r) {
    v("enableInterstitial", r.enableInterstitial);
    v("fromLevel", r.fromLevel);
    v("enableRewardedVideo", r.enableRewardedVideo);
    v("videoRewardAmount", r.videoRewardAmount);
    v("enableBanner", r.enableBanner);
    v("bannerPosition", r.bannerPosition);
    v("advertisementProviders", r.advertisementProviders);
    v("TestDeviceIds", r.TestDeviceIds);
    v("LabCave_AppKeyAndroid", r.LabCave_AppKeyAndroid);
    v("LabCave_AppKeyIOS", r.LabCave_AppKeyIOS);
    v("AdMob_AppKeyAndroid", r.AdMob_AppKeyAndroid);
    v("AdMob_AppKeyIOS", r.AdMob_AppKeyIOS);
    v("AdMobBidding_BannerKeyAndroid", r.AdMobBidding_BannerKeyAndroid);
    v("AdMobBidding_InterstitialKeyAndroid", r.AdMobBidding_InterstitialKeyAndroid);
    v("AdMobBidding_RewardedKeyAndroid", r.AdMobBidding_RewardedKeyAndroid);
    v("AdMobBidding_BannerKeyIOS", r.AdMobBidding_BannerKeyIOS);
    v("AdMobBidding_InterstitialKeyIOS", r.AdMobBidding_InterstitialKeyIOS);
    v("AdMobBidding_RewardedKeyIOS", r.AdMobBidding_RewardedKeyIOS);
    v("Ironsource_AppKeyAndroid", r.Ironsource_AppKeyAndroid);
    v("Ironsource_AppKeyIOS", r.Ironsource_AppKeyIOS);
    v("EngineAds_GameIdAndroid", r.EngineAds_GameIdAndroid);
    v("EngineAds_GameIdIOS", r.EngineAds_GameIdIOS);
    v("AppLovin_SDK_KEY", r.AppLovin_SDK_KEY);
    v("AppLovin_Interstitial_Android_AppUnitID", r.AppLovin_Interstitial_Android_AppUnitID);
    v("AppLovin_Rewarded_Android_AppUnitID", r.AppLovin_Rewarded_Android_AppUnitID);
    v("AppLovin_Banner_Android_AppUnitID", r.AppLovin_Banner_Android_AppUnitID);
    v("AppLovin_Interstitial_iOS_AppUnitID", r.AppLovin_Interstitial_iOS_AppUnitID);
    v("AppLovin_Rewarded_iOS_AppUnitID", r.AppLovin_Rewarded_iOS_AppUnitID);
    v("AppLovin_Banner_iOS_AppUnitID", r.AppLovin_Banner_iOS_AppUnitID);
    v("activateLog", r.activateLog);
    v("LoadAnalyticsModule", r.LoadAnalyticsModule);
    v("analyticsSettings", r.analyticsSettings);
    v("analyticsProviders", r.analyticsProviders);
    v("KochavaConfigurationPrefab", r.KochavaConfigurationPrefab);
    v("LoadRateManager", r.LoadRateManager);
    v("androidIcon", r.androidIcon);
    v("rateSettings", r.rateSettings);
    v("notificationsSettings", r.notificationsSettings);
    v("localizationFile", r.localizationFile);
    v("localizationLanguage", r.localizationLanguage);
    v("localizedFonts", r.localizedFonts);
    v("sceneToLoad", r.sceneToLoad);
    v("animationTime", r.animationTime);
    v("encryptedPlayerPrefs", r.encryptedPlayerPrefs);
    v("playerPrefsKeyConstant", r.playerPrefsKeyConstant);
    v("logoBackgroundSprite", r.logoBackgroundSprite);
    v("logoCorporationSprite", r.logoCorporationSprite);
    v("logoSoundClip", r.logoSoundClip);
    v("splashPanel", r.splashPanel);
    v("ToastPrefab", r.ToastPrefab);
    v("copyrightNotice", r.copyrightNotice);
    // Listing these fields keeps files that contain them free of unknown-key warnings.
    v("LoadAdvertisementModule", r.LoadAdvertisementModule);
    v("LoadNotificationsModule", r.LoadNotificationsModule);
    v("LoadLocalizationManager", r.LoadLocalizationManager);
    v("LoadCrossPromoModule", r.LoadCrossPromoModule);
    v("ChartboostPrefab", r.ChartboostPrefab);
    v("iosIcon", r.iosIcon);
    // The key has to match the spelling used in the files, so it cannot be corrected here alone.
    v("crossPomoSettings", r.crossPomoSettings);
}

namespace {

using Engine::Json::Value;
using Engine::Json::Writer;

// Reads one JSON object into a record that already holds its defaults. Whatever is missing
// keeps its default; whatever is of the wrong kind is logged and keeps it too.
class FieldReader {
public:
    // The only way to create a reader, which lives just for this call. Describe must run first: it
    // fills the set of known keys, and without it every member of the object would be reported as
    // unknown. Sub-records come back here with their own object and path.
    template <class Record>
    static void readRecord(const Value& object, std::string path, Record& record) {
        FieldReader reader(object, std::move(path));
        Describe(reader, record);
        reader.reportUnknownKeys();
    }

    // Fields are bound by non-const reference, so no implicit conversion can send an int field to
    // this overload or a flag to the int one. The converter returns nullopt for a value of the
    // wrong kind, and readScalar then leaves the field alone.
    void operator()(std::string_view key, bool& field) {
        readScalar(key, field, "a flag", [](const Value& v) {
            return v.isBool() ? std::optional(v.asBool()) : std::nullopt;
        });
    }
    void operator()(std::string_view key, int& field) {
        readScalar(key, field, "a whole number", [](const Value& v) {
            return v.isInt() ? std::optional(v.asInt()) : std::nullopt;
        });
    }
    void operator()(std::string_view key, std::string& field) {
        readScalar(key, field, "a text", [](const Value& v) {
            return v.isString() ? std::optional(std::string(v.asString())) : std::nullopt;
        });
    }
    void operator()(std::string_view key, BannerPosition& field) {
        readScalar(key, field, "a BannerPosition number", [](const Value& v) {
            // A whole number without a matching position also yields nullopt and takes the same
            // path as a value of the wrong kind.
            return v.isInt() ? BannerPositionFromNumber(v.asInt()) : std::nullopt;
        });
    }
    void operator()(std::string_view key, std::vector<int>& field) {
        readList(key, field, "a whole number", [](const Value& v, const std::string&) {
            return v.isInt() ? std::optional(v.asInt()) : std::nullopt;
        });
    }
    void operator()(std::string_view key, std::vector<std::string>& field) {
        readList(key, field, "a text", [](const Value& v, const std::string&) {
            return v.isString() ? std::optional(std::string(v.asString())) : std::nullopt;
        });
    }
    void operator()(std::string_view key, std::vector<AdvertisementProviders>& field) {
        readList(key, field, "an AdvertisementProviders number",
                 [](const Value& v, const std::string&) {
                     return v.isInt() ? AdvertisementProvidersFromNumber(v.asInt()) : std::nullopt;
                 });
    }
    void operator()(std::string_view key, std::vector<AnalyticsProviders>& field) {
        readList(key, field, "an AnalyticsProviders number",
                 [](const Value& v, const std::string&) {
                     return v.isInt() ? AnalyticsProvidersFromNumber(v.asInt()) : std::nullopt;
                 });
    }
    // A list that may be absent altogether: null means none.
    void operator()(std::string_view key, std::optional<std::vector<int>>& field) {
        // An absent key matches none of the branches and leaves the field as it was.
        std::optional<Value> value = present(key);
        if (value && value->isNull()) {
            field.reset();
        } else if (value && !value->isArray()) {
            wrongKind(key, "a list or null");
        } else if (value) {
            // The array goes through the plain list overload, which looks the key up again and
            // drops bad elements. [5, "x", 10] becomes {5, 10}, while [] gives a list that is
            // present but empty.
            std::vector<int> list;
            (*this)(key, list);
            field = std::move(list);
        }
    }
    // A sub-record: null means none; an object gives a record with its defaults, then read.
    template <class Record>
    void operator()(std::string_view key, std::optional<Record>& field) {
        std::optional<Value> value = present(key);
        if (value && value->isNull()) {
            field.reset();
        } else if (value && !value->isObject()) {
            wrongKind(key, "an object or null");
        } else if (value) {
            // Starting from a fresh record means that {"intervalMinutes": 30} for the rate
            // settings gives 30 there and still 90 for firstTriggerInMinutes. Even an empty object
            // makes the sub-record present.
            Record record;
            readRecord(*value, pathOf(key), record);
            field = std::move(record);
        }
    }
    // The overloads for lists of numbers, texts and providers are not templates and win over this
    // one, so it serves lists of described records such as Notification and LocalizedFont.
    template <class Record>
    void operator()(std::string_view key, std::vector<Record>& field) {
        readList(key, field, "an object", [](const Value& v, const std::string& path) {
            if (!v.isObject())
                return std::optional<Record>();
            // An element starts from the defaults of its own type, not from the entry at that
            // position in the default list. A reminder given only as {"ID": "1days"} has 0 hours,
            // not 24.
            Record record;
            readRecord(v, path, record);
            return std::optional(std::move(record));
        });
    }

private:
    FieldReader(const Value& object, std::string path) : _object(object), _path(std::move(path)) {}

    // Gives the full position for log lines. The root has an empty path, so its keys stand alone;
    // deeper ones read like notificationsSettings.ReminderNotifications[1].Hours.
    std::string pathOf(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // The value under the key, or nullopt when the key is absent; the key counts as known.
    std::optional<Value> present(std::string_view key) {
        // Noted before the lookup, so a key counts as known whatever its value turns out to be. A
        // key holding null is present: scalar fields report it as the wrong kind, optional fields
        // take it as none.
        _known.insert(std::string(key));
        if (!_object.has(key))
            return std::nullopt;
        return _object[key];
    }

    void wrongKind(std::string_view key, std::string_view expected) const {
        Engine::Log::warning("OskelSettings: \"" + pathOf(key) + "\" is not " +
                             std::string(expected) + "; the default is kept");
    }

    template <class T, class Convert>
    void readScalar(std::string_view key, T& field, std::string_view expected, Convert convert) {
        std::optional<Value> value = present(key);
        if (!value)
            return;
        // The field is assigned only after a successful conversion, which is what keeps its
        // default intact otherwise.
        if (std::optional<T> read = convert(*value))
            field = std::move(*read);
        else
            wrongKind(key, expected);
    }

    // A bad element is left out; the rest of the list is kept.
    template <class T, class Convert>
    void readList(std::string_view key, std::vector<T>& field, std::string_view expected,
                  Convert convert) {
        std::optional<Value> value = present(key);
        if (!value)
            return;
        // Only a value that is no list at all keeps the default list.
        if (!value->isArray()) {
            wrongKind(key, "a list");
            return;
        }
        // Built apart and then swapped in whole, so the file's list replaces the default and is
        // not appended to it: [1] for dayToTrackRetention gives {1}, not {3, 7, 28, 1}. An empty
        // list, or one with nothing but bad elements, leaves the field empty.
        std::vector<T> list;
        std::size_t index = 0;
        for (Value element : value->elements()) {
            // The index advances for bad elements too, so the logged position is the one in the
            // file. In ["a", 5] the warning names [0], although 5 ends up first in the result.
            std::string elementPath = pathOf(key) + "[" + std::to_string(index++) + "]";
            if (std::optional<T> item = convert(element, elementPath))
                list.push_back(std::move(*item));
            else
                Engine::Log::warning("OskelSettings: \"" + elementPath + "\" is not " +
                                     std::string(expected) + "; it is left out");
        }
        field = std::move(list);
    }

    // A misspelt key would otherwise be silently ignored.
    void reportUnknownKeys() const {
        for (const Value::Member& member : _object.members())
            if (!_known.contains(member.key))
                Engine::Log::warning("OskelSettings: unknown key \"" + pathOf(member.key) +
                                     "\" is ignored");
    }

    // Only referred to: the object belongs to the caller of readRecord and has to stay alive until
    // that call returns.
    const Value& _object;
    std::string _path;
    // Each reader has its own set, so a key is judged against its own record: intervalMinutes is
    // known inside rateSettings but unknown at the root.
    std::set<std::string, std::less<>> _known;
};

} // namespace

std::optional<OskelSettings> OskelSettings::FromJson(const Value& root) {
    if (!root.isObject()) {
        Engine::Log::error("OskelSettings: the settings must be a JSON object");
        return std::nullopt;
    }
    OskelSettings settings;
    FieldReader::readRecord(root, "", settings);
    // Only a warning: a constant of another length is still kept and returned. Empty means not
    // configured and passes silently. The length is counted in bytes.
    if (!settings.playerPrefsKeyConstant.empty() && settings.playerPrefsKeyConstant.size() != 4)
        Engine::Log::warning("OskelSettings: \"playerPrefsKeyConstant\" should have 4 characters");
    return settings;
}

std::optional<OskelSettings> OskelSettings::FromJsonText(std::string_view text) {
    Engine::Json::Document document = Engine::Json::Document::parse(text);
    if (!document.ok()) {
        Engine::Log::error("OskelSettings: the settings are not valid JSON: " + document.error());
        return std::nullopt;
    }
    // Texts are copied into the settings while they are read, so the result does not depend on the
    // document, which ends with this call.
    return FromJson(document.root());
}

std::optional<OskelSettings> OskelSettings::LoadFromFile(const std::filesystem::path& path) {
    std::string why;
    // The size limit is handed to the read itself, and the reason for a refusal comes back in the
    // string that is logged below.
    std::optional<std::string> text = Engine::readRegularFile(path, MaxFileBytes, &why);
    if (!text) {
        Engine::Log::error("OskelSettings: " + why);
        return std::nullopt;
    }
    return FromJsonText(*text);
}

std::string OskelSettings::PackagedKeyConstant() {
    const std::filesystem::path file =
        Engine::Application::assetsPath() / (std::string(ResourceName) + ".json");
    // The error_code form of exists reports failure without throwing. Checking first keeps a
    // missing asset silent, where LoadFromFile would log an error. An empty assets path is ruled
    // out because the file name alone would be looked up in the working directory.
    std::error_code error;
    if (Engine::Application::assetsPath().empty() || !std::filesystem::exists(file, error))
        return {};
    // The whole asset is read and checked for this one field, with the usual log lines, and
    // nothing is cached between calls. An asset that fails to load gives an empty constant, just
    // like a missing one.
    std::optional<OskelSettings> settings = LoadFromFile(file);
    return settings ? settings->playerPrefsKeyConstant : std::string();
}

std::string OskelSettings::ToJson() const {
    Writer out;
    Engine::JsonRecord::Write(out, *this);
    return out.take();
}

// A plain OskelSettings leaves these three absent; emplace creates each with its own defaults, for
// example the reminders at 24, 72 and 168 hours. levelsToTrack stays absent, being an optional
// list and not a sub-record. A new optional sub-record needs its own line here.
OskelSettings OskelSettings::WithDefaultSubRecords() {
    OskelSettings settings;
    settings.analyticsSettings.emplace();
    settings.rateSettings.emplace();
    settings.notificationsSettings.emplace();
    return settings;
}

} // namespace Oskel
