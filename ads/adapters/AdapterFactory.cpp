/*
 * A provider value is mapped to a concrete adapter type, and one shared template finds or creates
 * that component and enables it. The caller gets it back as the plain ad manager interface.
 */
#include "ads/adapters/AdapterFactory.h"

#include "ads/adapters/AdmobBiddingManager.h"
#include "ads/adapters/AppLovinManager.h"
#include "ads/adapters/ChartboostManager.h"
#include "ads/adapters/EngineAdsManager.h"
#include "ads/adapters/IronsourceManager.h"
#include "ads/adapters/LabCaveManager.h"
#include "platform/GameObject.h"

namespace Oskel {
namespace {

template <class Adapter>
IAdManager* reuseOrAdd(Engine::GameObject& object) {
    Adapter* adapter = object.getComponent<Adapter>();
    if (!adapter)
        adapter = object.addComponent<Adapter>();
    // A reused component may have disabled itself in start because its provider was not listed, so
    // it is enabled again here.
    adapter->setEnabled(true);
    return adapter;
}

} // namespace

IAdManager* AddAdapter(Engine::GameObject& object, AdvertisementProviders provider) {
    switch (provider) {
    case AdvertisementProviders::LabCave:
        return reuseOrAdd<LabCaveManager>(object);
    case AdvertisementProviders::Ironsource:
        return reuseOrAdd<IronsourceManager>(object);
    case AdvertisementProviders::EngineAds:
        return reuseOrAdd<EngineAdsManager>(object);
    case AdvertisementProviders::Chartboost:
        return reuseOrAdd<ChartboostManager>(object);
    case AdvertisementProviders::AppLovin:
        return reuseOrAdd<AppLovinManager>(object);
    case AdvertisementProviders::AdMobBidding:
        return reuseOrAdd<AdmobBiddingManager>(object);
    case AdvertisementProviders::AdMob:
        break;
    }
    // The switch has no default, so a number outside the enumeration ends here along with AdMob.
    // Callers must handle the null.
    return nullptr;
}

} // namespace Oskel
