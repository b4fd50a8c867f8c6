#pragma once

// Launches of the game as the rate prompt sees them: each launch is a fresh engine (its clock
// starts at 0) with a rate manager under a "LogoSceneManager" root, on one framework
// preferences file shared by the launches, in a data folder of the test's own. The bus
// messages the prompt posts are recorded by ID.

#include "engagement/RateManager.h"
#include "framework/Dispatcher.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/StandInStoreReview.h"
#include "platform/UrlOpener.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestFrameworkFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace RateTest {

struct Launch {
    Engine::Harness h;
    Oskel::RateManager* manager = nullptr;

    explicit Launch(std::shared_ptr<const Oskel::OskelSettings> settings) {
        h.loadScene("startup", [&](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("LogoSceneManager");
            Engine::GameObject* object = root->addChild("Rate");
            manager = object->addComponent<Oskel::RateManager>();
            manager->settings = std::move(settings);
        });
        h.frames(1);
    }

    // One frame in which this much real time passes: play time of this launch.
    void play(double seconds) { h.runtime().runFrame(seconds); }
    // Lets a review-flow request answer (the stand-in takes half a second).
    void settle() { h.seconds(1.0); }
    void quit() { h.runtime().notifyQuit(); }

    Engine::StandInStoreReview* store() { return Engine::StandInStoreReview::live(); }
    int reviewRequests() { return store() ? store()->requests() : 0; }
    bool sheetShown() { return store() && store()->isSheetShown(); }
};

class RateManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CardoraTest::useTestFrameworkFile(); }

    void SetUp() override {
        Oskel::Dispatcher::Attach(this);
        Norvell::PlayerPrefs::DeleteAll();
        Engine::UrlOpener::clearOpened();
        settings->LoadRateManager = true;
        settings->rateSettings.emplace();
        for (std::string_view id : {Oskel::RateManager::TrackRateMessageID,
                                    Oskel::RateManager::TrackShowRatePopupMessageID})
            Oskel::MessageManager::main().AddObserver(id, observer(id));
    }
    void TearDown() override {
        for (std::string_view id : {Oskel::RateManager::TrackRateMessageID,
                                    Oskel::RateManager::TrackShowRatePopupMessageID})
            Oskel::MessageManager::main().RemoveObserver(id, observer(id));
        Engine::Application::setDevelopmentBuild(false);
        Oskel::Dispatcher::Detach(this);
    }

    Oskel::MessageObserver observer(std::string_view id) {
        return Oskel::MessageObserver::Make(
            static_cast<const void*>(this), std::string(id),
            [this, id](const Oskel::Message&) { posted.emplace_back(id); });
    }

    Oskel::RateSettings& rate() { return *settings->rateSettings; }

    // Runs `count` launches that each end with a quit; answers how many requested a review.
    int launches(int count, double playSeconds = 0) {
        int requested = 0;
        for (int i = 0; i < count; ++i) {
            Launch launch(settings);
            launch.settle();
            requested += launch.reviewRequests();
            launch.play(playSeconds);
            launch.quit();
        }
        return requested;
    }

    static double fileSeconds(std::string_view key) {
        return Norvell::PlayerPrefs::GetFloat(key, -1.0f);
    }

    CardoraTest::ScopedDataFolder data;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    std::vector<std::string> posted;
};

} // namespace RateTest
