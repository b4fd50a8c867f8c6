// The paged scroll view on a view the width of the canvas, with three pages and both arrows.

#include "presentation/preview/ScrollSnapRect.h"

#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using Cardora::Presentation::ScrollSnapRect;
using Engine::Vector2;

// The view's ScrollView and ScrollSnapRect both work on the Content object, whose children are the
// pages. Tests read the outcome as positions: a page is in view when the content stands at minus
// that page's own x, so at 1080, 0 and -1080 for pages 0, 1 and 2.
struct Pages {
    Engine::Harness harness;
    ScrollSnapRect* pages = nullptr;
    Engine::GameObject* container = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::GameObject* right = nullptr;

    explicit Pages(int count = 3) {
        harness.loadScene("pages", [&](Engine::Scene& scene) {
            Engine::GameObject* view = scene.createRoot("View");
            view->transform().setStretch();
            view->addComponent<Engine::Image>();
            auto* scroll = view->addComponent<Engine::ScrollView>();
            scroll->setDirection(Engine::ScrollView::Direction::Horizontal);
            pages = view->addComponent<ScrollSnapRect>();
            container = view->addChild("Content");
            scroll->setContent(container);
            for (int i = 0; i < count; ++i) {
                Engine::GameObject* page = container->addChild("Page" + std::to_string(i));
                // Both anchors lie on x = 0, so the width comes from the size delta alone, while
                // the height stretches with the content.
                page->transform().setAnchors({0, 0}, {0, 1});
                page->transform().setSizeDelta({1080, 0});
            }
            left = scene.createRoot("Left");
            right = scene.createRoot("Right");
            // The arrows are handed over inside the load callback, before the component's first
            // frame runs.
            pages->LeftArrow = left;
            pages->RightArrow = right;
        });
        // The tests count on the content already standing on its starting page when the
        // constructor returns.
        harness.frames(1);
    }

    float at() const { return container->transform().anchoredPosition().x; }
    float pageAt(int i) const {
        return container->child(static_cast<std::size_t>(i))->transform().anchoredPosition().x;
    }

    // Press in the middle, pass the drag threshold (the drag starts there), wait, then move
    // `distance` pixels towards later pages and let go.
    void drag(float distance, double seconds) {
        Engine::EventSystem& input = harness.runtime().input();
        Vector2 from{700, 960};
        // These 11 pixels only start the drag and are not part of `distance`: a drag of 150 goes
        // through x = 700, 689 and 539.
        Vector2 started = from - Vector2{11, 0};
        input.pointerPress(0, from);
        input.pointerMove(0, started);
        harness.frames(1);
        // The frame above has already used one step of the wanted time, so the drag lasts
        // `seconds` from its start to the release.
        harness.seconds(seconds - Engine::Harness::kStep);
        Vector2 to = started - Vector2{distance, 0};
        input.pointerMove(0, to);
        input.pointerRelease(0, to);
        harness.frames(1);
    }
};

TEST(ScrollSnapRect, ThreePagesOfAViewAsWideAsTheCanvas) {
    Pages p;
    ASSERT_EQ(p.pages->pageCount(), 3);
    EXPECT_TRUE(p.pages->horizontal());
    EXPECT_EQ(p.pages->fastSwipeThresholdMaxLimit(), 1080);

    // Laying out by hand leaves the content at half its total width, 3240 / 2 = 1620, which is not
    // a page position; SetPage below puts it on one.
    p.pages->LayOutPages();
    EXPECT_EQ(p.container->transform().size().x, 3240);
    EXPECT_EQ(p.at(), 1620);
    // Page i sits at (i - 1) * 1080 from the content's middle, and the page positions further down
    // are the same numbers negated.
    EXPECT_EQ(p.pageAt(0), -1080);
    EXPECT_EQ(p.pageAt(1), 0);
    EXPECT_EQ(p.pageAt(2), 1080);
    ASSERT_EQ(p.pages->pagePositions().size(), 3u);
    EXPECT_EQ(p.pages->pagePositions()[0], (Vector2{1080, 0}));
    EXPECT_EQ(p.pages->pagePositions()[1], (Vector2{0, 0}));
    EXPECT_EQ(p.pages->pagePositions()[2], (Vector2{-1080, 0}));

    p.pages->SetPage(7);
    EXPECT_EQ(p.pages->currentPage(), 2) << "clamped to the last page";
    // Read without running a frame: SetPage moves the content at once, where NextScreen starts an
    // animation.
    EXPECT_EQ(p.at(), -1080);
}

