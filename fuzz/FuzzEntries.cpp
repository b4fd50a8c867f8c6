/*
 * Holds the fixed table of fuzz entries, finds one by exact name and runs it on one input between
 * process preparation and log clean-up.
 */
#include "fuzz/FuzzEntries.h"

#include "fuzz/FuzzProcess.h"
#include "platform/Log.h"

#include <array>

namespace Cardora::Fuzz {
namespace {

// Static storage: the span and pointers handed out below stay valid for the whole run.
constexpr std::array kEntries = {
    Entry{"json", json},
    Entry{"saved_game_klondike", savedGameKlondike},
    Entry{"saved_game_spider", savedGameSpider},
    Entry{"saved_game_freecell", savedGameFreecell},
    Entry{"statistics", statistics},
    Entry{"preferences_file", preferencesFile},
    Entry{"settings", settings},
    Entry{"localization", localization},
    Entry{"notifications", notifications},
    Entry{"driver", driver},
};

} // namespace

std::span<const Entry> entries() {
    return kEntries;
}

const Entry* findEntry(std::string_view name) {
    for (const Entry& entry : kEntries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::string runEntry(const Entry& entry, std::string_view bytes) {
    prepareProcess();
    // The result is kept aside so the captured log can be emptied before returning.
    std::string problem = entry.run(bytes);
    (void)Engine::Log::takeCaptured();
    return problem;
}

} // namespace Cardora::Fuzz
