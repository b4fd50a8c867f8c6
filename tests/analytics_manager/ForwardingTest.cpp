// What reaches the controllers: the start-up conditions, the settings gates of the class-wide
// operations, the payload readings of the bus messages, and the ad views of the ads seam.

#include "ManagerFixture.h"
#include "ads/adapters/AdViewTracking.h"
#include "analytics/AnalyticBehaviour.h"
#include "framework/MessageData.h"
#include "framework/MessageManager.h"
#include "platform/GameObject.h"

#include <functional>
#include <optional>

namespace AnalyticsTest {
namespace {

using Oskel::AnalyticsManager;
using Oskel::AnalyticsProviders;

// Sends tracking calls in through the manager's static operations, the message bus, the ads seam
// and a screen component, and compares what comes out at the controllers. The fixture's
// controllers note each call as text with their own letter in front, and take() hands over the
// notes and empties them. The settings reached through analytics() decide which calls pass, so a
// test opens the switches it needs. Whole lists are compared, so a stray call fails a test as
// surely as a missing one.
class ForwardingTest : public ManagerTest {
protected:
    // Without JSON the handlers get a null payload, which is not the same as an empty object: a
    // level message is ignored with the first and tracks level 0 with the second.
    void post(std::string_view id, const std::optional<std::string>& json) {
        std::optional<Oskel::MessageData> payload;
        if (json)
            payload = Oskel::MessageData::FromJsonText(*json);
        Oskel::MessageManager::main().PostNotification(id, nullptr, payload ? &*payload : nullptr);
    }
};

TEST_F(ForwardingTest, StartUpNeedsTheModuleAndSomeProvider) {
    // `observes` tells whether the manager listens on the bus after its first frame, and `error`
    // whether it logs that no provider was chosen. A module that is switched off does neither.
    struct Case {
        const char* what;
        bool module;
        std::vector<AnalyticsProviders> providers;
        std::string kochava;
        bool observes;
        bool error;
    };
    const Case cases[] = {
        {"module off", false, {AnalyticsProviders::Kochava}, "", false, false},
        {"no provider at all", true, {}, "", false, true},
        {"a Kochava configuration only", true, {}, "KochavaConfiguration", true, false},
        {"a provider", true, {AnalyticsProviders::Kochava}, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own harness, so its log holds nothing from the others and its manager
        // is gone before the next case.
        Engine::Harness run;
        settings->LoadAnalyticsModule = c.module;
        settings->analyticsProviders = c.providers;
        settings->KochavaConfigurationPrefab = c.kochava;
        run.loadScene("managers", [this](Engine::Scene& scene) {
            scene.createRoot("Analytics")->addComponent<AnalyticsManager>()->settings = settings;
        });
        run.frames(1);
        auto& bus = Oskel::MessageManager::main();
        // The last two cases both expect exactly one observer, so this also shows that a manager
        // leaves the bus when its scene goes; otherwise the count would grow to two.
        EXPECT_EQ(bus.ObserverCount(AnalyticsManager::TrackScreenMessageID), c.observes ? 1u : 0u);
        EXPECT_EQ(bus.ObserverCount(AnalyticsManager::TrackRewardedVideoMessageID),
                  c.observes ? 1u : 0u);
        EXPECT_EQ(run.log().contains(Engine::LogLevel::Error,
                                     "No Analytics Providers selected on Settings file!"),
                  c.error);
    }
    // The two IDs without a handler.
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(AnalyticsManager::TrackBaseMessageID),
              0u);
}

TEST_F(ForwardingTest, EachSwitchGatesItsOperationAndEveryControllerGetsItInOrder) {
    // `call` is the note expected from a controller, without its letter, and `switchOn` changes
    // just the setting that should let `track` through.
    struct Case {
        const char* call;
        std::function<void(Oskel::AnalyticsSettings&)> switchOn;
        std::function<void()> track;
    };
    const Case cases[] = {
        {"TrackScreen(Main Menu)", [](auto& s) { s.homeScreen = true; },
         [] { AnalyticsManager::TrackScreen("Main Menu"); }},
        {"TrackLogin(Mail)", [](auto& s) { s.login = true; },
         [] { AnalyticsManager::TrackLogin("Mail"); }},
        {"TrackInvite(3,Mail)", [](auto& s) { s.invite = true; },
         [] { AnalyticsManager::TrackInvite(3, "Mail"); }},
        {"TrackShare(Mail)", [](auto& s) { s.share = true; },
         [] { AnalyticsManager::TrackShare("Mail"); }},
        {"TrackMovesAdded()", [](auto& s) { s.movesAdded = true; },
         [] { AnalyticsManager::TrackMovesAdded(); }},
        {"TrackObtainedCoins(Shop,5)", [](auto& s) { s.coinsAdded = true; },
         [] { AnalyticsManager::TrackObtainedCoins("Shop", 5); }},
        {"TrackRate(Menu)", [](auto& s) { s.rate = true; },
         [] { AnalyticsManager::TrackRate("Menu"); }},
        {"TrackShowRatePopup(Menu)", [](auto& s) { s.rate = true; },
         [] { AnalyticsManager::TrackShowRatePopup("Menu"); }},
        {"TrackLevelProgression(5)",
         [](auto& s) {
             // Level tracking has no on-off flag. It is opened by a list that contains the level,
             // here 5.
             s.levelsToTrack = std::vector{1, 5, 10};
         },
         [] { AnalyticsManager::TrackLevelProgression(5); }},
        {"TrackAdView4LTV(ironSource,Banner,Main,none)", [](auto& s) { s.trackAdView4LTV = true; },
         [] { AnalyticsManager::TrackAdView4LTV("ironSource", "Banner", "Main", std::nullopt); }},
    };
    start(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Back to the defaults, so that a switch opened by an earlier case cannot let this call
        // through. The manager follows the change without being started again.
        analytics() = Oskel::AnalyticsSettings{};
        // The same call is made with the switch closed and then open, so the setting alone
        // explains the difference.
        c.track();
        EXPECT_TRUE(take().empty()) << "switched off";
        c.switchOn(analytics());
        c.track();
        const std::string call = c.call;
        // The letters follow the order of the controllers, so this checks the order of delivery as
        // well as the text.
        EXPECT_EQ(take(), (std::vector<std::string>{"a:" + call, "b:" + call, "c:" + call}));
    }
}

TEST_F(ForwardingTest, LevelsAreSentOnlyWhenListed) {
    start();
    // No list has been set at this point, and that blocks every level.
    AnalyticsManager::TrackLevelProgression(6);
    // An empty list blocks as well, even for level 0.
    analytics().levelsToTrack = std::vector<int>{};
    AnalyticsManager::TrackLevelProgression(0);
    // The level is listed twice but must be sent once: the list is a test of membership, not a
    // count of sends.
    analytics().levelsToTrack = std::vector{5, 5};
    AnalyticsManager::TrackLevelProgression(6);
    AnalyticsManager::TrackLevelProgression(5);
    EXPECT_EQ(take(), std::vector<std::string>{"a:TrackLevelProgression(5)"});
}

TEST_F(ForwardingTest, MessagesReadTheirPayloadWithDefaultsAndWarnings) {
    const std::string levelWarning =
        "AnalyticsManager.TrackLevelProgression: Incorrect level format";
    const std::string coinsWarning =
        "AnalyticsManager.TrackObtainedCoins: Incorrect obtained coins format";
    // No `call` means that nothing may reach the controller, and an empty `warning` means that
    // none may be logged.
    struct Case {
        std::string_view id;
        std::optional<std::string> payload;
        std::optional<std::string> call;
        std::string warning;
    };
    // A missing or wrongly typed text or amount quietly becomes its default, so a screenName of 7
    // is sent as "ScreenName". Levels and coins are stricter: a level that is not a number becomes
    // 0 with a warning, while a missing one becomes 0 without. Coins need a text origin or the
    // message is dropped; with one, a missing or unreadable amount becomes 0 with a warning.
    const Case cases[] = {
        {AnalyticsManager::TrackScreenMessageID, std::nullopt, "TrackScreen(ScreenName)", ""},
        {AnalyticsManager::TrackScreenMessageID, R"({"screenName":7})", "TrackScreen(ScreenName)",
         ""},
        {AnalyticsManager::TrackScreenMessageID, R"({"screenName":"Menu"})", "TrackScreen(Menu)",
         ""},
        {AnalyticsManager::TrackLoginMessageID, std::nullopt, "TrackLogin(Facebook)", ""},
        {AnalyticsManager::TrackShareMessageID, std::nullopt, "TrackShare(SocialNetwork)", ""},
        {AnalyticsManager::TrackInviteMessageID, std::nullopt, "TrackInvite(1,SocialNetwork)", ""},
        {AnalyticsManager::TrackInviteMessageID, R"({"amount":"two","socialNetwork":"Mail"})",
         "TrackInvite(1,Mail)", ""},
        {AnalyticsManager::TrackInviteMessageID, R"({"amount":4})", "TrackInvite(4,SocialNetwork)",
         ""},
        {AnalyticsManager::TrackRateMessageID, std::nullopt, "TrackRate(Rate)", ""},
        {AnalyticsManager::TrackMovesAddedMessageID, std::nullopt, "TrackMovesAdded()", ""},
        // Level 0 is tracked here, so a message without payload shows that it is ignored.
        {AnalyticsManager::TrackLevelProgressionMessageID, std::nullopt, std::nullopt, ""},
        {AnalyticsManager::TrackLevelProgressionMessageID, R"({})", "TrackLevelProgression(0)", ""},
        {AnalyticsManager::TrackLevelProgressionMessageID, R"({"level":5})",
         "TrackLevelProgression(5)", ""},
        {AnalyticsManager::TrackLevelProgressionMessageID, R"({"level":6})", std::nullopt, ""},
        {AnalyticsManager::TrackLevelProgressionMessageID, R"({"level":"five"})",
         "TrackLevelProgression(0)", levelWarning},
        {AnalyticsManager::TrackObtainedCoinsMessageID, std::nullopt, std::nullopt, ""},
        {AnalyticsManager::TrackObtainedCoinsMessageID, R"({"coins":3})", std::nullopt, ""},
        {AnalyticsManager::TrackObtainedCoinsMessageID, R"({"origin":1,"coins":3})", std::nullopt,
         ""},
        {AnalyticsManager::TrackObtainedCoinsMessageID, R"({"origin":"Shop"})",
         "TrackObtainedCoins(Shop,0)", coinsWarning},
        {AnalyticsManager::TrackObtainedCoinsMessageID, R"({"origin":"Shop","coins":"many"})",
         "TrackObtainedCoins(Shop,0)", coinsWarning},
        {AnalyticsManager::TrackObtainedCoinsMessageID, R"({"origin":"Shop","coins":7})",
         "TrackObtainedCoins(Shop,7)", ""},
        // Declared, but nothing observes them.
        {AnalyticsManager::TrackShowRatePopupMessageID, R"({"origin":"Menu"})", std::nullopt, ""},
        {AnalyticsManager::TrackBaseMessageID, std::nullopt, std::nullopt, ""},
    };
    Oskel::AnalyticsSettings& s = analytics();
    // The switches are all open, so a message that brings no call was stopped by its payload or
    // its missing handler and not by a closed switch.
    s.homeScreen = s.login = s.share = s.invite = s.rate = s.movesAdded = s.coinsAdded = true;
    // Level 6 is left out to show that messages pass the same list as direct calls. Level 0 has to
    // be in it for the unreadable "five" to arrive as 0.
    s.levelsToTrack = std::vector{0, 5};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.payload.value_or("(no payload)"));
        // Drops the log lines of the start-up and of earlier cases, so the warnings counted below
        // belong to this message.
        h.log().take();
        post(c.id, c.payload);
        std::vector<std::string> expected;
        if (c.call)
            expected.push_back("a:" + *c.call);
        EXPECT_EQ(take(), expected);
        // Lines of other levels are passed over, since forwarding also logs at Info level.
        std::vector<Engine::LogLine> warnings;
        for (const Engine::LogLine& line : h.log().take())
            if (line.level == Engine::LogLevel::Warning)
                warnings.push_back(line);
        // Must stop the test on a mismatch, because the text of the first warning is read next.
        ASSERT_EQ(warnings.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_EQ(warnings[0].text, c.warning);
        }
    }
}