TEST(ScrollSnapRect, TheArrowsShowWhereAnotherPageLies) {
    Pages p;
    EXPECT_EQ(p.at(), 1080) << "the starting page";
    EXPECT_FALSE(p.left->activeSelf());
    EXPECT_TRUE(p.right->activeSelf());

    p.pages->NextScreen();
    EXPECT_TRUE(p.pages->isAnimating());
    p.harness.seconds(2);
    EXPECT_FALSE(p.pages->isAnimating());
    EXPECT_EQ(p.at(), 0) << "placed exactly on the page at the end";
    EXPECT_TRUE(p.left->activeSelf());
    EXPECT_TRUE(p.right->activeSelf());

    p.pages->NextScreen();
    p.harness.seconds(2);
    EXPECT_EQ(p.pages->currentPage(), 2);
    EXPECT_TRUE(p.left->activeSelf());
    EXPECT_FALSE(p.right->activeSelf());
    p.pages->NextScreen();
    EXPECT_FALSE(p.pages->isAnimating()) << "no page after the last";

    // Since SetPage does not animate, an animation seen after the next call could come only from
    // PreviousScreen.
    p.pages->SetPage(0);
    p.pages->PreviousScreen();
    EXPECT_FALSE(p.pages->isAnimating()) << "no page before the first";
}

TEST(ScrollSnapRect, AQuickDragTurnsAPageAndASlowOneSnapsBack) {
    struct Case {
        double seconds;
        float distance;
        int page;
        float at;
    } cases[] = {
        {0.2, 150, 1, 0},    // a flick towards later pages
        {0.4, 150, 0, 1080}, // too slow: the nearest page
        {0.2, 60, 0, 1080},  // too short for a flick
        {0.4, 700, 1, 0},    // slow, but nearer the next page
    };
    for (const Case& c : cases) {
        // A new scene for each case, or a page turned by one drag would be the start of the next.
        Pages p;
        // In the slow 700 pixel case the content goes from 1080 to about 380, which is 380 from
        // page 1 and 700 from page 0.
        p.drag(c.distance, c.seconds);
        p.harness.seconds(2);
        EXPECT_EQ(p.pages->currentPage(), c.page) << c.distance << " px in " << c.seconds << " s";
        EXPECT_EQ(p.at(), c.at) << c.distance << " px in " << c.seconds << " s";
    }
}

TEST(ScrollSnapRect, TheWheelTurnsAPageForEachWholeNotchAndNeverStopsBetweenPages) {
    Pages p;
    auto wheel = [&p](Vector2 notches) {
        p.harness.runtime().input().scroll({540, 960}, notches);
        // A second is enough for the turn to finish, so the position read after each call is a
        // resting one.
        p.harness.seconds(1);
        return p.pages->currentPage();
    };
    EXPECT_EQ(wheel({0, -1}), 1); // towards the player: the next page
    EXPECT_EQ(p.at(), 0);
    EXPECT_EQ(wheel({0, -0.5f}), 1); // half a notch waits, back on its page
    EXPECT_EQ(p.at(), 0);
    // The earlier half notch was kept through the pause, and the two halves together make the
    // whole notch that turns to page 2.
    EXPECT_EQ(wheel({0, -0.5f}), 2);
    EXPECT_EQ(wheel({0, -1}), 2); // past the last page it stays there
    EXPECT_EQ(p.at(), -1080);
    // One notch back from page 2 reaches page 1, so the notch refused at the last page was not
    // saved up against it.
    EXPECT_EQ(wheel({-1, 0}), 1); // a sideways wheel to the left: back a page
    EXPECT_EQ(p.at(), 0);
}

TEST(ScrollSnapRect, ADirectionItCannotTellIsTakenAsHorizontal) {
    struct Case {
        bool horizontal, vertical, expected, warned;
    } cases[] = {
        {true, false, true, false},
        {false, true, false, false},
        {true, true, true, true},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        // A capture per case keeps a warning from an earlier case out of this one.
        Engine::ScopedLogCapture log;
        EXPECT_EQ(ScrollSnapRect::IsHorizontal(c.horizontal, c.vertical), c.expected);
        EXPECT_EQ(log.contains(Engine::LogLevel::Warning,
                               "Confusing setting of horizontal/vertical direction. Default set "
                               "to horizontal."),
                  c.warned);
    }
}

} // namespace
