// The Spider table in the player's language: every text a player reads on it carries a
// localization key, and the game's own labels show the shipped translations.

#include "SpiderTable.h"
#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"
#include "tests/support/TableTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SpiderTest {
namespace {

using Oskel::LocalizedText;

Engine::GameObject& tableRoot(SpiderTable& t) {
    Engine::GameObject* root = t.h.runtime().findObject("SpiderTable");
    if (!root)
        SpiderTable::missing("SpiderTable root");
    return *root;
}

TEST(SpiderTexts, EveryWordOnTheTableHasAKey) {
    SpiderTable t;
    Engine::GameObject& root = tableRoot(t);
    const std::vector<std::string> unkeyed = CardoraTest::unkeyedTableTexts(root);
    EXPECT_TRUE(unkeyed.empty()) << ::testing::PrintToString(unkeyed);
}

TEST(SpiderTexts, TheGamesOwnLabelsShowTheShippedTranslations) {
    SpiderTable t;
    Engine::GameObject& root = tableRoot(t);
    struct Case {
        const char* path;
        const char* key;
        const char* es;
        const char* de;
    } cases[] = {
        {"Windows/GameLayer/Panel/SuitsCaption", "spider.newgame.suits.caption", "Palos en juego",
         "Farben im Spiel"},
        {"Windows/GameLayer/Panel/Suits/twoSuitsToggle/Caption", "spider.newgame.suits.two",
         "Dos palos", "Zwei Farben"},
        {"Windows/RuleLayer/Panel/Title", "spider.rules.title", "CÓMO JUGAR AL SPIDER",
         "SO SPIELST DU SPIDER"},
        {"Windows/RuleLayer/Panel/Scroll/Content/Heading5", "spider.rules.runs.title",
         "Secuencias completas", "Fertige Folgen"},
        {"Windows/TutorialLayer/Panel/Tip3", "spider.tutorial.4.title", "4. Reparte desde el mazo",
         "4. Teile vom Talon aus"},
        {"Windows/NewGameFirstStart/Panel/Title", "spider.welcome.title", "BIENVENIDO A SPIDER",
         "WILLKOMMEN BEI SPIDER"},
    };
    // The labels of closed windows localize when they first show; open them all. With no table
    // loaded yet they show the English they were built with.
    for (const auto& window : root.findChild("Windows")->children())
        window->setActive(true);
    t.h.frames(1);
    const std::vector<const LocalizedText*> labels = CardoraTest::labelsKeyed(root, "spider.");
    ASSERT_GE(labels.size(), 30u);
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
} // namespace SpiderTest
