/*
 * Turns each SDK-style call into a StandInAnalyticsCall and passes it to record(), which stamps
 * the time, appends a JSON line to the service's file and then puts the call in an in-memory
 * journal. The Singular component and the IronSource functions are thin front ends that differ in
 * how they choose the name and parameters. The journal and the table of failing services are
 * shared, unlocked statics, so calls must stay on one thread. A failed file write does not keep a
 * call out of the journal.
 */
#include "platform/StandInAnalytics.h"

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <deque>
#include <map>

namespace Engine {
namespace StandInAnalytics {
namespace {

// Created on first use and kept for the life of the process, so calls can be recorded before any
// set-up.
std::deque<StandInAnalyticsCall>& journal() {
    static std::deque<StandInAnalyticsCall> calls;
    return calls;
}

// Services whose file could not be written last time; they are logged again only after a
// write has worked, so a full disk does not flood the log.
std::map<std::string, bool, std::less<>>& failing() {
    static std::map<std::string, bool, std::less<>> services;
    return services;
}

void writeValue(Json::Writer& out, const StandInValue& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The list needs its own array loop, and a string is passed as a view; the remaining
            // alternatives (integer, double, bool) go to the writer as they are.
            if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                out.beginArray();
                for (const std::string& element : v)
                    out.value(element);
                out.endArray();
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.value(std::string_view(v));
            } else {
                out.value(v);
            }
        },
        value);
}

void appendToFile(const StandInAnalyticsCall& call) {
    const std::string file = fileName(call.service);
    JsonLinesFile::AppendResult result =
        JsonLinesFile::append(Application::persistentDataPath() / file, toJsonLine(call));
    // A service seen for the first time is inserted as false, so its first failure is logged. The
    // reference stays tied to the map entry, and the last line of this function updates it: fail,
    // fail, success, fail logs the first and the last failure.
    bool& wasFailing = failing()[call.service];
    if (result.repairedTail)
        Log::warning("StandInAnalytics: " + file +
                     " ended in an unfinished line; it is kept and new lines follow it");
    if (!result.written && !wasFailing)
        Log::error("StandInAnalytics: could not write " + file + ": " + result.failure +
                   "; the game goes on without it");
    wasFailing = !result.written;
}

} // namespace

std::string fileName(std::string_view service) {
    return "analytics-" + std::string(service) + ".jsonl";
}

void write(Json::Writer& out, const StandInAnalyticsCall& call) {
    out.beginObject();
    out.field("service", std::string_view(call.service));
    out.field("call", std::string_view(call.call));
    out.field("name", std::string_view(call.name));
    out.key("params");
    out.beginObject();
    // Parameters are a vector of pairs, not a map, so they are written in the order the call gave
    // them.
    for (const auto& [key, value] : call.params) {
        out.key(key);
        writeValue(out, value);
    }
    out.endObject();
    out.field("t", call.t);
    out.endObject();
}

std::string toJsonLine(const StandInAnalyticsCall& call) {
    Json::Writer out;
    write(out, call);
    return out.take();
}

void record(StandInAnalyticsCall call) {
    // Replaces whatever time the caller left in the call. It comes before the append so that the
    // file and the journal carry the same value.
    call.t = Time::timeForRecords();
    // Must precede the push below, which moves the call's contents away.
    appendToFile(call);
    std::deque<StandInAnalyticsCall>& calls = journal();
    calls.push_back(std::move(call));
    // With 4096 calls already held, the next one pushes out the oldest.
    while (calls.size() > JournalCapacity)
        calls.pop_front();
}

std::vector<StandInAnalyticsCall> takeJournal() {
    std::deque<StandInAnalyticsCall>& calls = journal();
    // Moves the strings and parameters out instead of copying them; the hollow entries left behind
    // are then cleared.
    std::vector<StandInAnalyticsCall> taken(std::make_move_iterator(calls.begin()),
                                            std::make_move_iterator(calls.end()));
    calls.clear();
    return taken;
}

} // namespace StandInAnalytics

namespace {

void recordCall(std::string_view service, std::string call, std::string name,
                StandInParams params = {}) {
    StandInAnalytics::record(
        {std::string(service), std::move(call), std::move(name), std::move(params)});
}

void recordSingular(std::string call, StandInParams params = {}) {
    // Copied before `call` is moved from, since the operation also serves as the record's name.
    std::string name = call;
    recordCall(StandInAnalytics::Singular, std::move(call), std::move(name), std::move(params));
}

} // namespace

