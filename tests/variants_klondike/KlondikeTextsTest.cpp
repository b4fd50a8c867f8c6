// The Klondike table in the player's language: every text a player reads on it carries a
// localization key, and the game's own labels show the shipped translations.

#include "KlondikeTable.h"
#include "engagement/LocalizedText.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tests/support/ShippedLocalization.h"
#include "tests/support/TableTexts.h"

#include <gtest/gtest.h>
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

TEST(KlondikeTexts, EveryWordOnTheTableHasAKey) {
    KlondikeTable t;
    Engine::GameObject& root = tableRoot(t);
    const std::vector<std::string> unkeyed = CardoraTest::unkeyedTableTexts(root);
    EXPECT_TRUE(unkeyed.empty()) << ::testing::PrintToString(unkeyed);
}

TEST(KlondikeTexts, TheGamesOwnLabelsShowTheShippedTranslations) {
    KlondikeTable t;
    Engine::GameObject& root = tableRoot(t);
    const CardoraTest::ShownTranslation cases[] = {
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
    // With no table loaded yet the labels show the English they were built with.
    CardoraTest::openEveryWindow(t.h, root);

    CardoraTest::expectShownTranslations(t.h, root, cases);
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
