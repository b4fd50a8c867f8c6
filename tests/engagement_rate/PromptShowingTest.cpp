// How a due prompt shows: the store's review flow and its sheet, its errors, the custom dialog
// of the Amazon store on old Android versions, and the rate action.

#include "framework/ContentTemplates.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NamedControl.h"
#include "tests/engagement_rate/RateFixture.h"
#include "tests/framework/TempFolder.h"

namespace RateTest {
namespace {

using Norvell::PlayerPrefs;
using Oskel::RateManager;

constexpr const char* kAmazon = "https://www.amazon.com/gp/mas/dl/android?p=test.app";

// Finds a button by the handler name its control carries, which is how the tests reach the review
// sheet. The first match wins; null means no such control exists or it has no button.
Engine::Button* control(Launch& launch, std::string_view handler) {
    for (auto* named : launch.h.runtime().findObjectsOfType<Engine::NamedControl>())
        if (named->handler == handler)
            return named->gameObject().getComponent<Engine::Button>();
    return nullptr;
}

// A dialog as the template contract asks for it: an icon on "GameIcon", a button tagged "RATE"
// and one more.
void fillTestDialog(Engine::GameObject& dialog) {
    dialog.addChild("GameIcon")->addComponent<Engine::Image>();
    // The names "Rate" and "Later" serve the test's own lookup in button(); what marks the rate
    // button is the tag set below.
    Engine::GameObject* rate = dialog.addChild("Rate");
    rate->setTag("RATE");
    rate->addComponent<Engine::Button>();
    dialog.addChild("Later")->addComponent<Engine::Button>();
}

// Prepares settings under which the very first launch is due and shows the custom dialog: one
// launch needed, the Amazon store and API level 20. Tests then change single conditions.
class RateDialogTest : public RateManagerTest {
protected:
    void SetUp() override {
        // Must come first: the base creates the rate settings that rate() dereferences below.
        RateManagerTest::SetUp();
        // Registered under the same name that rateDialog gets below, as the dialog is looked up by
        // that string.
        Oskel::ContentTemplates::Register("Test/RateDialog", fillTestDialog);
        rate().afterNumLaunches = 1;
        rate().isAmazonStore = true;
        rate().rateAmazonURL = kAmazon;
        rate().rateDialog = "Test/RateDialog";
        settings->androidIcon = "Sprites/UI/app_icon";
        deviceApiLevel(20);
    }
    void TearDown() override {
        // The registry is shared by the whole process, so the template would otherwise stay for
        // later tests.
        Oskel::ContentTemplates::Unregister("Test/RateDialog");
        RateManagerTest::TearDown();
    }
    void deviceApiLevel(int level) {
        CardoraTest::writeFile(data.path() / "store-review.json",
                               R"({"apiLevel": )" + std::to_string(level) + "}");
    }
    // Answers null when the dialog is closed, the child is missing or the child has no button.
    static Engine::Button* button(Launch& launch, const char* name) {
        Engine::GameObject* dialog = launch.manager->dialog.get();
        Engine::GameObject* object = dialog ? dialog->findChild(name) : nullptr;
        return object ? object->getComponent<Engine::Button>() : nullptr;
    }
};

TEST_F(RateDialogTest, OnTheAmazonStoreWithApiLevel20TheRateButtonOpensTheAmazonPage) {
    Launch launch(settings);
    launch.settle();
    ASSERT_TRUE(launch.manager->dialog) << "the custom dialog instead of the review flow";
    EXPECT_EQ(launch.reviewRequests(), 0);
    // The manager sits on a child of this root, so the dialog is attached to the manager's parent
    // and not to the manager's own object.
    EXPECT_EQ(launch.manager->dialog->parent()->name(), "LogoSceneManager");
    EXPECT_EQ(posted, std::vector<std::string>{"AnalyticsManager.TrackShowRatePopup"});
    auto* icon = launch.manager->dialog->findChild("GameIcon")->getComponent<Engine::Image>();
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(icon->preserveAspect());
    EXPECT_TRUE(icon->sprite());

    ASSERT_TRUE(button(launch, "Rate")->click());
    // The closing is checked after a frame, not straight after the click.
    launch.h.frames(1);
    EXPECT_FALSE(launch.manager->dialog) << "closed";
    EXPECT_EQ(Engine::UrlOpener::opened(), std::vector<std::string>{kAmazon});
    EXPECT_EQ(posted.back(), "AnalyticsManager.TrackRate");
    // The mark is set both in the running manager and in the preferences, where the next launch
    // finds it. The review flow, by contrast, leaves it unset.
    EXPECT_TRUE(launch.manager->rated);
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatedKey, 0), 1);
}

TEST_F(RateDialogTest, TheOtherButtonOnlyClosesAndTheCallbackHearsFalse) {
    settings->androidIcon.clear();
    // Keeps the prompt from showing by itself at start, so that the test can ask for it and pass a
    // callback.
    rate().launchAtStartup = false;
    Launch launch(settings);
    // Keeps the answers in a list, so a callback that is called twice fails the comparison as
    // well.
    std::vector<bool> heard;
    EXPECT_TRUE(RateManager::TryToShowRate([&heard](bool rated) { heard.push_back(rated); }));
    ASSERT_TRUE(launch.manager->dialog);
    EXPECT_FALSE(
        launch.manager->dialog->findChild("GameIcon")->getComponent<Engine::Image>()->enabled())
        << "no icon set: the image is switched off";
    ASSERT_TRUE(button(launch, "Later")->click());
    launch.h.frames(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(launch.manager->dialog);
    EXPECT_TRUE(Engine::UrlOpener::opened().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatedKey, 0), 0);
}

