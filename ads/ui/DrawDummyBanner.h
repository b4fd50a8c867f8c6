#pragma once

// A layout preview: placeholder boxes where real banners would appear on a tablet or a phone
// (and the phone's notch), so a screen can be checked for what a banner would cover. The boxes
// are widgets under this component's own object, which should cover the whole screen; they are
// placed and labelled again every frame and never catch the pointer.
//
// Rectangles are in screen pixels with the origin at the top-left corner and y growing
// downwards: x, y is the top-left corner of the box.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Oskel {

class DrawDummyBanner : public Engine::Component {
public:
    // From this aspect ratio (width / height) up the preview is a tablet's.
    static constexpr float TabletAspectRatio = 0.75f;
    // Below this aspect ratio the screen has a notch.
    static constexpr float NotchAspectRatio = 0.5625f;

    DrawDummyBanner();

    float oldAspectRatio = 0;
    bool isPortrait = false;
    Engine::Rect topBannerRect;
    Engine::Rect bottomBannerRect;
    Engine::Rect notchRect;
    // Fractions of the screen's width (x, width) and height (y, height).
    Engine::Rect ipadPosRectPortrait;
    Engine::Rect iphoneXPosRectPortrait;
    Engine::Rect iphoneXNotchPosRectPortrait;
    std::string device;

    // Lays the boxes out for this aspect ratio on the current screen.
    void Layout(float aspectRatio);
    // The labels' size in screen pixels: a fortieth of the screen height.
    static int LabelFontSize();

    // The boxes (shown while drawn this frame); none before the object woke.
    Engine::GameObject* topBox() const { return _top.get(); }
    Engine::GameObject* bottomBox() const { return _bottom.get(); }
    Engine::GameObject* notchBox() const { return _notch.get(); }

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    Engine::GameObject* makeBox(const char* name);
    void relayoutIfScreenChanged();
    void draw();
    void drawBox(Engine::GameObject* box, bool shown, const Engine::Rect& rect,
                 const std::string& label);

    Engine::Handle<Engine::GameObject> _top;
    Engine::Handle<Engine::GameObject> _bottom;
    Engine::Handle<Engine::GameObject> _notch;
    float _seenWidth = 0;
    float _seenHeight = 0;
};

} // namespace Oskel
