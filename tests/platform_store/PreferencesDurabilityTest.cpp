#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "tests/platform_store/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

// The child writes numbered keys as fast as it can and reports each one over the pipe once the
// set call and the flush after it have returned. Every few writes it also stores a large value, so
// the kill can land during a checkpoint as well as during an ordinary commit.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int ackPipe) {
    Log::setEchoToStderr(false);
    auto store = PreferencesStore::open(file);
    const std::string largeValue(1 << 20, 'L');
    for (int i = 0;; ++i) {
        store->setInt("key" + std::to_string(i), i);
        if (i % 25 == 0)
            store->setString("LastGame", largeValue + std::to_string(i));
        store->flush();
        if (write(ackPipe, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(1);
    }
}

bool readAck(int fd, int* value) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(value);
    while (got < sizeof *value) {
        const ssize_t n = read(fd, bytes + got, sizeof *value - got);
        if (n == 0)
            return false;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(PreferencesDurabilityTest, EveryAcknowledgedWriteSurvivesSigkill) {
    Testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(file, fds[1]);
    }
    close(fds[1]);

    std::vector<int> acknowledged;
    int value = 0;
    while (acknowledged.size() < 150 && readAck(fds[0], &value))
        acknowledged.push_back(value);
    kill(child, SIGKILL);
    // Writes acknowledged between the last read and the kill are still in the pipe.
    while (readAck(fds[0], &value))
        acknowledged.push_back(value);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped before it was killed";
    ASSERT_GE(acknowledged.size(), 150u);

    ScopedLogCapture log;
    auto store = PreferencesStore::open(file);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_FALSE(log.containsFragment("damaged"));
    for (const int i : acknowledged)
        ASSERT_EQ(store->getInt("key" + std::to_string(i), -1), i) << "lost write " << i;
    // The large value is the last acknowledged one, or the one after if its flush returned
    // just before the kill and its acknowledgement was never sent.
    const int lastLarge = acknowledged.back() / 25 * 25;
    const std::string stored = store->getString("LastGame");
    ASSERT_GT(stored.size(), std::size_t{1} << 20);
    EXPECT_EQ(stored.substr(0, 1 << 20), std::string(1 << 20, 'L'));
    const int storedIndex = std::stoi(stored.substr(1 << 20));
    EXPECT_TRUE(storedIndex == lastLarge || storedIndex == lastLarge + 25) << storedIndex;
}

} // namespace
} // namespace Engine