TEST_F(ForwardingTest, ALevelMessageIsIgnoredWithoutALevelList) {
    start();
    // The same payload gives a warning in the table above. Its absence here shows that without a
    // list the message is dropped before its level is complained about.
    post(AnalyticsManager::TrackLevelProgressionMessageID, R"({"level":"five"})");
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(h.log().containsFragment("Incorrect level format"));
}

TEST_F(ForwardingTest, BaseAndCrossPromoEventsPassWithoutAGate) {
    start();
    // The settings are left at their defaults throughout, so these events depend on no switch.
    // Without parameters the note has only the name.
    AnalyticsManager::TrackBase("Custom", std::nullopt);
    AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::Shown, "com.example.game");
    // Without a bundle the event still carries parameters, but empty ones: the note ends in {}
    // where the plain event above has nothing.
    AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::NotAvailable,
                                      std::nullopt);
    AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::Downloaded, "x");
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "a:TrackEvent(Custom)",
                          "a:TrackEvent(CrossPromo_Shown,{bundle=com.example.game;})",
                          "a:TrackEvent(CrossPromo_NotAvailable,{})",
                          "a:TrackEvent(CrossPromo_Downloaded,{bundle=x;})",
                      }));
}

TEST_F(ForwardingTest, AdViewsFromTheAdsSeamReachTheControllersWhileTheManagerLives) {
    analytics().trackAdView4LTV = true;
    start(2);
    // The ads side names no manager; the call reaches one through the seam, and its size text
    // arrives unchanged.
    Oskel::AdViewTracking::TrackAdView4LTV("ironSource", "Rewarded Video", "Shop", "320x50");
    EXPECT_TRUE(
        h.log().contains(Engine::LogLevel::Info, "[Oskel] Calling 2 controllers for analytics."));
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "a:TrackAdView4LTV(ironSource,Rewarded Video,Shop,320x50)",
                          "b:TrackAdView4LTV(ironSource,Rewarded Video,Shop,320x50)"}));

    Engine::GameObject::destroy(&manager->gameObject());
    // Lets the destruction take effect before the instance is looked up.
    h.frames(1);
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    // The ad view switch is still open, so the silence comes from the missing manager. Calls made
    // after its end are dropped without an error.
    Oskel::AdViewTracking::TrackAdView4LTV("ironSource", "Banner", "Shop", std::nullopt);
    AnalyticsManager::TrackScreen("Menu");
    EXPECT_TRUE(take().empty());
}

