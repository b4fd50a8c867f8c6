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
    const CardoraTest::ShownTranslation cases[] = {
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
    // With no table loaded yet the labels show the English they were built with.
    CardoraTest::openEveryWindow(t.h, root);
    const std::vector<const LocalizedText*> labels = CardoraTest::labelsKeyed(root, "spider.");
    ASSERT_GE(labels.size(), 30u);
    std::vector<std::string> built;
    for (const LocalizedText* label : labels)
        built.push_back(label->getComponent<Engine::Text>()->text());

    CardoraTest::expectShownTranslations(t.h, root, cases);

    // Every label the game keys is in the table with the English it was built with.
    CardoraTest::expectBuiltEnglishAndFrench(t.h, labels, built);
}

} // namespace
} // namespace SpiderTest
