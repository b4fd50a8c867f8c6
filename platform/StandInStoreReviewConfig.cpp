/*
 * Builds a configuration from JSON key by key on top of the struct's defaults, so a bad value
 * costs only its own key. The load function names the file and passes the size cap and log prefix
 * to the shared loader, instantiated with this type. DeviceApiLevel goes through load on each
 * call, and no result is kept here.
 */
#include "platform/StandInStoreReviewConfig.h"

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/StandInConfigFile.h"

#include <string>

namespace Engine {
namespace {

// 16 shifted left by 10 is 16384 bytes.
constexpr std::size_t MaxConfigBytes = 16u << 10;
constexpr const char* LogPrefix = "StandInStoreReview: ";

// Searched by ReviewErrorCodeFromName: an enumerator missing here would still print its name but
// could not be read back from it.
constexpr StandInReviewErrorCode AllCodes[] = {
    StandInReviewErrorCode::NoError,
    StandInReviewErrorCode::PlayStoreNotFound,
    StandInReviewErrorCode::ErrorRequestingFlow,
    StandInReviewErrorCode::ErrorLaunchingFlow,
};

// Writes to out only for a string that names a known code, so the value the caller put there
// survives otherwise.
void readCode(Json::Value in, std::string_view key, StandInReviewErrorCode& out) {
    Json::Value v = in[key];
    if (!v.isString())
        return;
    if (std::optional<StandInReviewErrorCode> code = ReviewErrorCodeFromName(v.asString("")))
        out = *code;
}

} // namespace

std::string_view ToString(StandInReviewErrorCode code) {
    switch (code) {
    case StandInReviewErrorCode::NoError:
        return "NoError";
    case StandInReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case StandInReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case StandInReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    }
    // Reached only by a value cast from outside the enumerators, since each of them has its own
    // case.
    return "NoError";
}

std::optional<StandInReviewErrorCode> ReviewErrorCodeFromName(std::string_view name) {
    for (StandInReviewErrorCode code : AllCodes)
        if (ToString(code) == name)
            return code;
    return std::nullopt;
}

std::optional<StandInStoreReviewConfig> StandInStoreReviewConfig::parse(std::string_view text) {
    Json::Document document = Json::Document::parse(text);
    Json::Value root = document.root();
    if (!document.ok() || !root.isObject())
        return std::nullopt;
    StandInStoreReviewConfig config;
    // Zero is refused here but accepted for the delay: {"apiLevel": 0, "requestDelay": 0} keeps
    // level 33 and answers without delay.
    if (Json::Value level = root["apiLevel"]; level.isInt() && level.asInt() > 0)
        config.apiLevel = level.asInt();
    if (Json::Value delay = root["requestDelay"]; delay.isNumber() && delay.asDouble() >= 0)
        config.requestDelay = delay.asDouble();
    readCode(root, "requestError", config.requestError);
    readCode(root, "launchError", config.launchError);
    return config;
}

StandInStoreReviewConfig StandInStoreReviewConfig::load(const std::filesystem::path& folder) {
    return loadStandInConfig<StandInStoreReviewConfig>(folder / FileName, LogPrefix, MaxConfigBytes,
                                                       false);
}

int DeviceApiLevel() {
    return StandInStoreReviewConfig::load(Application::persistentDataPath()).apiLevel;
}

} // namespace Engine
