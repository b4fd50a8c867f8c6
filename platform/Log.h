#pragma once

// The engine's debug log: information, warning and error lines. Every line goes to standard
// error ("I text", "W text", "E text") and, while a capture is active, into that capture as
// well, with the game time at which it was written, so tests and the script driver can read
// back exactly what was logged and when. A program may also keep the log in a file and show
// only the more serious lines on standard error.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // Game time (Time::time()) when the line was written.
    double t = 0;
};

namespace Log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Standard error output can be silenced (tests that provoke errors on purpose); the capture
// keeps working either way.
void setEchoToStderr(bool echo);
// Standard error shows lines of this level and above (every line by default); the capture and
// the file get every line whatever the level.
void setEchoLevel(LogLevel lowest);

// Writes every line from now on to this file as well ("12:34:56.789 I text"), flushed line by
// line. The file is created new and private (0600); one of that name from an earlier run is
// kept as "<name>.1", replacing an older one. False when the file cannot be made; the log
// then goes on as before.
bool openFile(const std::filesystem::path& file);
void closeFile();

// Starts collecting lines (no-op when already collecting).
void beginCapture();
// Returns the lines logged since the last call (or since beginCapture) and keeps collecting.
std::vector<LogLine> takeCaptured();
void endCapture();

std::string_view levelName(LogLevel level); // "info", "warning", "error"

} // namespace Log

// Collects the log for as long as it lives; the usual way for a test to assert log texts.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<LogLine> take() { return Log::takeCaptured(); }
    // True when some captured line (not yet taken) has this level and exactly this text.
    bool contains(LogLevel level, std::string_view text) const;
    // True when some captured line (not yet taken) contains this fragment.
    bool containsFragment(std::string_view fragment) const;
};

} // namespace Engine
