#pragma once

// An analytics manager (idle: its module switch is off, so it adds no controllers itself) on an
// object of a scene of its own, with a consent manager whose analytics answer the test picks,
// and helpers that read back what the stand-in services were given.

#include "analytics/AnalyticsManager.h"
#include "analytics/controllers/BaseAnalyticsController.h"
#include "analytics/controllers/ControllerFactory.h"
#include "engagement/GDPRManager.h"
#include "platform/ConsentPackage.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/StandInAnalytics.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestFrameworkFile.h"

#include <memory>
#include <string>
#include <vector>

namespace CardoraTest {

using Oskel::AnalyticsProviders;

inline std::shared_ptr<Oskel::OskelSettings>
analyticsSettings(std::vector<AnalyticsProviders> providers) {
    auto settings = std::make_shared<Oskel::OskelSettings>();
    settings->analyticsProviders = std::move(providers);
    settings->analyticsSettings = Oskel::AnalyticsSettings{};
    return settings;
}

// "service call name {params}": a recorded call without its time.
inline std::string describe(const Engine::StandInAnalyticsCall& call) {
    Engine::StandInAnalyticsCall timeless = call;
    timeless.t = 0;
    std::string params = Engine::StandInAnalytics::toJsonLine(timeless);
    params = params.substr(params.find("\"params\":") + 9);
    params = params.substr(0, params.rfind(",\"t\":"));
    return call.service + " " + call.call + " " + call.name + " " + params;
}

inline std::vector<std::string> takeCalls() {
    std::vector<std::string> lines;
    for (const Engine::StandInAnalyticsCall& call : Engine::StandInAnalytics::takeJournal())
        lines.push_back(describe(call));
    return lines;
}

struct ControllerScene {
    ScopedDataFolder data;
    Engine::ConsentService consent;
    Engine::Harness harness;
    Engine::GameObject* object = nullptr;
    Oskel::AnalyticsManager* manager = nullptr;

    // `analyticsConsent`: the player's stored analytics answer (consent law applies).
    explicit ControllerScene(std::shared_ptr<Oskel::OskelSettings> settings,
                             bool analyticsConsent = true) {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        useTestFrameworkFile();
        consent.setState(Oskel::GDPRManager::ANALYTICS_CONSENT,
                         analyticsConsent ? Engine::ConsentState::Yes : Engine::ConsentState::No);
        harness.loadScene("analytics", [&](Engine::Scene& scene) {
            scene.createRoot("GDPRManager")->addComponent<Oskel::GDPRManager>()->consentService =
                &consent;
            object = scene.createRoot("Managers");
            manager = object->addComponent<Oskel::AnalyticsManager>();
            manager->settings = std::move(settings);
        });
        harness.frames(1);
        Engine::StandInAnalytics::takeJournal();
    }

    // Adds the provider's controller and runs its first frame (its Init).
    Oskel::BaseAnalyticsController* add(AnalyticsProviders provider) {
        auto* controller = dynamic_cast<Oskel::BaseAnalyticsController*>(
            Oskel::AddAnalyticsController(*object, provider));
        harness.frames(1);
        return controller;
    }

    std::vector<std::string> infoLines() {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : harness.log().take())
            lines.push_back(line.text);
        return lines;
    }
};

} // namespace CardoraTest
