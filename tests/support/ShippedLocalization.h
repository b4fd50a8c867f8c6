#pragma once

// The table the game ships (merged by the build from assets/localization/), for tests that
// check what a scene shows in another language:
//
//     Engine::Harness h;
//     ... build the scene ...
//     CardoraTest::loadShippedLocalization("es");
//     h.frames(1);                                  // started labels localize again
//     EXPECT_EQ(title->text(), "Ajustes");
//
// loadShippedLocalization makes a live LocalizationManager when there is none (on a root
// object of the current runtime kept across scene loads), points it at the shipped table and
// loads `language` at once; TextCatalog lookups answer from it from then on, and labels that
// already started localize again in the next frame. Calling it again switches the language;
// SetLanguage on the manager reads the same table.

#include "engagement/LocalizationFile.h"
#include "engagement/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace CardoraTest {

// The merged table file of this build.
inline std::filesystem::path shippedLocalizationFile() {
    return CARDORA_SHIPPED_LOCALIZATION;
}

// The merged table, parsed; an empty table (and a test failure) when it cannot be read.
inline Oskel::LocalizationData shippedLocalizationData() {
    std::ifstream in(shippedLocalizationFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    std::optional<Oskel::LocalizationData> data =
        Oskel::LocalizationFile::Parse(text.str(), &problem);
    if (!data) {
        ADD_FAILURE() << shippedLocalizationFile() << ": " << problem;
        return {};
    }
    return std::move(*data);
}

// Key → text of the shipped table for `language`.
inline Oskel::LocalizedTexts shippedTexts(std::string_view language) {
    return Oskel::LocalizationFile::TextsFor(shippedLocalizationData(), language)
        .value_or(Oskel::LocalizedTexts{});
}

// The live manager with the shipped table loaded for `language` ("es", "fr", "de"; "en" or
// "base" for the English texts). Needs a current runtime (an Engine::Harness).
inline Oskel::LocalizationManager& loadShippedLocalization(const std::string& language) {
    Oskel::LocalizationManager* manager = Oskel::LocalizationManager::instance();
    if (!manager) {
        Engine::Runtime* runtime = Engine::Runtime::current();
        EXPECT_NE(runtime, nullptr) << "loadShippedLocalization needs a runtime";
        Engine::GameObject* object = runtime->scenes().persistentScene().createRoot(
            std::string(Oskel::LocalizationManager::ObjectName));
        manager = object->addComponent<Oskel::LocalizationManager>();
    }
    auto settings = std::make_shared<Oskel::OskelSettings>();
    settings->localizationFile = shippedLocalizationFile().stem().string();
    manager->settings = std::move(settings);
    manager->tablesFolder = shippedLocalizationFile().parent_path();
    Oskel::LocalizationManager::SetLanguage(language);
    EXPECT_TRUE(manager->IsReady()) << "the shipped table did not load for " << language;
    return *manager;
}

} // namespace CardoraTest
