/*
 * Follows the chain from the current runtime to the start-up scene's manager to its settings,
 * passing null along, so a gap at any step gives 0.
 */
#include "table/AdvertisingSettings.h"

#include "framework/LogoSceneManager.h"
#include "framework/OskelSettings.h"
#include "platform/Runtime.h"

namespace Cardora::App {

int advertisingFromLevel() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    Oskel::LogoSceneManager* startup =
        runtime ? runtime->findObjectOfType<Oskel::LogoSceneManager>() : nullptr;
    const Oskel::OskelSettings* settings = startup ? startup->settings() : nullptr;
    return settings ? settings->fromLevel : 0;
}

} // namespace Cardora::App
