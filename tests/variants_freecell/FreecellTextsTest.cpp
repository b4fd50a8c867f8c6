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
    const CardoraTest::ShownTranslation cases[] = {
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
    // With no table loaded yet the labels show the English they were built with.
    CardoraTest::openEveryWindow(t.h, root);
    const std::vector<const LocalizedText*> labels = CardoraTest::labelsKeyed(root, "freecell.");
    ASSERT_GE(labels.size(), 40u);
    std::vector<std::string> built;
    for (const LocalizedText* label : labels)
        built.push_back(label->getComponent<Engine::Text>()->text());

    CardoraTest::expectShownTranslations(t.h, root, cases);

    // Every label the game keys is in the table with the English it was built with.
    CardoraTest::expectBuiltEnglishAndFrench(t.h, labels, built);
}

} // namespace
} // namespace FreecellTest
