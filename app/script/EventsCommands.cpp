/*
 * Answers the `events` command with the recorded analytics calls as one JSON object. An optional
 * service name is checked against a fixed list first, so a misspelt name gets an error and leaves
 * the journal as it was. The journal is then taken once and written call by call.
 */
#include "app/script/EventsCommands.h"

#include "platform/Json.h"
#include "platform/StandInAnalytics.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Cardora::App {
namespace {

constexpr std::array<std::string_view, 6> kServices = {
    Engine::StandInAnalytics::Singular,
    Engine::StandInAnalytics::IronSource,
    "facebook",
    "firebase",
    "kochava",
    "tenjin",
};

std::string events(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() > 2)
        return ScriptDriver::error("events takes at most one service name.");
    // An empty view stands for "no filter", which the test below and the loop both rely on.
    std::string_view only = words.size() == 2 ? std::string_view(words[1]) : std::string_view();
    if (!only.empty() && std::find(kServices.begin(), kServices.end(), only) == kServices.end())
        return ScriptDriver::error("events knows no service '" + std::string(only) +
                                   "'; it takes singular, ironsource, facebook, firebase, "
                                   "kochava or tenjin.");

    Engine::Json::Writer out;
    out.beginObject();
    out.key("events");
    out.beginArray();
    // The journal is taken whole and filtered afterwards, so `events singular` also uses up the
    // other services' calls.
    for (const Engine::StandInAnalyticsCall& call : Engine::StandInAnalytics::takeJournal())
        if (only.empty() || call.service == only)
            Engine::StandInAnalytics::write(out, call);
    out.endArray();
    out.endObject();
    return out.take();
}

} // namespace

void registerEventsCommands(ScriptDriver& driver) {
    driver.registerCommand("events", events);
}

} // namespace Cardora::App
