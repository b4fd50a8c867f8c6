// What each controller hands its service for every operation of the controller contract.

#include "analytics/controllers/FirebaseAnalyticsController.h"
#include "tests/analytics_controllers/ControllerScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using CardoraTest::AnalyticsProviders;
using CardoraTest::ControllerScene;
using CardoraTest::takeCalls;
using Oskel::AnalyticsParams;
using Oskel::IAnalyticsController;

using Operation = std::function<void(IAnalyticsController&)>;

// One call on the controller interface, with the name that a failing check prints through
// SCOPED_TRACE.
struct Step {
    const char* name;
    Operation run;
};

// Every operation once, with the values the tables below expect.
const std::vector<Step>& steps() {
    // Built once on the first call and then shared by reference. Positions matter: the expected
    // rows of the first test are matched by index, the silent controllers' test addresses the
    // level step as number 4, and TrackAdView4LTV has to stay last. A step added here needs a row
    // in the first table, and one placed before the level step shifts that index.
    static const std::vector<Step> all = {
        {"TrackScreen", [](IAnalyticsController& c) { c.TrackScreen("Main Menu"); }},
        {"TrackLogin", [](IAnalyticsController& c) { c.TrackLogin("Face Book"); }},
        {"TrackInvite", [](IAnalyticsController& c) { c.TrackInvite(3, "Mail App"); }},
        {"TrackShare", [](IAnalyticsController& c) { c.TrackShare("Chat"); }},
        {"TrackLevelProgression", [](IAnalyticsController& c) { c.TrackLevelProgression(12); }},
        {"TrackMovesAdded", [](IAnalyticsController& c) { c.TrackMovesAdded(); }},
        {"TrackObtainedCoins", [](IAnalyticsController& c) { c.TrackObtainedCoins("Shop", 50); }},
        {"TrackRate", [](IAnalyticsController& c) { c.TrackRate("Menu"); }},
        {"TrackShowRatePopup", [](IAnalyticsController& c) { c.TrackShowRatePopup("Menu"); }},
        {"TrackInterstitial", [](IAnalyticsController& c) { c.TrackInterstitial(100); }},
        {"TrackRewardedVideo", [](IAnalyticsController& c) { c.TrackRewardedVideo(25); }},
        {"TrackEvent retention",
         [](IAnalyticsController& c) { c.TrackEvent("Retention_Day_7_android", std::nullopt); }},
        {"TrackEvent with values",
         [](IAnalyticsController& c) {
             // A string, an integer and a bool in one map. Singular receives them as named
             // parameters, while IronSource receives only the values, joined in order as
             // "|com.example|2|true|".
             c.TrackEvent("CrossPromo_Shown",
                          AnalyticsParams{{"bundle", std::string("com.example")},
                                          {"count", std::int64_t{2}},
                                          {"shown", true}});
         }},
        {"TrackEvent with an empty map",
         [](IAnalyticsController& c) { c.TrackEvent("CrossPromo_Downloaded", AnalyticsParams{}); }},
        {"TrackAdView4LTV",
         [](IAnalyticsController& c) {
             c.TrackAdView4LTV("ironSource", "Interstitial", "WinZone", std::nullopt);
         }},
    };
    return all;
}

// Runs each step on both controllers and compares the exact calls. Spaces turn into underscores in
// event names but stay in parameter values: "Face Book" gives Login_Face_Book, while the screen
// name is still "Main Menu" for Singular. Some arguments are dropped on the way. The invitation
// count 3 reaches neither service, and the coin origin "Shop" reaches only Singular.
TEST(AnalyticsControllers, TheTwoServicesReceiveTheirOwnEventNamesAndParameters) {
    // One row per entry of steps(): the Singular call, the IronSource analytics call.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"singular event Show {\"screenName\":\"Main Menu\"}",
         "ironsource updateCustomActivity Show_Main_Menu {}"},
        {"singular event Login_Face_Book {}", "ironsource updateCustomActivity Login_Face_Book {}"},
        {"singular event Invitation_Mail_App {}",
         "ironsource updateCustomActivity Invitation_Mail_App {}"},
        {"singular event Share_Chat {}", "ironsource updateCustomActivity Share_Chat {}"},
        {"singular event Level_Completed {\"currentLevel\":12}",
         "ironsource updateProgress level_12 {\"state\":\"COMPLETE\",\"score\":0,\"attempt\":1}"},
        {"singular event Moves_Added {}", "ironsource updateCustomActivity Moves_Added {}"},
        {"singular event Coins_Added {\"coins\":50,\"origin\":\"Shop\"}",
         "ironsource updateUserResources Coins {\"consumedAmount\":50,\"placement\":\"Unknown\","
         "\"userAction\":\"Unknown\",\"balance\":0}"},
        {"singular event Rated {\"origin\":\"Menu\"}", "ironsource updateCustomActivity Rated {}"},
        {"singular event Rate_Popup {}", "ironsource updateCustomActivity Rate_Shown {}"},
        {"singular event Ads_Interstitial_100 {}",
         "ironsource updateCustomActivity Interstitial_100 {}"},
        {"singular event Ads_Rewarded_25 {}", "ironsource updateCustomActivity Video_Reward_25 {}"},
        {"singular event Retention_Day_7_android {}",
         "ironsource updateCustomActivity Retention_Day_7_android {}"},
        {"singular event CrossPromo_Shown {\"bundle\":\"com.example\",\"count\":2,\"shown\":true}",
         "ironsource updateCustomActivity CrossPromo_Shown "
         "{\"attribute\":\"|com.example|2|true|\"}"},
        {"singular event CrossPromo_Downloaded {}",
         "ironsource updateCustomActivity CrossPromo_Downloaded {}"},
        {"", ""},
    };
    // Stops the test when the table and the steps differ in length, since the loop below indexes
    // both with the same number.
    ASSERT_EQ(expected.size(), steps().size());

    // Both providers have to be listed, because a listed place is what keeps a controller's object
    // switched on.
    ControllerScene scene(CardoraTest::analyticsSettings(
        {AnalyticsProviders::Singular, AnalyticsProviders::Ironsource}));
    auto* singular = scene.add(AnalyticsProviders::Singular);
    auto* ironsource = scene.add(AnalyticsProviders::Ironsource);
    // Adding the controllers already initializes them, so those calls and log lines are dropped
    // before the steps begin.
    takeCalls();
    scene.harness.log().take();

    for (std::size_t i = 0; i < steps().size(); ++i) {
        SCOPED_TRACE(steps()[i].name);
        steps()[i].run(*singular);
        steps()[i].run(*ironsource);
        // takeCalls returns the calls of both services in one list, so the wanted lines follow the
        // order of the two runs above: Singular, then IronSource. An empty text stands for no
        // call, which leaves the last row with an empty list.
        std::vector<std::string> want;
        for (const std::string& line : {expected[i].first, expected[i].second})
            if (!line.empty())
                want.push_back(line);
        // The journal is emptied at each step, so a call made under the wrong step fails there and
        // does not carry over unnoticed.
        EXPECT_EQ(takeCalls(), want);
    }
    // The log is read once, after the loop. Two lines in total mean that no other step logged
    // anything at info level.
    std::vector<std::string> logged = scene.infoLines();
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "[Oskel] TrackAdView4LTV not implemented in SingularAnalyticsController",
                          "[Oskel] TrackAdView4LTV not implemented in "
                          "IronsourceAnalyticsController"}));
}

