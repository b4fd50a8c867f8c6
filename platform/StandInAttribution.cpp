/*
 * Turns an ad-revenue report into one JSON object and appends it to a file in a given folder. The
 * folder overload does the work; the other one passes it the application's data path.
 */
#include "platform/StandInAttribution.h"

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Engine::StandInAttribution {

std::string toJsonLine(const StandInAdData& data) {
    Json::Writer out;
    out.beginObject();
    out.field("event", "ad_revenue");
    out.field("network", data.network);
    out.field("currency", data.currency);
    out.field("revenue", data.revenue);
    out.field("adUnitId", data.adUnitId);
    out.field("adUnitName", data.adUnitName);
    out.field("impressionId", data.impressionId);
    out.field("networkName", data.networkName);
    out.field("placementName", data.placementName);
    out.field("adType", data.adType);
    // The time is taken when the line is built, since the report carries none of its own.
    out.field("t", Time::timeForRecords());
    out.endObject();
    return out.take();
}

bool adRevenue(const StandInAdData& data, const std::filesystem::path& folder) {
    std::filesystem::path path = folder / FileName;
    JsonLinesFile::AppendResult result = JsonLinesFile::append(path, toJsonLine(data));
    // A failed write is logged with its path and reason and then dropped: the report is not kept
    // for another attempt.
    if (!result.written)
        Log::error("StandInAttribution: could not write " + path.string() + ": " + result.failure);
    return result.written;
}

bool adRevenue(const StandInAdData& data) {
    return adRevenue(data, Application::persistentDataPath());
}

} // namespace Engine::StandInAttribution
