// The settings window's two data buttons, pressed through the driver in a running table.

#include "table/PlayerDataBackup.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "tests/framework/TempFolder.h"
#include "tests/support/DriverRun.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Cardora::Controller::KlondikeCardLogic;
using Cardora::Controller::KlondikeUndoPerformer;
using CardoraTest::readFile;
using CardoraTest::writeFile;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// The line under the data buttons, shown or not.
std::string statusLine(Engine::Runtime& runtime) {
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder())
        for (const std::unique_ptr<Engine::GameObject>& root : scene->roots())
            if (Engine::GameObject* object = root->findInChildren("DataStatus"))
                if (auto* text = object->getComponent<Engine::Text>())
                    return text->text();
    return "<no status line>";
}

std::string savedGame() {
    return Engine::prefs().getString(KlondikeUndoPerformer::kLastGameKey, "<none>");
}

int movesOf(const std::string& state) {
    return Engine::Json::Document::parse(state).root()["moves"].asInt(-1);
}

} // namespace

TEST(SettingsButtons, ExportThenImportBringsBackTheGameAndTheOldTableWritesNothingOverIt) {
    CardoraTest::TempFolder folder;
    const fs::path data = folder / "data";
    const fs::path home = folder / "home";
    fs::create_directories(home);
    ASSERT_EQ(::setenv("HOME", home.c_str(), 1), 0);
    const fs::path backup = home / Cardora::App::kHomeBackupName;

    CardoraTest::DriverRun<KlondikeCardLogic> run(
        Engine::PreferencesStore::open(data / "preferences.db"));
    // After the harness, which gives every run a data folder of its own.
    Engine::Application::setPersistentDataPath(data);
    run.state("open klondike");
    run.state(CardoraTest::dealLine(CardoraTest::identityPermutation(52)));
    const int exportedMoves = movesOf(run.state("stock"));
    run("pause");
    run("resume");
    const std::string exportedGame = savedGame();
    ASSERT_NE(exportedGame, "<none>");

    run.state("press OnClickSettingBtn");
    run("advance 0.5");
    run.state("press OnClickExportData");
    EXPECT_THAT(statusLine(run.harness.runtime()), HasSubstr("Exported"));
    EXPECT_THAT(statusLine(run.harness.runtime()), HasSubstr("~/cardora-backup.json"));
    ASSERT_TRUE(fs::exists(backup));
    const std::string backupText = readFile(backup);

    // The game goes on and is saved again.
    run.state("press OnClickSettingLayerCloseBtn");
    run("advance 0.5");
    run.state("stock");
    run.state("stock");
    run("pause");
    run("resume");
    const std::string laterGame = savedGame();
    ASSERT_NE(laterGame, exportedGame);

    // A file of a newer version is refused on screen, and the table stays as it is.
    writeFile(backup, R"({"format":"cardora-backup","version":7,"store":{},"settings":{}})");
    run.state("press OnClickSettingBtn");
    run("advance 0.5");
    std::string refused = run.state("press OnClickImportData");
    EXPECT_THAT(statusLine(run.harness.runtime()), HasSubstr("Nothing was imported"));
    EXPECT_THAT(statusLine(run.harness.runtime()), HasSubstr("newer Cardora"));
    EXPECT_THAT(refused, HasSubstr("\"_settingLayer\""));
    EXPECT_EQ(savedGame(), laterGame);

    writeFile(backup, backupText);
    run.state("press OnClickImportData");
    EXPECT_EQ(savedGame(), exportedGame);
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(data))
        keptAside |= entry.path().filename().string().rfind("before-import-", 0) == 0;
    EXPECT_TRUE(keptAside);

    // The table was built anew: it offers the imported game, and neither a pause nor the
    // seconds that go by write the old one back.
    run("advance 1");
    const std::string offered = run.state("state");
    EXPECT_THAT(offered, HasSubstr("\"_continueLayer\""));
    run("pause");
    run("advance 3");
    EXPECT_EQ(savedGame(), exportedGame);
    EXPECT_THAT(statusLine(run.harness.runtime()), HasSubstr("Imported"));
    run("resume");
    run.state("press OnClickContinueYesBtn");
    run("advance 1");
    EXPECT_EQ(movesOf(run.state("state")), exportedMoves);
}
