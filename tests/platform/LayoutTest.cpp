/*
 * Checks rectangle layout against coordinates worked out by hand: corners, anchors, world
 * positions under scaled and rotated parents, and sibling order. The tests start from the same
 * panel, which spans (100, 300) to (500, 500), and change it or add children to it.
 */
#include "platform/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares x and y only; z is ignored. The tolerance absorbs float rounding from rotation and
// scaling.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Layout {
    Harness h;
    GameObject* panel = nullptr;
    Layout() {
        h.loadScene("s", [&](Scene& s) {
            panel = s.createRoot("panel");
            // 400 × 200, its bottom-left corner at (100, 300) of the canvas.
            panel->transform().setFixed({0, 0}, {0, 0}, {100, 300}, {400, 200});
        });
    }
};

} // namespace

TEST(Layout, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    Layout l;
    auto corners = l.panel->transform().worldCorners();
    expectNear(corners[0], {100, 300});
    expectNear(corners[1], {100, 500});
    expectNear(corners[2], {500, 500});
    expectNear(corners[3], {500, 300});

    l.panel->transform().setPivot({0.5f, 0.5f});
    l.panel->transform().setLocalRotation(90);
    corners = l.panel->transform().worldCorners();
    // Read after the pivot change, so it is the centre wherever the panel now lies. The corner's
    // offset (-200, -100), turned by 90 degrees, becomes (100, -200).
    Vector3 centre = l.panel->transform().position();
    expectNear(corners[0], centre + Vector3{100, -200}); // bottom-left turned a quarter
}

TEST(Layout, AnchorsStretchAndPlaceChildrenInTheParentRectangle) {
    Layout l;
    GameObject* fill = l.panel->addChild("fill");
    // The insets run left, bottom, right, top: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140
    // high.
    fill->transform().setStretch(10, 20, 30, 40);
    EXPECT_EQ(fill->transform().size(), (Vector2{360, 140}));
    expectNear(fill->transform().worldCorners()[0], {110, 320});
    expectNear(fill->transform().worldCorners()[2], {470, 460});

    GameObject* topRight = l.panel->addChild("topRight");
    topRight->transform().setFixed({1, 1}, {1, 1}, {-5, -5}, {50, 50});
    expectNear(topRight->transform().position(), {495, 495});

    // The panel's pivot is its bottom-left corner, so it grows up and to the right. Its top-right
    // corner moves to (900, 700), and the child stays 5 inside it.
    l.panel->transform().setSizeDelta({800, 400});
    expectNear(topRight->transform().position(), {895, 695}); // still anchored to the corner
}

TEST(Layout, WorldPositionRoundTripsThroughScaledAndRotatedParents) {
    Layout l;
    l.panel->transform().setLocalScale({2, 2, 1});
    l.panel->transform().setLocalRotation(30);
    GameObject* child = l.panel->addChild("child");
    child->transform().setPosition({321, 654, 0});
    expectNear(child->transform().position(), {321, 654});

    GameObject* other = l.h.runtime().scenes().activeScene()->createRoot("other");
    child->setParent(other);
    expectNear(child->transform().position(), {321, 654}); // re-parenting keeps the world spot
    EXPECT_EQ(child->parent(), other);
}

TEST(Layout, SiblingIndexIsTheDrawingOrder) {
    Layout l;
    GameObject* a = l.panel->addChild("a");
    GameObject* b = l.panel->addChild("b");
    GameObject* c = l.panel->addChild("c");
    // The order goes from a, b, c to b, c, a; moving c to the front then gives c, b, a.
    a->setAsLastSibling();
    EXPECT_EQ(a->siblingIndex(), 2);
    EXPECT_EQ(b->siblingIndex(), 0);
    c->setSiblingIndex(0);
    EXPECT_EQ(l.panel->child(0), c);
    EXPECT_EQ(l.panel->child(1), b);
}
