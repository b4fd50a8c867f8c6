#pragma once

// The development test panel's behaviour: each operation is what one of the panel's buttons
// does to the advertisement manager, with a line in the debug log so a tester can follow it.
// The log view (LogText) only collects what UpdateLog is given.

#include "ads/AdTypes.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Oskel {

class AdvertisementTesting : public Engine::Component {
public:
    // The object holding the test buttons, and the one holding the log view.
    Engine::Handle<Engine::GameObject> ButtonContainer;
    Engine::Handle<Engine::GameObject> LogContainer;
    Engine::Handle<Engine::Text> LogText;

    void ToggleButtonsVisibility();
    void ToggleLogVisibility();
    void TestInterstitial();
    void TestRewarded();
    void TestShowBanner();
    void TestHideBanner();
    // Destroys the object named "Advertisement" and puts a fresh manager on a new one under
    // the start-up managers (a root when there are none). The new manager wakes once the old
    // one is gone, so it becomes the live one instead of giving way to it.
    void ResetAdvertisementManager();
    void TestAdvertisementManagerStatus();
    void ClearLog();
    void UpdateLog(const std::string& newLogText);

    // Result handlers of the test requests; they write to the debug log.
    void InterstitialCallback(AdResult result);
    void RewardedCallback(AdResult result, const std::string& type, double amount);

protected:
    void start() override;

private:
    Engine::Routine wakeWhenGone(Engine::Handle<Engine::GameObject> old,
                                 Engine::Handle<Engine::GameObject> fresh);
};

} // namespace Oskel
