/*
 * Keeps three boxes, for the top banner, the bottom banner and the notch, and places them from
 * rectangles held in screen pixels. awake() creates the boxes hidden, start() makes the first
 * layout, and each lateUpdate() checks for a new screen size before it draws. Layout() only
 * computes rectangles and the device name; drawBox() turns them into anchors and decides whether a
 * box is shown. The manager's banner position picks the banner drawn, and without a manager both
 * are.
 */
#include "ads/ui/DrawDummyBanner.h"

#include "ads/AdvertisementManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace Oskel {
namespace {

constexpr Engine::Color BoxColor = Engine::Color::rgba8(96, 96, 96, 210);
constexpr const char* LabelName = "Label";

} // namespace

// Each rectangle is written as pixels over the size of a reference screen, so it scales with the
// real one: the tablet banner is 728 by 90 at 768 by 1024, and 1456 by 180 at twice that size.
DrawDummyBanner::DrawDummyBanner()
    : ipadPosRectPortrait{20.0f / 768.0f, 0.0f, 728.0f / 768.0f, 90.0f / 1024.0f},
      iphoneXPosRectPortrait{35.0f / 472.0f, 29.0f / 512.0f, 402.0f / 472.0f, 31.0f / 512.0f},
      iphoneXNotchPosRectPortrait{105.0f / 472.0f, 0.0f, 260.0f / 472.0f, 19.0f / 512.0f} {}

void DrawDummyBanner::Layout(float aspectRatio) {
    oldAspectRatio = aspectRatio;
    isPortrait = aspectRatio < 1.0f;
    const bool tablet = aspectRatio >= TabletAspectRatio;
    device = tablet ? "Tablet" : "Phone";
    const Engine::Rect& base = tablet ? ipadPosRectPortrait : iphoneXPosRectPortrait;

    const Engine::ScreenRect screen = Engine::Application::screenSize();
    const float W = screen.width;
    const float H = screen.height;
    const float x = base.x * W;
    const float y = base.y * H;
    const float w = base.width * W;
    const float h = base.height * H;
    topBannerRect = {x, y, w, h};
    // The tablet's banner touches the bottom edge. The phone's stays above it: at a height of 1024
    // the box is 62 high and starts at 62 + 855 = 917, so it ends at 979 and leaves 45 pixels
    // free.
    const float bottomY = tablet ? H - h : h + H * 855.0f / 1024.0f;
    bottomBannerRect = {x, bottomY, w, h};
    const Engine::Rect& notch = iphoneXNotchPosRectPortrait;
    notchRect = {notch.x * W, notch.y * H, notch.width * W, notch.height * H};
}

// The fraction is cut off: a height of 1024 gives 25.6 and so 25.
int DrawDummyBanner::LabelFontSize() {
    return static_cast<int>(Engine::Application::screenSize().height / 40.0f);
}

void DrawDummyBanner::awake() {
    _top = makeBox("DummyTopBanner");
    _bottom = makeBox("DummyBottomBanner");
    _notch = makeBox("DummyNotch");
}

Engine::GameObject* DrawDummyBanner::makeBox(const char* name) {
    Engine::GameObject* box = gameObject().addChild(name);
    auto* image = box->addComponent<Engine::Image>();
    image->setColor(BoxColor);
    // Lets clicks pass through to the widgets the box covers.
    image->setRaycastTarget(false);
    Engine::GameObject* label = box->addChild(LabelName);
    label->transform().setStretch();
    label->addComponent<Engine::Text>()->setColor(Engine::Color::white());
    box->setActive(false);
    return box;
}

void DrawDummyBanner::start() {
    // The first layout takes the ratio in whole numbers, as the start-up always has: every
    // portrait screen starts as a phone.
    const Engine::ScreenRect screen = Engine::Application::screenSize();
    const int width = static_cast<int>(screen.width);
    const int height = static_cast<int>(screen.height);
    // Integer division: 768 by 1024 gives 0, a phone with a notch, and 1920 by 1080 gives 1, a
    // tablet. A height of zero is caught first, since dividing by it is undefined.
    Layout(height > 0 ? static_cast<float>(width / height) : 0.0f);
    // Remembering the size here keeps the first lateUpdate() from replacing this layout with one
    // for the exact ratio.
    _seenWidth = screen.width;
    _seenHeight = screen.height;
}

void DrawDummyBanner::lateUpdate() {
    relayoutIfScreenChanged();
    draw();
}

void DrawDummyBanner::relayoutIfScreenChanged() {
    // Only a screen that really changed size (a resized window) gets a new layout.
    const Engine::ScreenRect screen = Engine::Application::screenSize();
    if (screen.width == _seenWidth && screen.height == _seenHeight)
        return;
    _seenWidth = screen.width;
    _seenHeight = screen.height;
    // A window without height has no ratio; the last layout is kept until a usable size comes.
    if (screen.height <= 0)
        return;
    const float ratio = screen.width / screen.height;
    if (ratio != oldAspectRatio)
        Layout(ratio);
}

void DrawDummyBanner::draw() {
    bool top = true;
    bool bottom = true;
    if (AdvertisementManager* manager = AdvertisementManager::Instance()) {
        // A position other than "top" counts as bottom, so exactly one banner is drawn while a
        // manager exists.
        top = ToString(manager->bannerPosition()) == "top";
        bottom = !top;
    }
    drawBox(_top.get(), top, topBannerRect, "Dummy Top Banner " + device);
    drawBox(_bottom.get(), bottom, bottomBannerRect, "Dummy Bottom Banner " + device);
    // Uses the ratio of the last layout, so the notch always matches the rectangles in use.
    drawBox(_notch.get(), oldAspectRatio < NotchAspectRatio, notchRect, "NOTCH");
}

void DrawDummyBanner::drawBox(Engine::GameObject* box, bool shown, const Engine::Rect& rect,
                              const std::string& label) {
    if (!box)
        return;
    const Engine::ScreenRect screen = Engine::Application::screenSize();
    // The size test also guards the divisions below.
    if (!shown || screen.width <= 0 || screen.height <= 0) {
        box->setActive(false);
        return;
    }
    // Screen pixels (y down) become anchors on this object's rectangle (y up).
    Engine::RectTransform& placed = box->transform();
    // The y axis is turned over, so the box's lower edge gives the minimum: the tablet's top
    // banner at 768 by 1024 runs from 1 - 90 / 1024, about 0.912, up to 1.
    placed.setAnchors({rect.x / screen.width, 1.0f - (rect.y + rect.height) / screen.height},
                      {(rect.x + rect.width) / screen.width, 1.0f - rect.y / screen.height});
    // With no extra size and no offset the box fills exactly the area between its anchors.
    placed.setSizeDelta({0, 0});
    placed.setAnchoredPosition({0, 0});

    if (Engine::GameObject* labelObject = box->findChild(LabelName))
        if (auto* text = labelObject->getComponent<Engine::Text>()) {
            text->setText(label);
            // The size is meant in screen pixels; the widget's are this object's units.
            const float unitsPerPixel = transform().rect().height / screen.height;
            // With this object 1920 units high on a 1024-pixel screen, 25 pixels become 46.875
            // units, rounded to 47. The lower limit of 1 keeps a tiny screen from giving a size of
            // zero.
            const float size = static_cast<float>(LabelFontSize()) * unitsPerPixel;
            text->setFontSize(std::max(1, static_cast<int>(std::lround(size))));
        }
    box->setActive(true);
}

} // namespace Oskel
