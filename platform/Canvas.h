#pragma once

// Canvas marks the root of a drawn tree; CanvasGroup fades a whole subtree and can make it
// ignore the pointer (a window that is closing, say).

#include "platform/Component.h"

namespace Engine {

class Canvas : public Component {
public:
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingOrder = 0;
};

class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void setAlpha(float alpha) { _alpha = alpha; }
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // The product of the alphas of every group from this object up to the root.
    static float effectiveAlpha(const GameObject& object);
    // False when some enclosing group does not block raycasts or is not interactable.
    static bool allowsPointer(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
