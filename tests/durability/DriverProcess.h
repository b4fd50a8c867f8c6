#pragma once

// The real program, `cardora script --data-dir DIR`, running as a child process: commands go
// to its standard input one line at a time and its answers are read back line by line. Its
// log on standard error is dropped; the tests read it through the `logs` command instead.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace CardoraTest {

class DriverProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the program on that data folder; null (with the reason in `problem`) when it
    // cannot be started.
    static std::unique_ptr<DriverProcess> start(const std::filesystem::path& program,
                                                const std::filesystem::path& dataDir,
                                                std::string* problem);
    // A process still running is killed.
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Writes one command line; false once the program no longer reads.
    bool send(const std::string& line);

    enum class Read { Line, Timeout, Closed };
    // The next answer line (without its newline), waiting until `deadline` at most.
    Read readLine(std::string& line, Clock::time_point deadline);
    // Sends a command and waits for its answer; empty when none came within `limit`.
    std::string ask(const std::string& line,
                    std::chrono::milliseconds limit = std::chrono::seconds(30));

    // SIGKILL, then reaps the process. Answers it wrote before it died are still in the pipe:
    // the whole lines among them are returned, a torn last line is not.
    std::vector<std::string> killAndCollect();
    // True when the process ended through the kill rather than by exiting first.
    bool diedOfKill() const { return _diedOfKill; }

    // Closes the program's input (its end of input) and waits for it to exit; the exit code,
    // or -1 when it did not exit by itself within `limit` (it is killed then).
    int finish(std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    DriverProcess(pid_t pid, int input, int output) : _pid(pid), _input(input), _output(output) {}
    bool reap(bool wait);
    void closeInput();

    pid_t _pid;
    int _input;
    int _output;
    std::string _buffer;
    bool _reaped = false;
    bool _diedOfKill = false;
    int _exitCode = -1;
};

} // namespace CardoraTest
