// The advertisement manager in the running game, through the driver: the start-up scene makes
// it, the table's new games ask it for ads, and the stand-in ad network shows them.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "core/GameManager.h"
#include "framework/PauseMusic.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/StandInAdNetwork.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Member order matters: the driver holds the harness's runtime, so the harness comes before it.
// Destruction runs backwards, which leaves the data folder in place until the driver and the
// harness are gone.
struct AdsRun {
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    // `network` is the stand-in network's "ad-network.json"; the table's first-start window
    // is already seen, so its buttons are not covered.
    explicit AdsRun(const std::string& network) {
        // The empty in-memory store goes in first, because the commands below write preferences
        // into it. Scenes and commands must be registered before the first command line, and
        // FirstPlay must be set before the boot. The closing advance of 3 leaves room for the load
        // delays used here, 0.5 at most.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        CardoraTest::writeFile(data.path() / "ad-network.json", network);
        // The settings list a single provider by number, 2, which the "ads" command reports as
        // Ironsource.
        CardoraTest::writeFile(data.path() / "settings.json",
                               R"({"sceneToLoad": "klondike", "animationTime": 1,
                                   "advertisementProviders": [2], "fromLevel": 0,
                                   "Ironsource_AppKeyAndroid": "key", "Ironsource_AppKeyIOS": "key"})");
        (*this)("prefs set FirstPlay int 1");
        (*this)("boot " + (data.path() / "settings.json").string());
        (*this)("consent accept");
        // Three games played already: the next new game is the fourth, which the gate lets by.
        (*this)("prefs set ContadorNiveles int 3");
        (*this)("advance 3");
    }
    // The store is global, so a fresh one replaces it and the preferences written here do not
    // reach the next test.
    ~AdsRun() { Engine::installPrefs(Engine::PreferencesStore::openInMemory()); }

    // Returns the raw answer. A refused command shows up as text containing "error", which is why
    // callers search for that word.
    std::string operator()(const std::string& line) { return driver.execute(line); }
    Engine::Json::Document json(const std::string& line) {
        std::string answer = driver.execute(line);
        Engine::Json::Document document = Engine::Json::Document::parse(answer);
        // An ASSERT cannot be used in a function that returns a value, so a bad answer is recorded
        // here and the test carries on with the document as it is.
        EXPECT_TRUE(document.ok()) << line << " → " << answer;
        return document;
    }
    // Starting a game takes two presses, the play button and then the random choice, and both must
    // be accepted for the ad request to be reached.
    void newGame() {
        EXPECT_EQ((*this)("press OnClickPlayBtn").find("error"), std::string::npos);
        EXPECT_EQ((*this)("press OnClickModalRandom").find("error"), std::string::npos);
    }
    // Gives null when the scene has no music pauser, so callers assert on the result before using
    // it.
    Engine::AudioSource* music() {
        auto* pauser = harness.runtime().findObjectOfType<Oskel::PauseMusic>();
        return pauser ? pauser->getComponent<Engine::AudioSource>() : nullptr;
    }
};

bool isNull(const Engine::Json::Value& value) {
    return value.isNull();
}

TEST(DriverAds, TheMusicPausesForAFullScreenAdAndResumesWhenItCloses) {
    AdsRun run(R"({"fillRate": 1, "loadDelay": 0.5, "countdown": 2})");
    Engine::Json::Document before = run.json("ads");
    ASSERT_TRUE(before.root()["manager"].asBool());
    ASSERT_EQ(before.root()["adapters"].size(), 1u);
    EXPECT_EQ(before.root()["adapters"][0].asString(), "Ironsource");
    Engine::AudioSource* music = run.music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    // The volume is remembered rather than assumed, so the check after closing holds for whatever
    // level the game started with.
    const float volume = Engine::AudioListener::volume();

    run.newGame();
    Engine::Json::Document open = run.json("ads");
    EXPECT_EQ(open.root()["open"].asString(), "interstitial");
    // The ad silences the game in two ways, by pausing the music source and by setting the
    // listener volume to zero, and closing it must undo both.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    // The bottom bar stands clear of the banner strip below it.
    auto* session = run.harness.runtime().findObjectOfType<Cardora::Controller::GameManager>();
    // The session and its panel are both checked first, since the next line dereferences them.
    ASSERT_TRUE(session && session->_bottomPanel);
    EXPECT_FLOAT_EQ(session->_bottomPanel->anchoredPosition().y,
                    Engine::StandInAdNetwork::BannerStripHeight);

    Engine::Json::Document closed = run.json("ad close");
    EXPECT_TRUE(isNull(closed.root()["open"]));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), volume);
    EXPECT_NE(run("logs").find("AnalyticsManager.TrackInterstitial"), std::string::npos);
}

TEST(DriverAds, ANetworkThatNeverFillsLeavesTheGamePlayingWithoutAds) {
    AdsRun run(R"({"fillRate": 0, "loadDelay": 0.5, "errorCodes": [509, 510, 1037]})");
    const float volume = Engine::AudioListener::volume();
    // The start-up log is read and dropped here; the lines checked below come from a read made
    // after the new game.
    run("logs");
    run.newGame();
    EXPECT_TRUE(isNull(run.json("ads").root()["open"]));
    std::string logs = run("logs");
    // The gate and the supply of ads are separate: the fourth game is let by, and only then is no
    // interstitial found.
    EXPECT_NE(logs.find("WILL SHOW INTERSTITIAL = True"), std::string::npos);
    EXPECT_NE(logs.find("OSKEL: NO Interstitial ready"), std::string::npos);
    // Nothing opened, so the volume must not have moved. Muting at the request rather than at the
    // opening would leave the game silent.
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), volume);
    EXPECT_NE(run("ad close").find("No full-screen ad is open"), std::string::npos);
    // The table plays on.
    EXPECT_EQ(run("stock").find("error"), std::string::npos);
}

