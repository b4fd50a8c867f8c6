#pragma once

// A live analytics manager on an "Analytics" object of its own, with controllers that only
// record what they were asked, and a framework preferences file in a temporary folder.
//
// The settings list no provider but name a Kochava configuration, so the manager starts up
// fully while its consent watch creates no controller: the recording ones are all there is.

#include "analytics/AnalyticsManager.h"
#include "analytics/IAnalyticsController.h"
#include "framework/Dispatcher.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "tests/support/TestFrameworkFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace AnalyticsTest {

// Each call is written to the shared journal as "name:Operation(arguments)".
struct RecordingController : Oskel::IAnalyticsController {
    RecordingController(std::string controllerName, std::vector<std::string>& calls)
        : name(std::move(controllerName)), journal(calls) {}

    std::string name;
    std::vector<std::string>& journal;

    void note(const std::string& call) { journal.push_back(name + ":" + call); }

    void TrackScreen(const std::string& s) override { note("TrackScreen(" + s + ")"); }
    void TrackLogin(const std::string& s) override { note("TrackLogin(" + s + ")"); }
    void TrackInvite(int amount, const std::string& s) override {
        note("TrackInvite(" + std::to_string(amount) + "," + s + ")");
    }
    void TrackShare(const std::string& s) override { note("TrackShare(" + s + ")"); }
    void TrackLevelProgression(int level) override {
        note("TrackLevelProgression(" + std::to_string(level) + ")");
    }
    void TrackMovesAdded() override { note("TrackMovesAdded()"); }
    void TrackObtainedCoins(const std::string& origin, int coins) override {
        note("TrackObtainedCoins(" + origin + "," + std::to_string(coins) + ")");
    }
    void TrackRate(const std::string& s) override { note("TrackRate(" + s + ")"); }
    void TrackShowRatePopup(const std::string& s) override {
        note("TrackShowRatePopup(" + s + ")");
    }
    void TrackInterstitial(int n) override { note("TrackInterstitial(" + std::to_string(n) + ")"); }
    void TrackRewardedVideo(int n) override {
        note("TrackRewardedVideo(" + std::to_string(n) + ")");
    }
    void TrackEvent(const std::string& eventName,
                    const std::optional<Oskel::AnalyticsParams>& params) override {
        std::string text = "TrackEvent(" + eventName;
        if (params) {
            text += ",{";
            for (const auto& [key, value] : *params) {
                text += key + "=";
                if (const auto* s = std::get_if<std::string>(&value))
                    text += *s;
                text += ";";
            }
            text += "}";
        }
        note(text + ")");
    }
    void TrackAdView4LTV(const std::string& network, const std::string& adType,
                         const std::string& placement,
                         const std::optional<std::string>& size) override {
        note("TrackAdView4LTV(" + network + "," + adType + "," + placement + "," +
             size.value_or("none") + ")");
    }
    bool IsInitialized() const override { return true; }
};

class ManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CardoraTest::useTestFrameworkFile(); }

    void SetUp() override {
        Oskel::Dispatcher::Attach(this);
        Norvell::PlayerPrefs::DeleteAll();
        settings->LoadAnalyticsModule = true;
        settings->KochavaConfigurationPrefab = "KochavaConfiguration";
        settings->analyticsSettings.emplace();
    }
    void TearDown() override {
        Engine::Application::setDevelopmentBuild(false);
        Oskel::Dispatcher::Detach(this);
    }

    Oskel::AnalyticsSettings& analytics() { return *settings->analyticsSettings; }

    // Loads a scene with the manager, runs its first frame (its start-up) and registers the
    // recording controllers "a", "b", ... in that order.
    Oskel::AnalyticsManager& start(int recorders = 1) {
        h.loadScene("managers", [this](Engine::Scene& scene) {
            Engine::GameObject* object = scene.createRoot("Analytics");
            manager = object->addComponent<Oskel::AnalyticsManager>();
            manager->settings = settings;
        });
        h.frames(1);
        for (int i = 0; i < recorders; ++i) {
            controllers.push_back(
                std::make_unique<RecordingController>(std::string(1, char('a' + i)), calls));
            manager->RegisterAnalyticsController(controllers.back().get());
        }
        return *manager;
    }

    // The calls recorded since the previous take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::vector<std::unique_ptr<RecordingController>> controllers;
    Engine::Harness h;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    Oskel::AnalyticsManager* manager = nullptr;
};

} // namespace AnalyticsTest