TEST_F(RateDialogTest, NewerAndroidVersionsAndOtherStoresGetTheReviewFlow) {
    struct Case {
        const char* what;
        bool amazon;
        int apiLevel;
        bool dialog;
    };
    // The dialog needs both the Amazon store and an API level below 21; the second and third case
    // each break one of these conditions.
    const Case cases[] = {{"Amazon, API 20", true, 20, true},
                          {"Amazon, API 21", true, 21, false},
                          {"Google Play, API 20", false, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts as a first launch without a rated mark, which is already due at a
        // threshold of 1.
        PlayerPrefs::DeleteAll();
        rate().isAmazonStore = c.amazon;
        deviceApiLevel(c.apiLevel);
        Launch launch(settings);
        launch.settle();
        EXPECT_EQ(static_cast<bool>(launch.manager->dialog), c.dialog);
        EXPECT_EQ(launch.reviewRequests(), c.dialog ? 0 : 1);
    }
}

TEST_F(RateManagerTest, TheReviewSheetNeverTellsTheGameWhatThePlayerDid) {
    rate().afterNumLaunches = 1;
    Launch launch(settings);
    launch.settle();
    ASSERT_TRUE(launch.sheetShown());
    EXPECT_TRUE(launch.manager->_playReviewInfo) << "kept while the flow runs";
    // The pointer is taken while the button is still disabled and used again after the star is
    // chosen, because it is the same button that becomes usable.
    Engine::Button* submit = control(launch, "ReviewSheet.Submit");
    ASSERT_NE(submit, nullptr);
    EXPECT_FALSE(submit->interactable()) << "until a star is chosen";
    ASSERT_TRUE(control(launch, "ReviewSheet.Star4")->click());
    ASSERT_TRUE(submit->click());
    launch.h.frames(1);
    EXPECT_TRUE(launch.sheetShown()) << "the thanks stay a moment";
    // The sheet closes on its own once the thanks have been shown; one frame was too short for
    // that.
    launch.h.seconds(2);
    EXPECT_FALSE(launch.sheetShown());
    EXPECT_FALSE(launch.manager->_playReviewInfo);
    EXPECT_TRUE(launch.h.log().containsFragment("4 stars submitted"));
    EXPECT_TRUE(launch.h.log().containsFragment("review flow finished"));
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatedKey, 0), 0);
    // Neither tracking message is posted for the store's sheet, while the custom dialog posts one
    // when it shows and one when its rate button is pressed.
    EXPECT_TRUE(posted.empty());
}

TEST_F(RateManagerTest, NotNowClosesTheSheetAndTheNextLaunchAsksAgain) {
    rate().afterNumLaunches = 1;
    {
        Launch launch(settings);
        launch.settle();
        ASSERT_TRUE(control(launch, "ReviewSheet.NotNow")->click());
        // Needs no further frame: this button closes the sheet within the click, without the
        // thanks that follow a submission.
        EXPECT_FALSE(launch.sheetShown());
        launch.quit();
    }
    EXPECT_EQ(launches(1), 1);
}

TEST_F(RateManagerTest, ReviewFlowErrorsAreLoggedByName) {
    struct Case {
        const char* config;
        const char* logged;
        int launches;
    };
    const Case cases[] = {
        {R"({"requestError": "ErrorRequestingFlow"})",
         "Oskel:> RateManager Error ErrorRequestingFlow", 0},
        {R"({"launchError": "PlayStoreNotFound"})", "Oskel:> RateManager Error PlayStoreNotFound",
         1},
    };
    // With a threshold of 1 each launch is due, so the preferences need no clearing between the
    // cases.
    rate().afterNumLaunches = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        CardoraTest::writeFile(data.path() / "store-review.json", c.config);
        Launch launch(settings);
        launch.settle();
        EXPECT_TRUE(launch.h.log().contains(Engine::LogLevel::Error, c.logged));
        EXPECT_EQ(launch.store()->launches(), c.launches);
        EXPECT_FALSE(launch.sheetShown());
    }
}

TEST_F(RateManagerTest, TheRateActionRefusesAnAddressThatIsNotAWebPage) {
    bool told = false;
    // Without a manager the callback is not called at all; a call with false would look the same
    // to this flag.
    RateManager::ButtonRateAction([&told](bool rated) { told = rated; });
    EXPECT_FALSE(told) << "nothing without a rate manager";
    EXPECT_TRUE(posted.empty());

    rate().launchAtStartup = false;
    Launch launch(settings);
    RateManager::ButtonRateAction([&told](bool rated) { told = rated; });
    // The callback hears true although no page opened: the answer says that the player chose to
    // rate. The message and the rated mark below follow the same rule.
    EXPECT_TRUE(told);
    EXPECT_TRUE(Engine::UrlOpener::opened().empty()) << "the default market:// address";
    EXPECT_TRUE(launch.h.log().containsFragment("only http and https addresses are opened"));
    EXPECT_EQ(posted, std::vector<std::string>{"AnalyticsManager.TrackRate"});
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatedKey, 0), 1);
}

} // namespace
} // namespace RateTest
