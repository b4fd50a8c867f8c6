#include "framework/PlayerPrefs.h"

#include "TempFolder.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

#include <gtest/gtest.h>

using namespace Norvell;

namespace {

// The process-wide file: configured once, then every operation reaches the same table.
TEST(PlayerPrefs, IsConfiguredBeforeFirstUseAndThenFixed) {
    CardoraTest::TempFolder folder;
    // The key's constant half comes from the packaged settings asset.
    CardoraTest::writeFile(folder / "KobuSettings.json", R"({"playerPrefsKeyConstant":"Qw3e"})");
    Engine::Application::setAssetsPath(folder.path());
    PlayerPrefsOptions options = PlayerPrefs::DefaultOptions();
    Engine::Application::setAssetsPath({});
    EXPECT_EQ(options.keyConstant, "Qw3e");
    options.folder = folder.path();
    options.developmentBuild = false;
    ASSERT_TRUE(PlayerPrefs::Configure(options));

    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    PlayerPrefs::Flush();
    EXPECT_EQ(CardoraTest::readFile(folder / "QASettings.ini"), "k : 5 : System.Int32");

    Engine::ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::ConfigureKeyConstant("Zz9z"));
    EXPECT_TRUE(log.containsFragment("PlayerPrefs: the file is already loaded"));

    // The file outlives the engine store it was loaded with: an older value still moves over
    // from whichever store is installed now, never from the one that is gone.
    {
        auto replaced = Engine::PreferencesStore::openInMemory();
        replaced->setString("older", "from the store installed now");
        Engine::installPrefs(std::move(replaced));
    }
    EXPECT_EQ(PlayerPrefs::GetString("older"), "from the store installed now");
    EXPECT_FALSE(Engine::prefs().hasKey("older"));
}

} // namespace
