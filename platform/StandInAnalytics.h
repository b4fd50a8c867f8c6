#pragma once

// The game's own analytics services, standing in for the attribution SDK (Singular) and the ad
// network's analytics SDK (IronSource analytics). Nothing leaves the machine: each call a
// controller makes becomes one JSON line appended to "analytics-<service>.jsonl" in the data
// folder, so a player can read exactly what would have been sent, e.g.
//
//     {"service":"singular","call":"event","name":"Show",
//      "params":{"screenName":"Main Menu"},"t":12.5}
//
// `call` is the SDK operation; `name` is the event or record name for the calls that carry one
// and the operation otherwise. Keys and secrets are never written: a call records only whether
// one was given. A line is written whole or not at all; a file that cannot be written is
// logged once (until it can be written again) and the game goes on, and a file left with an
// unfinished last line keeps it, logged, with the new lines after it.
//
// Besides the files, the calls go to a process-wide journal that the script driver reads.
// Main thread only, like every SDK callback of the game.

#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

namespace Json {
class Writer;
}

using StandInValue =
    std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;
// Named values in the order the call gives them.
using StandInParams = std::vector<std::pair<std::string, StandInValue>>;

struct StandInAnalyticsCall {
    std::string service;
    std::string call;
    std::string name;
    StandInParams params;
    double t = 0; // game time when the call was made
};

namespace StandInAnalytics {

constexpr std::string_view Singular = "singular";
constexpr std::string_view IronSource = "ironsource";
// The journal keeps at most this many calls; older ones drop out (the files keep everything).
constexpr std::size_t JournalCapacity = 4096;

// "analytics-<service>.jsonl".
std::string fileName(std::string_view service);
// The call as one JSON object.
void write(Json::Writer& out, const StandInAnalyticsCall& call);
std::string toJsonLine(const StandInAnalyticsCall& call);

// Stamps the call with the game time, keeps it in the journal and appends it to its service's
// file in the data folder.
void record(StandInAnalyticsCall call);

// The calls recorded since the previous take, oldest first; the journal is empty afterwards.
std::vector<StandInAnalyticsCall> takeJournal();

} // namespace StandInAnalytics

// The attribution SDK: a component on an object of its own, configured before it wakes.
class StandInSingularSdk : public Component {
public:
    bool initializeOnAwake = true;
    std::string apiKey;
    std::string apiSecret;

    void limitDataSharing(bool limited);
    void trackingOptIn();
    void setCustomUserId(const std::string& userId);
    void initialize();
    // A custom event; `args` are its key and value pairs (none for a bare event).
    void event(const std::string& name, const StandInParams& args);

    bool isInitialized() const { return _initialized; }
    const std::string& customUserId() const { return _customUserId; }

protected:
    void awake() override;

private:
    bool _initialized = false;
    std::string _customUserId;
};

// The ad network's analytics SDK, process-wide like the SDK it stands for.
namespace StandInIronSourceAnalytics {

enum class PrivacyRestriction { RestrictedData };
enum class PrivacyReason { GDPR };
enum class ResourceKind { Currencies, UserActions, Placements };
enum class Mediation { IronSource };
enum class ProgressState { Complete };

struct UserProgress {
    std::string levelName;
    ProgressState state = ProgressState::Complete;
    int score = 0;
    int attempt = 0;
};

struct ResourceUpdate {
    std::string currency;
    int consumedAmount = 0;
    std::string placement;
    std::string userAction;
    int balance = 0;
};

struct UserActivity {
    std::string name;
    std::optional<std::string> attribute;
};

void setUserPrivacy(PrivacyRestriction restriction, bool value, PrivacyReason reason);
void setAppUserId(const std::string& userId);
void setAppResources(ResourceKind kind, const std::vector<std::string>& names);
void initialize(const std::string& appKey);
void updateImpressionData(Mediation mediation, const std::string& data);
void updateProgress(const UserProgress& progress);
void updateUserResources(const ResourceUpdate& update);
void updateCustomActivity(const UserActivity& activity);

} // namespace StandInIronSourceAnalytics
} // namespace Engine
