/*
 * Works out a rectangle's size, position and world matrix from its anchors, pivot, anchored
 * position and size delta. Nothing derived is stored, so a change to a parent or to the canvas
 * shows in the next query. Sizes and positions start from the parent's rectangle and matrices from
 * the parent's matrix, both by recursion up to a root object. The position setters run the same
 * sums backwards.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace Engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

void RectTransform::setFixed(Vector2 anchor, Vector2 pivotValue, Vector2 anchored, Vector2 size) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivotValue;
    _anchoredPosition = anchored;
    _sizeDelta = size;
}

// With margins 10 left and 30 right in a parent 100 wide, the size delta is -40 and the offset
// -10: a width of 60 centred at 40, so it spans 10 to 70.
void RectTransform::setStretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    _sizeDelta = {-(left + right), -(bottom + top)};
    _anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parent())
        return p->rect();
    // Root objects fill the canvas, whose bottom-left corner is the world origin.
    Vector2 canvas = Runtime::currentCanvasSize();
    return {0, 0, canvas.x, canvas.y};
}

// The point in the parent's space that the anchored position is measured from. With anchors 0 and
// 1 and pivot 0.5 it is the parent's centre.
Vector2 RectTransform::anchorReference(const Rect& p) const {
    Vector2 anchorAtPivot = lerp(_anchorMin, _anchorMax, _pivot);
    return p.min() + p.size() * anchorAtPivot;
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    // The anchors' span takes a share of the parent and the delta is added: anchors 0.25 and 0.75
    // in a width of 400 with delta -20 give 180. Equal anchors leave the delta alone as the size.
    Vector2 size = p.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 xy = anchorReference(parentRect()) + _anchoredPosition;
    return {xy.x, xy.y, _localZ};
}

void RectTransform::setLocalPosition(Vector3 p) {
    _anchoredPosition = p.xy() - anchorReference(parentRect());
    _localZ = p.z;
}

Affine2D RectTransform::localToWorld() const {
    Vector3 local = localPosition();
    // Scale applies first, then rotation, then the move into the parent's space; both turn about
    // the pivot because that is the local origin.
    Affine2D own = Affine2D::translation(local.xy()) * Affine2D::rotationDegrees(_localRotation) *
                   Affine2D::scale({_localScale.x, _localScale.y});
    if (RectTransform* p = parent())
        return p->localToWorld() * own;
    return own;
}

Vector2 RectTransform::totalDrawOffset() const {
    Vector2 sum = _drawOffset;
    for (RectTransform* p = parent(); p; p = p->parent())
        sum = sum + p->_drawOffset;
    return sum;
}

Affine2D RectTransform::drawnToWorld() const {
    // The offset goes on the left so that it is added in world units, after all scaling and
    // rotation.
    return Affine2D::translation(totalDrawOffset()) * localToWorld();
}

Vector3 RectTransform::position() const {
    Vector2 xy = localToWorld().apply({0, 0});
    float z = _localZ;
    for (RectTransform* p = parent(); p; p = p->parent())
        z += p->_localZ;
    return {xy.x, xy.y, z};
}

// The inverse of position(): the point is taken into the parent's space before the anchor
// reference is subtracted. Depth is a plain sum up the chain, so world z 7 under a parent at 5
// stores 2.
void RectTransform::setPosition(Vector3 world) {
    Vector2 inParent = world.xy();
    float parentZ = 0;
    if (RectTransform* p = parent()) {
        inParent = p->worldToLocal().apply(world.xy());
        parentZ = p->position().z;
    }
    _anchoredPosition = inParent - anchorReference(parentRect());
    _localZ = world.z - parentZ;
}

Vector3 RectTransform::lossyScale() const {
    Vector3 s = _localScale;
    for (RectTransform* p = parent(); p; p = p->parent()) {
        s.x *= p->_localScale.x;
        s.y *= p->_localScale.y;
        s.z *= p->_localScale.z;
    }
    return s;
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    Affine2D m = localToWorld();
    float z = position().z;
    auto corner = [&](float x, float y) {
        Vector2 w = m.apply({x, y});
        return Vector3{w.x, w.y, z};
    };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

bool RectTransform::containsWorldPoint(Vector2 world) const {
    // Testing in local space keeps the rectangle axis-aligned there, however the object is
    // rotated.
    return rect().contains(worldToLocal().apply(world));
}

} // namespace Engine
