#pragma once

// The cross-promotion popup the advertisement manager offers before an interstitial. This build
// promotes nothing: the class-wide instance never shows a popup, so every interstitial request
// goes on to the ad networks.

#include <functional>
#include <string>

namespace Oskel {

class CrossPromo {
public:
    // Called when a shown popup closes: whether the player clicked it, and the image it showed.
    using ClosedCallback = std::function<void(bool clicked, const std::string& imageName)>;

    static CrossPromo& Instance();

    // True when a popup is shown instead of an ad; onClosed is then called when it closes.
    bool ShowCrossPromoPopup(ClosedCallback onClosed);
};

} // namespace Oskel
