// The Freecell table in the player's language: every text a player reads on it carries a
// localization key, and the game's own labels show the shipped translations.

#include "FreecellTable.h"
#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"
#include "tests/support/TableTexts.h"

#include <gtest/gtest.h>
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

TEST(FreecellTexts, EveryWordOnTheTableHasAKey) {
    FreecellTable t;
    Engine::GameObject& root = tableRoot(t);
    const std::vector<std::string> unkeyed = CardoraTest::unkeyedTableTexts(root);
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
    const std::vector<const LocalizedText*> labels = CardoraTest::labelsKeyed(root, "freecell.");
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
