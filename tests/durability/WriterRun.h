#pragma once

// One run of the program that writes until it is killed with SIGKILL: values of many keys
// (some of them 100 KB texts, so kills land in checkpoints as well as commits), games played
// and paused (each pause saves the game), and the statistics every game start and move
// updates. It reads every answer before it sends the next command, so at most one command is
// under way when the kill comes.

#include "tests/durability/ExpectedData.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace CardoraTest {

// When the kill comes: a random time after the start (which may be before the store is even
// open), or a random moment after the command that follows a random number of answers.
struct KillPoint {
    enum class Mode { AfterDelay, AfterAnswers };
    Mode mode = Mode::AfterDelay;
    std::chrono::microseconds delay{0}; // AfterDelay: from the start of the process
    int answers = 0;                    // AfterAnswers
    std::chrono::microseconds wait{0};  // AfterAnswers: from sending the next command

    static KillPoint random(std::mt19937_64& random);
    std::string describe() const;
};

struct WriterOutcome {
    int answeredWrites = 0;     // answered commands that wrote to the store
    bool writeUnderWay = false; // a write had been sent and not answered at the kill
    std::vector<std::string> problems;
    std::string lastCommand; // the command under way at the kill, for the failure report
};

// Runs the program on `dataDir` until `kill`; `expected` follows every answer read.
WriterOutcome runWriter(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                        const KillPoint& kill, std::mt19937_64& random, ExpectedData& expected);

} // namespace CardoraTest
