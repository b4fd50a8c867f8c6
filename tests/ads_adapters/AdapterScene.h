#pragma once

// A scene with the stand-in ad network and an advertisement manager whose settings list the
// given providers; the IronSource adapter is put on the manager's object up front unless a test
// says otherwise (the manager reuses it), so a test can set its consent rules before it starts.
// One scene at a time: the manager and the network are each the one live instance.

#include "ads/AdvertisementManager.h"
#include "ads/adapters/IronsourceManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/StandInAdNetwork.h"
#include "tests/support/DataFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace CardoraTest {

inline std::shared_ptr<Oskel::OskelSettings>
adSettings(std::vector<Oskel::AdvertisementProviders> providers, bool interstitial = true,
           bool rewarded = true, bool banner = true) {
    auto settings = std::make_shared<Oskel::OskelSettings>();
    settings->advertisementProviders = std::move(providers);
    settings->enableInterstitial = interstitial;
    settings->enableRewardedVideo = rewarded;
    settings->enableBanner = banner;
    settings->Ironsource_AppKeyAndroid = "app-key";
    return settings;
}

inline Engine::StandInAdConfig quickConfig(double fillRate = 1.0, std::vector<int> codes = {509}) {
    Engine::StandInAdConfig config;
    config.fillRate = fillRate;
    config.loadDelay = 1;
    config.countdown = 2;
    config.videoLength = 3;
    config.errorCodes = std::move(codes);
    return config;
}

struct AdapterScene {
    ScopedDataFolder data;
    Engine::Harness harness;
    Engine::StandInAdNetwork* network = nullptr;
    Oskel::AdvertisementManager* manager = nullptr;
    Oskel::IronsourceManager* ironsource = nullptr;

    explicit AdapterScene(std::shared_ptr<Oskel::OskelSettings> settings,
                          Engine::StandInAdConfig config = quickConfig(),
                          Oskel::IronsourceManager::ConsentRules consent = {},
                          bool withIronsource = true) {
        harness.loadScene("ads", [&](Engine::Scene& scene) {
            network = scene.createRoot(Engine::StandInAdNetwork::ObjectName)
                          ->addComponent<Engine::StandInAdNetwork>();
            Engine::GameObject* object =
                scene.createRoot(std::string(Oskel::AdvertisementManager::ObjectName));
            manager = object->addComponent<Oskel::AdvertisementManager>();
            manager->settings = std::move(settings);
            if (!withIronsource)
                return;
            ironsource = object->addComponent<Oskel::IronsourceManager>();
            if (consent.isApplicable)
                ironsource->consentRules = std::move(consent);
        });
        network->setConfig(std::move(config));
    }

    void seconds(double s) { harness.seconds(s); }
    void untilRealtime(double t) {
        while (harness.runtime().clock().realtime < t)
            harness.frames(1);
    }

    // Clicks the open ad's close control where the player would.
    bool clickClose() {
        Engine::Button* close = network->closeButton();
        if (!close || !network->isCloseUsable())
            return false;
        auto corners = close->transform().worldCorners();
        harness.click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        return true;
    }

    std::vector<std::string> infoLinesStartingWith(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : harness.log().take())
            if (line.text.rfind(prefix, 0) == 0)
                lines.push_back(line.text);
        return lines;
    }
};

} // namespace CardoraTest
