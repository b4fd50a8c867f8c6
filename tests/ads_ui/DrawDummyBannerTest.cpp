/*
 * Checks the preview that draws dummy banner and notch boxes for a given screen size. The open
 * helper sets the screen, loads a scene with the preview and runs one frame, so each test begins
 * from the layout made at start. From there the tests compare the computed pixel rectangles, the
 * choice of visible boxes and the anchors that place those boxes. Start and resize behave
 * differently: the start layout works with ratio 0 and gives a phone, while a later change of
 * screen size uses the true ratio.
 */
#include "ads/ui/DrawDummyBanner.h"

#include "AdUiFixture.h"
#include "platform/Text.h"

namespace {

using AdsUiTest::AdUiTest;

// Compares field by field, so a failure names the coordinate that differs. EXPECT_FLOAT_EQ accepts
// a few units in the last place, which leaves room for rounding in single precision but not for a
// different formula.
void expectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class DummyBannerTest : public AdUiTest {
protected:
    Oskel::DrawDummyBanner& open(float width, float height, bool withManager) {
        // The screen size has to be set before the load, because the layout made at start already
        // reads it.
        Engine::Application::setScreen({0, 0, width, height}, {0, 0, width, height});
        load(
            [&](Engine::Scene& scene) {
                Engine::GameObject* preview = scene.createRoot("Preview");
                preview->transform().setStretch();
                banner = preview->addComponent<Oskel::DrawDummyBanner>();
            },
            withManager);
        h.frames(1);
        return *banner;
    }
    Oskel::DrawDummyBanner* banner = nullptr;
};

TEST_F(DummyBannerTest, LaysOutTabletAndPhoneRectanglesInSinglePrecision) {
    // The tablet layout has fixed pixels: 1536 - 2 * 40 = 1456 wide, and the bottom box starts at
    // 2048 - 180 = 1868. The phone layout scales with the screen: for 1125 by 2436, x is 1125 * 35
    // / 472 = 83.42, the height is 2436 * 31 / 512 = 147.49, and the bottom box starts at 147.49 +
    // 2436 * 855 / 1024 = 2181.46.
    struct Case {
        const char* name;
        float width, height;
        float ratio; // < 0: the layout made at start
        const char* device;
        float expectedRatio;
        Engine::Rect top;
        float bottomY;
    } cases[] = {
        {"tablet laid out for 0.75", 1536, 2048, 0.75f, "Tablet", 0.75f, {40, 0, 1456, 180}, 1868},
        // Integer division at start: every portrait screen starts as a phone.
        {"tablet screen at start",
         1536,
         2048,
         -1,
         "Phone",
         0,
         {1536 * 35.0f / 472, 2048 * 29.0f / 512, 1536 * 402.0f / 472, 2048 * 31.0f / 512},
         2048 * 31.0f / 512 + 2048 * 855.0f / 1024},
        {"tall phone at start",
         1125,
         2436,
         -1,
         "Phone",
         0,
         {83.421610f, 137.976562f, 958.156780f, 147.4921875f},
         2181.45703125f},
        {"tall phone laid out for its ratio",
         1125,
         2436,
         1125.0f / 2436,
         "Phone",
         1125.0f / 2436,
         {83.421610f, 137.976562f, 958.156780f, 147.4921875f},
         2181.45703125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Oskel::DrawDummyBanner& preview = open(c.width, c.height, false);
        // A negative ratio keeps the start layout. Otherwise Layout runs a second time with the
        // given ratio, which it also stores in oldAspectRatio.
        if (c.ratio >= 0)
            preview.Layout(c.ratio);
        EXPECT_EQ(preview.device, c.device);
        EXPECT_FLOAT_EQ(preview.oldAspectRatio, c.expectedRatio);
        EXPECT_TRUE(preview.isPortrait);
        expectRect(preview.topBannerRect, c.top);
        // The bottom box shares the top box's x, width and height, and only its y differs.
        expectRect(preview.bottomBannerRect, {c.top.x, c.bottomY, c.top.width, c.top.height});
        // The notch uses the same proportions on tablets and phones. On the 1536 pixel wide screen
        // it starts at 1536 * 105 / 472 = 341.7, even where the tablet layout keeps the box
        // hidden.
        expectRect(preview.notchRect,
                   {c.width * 105.0f / 472, 0, c.width * 260.0f / 472, c.height * 19.0f / 512});
    }
}

TEST_F(DummyBannerTest, DrawsTheBoxOfTheManagersBannerPositionOrBothWithoutAManager) {
    struct Case {
        bool withManager;
        Oskel::BannerPosition position;
        bool top, bottom;
    } cases[] = {
        {true, Oskel::BannerPosition::top, true, false},
        {true, Oskel::BannerPosition::bottom, false, true},
        {false, Oskel::BannerPosition::top, true, true},
    };
    for (const Case& c : cases) {
        // Set before open, so the position is in place when the preview chooses its boxes. In the
        // last case there is no manager, and both boxes show whatever the position says.
        settings->bannerPosition = c.position;
        Oskel::DrawDummyBanner& preview = open(1125, 2436, c.withManager);
        EXPECT_EQ(preview.topBox()->activeSelf(), c.top);
        EXPECT_EQ(preview.bottomBox()->activeSelf(), c.bottom);
        EXPECT_TRUE(preview.notchBox()->activeSelf()); // ratio 0 < 0.5625
    }
    auto label = [](Engine::GameObject* box) {
        return box->findChild("Label")->getComponent<Engine::Text>()->text();
    };
    // Here banner is the preview of the last case, the one without a manager. The device name
    // chosen by the layout ends both banner labels, while the notch label is fixed.
    EXPECT_EQ(label(banner->topBox()), "Dummy Top Banner Phone");
    EXPECT_EQ(label(banner->bottomBox()), "Dummy Bottom Banner Phone");
    EXPECT_EQ(label(banner->notchBox()), "NOTCH");
    // 2436 / 40 is 60.9, and the fraction is dropped.
    EXPECT_EQ(Oskel::DrawDummyBanner::LabelFontSize(), 60); // 2436 / 40
}

TEST_F(DummyBannerTest, ANewScreenSizeLaysOutAgainAndTheBoxesFollowItsPixels) {
    Oskel::DrawDummyBanner& preview = open(1080, 1920, false);
    h.frames(3);
    EXPECT_EQ(preview.device, "Phone"); // the unchanged screen keeps the start layout
    // The true ratio of this screen is 1080 / 1920 = 0.5625. A stored ratio still at 0 after three
    // more frames therefore shows that no second layout took place.
    EXPECT_FLOAT_EQ(preview.oldAspectRatio, 0);

    // The new size gives 1536 / 2048 = 0.75, which selects the tablet layout. It is no longer
    // below 0.5625, so the notch box goes away.
    Engine::Application::setScreen({0, 0, 1536, 2048}, {0, 0, 1536, 2048});
    h.frames(1);
    EXPECT_EQ(preview.device, "Tablet");
    EXPECT_FLOAT_EQ(preview.oldAspectRatio, 0.75f);
    EXPECT_FALSE(preview.notchBox()->activeSelf());

    // The top box's pixels (y down from the top edge) on the preview's rectangle (y up).
    const Engine::RectTransform& top = preview.topBox()->transform();
    EXPECT_FLOAT_EQ(top.anchorMin().x, 40.0f / 1536);
    EXPECT_FLOAT_EQ(top.anchorMin().y, 1 - 180.0f / 2048);
    EXPECT_FLOAT_EQ(top.anchorMax().x, 1496.0f / 1536);
    EXPECT_FLOAT_EQ(top.anchorMax().y, 1);
    // The bottom box covers pixel rows 1868 to 2048, counted from the top. Flipped to y up, its
    // lower anchor is 1 - 2048 / 2048 = 0 and its upper one is 1 - 1868 / 2048 = 180 / 2048.
    const Engine::RectTransform& bottom = preview.bottomBox()->transform();
    EXPECT_FLOAT_EQ(bottom.anchorMin().y, 0);
    EXPECT_FLOAT_EQ(bottom.anchorMax().y, 180.0f / 2048);
}

} // namespace
