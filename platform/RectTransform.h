#pragma once

// The rectangle of every object: anchors and pivot relative to the parent's rectangle, an
// anchored position, a size delta, and local scale and rotation. World units are the pixels
// of the runtime's canvas, with the origin at its bottom-left corner and y growing upwards.

#include "platform/Math.h"

#include <array>

namespace Engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : _owner(&owner) {}

    GameObject& gameObject() const { return *_owner; }
    RectTransform* parent() const;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector3 localScale() const { return _localScale; }
    float localRotation() const { return _localRotation; } // degrees about z, counter-clockwise

    void setAnchorMin(Vector2 v) { _anchorMin = v; }
    void setAnchorMax(Vector2 v) { _anchorMax = v; }
    void setAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void setPivot(Vector2 v) { _pivot = v; }
    void setAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void setSizeDelta(Vector2 v) { _sizeDelta = v; }
    void setLocalScale(Vector3 v) { _localScale = v; }
    void setLocalRotation(float degrees) { _localRotation = degrees; }

    // Convenience for the common case of a fixed-size rectangle anchored at one point.
    void setFixed(Vector2 anchor, Vector2 pivot, Vector2 anchoredPosition, Vector2 size);
    // Fills the parent, inset by the given margins (left, bottom, right, top).
    void setStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // Position of the pivot in the parent's space; z is the object's own depth offset.
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);

    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().inverse(); }

    // A world-space shift of where the object is drawn, for motion that must not move it:
    // layout, hit-testing and every position above ignore it. Children are drawn shifted by
    // their parents' offsets too.
    Vector2 drawOffset() const { return _drawOffset; }
    void setDrawOffset(Vector2 offset) { _drawOffset = offset; }
    // The sum of the draw offsets of this object and its parents.
    Vector2 totalDrawOffset() const;
    // Where the object is drawn: localToWorld() shifted by totalDrawOffset().
    Affine2D drawnToWorld() const;

    Vector3 position() const;
    void setPosition(Vector3 world);
    Vector3 lossyScale() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    bool containsWorldPoint(Vector2 world) const;

private:
    Rect parentRect() const;
    Vector2 anchorReference(const Rect& parent) const;

    GameObject* _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    float _localZ = 0;
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
    Vector2 _drawOffset{0, 0};
};

} // namespace Engine
