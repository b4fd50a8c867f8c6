// Creation, registration, the Order check and each service's initialization.

#include "analytics/controllers/AnalyticsUserId.h"
#include "analytics/controllers/SingularAnalyticsController.h"
#include "framework/PlayerPrefs.h"
#include "platform/FileRead.h"
#include "tests/analytics_controllers/ControllerScene.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using CardoraTest::AnalyticsProviders;
using CardoraTest::ControllerScene;
using CardoraTest::takeCalls;
using Oskel::IAnalyticsController;

// Follows one object through adding, finding and removing its controllers. Pointer equality is the
// test for reuse: a second add for the same provider has to return the existing component, not a
// second one.
TEST(ControllerFactory, AddsReusesAndRemovesTheControllerOfEachProvider) {
    ControllerScene scene(CardoraTest::analyticsSettings(
        {AnalyticsProviders::Facebook, AnalyticsProviders::Kochava, AnalyticsProviders::Singular,
         AnalyticsProviders::Tenjin, AnalyticsProviders::Ironsource}));
    Engine::GameObject& object = *scene.object;
    std::vector<IAnalyticsController*> added;
    for (AnalyticsProviders provider :
         {AnalyticsProviders::Facebook, AnalyticsProviders::Kochava, AnalyticsProviders::Singular,
          AnalyticsProviders::Tenjin, AnalyticsProviders::Ironsource}) {
        IAnalyticsController* controller = Oskel::AddAnalyticsController(object, provider);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(dynamic_cast<Oskel::BaseAnalyticsController*>(controller)->provider(), provider);
        EXPECT_EQ(Oskel::AddAnalyticsController(object, provider), controller) << "reused";
        EXPECT_EQ(Oskel::FindAnalyticsController(object, provider), controller);
        // Kept in the order of creation, to be compared with the manager's own list. The repeated
        // add above must leave no duplicate there, so exactly five entries are expected.
        added.push_back(controller);
    }
    EXPECT_EQ(scene.manager->analyticsControllers(), added) << "registered once, in order";
    // For a number that matches no supported provider the factory returns null.
    EXPECT_EQ(Oskel::AddAnalyticsController(object, static_cast<AnalyticsProviders>(42)), nullptr);

    // Index 2 is Singular, the third provider added. Removal returns the controller it took away,
    // and a second removal finds nothing and returns null.
    EXPECT_EQ(Oskel::RemoveAnalyticsController(object, AnalyticsProviders::Singular), added[2]);
    EXPECT_EQ(Oskel::FindAnalyticsController(object, AnalyticsProviders::Singular), nullptr);
    EXPECT_EQ(Oskel::RemoveAnalyticsController(object, AnalyticsProviders::Singular), nullptr);
    // FindAnalyticsController stops seeing the controller at once, but the manager's list and the
    // SDK child object are checked only after a frame, when the destruction has been carried out.
    scene.harness.frames(1);
    added.erase(added.begin() + 2);
    EXPECT_EQ(scene.manager->analyticsControllers(), added) << "left the list when destroyed";
    EXPECT_EQ(object.findChild(Oskel::SingularAnalyticsController::SdkObjectName), nullptr)
        << "its SDK object goes with it";
}

TEST(AnalyticsControllers, AnUnlistedProviderSwitchesOffItsObjectAtInit) {
    for (AnalyticsProviders provider :
         {AnalyticsProviders::Facebook, AnalyticsProviders::Kochava, AnalyticsProviders::Singular,
          AnalyticsProviders::Tenjin, AnalyticsProviders::Ironsource}) {
        SCOPED_TRACE(static_cast<int>(provider));
        // The other provider must differ from the one under test, or the second scene would list
        // it after all. Tenjin is the usual choice and Facebook takes over when Tenjin itself is
        // tested.
        AnalyticsProviders other = provider == AnalyticsProviders::Tenjin
                                       ? AnalyticsProviders::Facebook
                                       : AnalyticsProviders::Tenjin;
        {
            // The inner block ends this scene before the unlisted one is built, so the two are
            // never alive together.
            ControllerScene listed(CardoraTest::analyticsSettings({other, provider}));
            // Order is the zero-based place in the settings' provider list. In {other, provider}
            // that is 1, and for a provider that is not listed it is -1.
            EXPECT_EQ(listed.add(provider)->Order(), 1);
            EXPECT_TRUE(listed.object->activeSelf());
        }
        // The listed scene may have sent initialization calls. They are dropped here so that the
        // empty check below speaks for the unlisted controller alone.
        takeCalls();
        ControllerScene unlisted(CardoraTest::analyticsSettings({other}));
        auto* controller = unlisted.add(provider);
        EXPECT_EQ(controller->Order(), -1);
        EXPECT_FALSE(unlisted.object->activeSelf());
        EXPECT_FALSE(controller->IsInitialized());
        EXPECT_TRUE(takeCalls().empty()) << "nothing reaches a service";
    }
}

// The consent answer is inverted on its way to limitDataSharing: true gives "limited":false, and
// false gives "limited":true. The opt-in call is made only with consent. The lists are compared in
// order, so privacy and user id must come before initialize, and the key and secret show up only
// as flags saying that they were given.
TEST(AnalyticsControllers, SingularStartsWithTheConsentAnswerAndTheStoredUserId) {
    struct Case {
        bool consent;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {true,
         {"singular limitDataSharing limitDataSharing {\"limited\":false}",
          "singular trackingOptIn trackingOptIn {}",
          "singular setCustomUserId setCustomUserId {\"customUserId\":\"player-7\"}",
          "singular initialize initialize {\"apiKeyGiven\":true,\"apiSecretGiven\":true}"}},
        {false,
         {"singular limitDataSharing limitDataSharing {\"limited\":true}",
          "singular setCustomUserId setCustomUserId {\"customUserId\":\"player-7\"}",
          "singular initialize initialize {\"apiKeyGiven\":true,\"apiSecretGiven\":true}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        auto settings = CardoraTest::analyticsSettings({AnalyticsProviders::Singular});
        settings->analyticsSettings->SingularAPIKey = "key";
        settings->analyticsSettings->SingularAPISecret = "secret";
        ControllerScene scene(settings, c.consent);
        // Stored before the controller is added, because adding it runs the initialization that
        // reads the id.
        Norvell::PlayerPrefs::SetString(Oskel::SingularUserIdKey, "player-7");
        // The scene returns the general interface, while sdk() belongs to the Singular controller,
        // hence the cast.
        auto* singular = dynamic_cast<Oskel::SingularAnalyticsController*>(
            scene.add(AnalyticsProviders::Singular));
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_TRUE(singular->IsInitialized());
        ASSERT_NE(singular->sdk(), nullptr);
        EXPECT_EQ(singular->sdk()->gameObject().name(), "SingularSDKObject");
        // The SDK object is a child of the controller's object.
        EXPECT_EQ(singular->sdk()->gameObject().parent(), scene.object);
        EXPECT_TRUE(singular->sdk()->gameObject().activeSelf());
        EXPECT_EQ(singular->sdk()->apiKey, "key");
        // Removes the stored id again, so it does not carry over into the next pass or another
        // test.
        Norvell::PlayerPrefs::DeleteKey(Oskel::SingularUserIdKey);
    }
}

// Checks the full start sequence in order. Privacy and user id come first, then the three resource
// lists, and initialize closes the sequence. The refused consent passed to the scene appears as
// "value":false, this time without inversion.
TEST(AnalyticsControllers, IronSourceAnalyticsStartsWithPrivacyUserIdAndResources) {
    auto settings = CardoraTest::analyticsSettings({AnalyticsProviders::Ironsource});
    settings->Ironsource_AppKeyAndroid = "app-key";
    // The user actions come from the settings and must arrive with the same names in the same
    // order.
    settings->analyticsSettings->userActions = {"Buy", "Win"};
    ControllerScene scene(settings, false);
    Norvell::PlayerPrefs::SetString(Oskel::SingularUserIdKey, "player-7");
    auto* ironsource = scene.add(AnalyticsProviders::Ironsource);
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "ironsource setUserPrivacy setUserPrivacy {\"restriction\":\"RestrictedData\","
                  "\"value\":false,\"reason\":\"GDPR\"}",
                  "ironsource setAppUserId setAppUserId {\"appUserId\":\"player-7\"}",
                  "ironsource setAppResources setAppResources {\"kind\":\"currencies\","
                  "\"names\":[\"Coins \"]}",
                  "ironsource setAppResources setAppResources {\"kind\":\"userActions\","
                  "\"names\":[\"Buy\",\"Win\"]}",
                  "ironsource setAppResources setAppResources {\"kind\":\"placements\","
                  "\"names\":[\"Unknown\"]}",
                  "ironsource initialize initialize {\"appKeyGiven\":true}"}));
    EXPECT_TRUE(ironsource->IsInitialized());
    Norvell::PlayerPrefs::DeleteKey(Oskel::SingularUserIdKey);
}

// Three initializations, two of Singular and one of IronSource, must produce three different ids.
// The two services do not share a generated id, and Singular does not get its earlier one back
// when it is added again.
TEST(AnalyticsControllers, WithoutAStoredUserIdEveryInitializationDrawsANewGuid) {
    ControllerScene scene(CardoraTest::analyticsSettings(
        {AnalyticsProviders::Singular, AnalyticsProviders::Ironsource}));
    Norvell::PlayerPrefs::DeleteKey(Oskel::SingularUserIdKey);
    // The form of a random version 4 UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b. For example, 3f2a9c10-5b7e-4d21-9a6f-0c1d2e3f4a5b matches.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::vector<std::string> ids;
    // Empties the journal and appends the ids found in it to the shared list, so each call adds
    // only what is new. Singular names the parameter customUserId and IronSource names it
    // appUserId.
    auto collectIds = [&] {
        for (const Engine::StandInAnalyticsCall& call : Engine::StandInAnalytics::takeJournal())
            for (const auto& [key, value] : call.params)
                if (key == "customUserId" || key == "appUserId")
                    ids.push_back(std::get<std::string>(value));
    };
    scene.add(AnalyticsProviders::Singular);
    scene.add(AnalyticsProviders::Ironsource);
    collectIds();
    Oskel::RemoveAnalyticsController(*scene.object, AnalyticsProviders::Singular);
    // Lets the removal finish before Singular is added again, so that the second add goes through
    // a whole new initialization.
    scene.harness.frames(1);
    scene.add(AnalyticsProviders::Singular);
    collectIds();
    // The pairwise checks below index up to 2, so the test stops here unless exactly three ids
    // were collected.
    ASSERT_EQ(ids.size(), 3u);
    for (const std::string& id : ids)
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[1], ids[2]);
    // Generated ids are not written to PlayerPrefs, which is why each initialization draws its
    // own.
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(Oskel::SingularUserIdKey)) << "not stored";
}

TEST(AnalyticsControllers, KeysAndSecretsReachNeitherTheLogNorTheServiceFiles) {
    // Three distinct, recognisable texts, so a match in the output can only come from the setting
    // it was assigned to.
    const std::vector<std::string> secrets = {"singular-key-4f1e", "singular-secret-9d0c",
                                              "ironsource-app-key-77aa"};
    auto settings = CardoraTest::analyticsSettings(
        {AnalyticsProviders::Singular, AnalyticsProviders::Ironsource});
    settings->analyticsSettings->SingularAPIKey = secrets[0];
    settings->analyticsSettings->SingularAPISecret = secrets[1];
    settings->Ironsource_AppKeyAndroid = secrets[2];
    ControllerScene scene(settings);
    // Adding the controller passes the key and secret through initialization, and the tracked
    // screen gives the service file an event as well.
    scene.add(AnalyticsProviders::Singular)->TrackScreen("Main Menu");
    scene.add(AnalyticsProviders::Ironsource)->TrackScreen("Main Menu");

    std::string everything;
    // Log and service files are gathered into one text and searched together. The newline keeps
    // the end of one log line from running into the start of the next.
    for (const Engine::LogLine& line : scene.harness.log().take())
        everything += line.text + "\n";
    for (std::string_view service :
         {Engine::StandInAnalytics::Singular, Engine::StandInAnalytics::IronSource}) {
        auto text = Engine::readRegularFile(scene.data.path() /
                                            Engine::StandInAnalytics::fileName(service));
        ASSERT_TRUE(text) << service;
        // Guards against an empty search: the secrets' absence means something only if the file
        // really holds the events. "Main" suits both services, as Singular writes "Main Menu" and
        // IronSource writes Show_Main_Menu.
        EXPECT_NE(text->find("Main"), std::string::npos);
        everything += *text;
    }
    for (const std::string& secret : secrets)
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

} // namespace
