/*
 * Records a child's layout values, sets draw offsets on the child and its parent, and expects the
 * layout values to stay while the drawn transform moves by the sum of both offsets.
 */
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

#include <gtest/gtest.h>

namespace {

void expectSame(const Engine::Affine2D& a, const Engine::Affine2D& b) {
    EXPECT_FLOAT_EQ(a.a, b.a);
    EXPECT_FLOAT_EQ(a.b, b.b);
    EXPECT_FLOAT_EQ(a.c, b.c);
    EXPECT_FLOAT_EQ(a.d, b.d);
    EXPECT_FLOAT_EQ(a.tx, b.tx);
    EXPECT_FLOAT_EQ(a.ty, b.ty);
}

} // namespace

// The offset moves where an object is drawn and nothing that layout, the rules or the pointer
// read; a child is drawn shifted by its parents' offsets too.
TEST(DrawOffset, ShiftsOnlyTheDrawingOfTheObjectAndItsChildren) {
    Engine::GameObject parent("Parent");
    parent.transform().setFixed({0, 0}, {0.5f, 0.5f}, {300, 400}, {200, 200});
    parent.transform().setLocalScale({2, 2, 1});
    Engine::GameObject* child = parent.addChild("Child");
    child->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 80});
    Engine::RectTransform& t = child->transform();

    // The parent's scale of 2 turns the child's 50 by 80 rectangle into 100 by 160 in world units.
    const Engine::Vector3 position = t.position();
    const Engine::Affine2D toWorld = t.localToWorld();
    const std::array<Engine::Vector3, 4> corners = t.worldCorners();
    expectSame(t.drawnToWorld(), toWorld);

    parent.transform().setDrawOffset({-30, 5});
    t.setDrawOffset({100, -50});

    EXPECT_EQ(t.position(), position);
    expectSame(t.localToWorld(), toWorld);
    EXPECT_EQ(t.worldCorners(), corners);
    EXPECT_EQ(t.anchoredPosition(), (Engine::Vector2{10, 20}));
    EXPECT_TRUE(t.containsWorldPoint(position.xy()));
    // The point is 70 to the right of the centre, beyond the half width of 50, so it misses.
    EXPECT_FALSE(t.containsWorldPoint(position.xy() + Engine::Vector2{70, -45}))
        << "the pointer finds the object where it lies, not where it is drawn";

    // (-30, 5) + (100, -50) = (70, -45): the parent's scale does not multiply the child's offset.
    EXPECT_EQ(t.totalDrawOffset(), (Engine::Vector2{70, -45}));
    // The translation stands on the left, so it applies after scaling; on the right it would shift
    // by (140, -90).
    expectSame(t.drawnToWorld(), Engine::Affine2D::translation({70, -45}) * toWorld);
    const Engine::Vector2 drawnCentre = t.drawnToWorld().apply({0, 0});
    EXPECT_FLOAT_EQ(drawnCentre.x, position.x + 70);
    EXPECT_FLOAT_EQ(drawnCentre.y, position.y - 45);
}
