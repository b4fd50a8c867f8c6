#pragma once

// How the stand-in store review service and the device it runs on behave: the Android API
// level the device reports, how long a review-flow request takes, and which error code a
// request or a launch answers with (none: they succeed). The optional "store-review.json" of
// the data folder overrides any of these, e.g.
//
//     {"apiLevel": 20, "requestDelay": 0.5, "requestError": "ErrorRequestingFlow"}
//
// A missing or unreadable file, or one that is not such an object, gives the defaults (with a
// log line when it is unreadable); a key of the wrong kind or an unknown code name keeps its
// default.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

enum class StandInReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
};

// The code's name as logs show it ("ErrorRequestingFlow").
std::string_view ToString(StandInReviewErrorCode code);
std::optional<StandInReviewErrorCode> ReviewErrorCodeFromName(std::string_view name);

struct StandInStoreReviewConfig {
    static constexpr std::string_view FileName = "store-review.json";

    int apiLevel = 33;
    // Seconds from a flow request to its answer, on the unscaled clock.
    double requestDelay = 0.5;
    StandInReviewErrorCode requestError = StandInReviewErrorCode::NoError;
    StandInReviewErrorCode launchError = StandInReviewErrorCode::NoError;

    static StandInStoreReviewConfig load(const std::filesystem::path& folder);
    // Nothing when the text is not a JSON object.
    static std::optional<StandInStoreReviewConfig> parse(std::string_view text);
};

// The API level of the device (Android's Build.VERSION.SDK_INT): this machine has none, so it
// is the one the stand-in configuration of the data folder names.
int DeviceApiLevel();

} // namespace Engine
