// The log kept in a file beside standard error: every line goes to the file, the file of the
// run before is kept once, the file is the player's alone, and standard error can be narrowed
// to the serious lines without narrowing the file or the capture.

#include "platform/Log.h"
#include "tests/platform_store/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Copies the whole file through its stream buffer, so line ends survive and the searches below can
// match a message up to its newline. A file that cannot be opened reads as an empty string.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    // The log's settings outlive a single test, so the file and the echo level are put back here,
    // also after a failed assertion. This runs before the folder member is destroyed, so the log
    // lets go of its file first.
    void TearDown() override {
        Engine::Log::closeFile();
        Engine::Log::setEchoLevel(Engine::LogLevel::Info);
    }
    Engine::Testing::TempFolder folder;
};

TEST_F(LogFileTest, EachRunStartsAFreshPrivateFileAndKeepsTheOneBefore) {
    const std::filesystem::path file = folder / "game.log";
    const std::filesystem::path previous = folder / "game.log.1";
    // Three runs are the fewest that show a single old file is kept: the third opening moves the
    // second run to game.log.1, where the first run had been.
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_TRUE(Engine::Log::openFile(file));
        Engine::Log::info(std::string(run) + " run");
        Engine::Log::error("trouble");
    }
    Engine::Log::closeFile();
    Engine::Log::info("after the file was closed");

    const std::string last = contents(file);
    EXPECT_NE(last.find(" I third run\n"), std::string::npos) << last;
    EXPECT_NE(last.find(" E trouble\n"), std::string::npos) << last;
    EXPECT_EQ(last.find("second"), std::string::npos);
    EXPECT_EQ(last.find("after the file"), std::string::npos);
    EXPECT_NE(contents(previous).find("second run"), std::string::npos);
    EXPECT_EQ(contents(previous).find("first"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, AFileThatCannotBeMadeChangesNothing) {
    EXPECT_FALSE(Engine::Log::openFile(folder / "no-such-folder" / "game.log"));
    Engine::ScopedLogCapture capture;
    Engine::Log::info("still logged");
    EXPECT_TRUE(capture.contains(Engine::LogLevel::Info, "still logged"));
}

TEST_F(LogFileTest, StandardErrorCanShowOnlyWarningsAndErrors) {
    ASSERT_TRUE(Engine::Log::openFile(folder / "game.log"));
    Engine::Log::setEchoLevel(Engine::LogLevel::Warning);
    Engine::ScopedLogCapture capture;
    testing::internal::CaptureStderr();
    Engine::Log::info("routine");
    Engine::Log::warning("odd");
    Engine::Log::error("bad");
    const std::string shown = testing::internal::GetCapturedStderr();
    // An exact match, so the Info line must be absent and each shown line must start with its
    // level letter.
    EXPECT_EQ(shown, "W odd\nE bad\n");
    EXPECT_TRUE(capture.contains(Engine::LogLevel::Info, "routine"));
    EXPECT_NE(contents(folder / "game.log").find("I routine"), std::string::npos);
}

} // namespace
