#pragma once

// The checks after a kill: SQLite's own check of the store file, and a new run of the program
// on the same data folder that must find every answered write and read every table whole.

#include "tests/durability/ExpectedData.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace CardoraTest {

struct CheckOutcome {
    int lost = 0;      // answered writes that are missing or hold another value
    int damaged = 0;   // records that did not read back whole, or were refused
    int continued = 0; // saved games continued and compared with the table that was saved
    std::vector<std::string> problems;
};

// Opens the data folder in a new run of the program and checks it against `expected`. The
// run ends normally, and `expected` then holds what it left behind: the outcome of the write
// that was under way, its own game starts, and the game it saved when it quit.
CheckOutcome checkDataFolder(const std::filesystem::path& program,
                             const std::filesystem::path& dataDir, ExpectedData& expected,
                             std::mt19937_64& random);

// `PRAGMA integrity_check` on the store file, opened read-only; empty when it answers "ok"
// (or there is no file yet), otherwise what it found.
std::string storeIntegrityProblem(const std::filesystem::path& file);

// The files in the folder (or below it) that were kept aside as corrupt ("*.corrupt-*").
std::vector<std::string> keptAsideFiles(const std::filesystem::path& folder);

} // namespace CardoraTest