// These controllers send nothing to a service, so the base class's "not implemented" lines are the
// only trace of a call. Facebook and Tenjin swallow the events but still reach the base for the ad
// view. Kochava does the reverse: its events fall through to the base line and its ad view is
// silent.
TEST(AnalyticsControllers, TheSilentControllersSendNothingAndLogOnlyTheBaseLines) {
    const std::string trackEvent = "[Oskel] TrackEvent not implemented in ";
    const std::string adView = "[Oskel] TrackAdView4LTV not implemented in ";
    struct Row {
        AnalyticsProviders provider;
        const char* className;
        // Whether each step of steps() ends in the base TrackEvent line.
        std::vector<bool> trackEventLine;
        bool adViewLine;
    };
    // One flag for each step except the last, which has adViewLine instead. With 15 steps that
    // makes 14 flags.
    const std::vector<bool> none(steps().size() - 1, false);
    std::vector<bool> kochava(steps().size() - 1, true);
    // Index 4 is TrackLevelProgression in steps().
    kochava[4] = false; // level progression does nothing
    const std::vector<Row> rows = {
        {AnalyticsProviders::Facebook, "FacebookAnalyticsController", none, true},
        {AnalyticsProviders::Kochava, "KochavaAnalyticsController", kochava, false},
        {AnalyticsProviders::Tenjin, "TenjinAnalyticsController", none, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        ControllerScene scene(CardoraTest::analyticsSettings({row.provider}));
        auto* controller = scene.add(row.provider);
        ASSERT_NE(controller, nullptr);
        // Drops what creation and initialization logged, so the first step sees only its own
        // lines.
        scene.harness.log().take();
        for (std::size_t i = 0; i < steps().size(); ++i) {
            SCOPED_TRACE(steps()[i].name);
            steps()[i].run(*controller);
            // True only for the last index, 14 of 15 steps. The conditional below then reads
            // adViewLine and never touches trackEventLine[14], which would lie past the end.
            bool isAdView = i + 1 == steps().size();
            bool logs = isAdView ? row.adViewLine : row.trackEventLine[i];
            std::vector<std::string> want;
            if (logs)
                want.push_back((isAdView ? adView : trackEvent) + row.className);
            EXPECT_EQ(scene.infoLines(), want);
        }
        // Checked once after all the steps, so it covers initialization as well as every
        // operation.
        EXPECT_TRUE(takeCalls().empty());
        EXPECT_FALSE(controller->IsInitialized());
    }
}

TEST(AnalyticsControllers, FirebaseIsTheBareBaseAndNeverInitializes) {
    // Firebase is not among the listed providers. A controller that checks its Order would switch
    // the object off here, so the object staying active shows that this one makes no such check.
    ControllerScene scene(CardoraTest::analyticsSettings({AnalyticsProviders::Singular}));
    // The factory never makes one; a scene may place it, and then it registers.
    EXPECT_EQ(Oskel::AddAnalyticsController(*scene.object, AnalyticsProviders::Firebase), nullptr);
    auto* firebase = scene.object->addComponent<Oskel::FirebaseAnalyticsController>();
    // One frame is run before the manager's list is read, so that the placed component has
    // registered itself.
    scene.harness.frames(1);
    EXPECT_TRUE(scene.object->activeSelf()) << "it runs no Order check";
    EXPECT_EQ(scene.manager->analyticsControllers(), std::vector<IAnalyticsController*>{firebase});
    scene.harness.log().take();
    firebase->TrackScreen("Main Menu");
    firebase->TrackInterstitial(100);
    // The parentheses select the vector constructor that takes a count, giving two equal lines.
    // TrackScreen and TrackInterstitial each end in the base TrackEvent once.
    EXPECT_EQ(scene.infoLines(),
              (std::vector<std::string>(
                  2, "[Oskel] TrackEvent not implemented in FirebaseAnalyticsController")));
    EXPECT_TRUE(takeCalls().empty());
}

} // namespace
