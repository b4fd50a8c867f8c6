#include "framework/SafeArea.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Oskel {
namespace {

bool sameRect(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Whole pixels without a decimal point, anything else in its shortest exact form.
std::string number(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

} // namespace

void SafeArea::awake() {
    Refresh();
}

void SafeArea::Refresh() {
    Engine::ScreenRect area = Engine::Application::safeArea();
    if (sameRect(area, _lastSafeArea))
        return;
    ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(Engine::ScreenRect area) {
    Engine::ScreenRect screen = Engine::Application::screenSize();
    // A screen without a size (no display yet) would give anchors of infinity.
    if (screen.width <= 0 || screen.height <= 0) {
        Engine::Log::warning("SafeArea: the screen has no size; '" + gameObject().name() +
                             "' keeps its layout");
        return;
    }
    _lastSafeArea = area;

    Engine::Vector2 anchorMin{area.x / screen.width, area.y / screen.height};
    if (isBottomPanel)
        anchorMin.y = 0;
    Engine::Vector2 anchorMax{(area.x + area.width) / screen.width,
                              (area.y + area.height) / screen.height};
    Engine::RectTransform& panel = transform();
    panel.setAnchors(anchorMin, anchorMax);
    // Zero offsets on both corners: no size beyond the anchors, no shift from them.
    panel.setSizeDelta({0, 0});
    panel.setAnchoredPosition({0, 0});

    Engine::Log::info("New safe area applied to " + gameObject().name() + ": x=" + number(area.x) +
                      ", y=" + number(area.y) + ", w=" + number(area.width) +
                      ", h=" + number(area.height) + " on full extents w=" + number(screen.width) +
                      ", h=" + number(screen.height));
}

} // namespace Oskel
