#pragma once

// How the stand-in ad network behaves: how many loads fill, how long they take, how long an
// interstitial keeps its close button back, how long a rewarded video plays, which error codes
// failed loads report and what an impression earns. The optional "ad-network.json" of the data
// folder overrides any of these, e.g.
//
//     {"fillRate": 0.5, "loadDelay": 2, "countdown": 5, "videoLength": 15,
//      "errorCodes": [509, 510, 1037], "revenue": {"interstitial": 0.01}}
//
// A missing or unreadable file, or one that is not such an object, gives the defaults and a
// log line; a key of the wrong kind keeps its default.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

struct StandInAdConfig {
    static constexpr std::string_view FileName = "ad-network.json";

    // Share of loads that fill, 0..1; loads fill in a fixed pattern, not at random, so a run
    // can be replayed exactly (0.5: every second load fails).
    double fillRate = 1.0;
    // Seconds from a load request (or initialization) to its outcome.
    double loadDelay = 1.0;
    // Seconds before an interstitial's close button appears.
    double countdown = 5.0;
    // Length of a rewarded video in seconds.
    double videoLength = 15.0;
    // Codes failed loads report, in turn.
    std::vector<int> errorCodes{509};
    // What each shown ad earns in US dollars; none: the impression carries no revenue.
    std::optional<double> interstitialRevenue = 0.012;
    std::optional<double> rewardedRevenue = 0.025;
    std::optional<double> bannerRevenue = 0.0008;

    // The configuration of `folder`'s "ad-network.json", or the defaults (with a log line).
    static StandInAdConfig load(const std::filesystem::path& folder);
    // Reads a document's text; nothing when it is not a JSON object.
    static std::optional<StandInAdConfig> parse(std::string_view text);
};

} // namespace Engine
