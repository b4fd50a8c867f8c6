#pragma once

// A layout element with a right-hand and a left-hand placement. The rules controller copies
// the reference rectangle of the current hand orientation onto RectRoot (anchors, pivot,
// scale, anchored position and size). The references are plain rectangles that share
// RectRoot's parent, so their values mean the same thing there.

#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace Cardora::Controller {

class HandOrientationElement : public Engine::Component {
public:
    Engine::RectTransform* RectRoot = nullptr;
    Engine::RectTransform* RightTransformRef = nullptr;
    Engine::RectTransform* LeftTransformRef = nullptr;
};

} // namespace Cardora::Controller
