#pragma once

// The loaders of outside input, each behind one function that takes the raw bytes exactly as
// they would reach the game (a saved game under its preferences key, a framework file on disk,
// a line typed into the driver) and runs the production code on them. Each answers what went
// wrong: empty when the run was fine, else a sentence naming the broken promise (a record the
// game accepted but cannot read back, a table left with a card twice). Crashes and sanitizer
// reports speak for themselves.
//
// The libFuzzer targets call one entry each; the fuzz_corpus test suite replays the seed corpus
// and the saved reproducers through the same functions in the ordinary builds.

#include <span>
#include <string>
#include <string_view>

namespace Cardora::Fuzz {

using EntryFunction = std::string (*)(std::string_view bytes);

struct Entry {
    // Also the folder of its seeds (fuzz/corpus/NAME) and reproducers (fuzz/regressions/NAME).
    std::string_view name;
    EntryFunction run;
};

std::string json(std::string_view bytes);
std::string savedGameKlondike(std::string_view bytes);
std::string savedGameSpider(std::string_view bytes);
std::string savedGameFreecell(std::string_view bytes);
std::string statistics(std::string_view bytes);
std::string preferencesFile(std::string_view bytes);
std::string settings(std::string_view bytes);
std::string localization(std::string_view bytes);
std::string notifications(std::string_view bytes);
std::string driver(std::string_view bytes);

// Every entry, in the order above.
std::span<const Entry> entries();
// The entry of that name, or null.
const Entry* findEntry(std::string_view name);

// Runs one input the way every caller must: the process is prepared once (the log is kept off
// standard error, the data folder is a scratch folder of this process) and the log lines the
// input caused are dropped afterwards, so a long run does not collect them.
std::string runEntry(const Entry& entry, std::string_view bytes);

} // namespace Cardora::Fuzz
