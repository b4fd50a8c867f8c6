#include "platform/Log.h"

#include "platform/Time.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// The log may be written from the dispatcher's worker threads, so it keeps its own lock.
struct LogState {
    std::mutex mutex;
    bool echo = true;
    bool capturing = false;
    std::vector<LogLine> captured;
    // The thread that began the capture runs the frames; only it reads the game clock. Lines
    // from other threads take the time of the latest line it wrote.
    std::thread::id clockThread;
    double lastTime = 0;
};

LogState& state() {
    static LogState instance;
    return instance;
}

char prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return 'I';
    case LogLevel::Warning:
        return 'W';
    case LogLevel::Error:
        return 'E';
    }
    return '?';
}

} // namespace

namespace Log {

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fprintf(stderr, "%c %.*s\n", prefix(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(stderr);
    }
    if (s.capturing) {
        if (std::this_thread::get_id() == s.clockThread)
            s.lastTime = Time::timeForRecords();
        s.captured.push_back({level, std::string(text), s.lastTime});
    }
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}

void setEchoToStderr(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

void beginCapture() {
    std::lock_guard lock(state().mutex);
    if (!state().capturing)
        state().clockThread = std::this_thread::get_id();
    state().capturing = true;
}

std::vector<LogLine> takeCaptured() {
    std::lock_guard lock(state().mutex);
    std::vector<LogLine> lines;
    lines.swap(state().captured);
    return lines;
}

void endCapture() {
    std::lock_guard lock(state().mutex);
    state().capturing = false;
    state().captured.clear();
}

std::string_view levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace Log

ScopedLogCapture::ScopedLogCapture() {
    Log::takeCaptured();
    Log::beginCapture();
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::endCapture();
}

bool ScopedLogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state().mutex);
    for (const LogLine& line : state().captured)
        if (line.level == level && line.text == text)
            return true;
    return false;
}

bool ScopedLogCapture::containsFragment(std::string_view fragment) const {
    std::lock_guard lock(state().mutex);
    for (const LogLine& line : state().captured)
        if (line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine
