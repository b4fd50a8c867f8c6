/*
 * Checks the consent flow from the player's side: clicks on the dialogs, then a look at the stored
 * answers, the callback count and the dialogs still open. Most tests run in a ConsentScene and
 * call the manager through its static functions, while the service tests build a ConsentService of
 * their own. The quit request, the log echo and the link handler outlive a single test, so tests
 * that change them put them back before they end.
 */
#include "ConsentScene.h"
#include "engagement/TransparencyManager.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

using CardoraTest::ConsentScene;
using Engine::ConsentState;
using Oskel::GDPRManager;

namespace {

TEST(GDPRManager, WhenConsentLawDoesNotApplyTheStepEndsAtOnceAndNothingIsStored) {
    ConsentScene s(false);
    int calls = 0;
    // The callback runs inside the call, so the count can be checked without running a frame.
    EXPECT_TRUE(GDPRManager::TryShowGDPRConsent([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.consent.termsOfServiceDialog(), nullptr);
    EXPECT_EQ(s.consent.state("Publicidad"), ConsentState::Unknown);
    EXPECT_EQ(s.consent.state("Analiticas"), ConsentState::Unknown);
    EXPECT_FALSE(GDPRManager::IsGDPRApplicable());
    EXPECT_FALSE(GDPRManager::IsAdsConsent());
    EXPECT_FALSE(GDPRManager::IsAnalyticsConsent());
    // Nor is there a detailed dialog to open.
    EXPECT_FALSE(GDPRManager::ShowGdprSeleccionar());
    EXPECT_FALSE(s.consent.isConsentDialogOpen());
}

TEST(GDPRManager, AcceptingTheTermsGivesBothConsentsAndTheDialogDoesNotReturn) {
    ConsentScene s;
    int calls = 0;
    EXPECT_TRUE(GDPRManager::TryShowGDPRConsent([&] { ++calls; }));
    Engine::GameObject* dialog = s.consent.termsOfServiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), s.manager->dialogParent.get());
    // With the dialog up, the true result means only that the step was taken on; the callback
    // waits for the player's answer.
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(s.click(dialog, "AcceptButton"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GDPRManager::IsTermsOfServiceAccepted());
    EXPECT_TRUE(GDPRManager::IsAdsConsent());
    EXPECT_TRUE(GDPRManager::IsAnalyticsConsent());
    s.harness.frames(1);
    EXPECT_EQ(s.harness.runtime().findObject("TermsOfServiceDialog"), nullptr);

    // The next launch: decided answers end the step at once.
    EXPECT_TRUE(GDPRManager::TryShowGDPRConsent([&] { ++calls; }));
    // The count goes from 1 to 2 within the call, with no dialog in between.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.consent.termsOfServiceDialog(), nullptr);
}

// Only one of the two consents is decided here; the dialog is skipped only when neither is
// Unknown.
TEST(GDPRManager, OneUndecidedAnswerBringsTheDialogBack) {
    ConsentScene s;
    s.consent.setState("Publicidad", ConsentState::Yes);
    int calls = 0;
    GDPRManager::TryShowGDPRConsent([&] { ++calls; });
    EXPECT_NE(s.consent.termsOfServiceDialog(), nullptr);
    EXPECT_EQ(calls, 0);
}

// The refusal is stored as the answer to the terms alone. Both consents stay Unknown, so the step
// would ask again, and the callback never runs, so the caller does not go on.
TEST(GDPRManager, DecliningClosesTheApplicationAndLeavesTheAnswersUndecided) {
    ConsentScene s;
    int calls = 0;
    GDPRManager::TryShowGDPRConsent([&] { ++calls; });
    ASSERT_TRUE(s.click(s.consent.termsOfServiceDialog(), "DeclineButton"));
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(Engine::Application::exitCode(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.consent.termsOfServiceState(), ConsentState::No);
    EXPECT_EQ(s.consent.state("Publicidad"), ConsentState::Unknown);
    EXPECT_EQ(s.consent.state("Analiticas"), ConsentState::Unknown);
    // The request is held by the application and not by the scene, so a later test would still see
    // it.
    Engine::Application::clearQuitRequest();
}

TEST(GDPRManager, ShowingTheTermsAgainKeepsOneDialogAndRunsOnlyTheLatestCallback) {
    ConsentScene s;
    std::vector<int> calls;
    GDPRManager::ShowGDPRConsent([&] { calls.push_back(1); });
    Engine::GameObject* dialog = s.consent.termsOfServiceDialog();
    ASSERT_NE(dialog, nullptr);
    GDPRManager::ShowGDPRConsent([&] { calls.push_back(2); });
    EXPECT_EQ(s.consent.termsOfServiceDialog(), dialog);
    // One dialog has four buttons; a second copy on top of it would make eight.
    EXPECT_EQ(s.harness.runtime().findObjectsOfType<Engine::Button>().size(), 4u);

    // Taken before the click, as accepting destroys the dialog and the plain pointer can no longer
    // be asked afterwards.
    Engine::Handle<Engine::GameObject> handle(dialog);
    ASSERT_TRUE(s.click(dialog, "AcceptButton"));
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FALSE(handle);
}

// Follows one switch through a change and a save. The click turns only the switch, and the stored
// yes becomes a no when SaveButton closes the dialog. The analytics answer is set to yes
// beforehand, so that a save that overwrote it would show.
TEST(GDPRManager, TheDetailedDialogStoresTheSwitchAndKeepsTheAnalyticsAnswer) {
    ConsentScene s;
    s.consent.setState("Publicidad", ConsentState::Yes);
    s.consent.setState("Analiticas", ConsentState::Yes);
    ASSERT_TRUE(GDPRManager::ShowGdprSeleccionar());
    Engine::GameObject* dialog = s.consent.consentDialog();
    ASSERT_NE(dialog, nullptr);
    Engine::Toggle* toggle = s.adsToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());

    ASSERT_TRUE(s.click(dialog, "Toggle_Publicidad"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(GDPRManager::IsAdsConsent()) << "saved only when the dialog closes";
    ASSERT_TRUE(s.click(dialog, "SaveButton"));
    s.harness.frames(2);
    EXPECT_FALSE(s.consent.isConsentDialogOpen());
    EXPECT_EQ(s.consent.state("Publicidad"), ConsentState::No);
    EXPECT_FALSE(GDPRManager::IsAdsConsent());
    EXPECT_TRUE(GDPRManager::IsAnalyticsConsent());

    // Opened again, the switch shows the stored no, so closing it keeps the no.
    ASSERT_TRUE(GDPRManager::ShowGdprSeleccionar());
    // Fetched again, as the earlier pointer belonged to the dialog that was closed.
    ASSERT_NE(s.adsToggle(), nullptr);
    EXPECT_FALSE(s.adsToggle()->isOn());
    ASSERT_TRUE(s.click(s.consent.consentDialog(), "SaveButton"));
    EXPECT_FALSE(GDPRManager::IsAdsConsent());
}

TEST(GDPRManager, TheAnalyticsDashboardButtonOnlyLogs) {
    ConsentScene s;
    ASSERT_TRUE(GDPRManager::ShowGdprSeleccionar());
    Engine::GameObject* section = s.consent.consentDialog()->findInChildren("Section_Button1");
    ASSERT_NE(section, nullptr);
    // The search starts at the section and not at the dialog, so a "Button" in another section
    // cannot be picked.
    ASSERT_TRUE(s.click(section, "Button"));
    EXPECT_TRUE(
        s.harness.log().contains(Engine::LogLevel::Info, "EngineAnalyticsButtonClicked Click!"));
    EXPECT_TRUE(s.consent.isConsentDialogOpen());
}

TEST(GDPRManager, LegalLinksCarryTheEscapedProductName) {
    ConsentScene s;
    s.manager->legalPagesAddress = "https://legal.example.org";
    // Escaped with the same function the links use, so the test holds for whatever product name is
    // set. The fixed name further down checks the escaping itself.
    const std::string app = Oskel::EscapeUrlComponent(Engine::Application::productName());
    EXPECT_EQ(s.manager->TermsOfServiceLink(),
              "https://legal.example.org/GDPR/terms_conditions.php?appName=" + app);
    EXPECT_EQ(s.manager->PrivacyPolicyLink(),
              "https://legal.example.org/GDPR/private_policy.php?appName=" + app);
    // The space becomes %20, & becomes %26 and / becomes %2F, while Ñ is escaped as its two UTF-8
    // bytes, C3 and 91. A bare & would end the appName value early.
    EXPECT_EQ(Oskel::LegalPageLink("https://h", "/p", "Solitaire & Co/Ña"),
              "https://h/p?appName=Solitaire%20%26%20Co%2F%C3%91a");
}

TEST(GDPRManager, TheDialogLinksOpenTheirPages) {
    ConsentScene s;
    std::vector<std::string> opened;
    s.consent.settings().openLink = [&](const std::string& address) { opened.push_back(address); };
    GDPRManager::TryShowGDPRConsent([] {});
    Engine::GameObject* dialog = s.consent.termsOfServiceDialog();
    ASSERT_TRUE(s.click(dialog, "TermsLink"));
    ASSERT_TRUE(s.click(dialog, "PrivacyLink"));
    // The handler refers to the local vector, and the shared service outlives it, so it is taken
    // out before the test returns.
    s.consent.settings().openLink = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{s.manager->TermsOfServiceLink(),
                                                s.manager->PrivacyPolicyLink()}));
}

// Uses a bare harness, so no manager exists. The callback is not run either, so a caller has to
// look at the false result to know that it must carry on by itself.
TEST(GDPRManager, WithoutALiveManagerEveryOperationAnswersNo) {
    Engine::Harness h;
    int calls = 0;
    EXPECT_EQ(GDPRManager::instance(), nullptr);
    EXPECT_FALSE(GDPRManager::TryShowGDPRConsent([&] { ++calls; }));
    EXPECT_FALSE(GDPRManager::ShowGDPRConsent([&] { ++calls; }));
    EXPECT_FALSE(GDPRManager::ShowGdprSeleccionar());
    EXPECT_FALSE(GDPRManager::IsGDPRApplicable());
    EXPECT_FALSE(GDPRManager::IsAnalyticsConsent());
    EXPECT_EQ(calls, 0);
}

// The first manager keeps its place. The later one takes its whole object with it, which the test
// looks for after one frame.
TEST(GDPRManager, ALaterManagerRemovesItsOwnObject) {
    ConsentScene s;
    Engine::GameObject* second = nullptr;
    Engine::Scene* scene = s.harness.runtime().scenes().activeScene();
    second = scene->createRoot("SecondConsent");
    second->addComponent<GDPRManager>();
    s.harness.frames(1);
    EXPECT_EQ(GDPRManager::instance(), s.manager);
    EXPECT_EQ(s.harness.runtime().findObject("SecondConsent"), nullptr);
    EXPECT_NE(s.harness.runtime().findObject("GDPRManager"), nullptr);
}

TEST(ConsentService, StoredValuesThatAreNotAStateReadAsUnknown) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Engine::ConsentService service;
    const std::string key = Engine::ConsentService::storageKey("Publicidad");
    // 7 is a number outside the known states, and the "2" below is of the wrong type; both must
    // read as undecided instead of as a consent.
    Engine::prefs().setInt(key, 7);
    EXPECT_EQ(service.state("Publicidad"), ConsentState::Unknown);
    Engine::prefs().setString(key, "2");
    EXPECT_EQ(service.state("Publicidad"), ConsentState::Unknown);
    service.setState("Publicidad", ConsentState::No);
    EXPECT_EQ(service.state("Publicidad"), ConsentState::No);
    // The terms answer lives apart from every consent key.
    service.setState("TermsOfService", ConsentState::Yes);
    EXPECT_EQ(service.termsOfServiceState(), ConsentState::Unknown);
}

TEST(ConsentService, WithoutAnEngineNoDialogIsShown) {
    Engine::ConsentService service;
    // The message is expected here, so it is kept off the error stream while the capture still
    // records it.
    Engine::Log::setEchoToStderr(false);
    Engine::ScopedLogCapture log;
    EXPECT_EQ(service.showTermsOfServiceDialog("t", "p", [] {}), nullptr);
    EXPECT_EQ(service.showConsentDialog({}), nullptr);
    Engine::Log::setEchoToStderr(true);
    EXPECT_TRUE(log.containsFragment("ConsentService: no engine is running"));
}

// The answer arrives during the call, exactly once.
TEST(TransparencyManager, ReportsAuthorizedAtOnce) {
    std::vector<Oskel::TrackingAuthorizationStatus> answers;
    Oskel::TransparencyManager::ShowTansparencyRequest(
        [&](Oskel::TrackingAuthorizationStatus status) { answers.push_back(status); });
    EXPECT_EQ(answers, std::vector{Oskel::TrackingAuthorizationStatus::Authorized});
    // An empty callback must be accepted; there is nothing to compare, so the test passes if the
    // call returns normally.
    Oskel::TransparencyManager::ShowTansparencyRequest({});
}

} // namespace
