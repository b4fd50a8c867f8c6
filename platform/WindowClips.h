#pragma once

// The clips of a popup window's animator: "Appear" grows and fades it in with a small
// overshoot; "Disappear" shrinks and fades it out and lets the pointer through at once, so a
// closing window never swallows the next tap. Both end well inside the 0.42 s a closing window
// is given before it is switched off. The window needs a CanvasGroup for the fade.

#include "platform/Animator.h"

namespace Engine {

AnimationClip makeWindowAppearClip();
AnimationClip makeWindowDisappearClip();

// Adds both clips under the triggers "Appear" and "Disappear".
void addWindowClips(Animator& animator);

} // namespace Engine
