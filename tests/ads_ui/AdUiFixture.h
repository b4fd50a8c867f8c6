#pragma once

// A headless engine for the ad widgets: a framework preferences file in a temporary folder,
// the main-thread dispatcher, the development flag and the screen put back after each test,
// and a way to bring up a live advertisement manager with recording adapters.

#include "ads/AdvertisementManager.h"
#include "ads/IAdManager.h"
#include "framework/Dispatcher.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "tests/support/TestFrameworkFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace AdsUiTest {

// An adapter with nothing ready that counts the test screens it was asked to open.
struct RecordingAdapter : Oskel::IAdManager {
    explicit RecordingAdapter(int position) : order(position) {}
    int order;
    int testScreens = 0;

    int Order() const override { return order; }
    bool isInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    bool IsBannerReady() override { return false; }
    void ShowInterstitialByZone(const std::string&, Oskel::InterstitialCallback) override {}
    void ShowInterstitialByKind(Oskel::InterstitialKind, Oskel::InterstitialCallback) override {}
    void ShowRewardedVideo(Oskel::RewardedAdCallback) override {}
    void ShowMediationTest() override { ++testScreens; }
    void ShowConsentWindow() override {}
    void ShowBanner(Oskel::BannerPosition) override {}
    void HideBanner() override {}
};

class AdUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CardoraTest::useTestFrameworkFile(); }
    void SetUp() override {
        Oskel::Dispatcher::Attach(this);
        Norvell::PlayerPrefs::DeleteKey(Oskel::AdvertisementManager::LevelsKey);
    }
    void TearDown() override {
        Engine::Application::setDevelopmentBuild(false);
        Engine::Application::setScreen({0, 0, 1080, 1920}, {0, 0, 1080, 1920});
        Oskel::Dispatcher::Detach(this);
    }

    // Loads a scene whose builder adds what the test needs next to an optional manager.
    void load(const std::function<void(Engine::Scene&)>& content, bool withManager = true) {
        h.loadScene("ads", [&](Engine::Scene& scene) {
            if (withManager) {
                Engine::GameObject* managers = scene.createRoot("Managers");
                Engine::GameObject* object =
                    managers->addChild(std::string(Oskel::AdvertisementManager::ObjectName));
                manager = object->addComponent<Oskel::AdvertisementManager>();
                manager->settings = settings;
            }
            if (content)
                content(scene);
        });
    }

    Engine::Harness h;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    Oskel::AdvertisementManager* manager = nullptr;
};

} // namespace AdsUiTest
