#pragma once

// Fits a UI panel to the screen's safe area (the part no notch or system bar covers) once,
// when the panel wakes: its anchors become the safe area's share of the screen and its
// offsets zero. A bottom panel keeps reaching the bottom edge of the screen.

#include "platform/Application.h"
#include "platform/Component.h"

namespace Oskel {

class SafeArea : public Engine::Component {
public:
    bool isBottomPanel = false;

protected:
    void awake() override;

private:
    void Refresh();
    void ApplySafeArea(Engine::ScreenRect area);

    Engine::ScreenRect _lastSafeArea{};
};

} // namespace Oskel
