#pragma once

// Appends records to a file of one JSON document a line (the stand-in services' outboxes). A
// line is written whole or not at all: a failed write cuts the file back to where it was, so a
// reader never meets half a line and every earlier line stays. A file whose last line was left
// unfinished (by something other than this writer) keeps that text; the new line then starts
// on a line of its own.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::JsonLinesFile {

struct AppendResult {
    bool written = false;
    // The file ended in an unfinished line, which was closed before this one.
    bool repairedTail = false;
    // What went wrong when nothing was written.
    std::string failure;
};

// `line` is one JSON document without its line break.
AppendResult append(const std::filesystem::path& path, std::string_view line);

} // namespace Engine::JsonLinesFile
