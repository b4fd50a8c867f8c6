// The labels: their text and font at start, what they keep when there is nothing to show,
// and the new language after a later load.

#include "LocalizationFixture.h"

namespace LocalizationTest {
namespace {

using Oskel::LocalizationManager;

TEST_F(ManagerTest, LabelsGetTheFontOfTheirLanguageOrKeepTheirOwn) {
    writeTable("texts", ExampleTable);
    settings->localizedFonts = {{"base", "Fonts/Base"}, {"es", "Fonts/Spanish.ttf"}};
    struct Case {
        const char* language;
        const char* text;
        const char* font;
    } cases[] = {{"es", "Jugar", "Spanish"}, {"fr", "Play", "OwnFont"}, {"base", "Play", "Base"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        settings->localizationLanguage = c.language;
        manager->LoadLocalizedText("texts", c.language);
        Engine::Text& text = label("play", "Built play");
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.font(), c.font);
    }
}

TEST_F(ManagerTest, ALabelBuiltOnABoldFaceStaysBoldInTheLanguagesFamily) {
    writeTable("texts", ExampleTable);
    settings->localizedFonts = {{"es", "Fonts/Spanish"}};
    settings->localizationLanguage = "es";
    start();
    manager->LoadLocalizedText("texts", "es");
    Engine::Text& heading = label("play", "Play", "OwnFont-Bold");
    EXPECT_EQ(heading.font(), "Spanish");
    EXPECT_TRUE(heading.bold());

    LocalizationManager::SetLanguage("fr");
    h.frames(1);
    EXPECT_EQ(heading.font(), "OwnFont-Bold");
    EXPECT_FALSE(heading.bold());
}

TEST_F(ManagerTest, ALabelKeepsItsBuiltTextWhenThereIsNothingToShow) {
    start();
    // Not ready: no table yet.
    Engine::Text& early = label("play", "Play!");
    EXPECT_EQ(early.text(), "Play!");
    EXPECT_EQ(early.font(), "OwnFont");

    writeTable("texts", ExampleTable);
    manager->LoadLocalizedText("texts", "es");
    // A key the table lacks: the marker is what a lookup answers, the log shows the gap.
    Engine::Text& gap = label("quit", "Quit");
    EXPECT_EQ(gap.text(), "Quit");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("quit"), "Localized text not found [quit]");
    EXPECT_TRUE(h.log().containsFragment("Localized text not found [quit] on Label quit"));
    // No key: the label is not localized at all.
    EXPECT_EQ(label("", "Score").text(), "Score");
}

TEST_F(ManagerTest, ALaterLoadLocalizesEveryLabelAgain) {
    writeTable("texts", ExampleTable);
    settings->localizedFonts = {{"es", "Spanish"}};
    settings->localizationLanguage = "es";
    start();
    Engine::Text& text = label("play", "Built play");
    EXPECT_EQ(text.text(), "Built play"); // started before any load

    LocalizationManager::SetLanguage("es");
    h.frames(1);
    EXPECT_EQ(text.text(), "Jugar");
    EXPECT_EQ(text.font(), "Spanish");

    LocalizationManager::SetLanguage("fr");
    h.frames(1);
    EXPECT_EQ(text.text(), "Play");
    EXPECT_EQ(text.font(), "OwnFont");

    // A load that fails leaves the labels as the last one did until another finishes.
    manager->LoadLocalizedText("gone", "es");
    h.frames(1);
    EXPECT_EQ(text.text(), "Play");
}

TEST_F(ManagerTest, ALocalizedLabelShrinksToFitDownToItsFloor) {
    writeTable("texts", ExampleTable);
    start();
    manager->LoadLocalizedText("texts", "es");
    Engine::Text& text = label("play", "Play");
    EXPECT_EQ(text.bestFitMinSize(), 22); // 60 % of the default 36, rounded up
}

TEST(LocalizedTextFonts, AContentReferenceNamesAFont) {
    EXPECT_EQ(Oskel::LocalizedText::FontNameOf("Fonts/NotoSans.ttf"), "NotoSans");
    EXPECT_EQ(Oskel::LocalizedText::FontNameOf("Fonts/NotoSans"), "NotoSans");
    EXPECT_EQ(Oskel::LocalizedText::FontNameOf("NotoSans-Bold"), "NotoSans-Bold");
}

} // namespace
} // namespace LocalizationTest
