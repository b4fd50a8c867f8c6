/*
 * Turns JSON text into ad settings, starting from the struct's defaults and replacing only what
 * the document gives in a usable form. Values are read key by key, so one of the wrong kind does
 * not affect the others. Loading from a folder passes the file's path and a limit of 65536 bytes
 * to the shared config loader.
 */
#include "platform/StandInAdConfig.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/StandInConfigFile.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

constexpr std::size_t MaxConfigBytes = 64u << 10;
constexpr const char* LogPrefix = "StandInAdNetwork: ";

void readSeconds(Json::Value in, std::string_view key, double& out) {
    // A negative or non-numeric time leaves the default in place.
    if (Json::Value v = in[key]; v.isNumber() && v.asDouble() >= 0)
        out = v.asDouble();
}

void readRevenue(Json::Value in, std::string_view key, std::optional<double>& out) {
    // An absent key keeps the default, while an explicit null clears it, so that ad reports no
    // revenue.
    if (!in.has(key))
        return;
    Json::Value v = in[key];
    if (v.isNull())
        out.reset();
    else if (v.isNumber())
        out = v.asDouble();
}

} // namespace

std::optional<StandInAdConfig> StandInAdConfig::parse(std::string_view text) {
    Json::Document document = Json::Document::parse(text);
    Json::Value root = document.root();
    if (!document.ok() || !root.isObject())
        return std::nullopt;

    StandInAdConfig config;
    if (Json::Value fill = root["fillRate"]; fill.isNumber())
        config.fillRate = std::clamp(fill.asDouble(), 0.0, 1.0);
    readSeconds(root, "loadDelay", config.loadDelay);
    readSeconds(root, "countdown", config.countdown);
    readSeconds(root, "videoLength", config.videoLength);
    if (Json::Value codes = root["errorCodes"]; codes.isArray()) {
        // Entries that are not integers are skipped: [510, "x", 1037] gives 510 and 1037. A list
        // with no integer at all keeps the default codes.
        std::vector<int> read;
        for (Json::Value code : codes.elements())
            if (code.isInt())
                read.push_back(code.asInt());
        if (!read.empty())
            config.errorCodes = std::move(read);
    }
    Json::Value revenue = root["revenue"];
    readRevenue(revenue, "interstitial", config.interstitialRevenue);
    readRevenue(revenue, "rewardedvideo", config.rewardedRevenue);
    readRevenue(revenue, "banner", config.bannerRevenue);
    return config;
}

StandInAdConfig StandInAdConfig::load(const std::filesystem::path& folder) {
    return loadStandInConfig<StandInAdConfig>(folder / FileName, LogPrefix, MaxConfigBytes, true);
}

} // namespace Engine
