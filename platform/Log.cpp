#include "platform/Log.h"

#include "platform/PrivateFiles.h"
#include "platform/Time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

// The log may be written from the dispatcher's worker threads, so it keeps its own lock.
struct LogState {
    std::mutex mutex;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::FILE* file = nullptr;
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

// The local time of day with milliseconds: enough to line a file up with what was seen.
void writeTimeOfDay(std::FILE* file) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::fprintf(file, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec,
                 static_cast<int>(millis));
}

} // namespace

namespace Log {

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        writeTimeOfDay(s.file);
        std::fprintf(s.file, "%c %.*s\n", prefix(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(s.file);
    }
    if (s.echo && level >= s.echoLevel) {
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

void setEchoLevel(LogLevel lowest) {
    std::lock_guard lock(state().mutex);
    state().echoLevel = lowest;
}

bool openFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path previous = file;
    previous += ".1";
    if (std::filesystem::is_regular_file(file, error))
        std::filesystem::rename(file, previous, error);
    // Created with its final mode, so no other user can open it in between.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    std::FILE* opened = ::fdopen(descriptor, "w");
    if (!opened) {
        ::close(descriptor);
        return false;
    }
    makeFilePrivate(file); // a file that could not be moved aside keeps its old mode otherwise
    std::lock_guard lock(state().mutex);
    if (state().file)
        std::fclose(state().file);
    state().file = opened;
    return true;
}

void closeFile() {
    std::lock_guard lock(state().mutex);
    if (state().file)
        std::fclose(state().file);
    state().file = nullptr;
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
