#pragma once

// The widgets the stand-in ad network shows: a full-screen interstitial (a panel saying
// "Advertisement", a countdown, then a close button), a full-screen rewarded video (a progress
// bar, then "Reward earned"; its close button works from the start) and a banner strip. They
// are children of the network's own object; this class builds them and keeps them current,
// in the player's language (Engine::TextCatalog).

#include "platform/Math.h"

#include <functional>
#include <string>

namespace Engine {

class Button;
class GameObject;
class Image;
class Text;

class StandInAdOverlay {
public:
    enum class Screen { None, Interstitial, Rewarded };

    // `onClose` runs when the player clicks the close control of either screen.
    StandInAdOverlay(GameObject& parent, float bannerHeight, std::function<void()> onClose);

    void show(Screen screen);
    // Interstitial: seconds left before the close button appears (0: it is there).
    void setCountdown(double secondsLeft);
    // Rewarded video: how much has played (0..1) and the seconds left.
    void setProgress(double played, double secondsLeft);
    void showBanner(bool shown, bool atTop);

    // The close control of the screen being shown; none while nothing is.
    Button* closeButton() const;
    bool isBannerVisible() const;

private:
    struct FullScreen {
        GameObject* root = nullptr;
        Text* status = nullptr;
        Button* close = nullptr;
    };

    FullScreen buildFullScreen(GameObject& parent, const char* name,
                               std::function<std::string()> title);

    Screen _screen = Screen::None;
    FullScreen _interstitial;
    FullScreen _rewarded;
    Image* _progressFill = nullptr;
    GameObject* _banner = nullptr;
    float _bannerHeight;
};

} // namespace Engine
