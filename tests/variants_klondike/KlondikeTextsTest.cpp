// The Klondike table in the player's language: every text a player reads on it carries a
// localization key, and the game's own labels show the shipped translations.

#include "KlondikeTable.h"
#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace KlondikeTest {
namespace {

using Oskel::LocalizedText;

Engine::GameObject& tableRoot(KlondikeTable& t) {
    Engine::GameObject* root = t.h.runtime().findObject("KlondikeTable");
    if (!root)
        KlondikeTable::missing("KlondikeTable root");
    return *root;
}

// Clock values, counts, scores and arrows are no words to translate.
bool hasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string pathOf(const Engine::GameObject& object, const Engine::GameObject& root) {
    std::string path = object.name();
    for (const Engine::GameObject* up = object.parent(); up && up != &root; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

TEST(KlondikeTexts, EveryWordOnTheTableHasAKey) {
    KlondikeTable t;
    Engine::GameObject& root = tableRoot(t);
    // Texts the table's code writes as it runs, in the player's language, and the names of the
    // languages, each written in its own.
    const std::string setByCode[] = {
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
        const std::string path = pathOf(object, root);
        if (std::any_of(std::begin(setByCode), std::end(setByCode),
                        [&path](const std::string& p) { return path.starts_with(p); }))
            continue;
        const auto* label = object.getComponent<LocalizedText>();
        if (!label || label->key.empty())
            unkeyed.push_back(path + " \"" + text->text() + "\"");
    }
    EXPECT_TRUE(unkeyed.empty()) << ::testing::PrintToString(unkeyed);
}

TEST(KlondikeTexts, TheGamesOwnLabelsShowTheShippedTranslations) {
    KlondikeTable t;
    Engine::GameObject& root = tableRoot(t);
    struct Case {
        const char* path;
        const char* key;
        const char* es;
        const char* de;
    } cases[] = {
        {"Windows/GameLayer/Panel/RuleCaption", "klondike.draw.caption",
         "Cartas que se giran del mazo", "Vom Talon aufgedeckte Karten"},
        {"Windows/GameLayer/Panel/Rules/ThreeDrawRuleToggle/Caption", "klondike.draw.three",
         "Robar tres cartas", "Drei Karten ziehen"},
        {"Windows/StatisticLayer/Panel/Rules/OneDrawRuleToggle/Caption", "klondike.draw.one",
         "Robar una carta", "Eine Karte ziehen"},
        {"Windows/RuleLayer/Panel/Title", "klondike.rules.title", "CÓMO JUGAR AL KLONDIKE",
         "SO SPIELST DU KLONDIKE"},
        {"Windows/RuleLayer/Panel/Scroll/Content/Heading4", "klondike.rules.stock.title",
         "El mazo y el descarte", "Talon und Ablagestapel"},
        {"Windows/TutorialLayer/Panel/Tip3", "klondike.tutorial.4.title", "4. ¿Sin salida?",
         "4. Festgefahren?"},
        {"Windows/NewGameFirstStart/Panel/Title", "klondike.welcome.title", "BIENVENIDO A KLONDIKE",
         "WILLKOMMEN BEI KLONDIKE"},
    };
    // The labels of closed windows localize when they first show; open them all.
    for (const auto& window : root.findChild("Windows")->children())
        window->setActive(true);
    t.h.frames(1);

    for (const char* language : {"es", "de"}) {
        SCOPED_TRACE(language);
        CardoraTest::loadShippedLocalization(language);
        t.h.frames(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            Engine::GameObject* object = root.findChild(c.path);
            ASSERT_NE(object, nullptr);
            const auto* label = object->getComponent<LocalizedText>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->key, c.key);
            EXPECT_EQ(object->getComponent<Engine::Text>()->text(),
                      std::string(language) == "es" ? c.es : c.de);
        }
    }
    // Every section of the rules reaches its label: no body is left in English.
    CardoraTest::loadShippedLocalization("de");
    t.h.frames(1);
    Engine::GameObject* content = root.findChild("Windows/RuleLayer/Panel/Scroll/Content");
    ASSERT_NE(content, nullptr);
    const Oskel::LocalizedTexts english = CardoraTest::shippedTexts("en");
    const std::vector<Engine::Text*> texts = content->getComponentsInChildren<Engine::Text>(true);
    ASSERT_FALSE(texts.empty());
    for (Engine::Text* text : texts) {
        const auto* label = text->gameObject().getComponent<LocalizedText>();
        ASSERT_NE(label, nullptr) << text->gameObject().name();
        // The game's own sections, and the keyboard section every table's rules end with.
        EXPECT_TRUE(label->key.starts_with("klondike.rules.") ||
                    label->key.starts_with("table.rules.keys."))
            << label->key;
        EXPECT_NE(text->text(), english.at(label->key)) << label->key;
    }
}

} // namespace
} // namespace KlondikeTest
