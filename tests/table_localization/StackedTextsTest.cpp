/*
 * Checks that stacked paragraphs are laid out again when one of their texts grows. A small scene
 * with two paragraphs is built in one of three arrangements, the first text is replaced by a long
 * one, and a frame is run so that the component can react. The same test body runs for each
 * arrangement, and a switch picks what must hold there: the content grows, the stack runs on
 * downward, or the texts share a limited height. Positions are y values that fall going down the
 * stack.
 */
#include "table/StackedTexts.h"

#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "table/SceneWidgets.h"

#include <gtest/gtest.h>
#include <string>

namespace W = Cardora::App::SceneWidgets;
using Cardora::App::StackedTexts;

namespace {

constexpr float kWidth = 400;
constexpr int kSize = 30;
constexpr float kGap = 12;
constexpr float kTop = 900;
// From 900 down to 600 there are 300 units; the two gaps of 12 leave 276 for both texts together.
constexpr float kFloor = 600; // room for the English texts, not for a long one

enum class Holder { ScrollingContent, FixedTop, FixedTopAboveAFloor };

// Two paragraphs stacked as the rules window stacks its sections, in a scrolling content, or
// under a fixed top as the tutorial stacks its tips (above its button).
struct Stack {
    Engine::Harness h;
    Engine::GameObject* content = nullptr;
    Engine::Text* first = nullptr;
    Engine::Text* second = nullptr;

    explicit Stack(Holder holder) {
        h.loadScene("stack", [&](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Root");
            root->transform().setStretch();
            content = W::placed(*root, "Content", {0, 0}, {kWidth, 0}, {0, 1});
            auto* stack = content->addComponent<StackedTexts>();
            // Each paragraph is followed by its gap, the last one too, so the sum holds two gaps.
            // The checks below count the same way.
            const float height = W::estimateTextHeight("One", kWidth, kSize) + kGap +
                                 W::estimateTextHeight("Two", kWidth, kSize) + kGap;
            const bool inContent = holder == Holder::ScrollingContent;
            // In a scrolling content the stack ends at y 0, so its top equals the total height;
            // otherwise the top is fixed at 900.
            const float top = inContent ? height : kTop;
            if (inContent) {
                stack->fill(content->transform());
                content->transform().setSizeDelta({kWidth, height});
            }
            if (holder == Holder::FixedTopAboveAFloor)
                stack->setFloor(kFloor);
            first = W::addParagraph(*content, "First", "One", {0, top}, kWidth, kSize, {});
            // Placed by hand where stacking should put it, one gap below the first, so that the
            // first layout has nothing to move.
            second = W::addParagraph(*content, "Second", "Two",
                                     {0, top - first->transform().sizeDelta().y - kGap}, kWidth,
                                     kSize, {});
            stack->add(*first, kGap);
            stack->add(*second, kGap);
        });
        h.frames(1);
    }

    static float top(const Engine::Text* t) { return t->transform().anchoredPosition().y; }
    static float height(const Engine::Text* t) { return t->transform().sizeDelta().y; }
};

class StackedTextsTest : public ::testing::TestWithParam<Holder> {};

// Positions are read after the constructor's first frame, then compared after two idle frames,
// which would reveal a layout that drifts when nothing has changed.
TEST_P(StackedTextsTest, ALongerTextPushesTheNextParagraphDown) {
    Stack s(GetParam());
    const float firstTop = Stack::top(s.first);
    const float secondTop = Stack::top(s.second);
    s.h.frames(2);
    EXPECT_FLOAT_EQ(Stack::top(s.second), secondTop) << "unchanged texts stay where built";

    const std::string longer(200, 'x');
    s.first->setText(longer);
    s.h.frames(1);

    const float grown = W::estimateTextHeight(longer, kWidth, kSize);
    // Guards the test itself: were the long text estimated no taller than "One", the checks after
    // it would prove nothing.
    ASSERT_GT(grown, W::estimateTextHeight("One", kWidth, kSize));
    EXPECT_FLOAT_EQ(Stack::top(s.second), Stack::top(s.first) - Stack::height(s.first) - kGap);
    switch (GetParam()) {
    case Holder::ScrollingContent: {
        EXPECT_FLOAT_EQ(Stack::height(s.first), grown);
        // The total has grown, and as the stack ends at y 0 the first paragraph moves up to the
        // new total instead of staying at its old top.
        const float total = grown + kGap + Stack::height(s.second) + kGap;
        EXPECT_FLOAT_EQ(s.content->transform().sizeDelta().y, total);
        EXPECT_FLOAT_EQ(Stack::top(s.first), total) << "the first paragraph tops the content";
        break;
    }
    case Holder::FixedTop:
        EXPECT_FLOAT_EQ(Stack::height(s.first), grown);
        EXPECT_FLOAT_EQ(Stack::top(s.first), firstTop) << "a fixed top stays put";
        break;
    case Holder::FixedTopAboveAFloor:
        EXPECT_FLOAT_EQ(Stack::top(s.first), firstTop);
        // Holds only while the long text needs more than its share of the 276 units; a shorter
        // text or a lower floor would let it have its full height.
        EXPECT_LT(Stack::height(s.first), grown) << "the room is shared, not overrun";
        EXPECT_GT(Stack::height(s.first), Stack::height(s.second)) << "shared by need";
        // The trailing gap counts as part of the stack, so the second text ends 12 above the
        // floor, at 612. The tolerance allows for rounding in the shared heights.
        EXPECT_NEAR(Stack::top(s.second) - Stack::height(s.second) - kGap, kFloor, 0.01f);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, StackedTextsTest,
                         ::testing::Values(Holder::ScrollingContent, Holder::FixedTop,
                                           Holder::FixedTopAboveAFloor),
                         [](const ::testing::TestParamInfo<Holder>& param) {
                             // These become part of the test names, which GoogleTest requires to
                             // be unique and not empty, so a new Holder needs its own case here as
                             // well as in the test's switch.
                             switch (param.param) {
                             case Holder::ScrollingContent:
                                 return "ScrollingContent";
                             case Holder::FixedTop:
                                 return "FixedTop";
                             case Holder::FixedTopAboveAFloor:
                                 return "FixedTopAboveAFloor";
                             }
                             return "";
                         });

} // namespace
