#include "framework/PlayerPrefs.h"

#include "TempFolder.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using namespace Norvell;

namespace {

// The process-wide file: configured once, then every operation reaches the same table.
TEST(PlayerPrefs, IsConfiguredBeforeFirstUseAndThenFixed) {
    CardoraTest::TempFolder folder;
    PlayerPrefsOptions options = PlayerPrefs::DefaultOptions();
    EXPECT_EQ(options.keyConstant.size(), 4u);
    options.folder = folder.path();
    options.developmentBuild = false;
    ASSERT_TRUE(PlayerPrefs::Configure(options));

    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    PlayerPrefs::Flush();
    EXPECT_EQ(CardoraTest::readFile(folder / "QASettings.ini"), "k : 5 : System.Int32");

    Engine::ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::ConfigureKeyConstant("Zz9z"));
    EXPECT_TRUE(log.containsFragment("PlayerPrefs: the file is already loaded"));
}

} // namespace
