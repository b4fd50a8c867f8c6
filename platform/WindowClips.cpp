/*
 * Builds the opening and closing motion of a window as functions of the progress t alone. Each
 * clip works out a scale and an alpha and hands them to pose(), which sets them together with the
 * pointer blocking. No state is kept between frames.
 */
#include "platform/WindowClips.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float kDuration = 0.25f;
constexpr float kSmallScale = 0.85f;

void pose(GameObject& window, float scale, float alpha, bool blocks) {
    window.transform().setLocalScale({scale, scale, 1});
    if (auto* group = window.getComponent<CanvasGroup>()) {
        group->setAlpha(std::clamp(alpha, 0.0f, 1.0f));
        group->setBlocksRaycasts(blocks);
    }
}

// Ease-out with a small overshoot: 0 → ~1.05 → 1.
float easeOutBack(float t) {
    // At t = 0 this gives 1 - 2.2 + 1.2 = 0, at t = 1 exactly 1; the peak lies near t = 0.64.
    const float c1 = 1.2f, c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

} // namespace

AnimationClip makeWindowAppearClip() {
    AnimationClip clip;
    clip.duration = kDuration;
    clip.apply = [](GameObject& window, float t) {
        float scale = kSmallScale + (1 - kSmallScale) * easeOutBack(t);
        // Alpha is full from t = 0.6 on; pose() clamps the excess, such as 1.5 at t = 0.9.
        pose(window, scale, t / 0.6f, true);
    };
    return clip;
}

AnimationClip makeWindowDisappearClip() {
    AnimationClip clip;
    clip.duration = kDuration;
    clip.apply = [](GameObject& window, float t) {
        // Squaring makes the shrinking start slowly: at t = 0.5 the scale is still 0.9625 while
        // alpha is already 0.5.
        float eased = t * t;
        pose(window, 1 - (1 - kSmallScale) * eased, 1 - t, false);
    };
    return clip;
}

void addWindowClips(Animator& animator) {
    animator.addClip("Appear", makeWindowAppearClip());
    animator.addClip("Disappear", makeWindowDisappearClip());
}

} // namespace Engine
