#pragma once

// Every screen of the shell at once: the start-up scene (logo canvas, splash panel, rate dialog,
// both consent dialogs), the chooser over it, and the stand-in ad and review panels, each
// screen shown as a player would meet it. The start-up waits on its logo for good, so nothing
// moves on by itself.

#include "ads/ui/AdvertisementTestPanel.h"
#include "app/scenes/ChooserScene.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/LogoScene.h"
#include "app/scenes/RateDialog.h"
#include "engagement/GDPRManager.h"
#include "framework/ContentTemplates.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Scene.h"
#include "platform/StandInAdOverlay.h"
#include "platform/StandInReviewSheet.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"
#include "tests/support/DataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ShellTest {

struct ShellScreens {
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    std::unique_ptr<Engine::StandInAdOverlay> ads;
    std::unique_ptr<Engine::StandInReviewSheet> review;

    ShellScreens() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::SceneManager& scenes = harness.runtime().scenes();
        Cardora::App::LogoSceneOptions options;
        auto settings = std::make_shared<Oskel::OskelSettings>();
        settings->animationTime = 1e6;
        options.settings = settings;
        options.managers = [](Engine::GameObject&) {};
        Cardora::App::registerLogoScene(scenes, options);
        Cardora::App::registerChooserScene(scenes, Cardora::App::builtInGames());
        scenes.loadScene(std::string(Cardora::App::LogoSceneName));
        harness.frames(1);
        scenes.loadScene(std::string(Cardora::App::ChooserSceneName),
                         Engine::LoadSceneMode::Additive);
        harness.frames(2);

        Engine::GameObject* canvas = harness.runtime().findObject("LogoCanvas");
        EXPECT_NE(canvas, nullptr);
        Oskel::ContentTemplates::Instantiate(Cardora::App::SplashPanelReference, canvas);
        Oskel::ContentTemplates::Instantiate(Cardora::App::RateDialogReference, canvas);
        EXPECT_TRUE(Oskel::GDPRManager::ShowGDPRConsent([] {}));
        EXPECT_TRUE(Oskel::GDPRManager::ShowGdprSeleccionar());

        Engine::GameObject* standIns = canvas->addChild("StandIns");
        ads = std::make_unique<Engine::StandInAdOverlay>(*standIns, 150.0f, [] {});
        ads->show(Engine::StandInAdOverlay::Screen::Interstitial);
        ads->setCountdown(4);
        ads->setProgress(0.5, 7);
        ads->showBanner(true, false);
        review = std::make_unique<Engine::StandInReviewSheet>(*standIns, [](int) {});
        review->show();
        harness.frames(2);
    }
    // The next test starts in English.
    ~ShellScreens() { Engine::TextCatalog::install({}); }
    ShellScreens(const ShellScreens&) = delete;
    ShellScreens& operator=(const ShellScreens&) = delete;

    // Every text widget of the loaded scenes, shown or not.
    std::vector<Engine::Text*> texts() {
        Engine::SceneManager& scenes = harness.runtime().scenes();
        std::vector<Engine::Scene*> loaded = scenes.scenesInDrawingOrder();
        if (std::find(loaded.begin(), loaded.end(), &scenes.persistentScene()) == loaded.end())
            loaded.push_back(&scenes.persistentScene());
        std::vector<Engine::Text*> found;
        for (Engine::Scene* scene : loaded)
            for (const auto& root : scene->roots())
                for (Engine::Text* text : root->getComponentsInChildren<Engine::Text>(true))
                    found.push_back(text);
        return found;
    }

    // The text widget whose object's path ends with `suffix` ("Panel/Title"); the test fails
    // when there is none.
    Engine::Text* textAt(std::string_view suffix) {
        for (Engine::Text* text : texts())
            if (pathOf(text->gameObject()).ends_with(suffix))
                return text;
        ADD_FAILURE() << "no text at " << suffix;
        return nullptr;
    }

    static std::string pathOf(const Engine::GameObject& object) {
        std::string path = object.name();
        for (const Engine::GameObject* at = object.parent(); at; at = at->parent())
            path = at->name() + "/" + path;
        return path;
    }
};

} // namespace ShellTest
