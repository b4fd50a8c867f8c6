// The rate prompt through the whole program, launch after launch on one data folder: the
// store's review sheet pressed through the driver, play time carried by quits only, and the
// Amazon store's own dialog with its rate button.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/WallClock.h"
#include "tests/framework/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Json::Document;

// One launch of the program. The stores stay installed between launches of one test: the
// framework file of a process is loaded once, as in the one launch of a real process.
struct Launch {
    // The driver is built on the harness's runtime, so the harness has to be declared first; it is
    // then also destroyed last.
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    // The order matters: the data path and the commands come before the first command runs, and
    // the settings file and the FirstPlay preference are in place before boot reads them.
    Launch(const std::filesystem::path& data, const std::string& settings) {
        Engine::Application::setPersistentDataPath(data);
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        CardoraTest::writeFile(data / "settings.json", settings);
        driver.execute("prefs set FirstPlay int 1");
        driver.execute("boot " + (data / "settings.json").string());
    }
    ~Launch() { Engine::WallClock::reset(); }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    bool sheetShown() { return review()["sheet"].asBool(); }
    bool dialogShown() { return review()["rateDialog"].asBool(); }
    // Asks for the program's state anew on each call. The parsed document is kept in a member, so
    // it outlives the return of the value taken from it; the next call replaces it.
    Engine::Json::Value review() {
        _state = Document::parse(driver.execute("state"));
        return _state.root()["review"];
    }
    // Reads a key of the framework preferences file through the driver. The fallback of -1 keeps
    // an answer without a number apart from a stored 0.
    double file(const std::string& key) {
        Document answer = Document::parse(driver.execute("fprefs get " + key));
        return answer.root()["value"].asDouble(-1);
    }
    bool logged(const std::string& fragment) {
        return driver.execute("logs").find(fragment) != std::string::npos;
    }

private:
    Document _state;
};

// The argument is pasted in as it stands, so it must be a complete JSON object, braces included.
std::string settingsWith(const std::string& rateSettings) {
    return R"({"sceneToLoad": "klondike", "animationTime": 1, "LoadRateManager": true,
        "androidIcon": "Sprites/UI/app_icon", "rateSettings": )" +
           rateSettings + "}";
}

class RateDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened once per test and before any launch, so the launches of one test share their
        // preferences while another test gets a fresh folder.
        Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
    }
    // The framework file outlives the launches of a test; the next test of this process starts
    // from an empty one.
    void TearDown() override { Norvell::PlayerPrefs::DeleteAll(); }
    CardoraTest::TempFolder data;
};

TEST_F(RateDriver, TheSheetComesAtTheSetLaunchAndIsPressedLikeAPlayer) {
    const std::string settings = settingsWith(R"({"afterNumLaunches": 2})");
    {
        Launch first(data.path(), settings);
        // Consent is given in the first launch alone; the second reaches its sheet without asking
        // for it again.
        first("consent accept");
        EXPECT_FALSE(first.sheetShown());
        // The raw key is spelled out, so renaming it in the manager, which would lose the counts
        // of existing players, fails here.
        EXPECT_EQ(first.file("OSKEL_numAppLaunch"), 1);
        first("quit");
    }
    Launch second(data.path(), settings);
    EXPECT_TRUE(second.sheetShown());
    // A press on a control that lies under something else is answered with a text containing
    // "covered".
    EXPECT_NE(second("press OnClickSettingBtn").find("covered"), std::string::npos)
        << "the sheet covers the table";
    second("press ReviewSheet.Star5");
    second("press ReviewSheet.Submit");
    // Gives the sheet the time it stays open for its thanks after the submission.
    second("advance 2");
    EXPECT_FALSE(second.sheetShown());
    EXPECT_TRUE(second.logged("StandInStoreReview: review flow finished"));
    EXPECT_EQ(second.file("RateManager::rated"), 0) << "the store tells nothing";
}

TEST_F(RateDriver, PlayTimeOfRunsEndedByAQuitBringsTheTimeTrigger) {
    // The time trigger alone, with a threshold of one minute, that is 60 s.
    const std::string settings = settingsWith(
        R"({"useFirstTrigger": true, "useNumLaunches": false, "firstTriggerInMinutes": 1})");
    {
        Launch first(data.path(), settings);
        first("consent accept");
        first("advance 30");
        first("quit");
    }
    // A temporary launch that exists just to read the file. It is never quit, so it adds no play
    // time of its own.
    const double afterFirst = Launch(data.path(), settings).file("RateManager::gameTime");
    EXPECT_GT(afterFirst, 30);
    EXPECT_LT(afterFirst, 40);
    {
        Launch unquit(data.path(), settings);
        EXPECT_FALSE(unquit.sheetShown());
        // Had these 60 s counted, the total would pass 90 s and the next launch would show the
        // sheet.
        unquit("advance 60");
    }
    {
        Launch quitted(data.path(), settings);
        EXPECT_FALSE(quitted.sheetShown()) << "the run that did not quit did not count";
        // The saved time was above 30 s, so another 30 s ended by a quit bring it past the
        // threshold for the launch after this one.
        quitted("advance 30");
        quitted("quit");
    }
    Launch due(data.path(), settings);
    EXPECT_TRUE(due.sheetShown());
    due("quit");
    // The first threshold of 60 s plus the 20-minute interval of 1200 s, stored when the trigger
    // fired.
    EXPECT_NEAR(due.file("RateManager::showTime"), 60 + 1200, 5);
}

TEST_F(RateDriver, TheAmazonDialogsRateButtonOpensTheStorePage) {
    // Written before the launch: at API level 20 the Amazon settings lead to the custom dialog,
    // not to the review flow.
    CardoraTest::writeFile(data.path() / "store-review.json", R"({"apiLevel": 20})");
    const std::string amazon = "https://www.amazon.com/gp/mas/dl/android?p=com.cardora.solitaire";
    // Unlike the tests that register a small dialog of their own, this one names a dialog template
    // the program itself provides.
    const std::string settings =
        settingsWith(R"({"afterNumLaunches": 1, "isAmazonStore": true, "rateAmazonURL": ")" +
                     amazon + R"(", "rateDialog": "Prefabs/RateDialog"})");
    Launch launch(data.path(), settings);
    launch("consent accept");
    launch("advance 1");
    ASSERT_TRUE(launch.dialogShown());
    EXPECT_FALSE(launch.sheetShown());
    EXPECT_NE(launch("press OnClickSettingBtn").find("covered"), std::string::npos)
        << "the dialog covers the whole table";
    // The driver presses by handler name, so this is the dialog's rate button.
    launch("press RateManager.rateEvent");
    EXPECT_FALSE(launch.dialogShown());
    EXPECT_TRUE(launch.logged("Opening address: " + amazon));
    // The dialog's own button sets the mark, unlike a submission on the store's sheet, which
    // leaves it at 0.
    EXPECT_EQ(launch.file("RateManager::rated"), 1);
}

} // namespace
