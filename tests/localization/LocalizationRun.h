#pragma once

// A run of the game through the driver with the build's resource tree as its assets, so the
// start-up reads the packaged settings and every scene finds the shipped texts; its data stays
// in a folder of its own. Helpers read the texts the loaded scenes hold and show.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "engagement/LocalizedText.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ShippedLocalization.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LocalizationTest {

inline std::filesystem::path builtAssets() {
    return CardoraTest::shippedLocalizationFile().parent_path().parent_path();
}

class ScopedAssets {
public:
    explicit ScopedAssets(const std::filesystem::path& folder)
        : previous_(Engine::Application::assetsPath()) {
        Engine::Application::setAssetsPath(folder);
    }
    ~ScopedAssets() { Engine::Application::setAssetsPath(previous_); }
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;

private:
    std::filesystem::path previous_;
};

struct LocalizationRun {
    CardoraTest::ScopedDataFolder data;
    ScopedAssets assets{builtAssets()};
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    // With `store` the run keeps its preferences there, so a later run starts from them.
    explicit LocalizationRun(std::unique_ptr<Engine::PreferencesStore> store = nullptr) {
        Engine::installPrefs(store ? std::move(store) : Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        driver.execute("prefs set FirstPlay int 1");
    }

    std::string operator()(const std::string& line) { return driver.execute(line); }
};

// The path of an object from its scene's root, names joined by "/".
inline std::string pathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    for (const Engine::GameObject* at = object.parent(); at; at = at->parent())
        path = at->name() + "/" + path;
    return path;
}

// Every text widget of the loaded scenes, shown or not.
inline std::vector<Engine::Text*> allTexts(Engine::Runtime& runtime) {
    std::vector<Engine::Text*> texts;
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder())
        for (const auto& root : scene->roots())
            for (Engine::Text* text : root->getComponentsInChildren<Engine::Text>(true))
                texts.push_back(text);
    return texts;
}

// The texts a player sees now: as the driver's `texts` picks them.
inline std::vector<Engine::Text*> visibleTexts(Engine::Runtime& runtime) {
    std::vector<Engine::Text*> texts;
    for (Engine::Component* component : runtime.liveComponents())
        if (auto* text = dynamic_cast<Engine::Text*>(component))
            if (text->isActiveAndEnabled() && !text->text().empty() && text->color().a > 0 &&
                Engine::CanvasGroup::effectiveAlpha(text->gameObject()) > 0)
                texts.push_back(text);
    return texts;
}

} // namespace LocalizationTest
