#pragma once

// A live localization manager on a "Localization" object of its own, with a streaming-assets
// folder of the test's own for the tables, and labels made on the running scene.

#include "engagement/LocalizationManager.h"
#include "engagement/LocalizedText.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Text.h"
#include "tests/framework/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace LocalizationTest {

// One item: key play, base text Play, and its Spanish text.
inline constexpr const char* ExampleTable =
    R"({"base_language": "base", "items": [{"key": "play", "base_value": "Play",
        "localized_values": [{"language": "es", "value": "Jugar"}]}]})";

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousAssets_ = Engine::Application::assetsPath();
        Engine::Application::setAssetsPath(assets.path());
        std::filesystem::create_directories(streamingAssets());
        settings->localizationFile = "texts";
    }
    void TearDown() override { Engine::Application::setAssetsPath(previousAssets_); }

    std::filesystem::path streamingAssets() const { return assets.path() / "StreamingAssets"; }
    void writeTable(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = streamingAssets() / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        CardoraTest::writeFile(file, text);
    }

    // Loads a scene with the manager and runs its first frame.
    Oskel::LocalizationManager& start() {
        h.loadScene("managers", [this](Engine::Scene& scene) {
            manager = scene.createRoot(std::string(Oskel::LocalizationManager::ObjectName))
                          ->addComponent<Oskel::LocalizationManager>();
            manager->settings = settings;
        });
        h.frames(1);
        return *manager;
    }

    // A label built with `text` in `font`, localized by `key`; it starts in the next
    // frame, which this runs.
    Engine::Text& label(const std::string& key, const std::string& text,
                        const std::string& font = "OwnFont") {
        Engine::Text* widget = nullptr;
        h.runtime().instantiate(
            [&](Engine::GameObject& object) {
                widget = object.addComponent<Engine::Text>();
                widget->setText(text);
                widget->setFont(font);
                object.addComponent<Oskel::LocalizedText>()->key = key;
            },
            "Label " + key);
        h.frames(1);
        return *widget;
    }

    CardoraTest::TempFolder assets;
    Engine::Harness h;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    Oskel::LocalizationManager* manager = nullptr;

private:
    std::filesystem::path previousAssets_;
};

} // namespace LocalizationTest