TEST(DriverAds, ARewardedUndoRefillIsEarnedOnlyByWatchingToTheEnd) {
    AdsRun run(R"({"fillRate": 1, "loadDelay": 0.5, "videoLength": 3})");
    Engine::Json::Document counted = run.json("option counted-undo on");
    EXPECT_TRUE(counted.root()["undo"]["countable"].asBool());
    EXPECT_EQ(counted.root()["undo"]["available"].asInt(), 3);
    // Four stock moves against three undos leave one move on the table when the count reaches 0,
    // so the next press still has something to take back.
    for (int i = 0; i < 4; ++i)
        run("stock");
    for (int i = 0; i < 3; ++i)
        run("undo");
    EXPECT_EQ(run.json("state").root()["undo"]["available"].asInt(), 0);

    // Out of undos, the next press offers the video.
    run("undo");
    // The press that finds no undos left opens the video. The ASSERT stops the test here if it did
    // not, since the commands below need an open ad.
    ASSERT_EQ(run.json("ads").root()["open"].asString(), "rewarded");
    // Leaving early closes the video without a reward, so the count stays at 0.
    run("ad leave");
    EXPECT_EQ(run.json("state").root()["undo"]["available"].asInt(), 0);

    // Gives the network time to load another video, whose delay is 0.5, before the second press
    // asks for it.
    run("advance 1");
    run("undo");
    ASSERT_EQ(run.json("ads").root()["open"].asString(), "rewarded");
    Engine::Json::Document watched = run.json("ad watch");
    EXPECT_TRUE(isNull(watched.root()["open"]));
    // Watching to the end takes the count from 0 to 2, one fewer than the 3 at the start.
    EXPECT_EQ(run.json("state").root()["undo"]["available"].asInt(), 2);

    Engine::Json::Document off = run.json("option counted-undo off");
    EXPECT_FALSE(off.root()["undo"]["countable"].asBool());
    // A value other than on or off must be answered with an error.
    EXPECT_NE(run("option counted-undo maybe").find("error"), std::string::npos);
}

} // namespace

namespace {

// The session's own count of games is the level: the prime selector lets an interstitial by on
// the fourth, sixth, eighth, ninth and tenth game, never on the first three, the fifth or the
// seventh.
TEST(DriverAds, TheGamesOfASessionMeetThePrimeSelector) {
    AdsRun run(R"({"fillRate": 1, "loadDelay": 0.2, "countdown": 1})");
    // The fixture left the count at 3; setting it back to 0 makes game n meet the gate as level n.
    run("prefs set ContadorNiveles int 0");
    std::string shownOn;
    for (int game = 1; game <= 10; ++game) {
        run.newGame();
        // One advance covers the load delay of 0.2, and the same wait after closing lets the next
        // ad load before the following game.
        run("advance 1");
        if (!isNull(run.json("ads").root()["open"])) {
            shownOn += std::to_string(game) + " ";
            // Each ad must be closed before the next round, otherwise it would still be reported
            // as open and credited to the wrong game.
            EXPECT_EQ(run("ad close").find("error"), std::string::npos) << "game " << game;
            run("advance 1");
        }
    }
    EXPECT_EQ(shownOn, "4 6 8 9 10 ");
}

TEST(DriverAds, BeforeTheStartUpThereIsNoManagerAndTheTablePlaysWithoutAds) {
    // The run is built by hand because the fixture's constructor boots the game, and this test
    // needs the state before that.
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Cardora::App::registerGameScenes(harness.runtime().scenes());
    Cardora::App::registerAllCommands(driver);
    driver.execute("prefs set FirstPlay int 1");

    Engine::Json::Document before = Engine::Json::Document::parse(driver.execute("ads"));
    // The fallback of true makes a missing field fail the check instead of passing as false.
    EXPECT_FALSE(before.root()["manager"].asBool(true));
    EXPECT_EQ(before.root()["adapters"].size(), 0u);
    // Opens the table directly, without the start-up scene that makes the manager, so the requests
    // of the new game find nobody to serve them.
    driver.execute("open klondike");
    EXPECT_EQ(driver.execute("press OnClickPlayBtn").find("error"), std::string::npos);
    EXPECT_EQ(driver.execute("press OnClickModalRandom").find("error"), std::string::npos);
    Engine::Json::Document after = Engine::Json::Document::parse(driver.execute("ads"));
    EXPECT_TRUE(isNull(after.root()["open"]));
    EXPECT_FALSE(after.root()["banner"]["shown"].asBool(true));
    EXPECT_EQ(driver.execute("stock").find("error"), std::string::npos);
    // The checks above are EXPECTs, so this line is reached even after a failure. An ASSERT added
    // before it would return early and leave the store to the next test.
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
}

} // namespace