TEST_F(ForwardingTest, ASecondManagerRemovesItsOwnObject) {
    start();
    // A handle turns false once its object is destroyed, where a plain pointer would dangle and
    // could not be tested.
    Engine::Handle<Engine::GameObject> second;
    h.runtime().instantiate(
        [&](Engine::GameObject& object) {
            object.addComponent<AnalyticsManager>()->settings = settings;
            second = &object;
        },
        "Analytics (2)");
    h.frames(1);
    EXPECT_FALSE(second);
    // The first manager stays the instance, and the bus still has one observer. With two, each
    // message would be tracked twice.
    EXPECT_EQ(AnalyticsManager::Instance(), manager);
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(AnalyticsManager::TrackScreenMessageID),
              1u);
}

TEST_F(ForwardingTest, AScreenComponentReportsItsScreenWhenItStarts) {
    // The component's report passes the same switch as a direct TrackScreen call, so without this
    // nothing would arrive.
    analytics().homeScreen = true;
    start();
    h.runtime().instantiate(
        [](Engine::GameObject& object) {
            // The name is set while the object is being built, so it is there by the time the
            // component starts and reports it.
            object.addComponent<Oskel::AnalyticBehaviour>()->screenName = "Main Menu";
        },
        "Screen");
    h.frames(2);
    EXPECT_EQ(take(), std::vector<std::string>{"a:TrackScreen(Main Menu)"});
}

} // namespace
} // namespace AnalyticsTest
