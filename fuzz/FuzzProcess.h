#pragma once

// What the entries share about the process they run in.

#include <filesystem>

namespace Cardora::Fuzz {

// Sets the process up for running inputs, once: the log is kept off standard error unless
// CARDORA_FUZZ_LOG is 1 (an input that provokes an error line per byte would otherwise spend
// its time writing them) but still
// collected for the driver's `logs`, the application's data folder is a scratch folder, so no
// input ever reads or writes the player's own data, and the engine's preferences store is one in
// memory. The entries empty that store rather than install another: the framework file keeps
// a pointer to the store it first met, as it does in the application, which installs one store
// for the whole run.
void prepareProcess();

// A folder of this process alone, removed when the process ends normally.
const std::filesystem::path& scratchFolder();

} // namespace Cardora::Fuzz
