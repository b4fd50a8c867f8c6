/*
 * Runs a program as a child process with its standard input and output on two pipes, and talks to
 * it in lines. start makes the pipes and spawns the child; send writes a line, readLine takes
 * lines from a buffer that it fills through poll, and ask does both. A run ends through finish,
 * killAndCollect or the destructor, which all use reap to collect the exit status once. A closed
 * descriptor is set to -1, so that later calls see it is gone.
 */
#include "tests/durability/DriverProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace CardoraTest {
namespace {

// A program killed while a long command line is on its way makes the write fail; that must be
// an error code for the writer, not a signal that ends the test.
void ignoreBrokenPipes() {
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

int millisecondsUntil(DriverProcess::Clock::time_point deadline) {
    // Rounded up, so that 0.3 ms left waits 1 ms instead of timing out early. A deadline already
    // passed gives 0, with which poll only looks and returns at once.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - DriverProcess::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

} // namespace

std::unique_ptr<DriverProcess> DriverProcess::start(const std::filesystem::path& program,
                                                    const std::filesystem::path& dataDir,
                                                    std::string* problem) {
    ignoreBrokenPipes();
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the original descriptors out of the child, which gets only the copies
    // made by dup2 below. If it kept the write end of its own input, it would never see that input
    // end.
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        *problem = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        *problem = std::string("pipe: ") + std::strerror(errno);
        close(toChild[0]);
        close(toChild[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::string programText = program.string();
    const std::string dataText = dataDir.string();
    std::vector<char*> argv = {const_cast<char*>(programText.c_str()), const_cast<char*>("script"),
                               const_cast<char*>("--data-dir"), const_cast<char*>(dataText.c_str()),
                               nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, which is why the message is made from rc and
    // not from errno.
    const int rc = posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up the child's ends. While it held the write end of the output pipe,
    // readLine would never see the end of the output.
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) {
        *problem = "cannot start " + programText + ": " + std::strerror(rc);
        close(toChild[1]);
        close(fromChild[0]);
        return nullptr;
    }
    return std::unique_ptr<DriverProcess>(new DriverProcess(pid, toChild[1], fromChild[0]));
}

DriverProcess::~DriverProcess() {
    if (!_reaped) {
        kill(_pid, SIGKILL);
        reap(true);
    }
    closeInput();
    if (_output >= 0)
        close(_output);
}

bool DriverProcess::send(const std::string& line) {
    if (_input < 0)
        return false;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of a long line, so the rest is sent in further rounds.
        const ssize_t n = write(_input, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

DriverProcess::Read DriverProcess::readLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
        // Lines already buffered are handed out before the deadline or the pipe is looked at,
        // since one read can bring several lines.
        if (const std::size_t end = _buffer.find('\n'); end != std::string::npos) {
            line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return Read::Line;
        }
        if (_output < 0)
            return Read::Closed;
        pollfd ready{_output, POLLIN, 0};
        const int polled = poll(&ready, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return Read::Timeout;
        char chunk[65536];
        const ssize_t n = read(_output, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // At the end of the output, an unfinished last line stays in the buffer and is never
        // returned as an answer.
        if (n <= 0) {
            close(_output);
            _output = -1;
            return Read::Closed;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string DriverProcess::ask(const std::string& line, std::chrono::milliseconds limit) {
    std::string answer;
    // Answers are matched to commands by order alone, so the answers to earlier sends must have
    // been read before this is called.
    if (!send(line) || readLine(answer, Clock::now() + limit) != Read::Line)
        return {};
    return answer;
}

std::vector<std::string> DriverProcess::killAndCollect() {
    // Once a process is reaped its number may be given to another one, so no signal is sent after
    // that.
    if (!_reaped)
        kill(_pid, SIGKILL);
    reap(true);
    closeInput();
    // The process is gone, so its end of the pipe is closed and the read ends at what it wrote.
    std::vector<std::string> lines;
    std::string line;
    while (readLine(line, Clock::now() + std::chrono::seconds(5)) == Read::Line)
        lines.push_back(line);
    return lines;
}

int DriverProcess::finish(std::chrono::milliseconds limit) {
    // The closed input is what tells the child to end, so it comes before the wait.
    closeInput();
    const Clock::time_point deadline = Clock::now() + limit;
    // waitpid has no time limit of its own, so the wait is a check every 2 ms until the deadline.
    while (!reap(false) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!_reaped) {
        kill(_pid, SIGKILL);
        reap(true);
        return -1;
    }
    return _diedOfKill ? -1 : _exitCode;
}

bool DriverProcess::reap(bool wait) {
    if (_reaped)
        return true;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(_pid, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // Without waiting, waitpid gives 0 while the child still runs, and nothing is recorded.
    if (got != _pid)
        return false;
    _reaped = true;
    // Only SIGKILL counts as the kill; a child ended by another signal, such as a crash, has this
    // false and exit code -1.
    _diedOfKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

void DriverProcess::closeInput() {
    if (_input >= 0)
        close(_input);
    _input = -1;
}

} // namespace CardoraTest
