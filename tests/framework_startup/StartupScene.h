#pragma once

// A small start-up scene for tests: the controller on its own root (kept across scene
// changes), a logo screen with a background, a logo and a jingle, a consent step that
// records when it was asked, and a stub game scene "game". Everything runs headless with
// the engine's in-memory preferences and the framework file in a folder of its own.

#include "framework/DontDestroyOnLoad.h"
#include "framework/LogoSceneManager.h"
#include "framework/MessageManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/PreferencesStore.h"
#include "platform/Sound.h"
#include "tests/framework/TempFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CardoraTest {

// The framework file is read once per process, so one folder serves every test.
inline const std::filesystem::path& processDataFolder() {
    static TempFolder folder;
    return folder.path();
}

struct StartupScene {
    Engine::Harness harness;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    Oskel::LogoSceneManager* manager = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* logo = nullptr;
    Engine::AudioSource* jingle = nullptr;
    // False: the consent step keeps the callback, as a dialog would, until settle() is called.
    bool consentAnswersAtOnce = true;
    bool withConsentManager = true;
    std::vector<double> consentAskedAt;
    std::function<void()> pendingConsent;
    // The active scene's name at each "AnalyticsManager.TrackBase".
    std::vector<std::string> trackBase;
    std::function<void(Engine::GameObject&)> managers = [](Engine::GameObject& object) {
        object.addChild("ExampleManager");
    };

    StartupScene() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::Application::setPersistentDataPath(processDataFolder());
        settings->sceneToLoad = "game";
        Oskel::MessageManager::main().AddObserver(
            "AnalyticsManager.TrackBase",
            Oskel::MessageObserver::Make(this, "trackBase", [this](const Oskel::Message&) {
                Engine::Scene* active = harness.runtime().scenes().activeScene();
                trackBase.push_back(active ? active->name() : "");
            }));
        harness.runtime().scenes().registerScene(
            "game", [](Engine::Scene& scene) { scene.createRoot("Table"); });
    }
    ~StartupScene() {
        Oskel::MessageManager::main().RemoveObserver(
            "AnalyticsManager.TrackBase", Oskel::MessageObserver::Make(this, "trackBase", {}));
    }
    StartupScene(const StartupScene&) = delete;
    StartupScene& operator=(const StartupScene&) = delete;

    // Loads the scene: it wakes at once and starts in the first frame.
    void load(bool useSettingsObject = true) {
        harness.loadScene("logo", [this, useSettingsObject](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("LogoSceneManager");
            root->addComponent<Oskel::DontDestroyOnLoad>();
            manager = root->addComponent<Oskel::LogoSceneManager>();
            Engine::GameObject* canvas = scene.createRoot("LogoCanvas");
            Engine::GameObject* backgroundObject = canvas->addChild("Background");
            background = backgroundObject->addComponent<Engine::Image>();
            Engine::GameObject* logoObject = canvas->addChild("Logo");
            logo = logoObject->addComponent<Engine::Image>();
            jingle = logoObject->addComponent<Engine::AudioSource>();

            if (useSettingsObject)
                manager->settings_Kobu = settings;
            manager->ManagersPrefab = managers;
            manager->backgroundImage = background;
            manager->logoImage = logo;
            manager->audioSource = jingle;
            if (withConsentManager)
                manager->consentStep = [this](std::function<void()> onSettled) {
                    consentAskedAt.push_back(now());
                    if (consentAnswersAtOnce)
                        onSettled();
                    else
                        pendingConsent = std::move(onSettled);
                    return true;
                };
        });
    }

    void settle() {
        if (auto callback = std::exchange(pendingConsent, nullptr))
            callback();
    }

    double now() { return harness.runtime().clock().time; }
    std::string activeScene() {
        Engine::Scene* scene = harness.runtime().scenes().activeScene();
        return scene ? scene->name() : "";
    }
    // Frames until the condition holds (at most `limit` seconds); the time it took.
    double runUntil(const std::function<bool()>& condition, double limit = 30) {
        double start = now();
        while (!condition() && now() - start < limit)
            harness.frames(1);
        return now() - start;
    }
};

} // namespace CardoraTest