// --- Singular -----------------------------------------------------------------------------

void StandInSingularSdk::awake() {
    // initialize() reads the key fields, so they and this flag have to be set before the component
    // wakes.
    if (initializeOnAwake)
        initialize();
}

void StandInSingularSdk::limitDataSharing(bool limited) {
    recordSingular("limitDataSharing", {{"limited", limited}});
}

void StandInSingularSdk::trackingOptIn() {
    recordSingular("trackingOptIn");
}

void StandInSingularSdk::setCustomUserId(const std::string& userId) {
    _customUserId = userId;
    recordSingular("setCustomUserId", {{"customUserId", userId}});
}

void StandInSingularSdk::initialize() {
    // The flag is not checked first, so a second call records a second "initialize".
    _initialized = true;
    recordSingular("initialize",
                   {{"apiKeyGiven", !apiKey.empty()}, {"apiSecretGiven", !apiSecret.empty()}});
}

void StandInSingularSdk::event(const std::string& name, const StandInParams& args) {
    recordCall(StandInAnalytics::Singular, "event", name, args);
}

// --- IronSource analytics ---------------------------------------------------------------------

namespace StandInIronSourceAnalytics {
namespace {

void recordIronSource(std::string call, std::string name, StandInParams params = {}) {
    recordCall(StandInAnalytics::IronSource, std::move(call), std::move(name), std::move(params));
}

// For operations without a name of their own: the operation fills both fields.
void recordIronSource(const std::string& call, StandInParams params = {}) {
    recordIronSource(call, call, std::move(params));
}

std::string_view kindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Currencies:
        return "currencies";
    case ResourceKind::UserActions:
        return "userActions";
    case ResourceKind::Placements:
        return "placements";
    }
    // Reached only by a value outside the enumeration, which is recorded as an empty kind.
    return "";
}

} // namespace

// Both enumerations have a single value, so the parameters are ignored and fixed texts are
// written. Adding an enumerator means mapping it here.
void setUserPrivacy(PrivacyRestriction, bool value, PrivacyReason) {
    // std::string is spelled out because, under older std::variant rules, a bare literal would
    // convert to bool rather than to a string.
    recordIronSource("setUserPrivacy", {{"restriction", std::string("RestrictedData")},
                                        {"value", value},
                                        {"reason", std::string("GDPR")}});
}

void setAppUserId(const std::string& userId) {
    recordIronSource("setAppUserId", {{"appUserId", userId}});
}

void setAppResources(ResourceKind kind, const std::vector<std::string>& names) {
    recordIronSource("setAppResources", {{"kind", std::string(kindName(kind))}, {"names", names}});
}

void initialize(const std::string& appKey) {
    recordIronSource("initialize", {{"appKeyGiven", !appKey.empty()}});
}

void updateImpressionData(Mediation, const std::string& data) {
    // `data` is stored as one string, so any JSON inside it is escaped, not nested as an object.
    recordIronSource("updateImpressionData",
                     {{"mediation", std::string("IronSource")}, {"data", data}});
}

void updateProgress(const UserProgress& progress) {
    // The level name becomes the record's name and is not repeated in the parameters. The int
    // fields are widened explicitly to pick the variant's 64-bit integer over double or bool.
    recordIronSource("updateProgress", progress.levelName,
                     {{"state", std::string("COMPLETE")},
                      {"score", std::int64_t{progress.score}},
                      {"attempt", std::int64_t{progress.attempt}}});
}

void updateUserResources(const ResourceUpdate& update) {
    recordIronSource("updateUserResources", update.currency,
                     {{"consumedAmount", std::int64_t{update.consumedAmount}},
                      {"placement", update.placement},
                      {"userAction", update.userAction},
                      {"balance", std::int64_t{update.balance}}});
}

void updateCustomActivity(const UserActivity& activity) {
    StandInParams params;
    // Without an attribute the key is left out altogether, giving an empty "params" object; an
    // attribute that is present but empty is still written.
    if (activity.attribute)
        params.emplace_back("attribute", *activity.attribute);
    recordIronSource("updateCustomActivity", activity.name, std::move(params));
}

} // namespace StandInIronSourceAnalytics
} // namespace Engine
