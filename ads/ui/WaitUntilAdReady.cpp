#include "ads/ui/WaitUntilAdReady.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Oskel {

void WaitUntilAdReady::start() {
    startCoroutine(hideSplashLater());
}

Engine::Routine WaitUntilAdReady::hideSplashLater() {
    co_await Engine::WaitForSeconds{HoldSeconds};
    // The line speaks of five seconds; the hold has always been three.
    Engine::Log::info("***************************************** Wait 5 seconds no intesitial");
    if (Engine::GameObject* splash = Splash.get())
        splash->setActive(false);
}

} // namespace Oskel
