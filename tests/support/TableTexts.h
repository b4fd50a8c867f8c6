#pragma once

// What the games' text tests share: which texts on a table are words a player reads, and which
// of those carry no localization key.

#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CardoraTest {

// Clock values, counts, scores and arrows are no words to translate.
inline bool hasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// "Windows/WinLayer/Panel/Greeting": the object's path below `root`.
inline std::string pathBelow(const Engine::GameObject& object, const Engine::GameObject& root) {
    std::string path = object.name();
    for (const Engine::GameObject* up = object.parent(); up && up != &root; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

// Every text with words below a table's root that has no key, as "path \"text\"", apart from
// the texts the table's code writes as it runs in the player's language and the names of the
// languages, each written in its own.
inline std::vector<std::string> unkeyedTableTexts(Engine::GameObject& root) {
    static const std::string_view setByCode[] = {
        "Windows/WinLayer/Panel/Greeting",
        "Windows/AdsLayer/Panel/Info",
        "Windows/StatisticLayer/Panel/GameVersionText",
        "Windows/SettingLayer/Panel/Languages/",
    };
    std::vector<std::string> unkeyed;
    for (Engine::Text* text : root.getComponentsInChildren<Engine::Text>(true)) {
        if (!hasWords(text->text()))
            continue;
        const Engine::GameObject& object = text->gameObject();
        const std::string path = pathBelow(object, root);
        if (std::any_of(std::begin(setByCode), std::end(setByCode),
                        [&path](std::string_view p) { return path.starts_with(p); }))
            continue;
        const auto* label = object.getComponent<Oskel::LocalizedText>();
        if (!label || label->key.empty())
            unkeyed.push_back(path + " \"" + text->text() + "\"");
    }
    return unkeyed;
}

// The labels below `root` whose key starts with `prefix` ("spider.": the game's own).
inline std::vector<const Oskel::LocalizedText*> labelsKeyed(Engine::GameObject& root,
                                                            std::string_view prefix) {
    std::vector<const Oskel::LocalizedText*> labels;
    for (const Oskel::LocalizedText* label :
         root.getComponentsInChildren<Oskel::LocalizedText>(true))
        if (label->key.starts_with(prefix))
            labels.push_back(label);
    return labels;
}

// The labels of closed windows localize when they first show: opens every window of a table.
inline void openEveryWindow(Engine::Harness& h, Engine::GameObject& root) {
    for (const auto& window : root.findChild("Windows")->children())
        window->setActive(true);
    h.frames(1);
}

// A label of the table, its key, and what it shows in Spanish and in German.
struct ShownTranslation {
    const char* path;
    const char* key;
    const char* es;
    const char* de;
};

// Loads the shipped table in Spanish, then German, and checks each label shows its text.
inline void expectShownTranslations(Engine::Harness& h, Engine::GameObject& root,
                                    std::span<const ShownTranslation> cases) {
    for (const char* language : {"es", "de"}) {
        SCOPED_TRACE(language);
        loadShippedLocalization(language);
        h.frames(1);
        for (const ShownTranslation& c : cases) {
            SCOPED_TRACE(c.path);
            Engine::GameObject* object = root.findChild(c.path);
            ASSERT_NE(object, nullptr);
            const auto* label = object->getComponent<Oskel::LocalizedText>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->key, c.key);
            EXPECT_EQ(object->getComponent<Engine::Text>()->text(),
                      std::string(language) == "es" ? c.es : c.de);
        }
    }
}

// Every label is in the shipped table with the English it was built with (`built`, in the same
// order), and shows a translation in French.
inline void expectBuiltEnglishAndFrench(Engine::Harness& h,
                                        const std::vector<const Oskel::LocalizedText*>& labels,
                                        const std::vector<std::string>& built) {
    const Oskel::LocalizedTexts english = shippedTexts("en");
    loadShippedLocalization("fr");
    h.frames(1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->key);
        ASSERT_TRUE(english.contains(labels[i]->key));
        EXPECT_EQ(english.at(labels[i]->key), built[i]);
        EXPECT_NE(labels[i]->getComponent<Engine::Text>()->text(), built[i]);
    }
}

} // namespace CardoraTest
