#pragma once

// The game's own attribution service, standing in for a mobile attribution SDK: each ad-revenue
// report becomes one JSON line appended to "attribution.jsonl" in the data folder, e.g.
//
//     {"event":"ad_revenue","network":"IronSource","currency":"USD","revenue":0.012,
//      "adUnitId":"…","adUnitName":"…","impressionId":"…","networkName":"…",
//      "placementName":"…","adType":"…","t":12.5}
//
// A line is written whole or not at all (platform/JsonLinesFile.h); a write that fails is
// logged and the game goes on.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// One ad-revenue report: the mediation network, the currency and the amount, then what the
// impression was.
struct StandInAdData {
    std::string network;
    std::string currency;
    double revenue = 0;
    std::string adUnitId;
    std::string adUnitName;
    std::string impressionId;
    std::string networkName;
    std::string placementName;
    std::string adType;
};

namespace StandInAttribution {

constexpr std::string_view FileName = "attribution.jsonl";

// The line a report is written as (without its line break).
std::string toJsonLine(const StandInAdData& data);
// Appends the report to `folder`'s file; false (and an error line) when it could not be written.
bool adRevenue(const StandInAdData& data, const std::filesystem::path& folder);
// The same in the running application's data folder.
bool adRevenue(const StandInAdData& data);

} // namespace StandInAttribution
} // namespace Engine
