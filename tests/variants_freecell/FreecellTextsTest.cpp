// The Freecell table in the player's language: every text a player reads on it carries a
// localization key, and the game's own labels show the shipped translations.

#include "FreecellTable.h"
#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace FreecellTest {
namespace {

using Oskel::LocalizedText;

Engine::GameObject& tableRoot(FreecellTable& t) {
    Engine::GameObject* root = t.h.runtime().findObject("FreecellTable");
    if (!root)
        FreecellTable::missing("FreecellTable root");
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

// The labels the game's builder keys, with their keys.
std::vector<const LocalizedText*> gameLabels(Engine::GameObject& root) {
    std::vector<const LocalizedText*> labels;
    for (const LocalizedText* label : root.getComponentsInChildren<LocalizedText>(true))
        if (label->key.starts_with("freecell."))
            labels.push_back(label);
    return labels;
}

TEST(FreecellTexts, EveryWordOnTheTableHasAKey) {
    FreecellTable t;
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

TEST(FreecellTexts, TheGamesOwnLabelsShowTheShippedTranslations) {
    FreecellTable t;
    Engine::GameObject& root = tableRoot(t);
    struct Case {
        const char* path;
        const char* key;
        const char* es;
        const char* de;
    } cases[] = {
        {"Windows/GameLayer/Panel/DealsCaption", "freecell.choices.deals.caption", "Reparto",
         "Verteilung"},
        {"Windows/GameLayer/Panel/CellChoice/twoFreecellToggle/Caption",
         "freecell.choices.cells.two", "2 celdas libres", "2 freie Zellen"},
        {"Windows/NewGameFirstStart/Panel/DealChoice/easyToggleFirstTime/Caption",
         "freecell.choices.deals.easy", "Fácil", "Leicht"},
        {"Windows/RuleLayer/Panel/Title", "freecell.rules.title", "CÓMO JUGAR AL FREECELL",
         "SO SPIELST DU FREECELL"},
        {"Windows/RuleLayer/Panel/Scroll/Content/Heading3", "freecell.rules.cells.title",
         "Las celdas libres", "Die freien Zellen"},
        {"Windows/TutorialLayer/Panel/Tip2", "freecell.tutorial.3.title",
         "3. Usa las celdas libres", "3. Nutze die freien Zellen"},
        {"Windows/ExitLayer/Panel/Text", "freecell.exit.text", "¿Seguro que quieres dejar la mesa?",
         "Willst du den Tisch wirklich verlassen?"},
        {"Windows/NewGameFirstStart/Panel/Title", "freecell.welcome.title", "BIENVENIDO A FREECELL",
         "WILLKOMMEN BEI FREECELL"},
    };
    // The labels of closed windows localize when they first show; open them all. With no table
    // loaded yet they show the English they were built with.
    for (const auto& window : root.findChild("Windows")->children())
        window->setActive(true);
    t.h.frames(1);
    const std::vector<const LocalizedText*> labels = gameLabels(root);
    ASSERT_GE(labels.size(), 40u);
    std::vector<std::string> built;
    for (const LocalizedText* label : labels)
        built.push_back(label->getComponent<Engine::Text>()->text());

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

    // Every label the game keys is in the table with the English it was built with, and shows a
    // translation in French too.
    const Oskel::LocalizedTexts english = CardoraTest::shippedTexts("en");
    CardoraTest::loadShippedLocalization("fr");
    t.h.frames(1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->key);
        ASSERT_TRUE(english.contains(labels[i]->key));
        EXPECT_EQ(english.at(labels[i]->key), built[i]);
        EXPECT_NE(labels[i]->getComponent<Engine::Text>()->text(), built[i]);
    }
}

} // namespace
} // namespace FreecellTest
