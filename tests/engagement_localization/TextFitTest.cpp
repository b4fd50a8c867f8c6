// Shrink to fit: the size a best-fit label is drawn at for its text and rectangle, with the
// estimate the headless runs use and with a measure the window installs.

#include "platform/TextFit.h"

#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextFit, TheLargestSizeThatFitsDownToTheFloor) {
    // The estimate: 0.62 of the size per character, 1.2 of it per line; size 40, floor 20.
    struct Case {
        const char* text;
        float width;
        float height;
        int size;
    } cases[] = {
        {"Play", 300, 60, 40},            // 99.2 wide: as built
        {"Configuración", 300, 60, 37},   // 13 characters (14 bytes): 13 × 0.62 × 37 = 298.2
        {"Einstellungen", 100, 60, 20},   // one word wider than the line even at the floor
        {"Nouvelle partie", 200, 60, 25}, // two lines of 30 fit; one line would need 21
        {"Nouvelle partie", 200, 40, 21}, // two lines do not: one line of 21
        {"Neues Spiel\nNeu", 400, 100, 40},
        {"Neues Spiel\nNeu", 400, 90, 37}, // a newline always breaks: 2 × 1.2 × 37 = 88.8
        {"Einstellungen für das Kartenspiel", 100, 30, 20}, // nothing fits: the floor
    };
    const Engine::EstimatedTextMeasure estimate;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        EXPECT_EQ(
            Engine::fitFontSize(c.text, {"DejaVuSans", false, 40}, 20, c.width, c.height, estimate),
            c.size);
    }
    // A floor at or above the size leaves the size alone.
    EXPECT_EQ(Engine::fitFontSize("Einstellungen", {"DejaVuSans", false, 40}, 50, 10, 10, estimate),
              40);
}

// Every character is half the size wide, every line the size high.
struct HalfWidthMeasure : Engine::TextMeasure {
    Engine::TextExtent measure(std::string_view text, const Engine::TextLook& look,
                               float) const override {
        return {static_cast<float>(text.size()) * static_cast<float>(look.size) / 2,
                static_cast<float>(look.size)};
    }
};

TEST(TextFit, ALabelIsFittedToItsRectangleOnlyWithBestFitOn) {
    Engine::Harness h;
    Engine::Text* text = nullptr;
    h.loadScene("labels", [&](Engine::Scene& scene) {
        Engine::GameObject* object = scene.createRoot("Label");
        object->transform().setSizeDelta({100, 50});
        text = object->addComponent<Engine::Text>();
    });
    text->setFontSize(40);
    text->setText("Spielen!"); // 8 characters: 160 wide at 40 by the half-width measure

    const HalfWidthMeasure halfWidth;
    EXPECT_EQ(Engine::drawnFontSize(*text, halfWidth), 40);
    text->setBestFit(10);
    EXPECT_EQ(Engine::drawnFontSize(*text, halfWidth), 25);

    // The measure in use is the installed one until it is taken away again.
    Engine::installTextMeasure(&halfWidth);
    EXPECT_EQ(Engine::drawnFontSize(*text), 25);
    Engine::installTextMeasure(nullptr);
    EXPECT_EQ(Engine::drawnFontSize(*text), 20); // 8 × 0.62 × 20 = 99.2
}

} // namespace
