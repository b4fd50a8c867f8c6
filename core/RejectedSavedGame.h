#pragma once

// A saved game the checks refuse is not continued, and the next save would replace it: before
// that can happen its text is kept where whoever mends it can still find it, a file of its own
// in the data folder:
//
//     <data>/rejected/KlondikeLastGame-20240131-235959.json   ("-2", "-3"... while taken)
//
// (the UTC time it was kept; the folder created 0700, the file 0600). The file is written
// beside its final name and renamed into place, so it is either whole or not there at all.
// When it cannot be written, the text is copied in the preferences store under
// "<key>.rejected" ("<key>.rejected-2"... while another text holds that key). When even that
// fails, the caller must leave the stored saved game in place for the rest of the run.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace Cardora::Controller::RejectedSavedGame {

// The folder of the data folder that keeps the rejected saved games.
constexpr const char* kFolderName = "rejected";

struct Kept {
    // The text is kept somewhere other than under its own key.
    bool ok = false;
    // The file's path, or the store key it went under; empty when neither could be written.
    std::string place;
    // Why the file could not be written; empty when it was.
    std::string fileProblem;
};

// Keeps `text`, the value under store key `key` that was refused for `reason`, and logs where
// it went (or that it could not be kept).
Kept keepAside(std::string_view key, std::string_view text, std::string_view reason);

// Writes `text` whole as a new file for `key` in `folder` (created when missing), named after
// `now`. Returns the file's path, or an empty path with `problem` saying why it failed.
std::filesystem::path writeFile(const std::filesystem::path& folder, std::string_view key,
                                std::string_view text, std::chrono::system_clock::time_point now,
                                std::string& problem);

} // namespace Cardora::Controller::RejectedSavedGame
