#include "app/script/AdsCommands.h"

#include "ads/AdvertisementManager.h"
#include "framework/PlayerPrefs.h"
#include "framework/ProviderTypes.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/StandInAdNetwork.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Cardora::App {
namespace {

using Engine::StandInAdNetwork;
using Engine::StandInFullScreenAd;

// An ad takes a few seconds; this bounds a wait for one that never gets there.
constexpr double kLongestAdSeconds = 120.0;
// Once closed, the network reports the outcome from its next updates.
constexpr double kSettleSeconds = 0.1;

// The order is an index into the settings' provider list. With two providers, 0 and 1 give their
// names, while 2 or -1 gives "fallback", as does a missing settings object.
std::string providerNameAt(const Oskel::OskelSettings* settings, int order) {
    if (!settings || order < 0 ||
        static_cast<std::size_t>(order) >= settings->advertisementProviders.size())
        return "fallback";
    return std::string(Oskel::ToString(settings->advertisementProviders[order]));
}

// Manager and network may each be missing, and the object keeps the same fields either way: no
// manager gives an empty adapter list, and no network gives a hidden banner and a null "open".
std::string adsState() {
    Oskel::AdvertisementManager* manager = Oskel::AdvertisementManager::Instance();
    StandInAdNetwork* network = StandInAdNetwork::live();
    Engine::Json::Writer out;
    out.beginObject();
    out.field("manager", manager != nullptr);
    out.key("adapters");
    out.beginArray();
    if (manager)
        for (Oskel::IAdManager* adapter : manager->adManagers())
            out.value(providerNameAt(manager->settings.get(), adapter->Order()));
    out.endArray();
    out.key("banner");
    out.beginObject();
    out.field("shown", network && network->isBannerShown());
    // The network knows where the banner really is, so it is asked first; the manager's setting
    // stands in when there is no network. With neither, the answer is "bottom".
    bool top = network ? network->bannerPosition() == Engine::StandInBannerPosition::Top
                       : manager && manager->bannerPosition() == Oskel::BannerPosition::top;
    out.field("position", std::string_view(top ? "top" : "bottom"));
    out.endObject();
    out.key("open");
    StandInFullScreenAd open = network ? network->openAd() : StandInFullScreenAd::None;
    if (open == StandInFullScreenAd::Interstitial)
        out.value("interstitial");
    else if (open == StandInFullScreenAd::Rewarded)
        out.value("rewarded");
    else
        out.null();
    out.field("levels", Norvell::PlayerPrefs::GetInt(Oskel::AdvertisementManager::LevelsKey, 0));
    out.endObject();
    return out.take();
}

std::string ads(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("ads takes no arguments.");
    return adsState();
}

// Runs frames until `done` holds; false when it did not within the bound.
bool runUntil(ScriptDriver& driver, const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds costs no frames. At
    // 1/60 s a frame the bound is about 7200 frames.
    for (double waited = 0; waited < kLongestAdSeconds; waited += ScriptDriver::kFrameStep) {
        if (done())
            return true;
        driver.runFor(ScriptDriver::kFrameStep);
    }
    // The last frame of the loop may have met the condition, so it is tested once more.
    return done();
}

// A real pointer click on the centre of the control; false when something else would get it.
bool clickLikeAPlayer(ScriptDriver& driver, Engine::GameObject& control) {
    auto corners = control.transform().worldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    Engine::Vector2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centre);
    Engine::GameObject* hit = input.raycast(screen);
    // A child of the control may be what the ray hits, such as its icon, and that still counts as
    // the control.
    if (!hit || (hit != &control && !hit->isDescendantOf(control)))
        return false;
    input.pointerPress(0, screen);
    input.pointerRelease(0, screen);
    driver.runInputFrames();
    return true;
}

std::string closeOpenAd(ScriptDriver& driver, StandInAdNetwork& network) {
    // `ad leave` comes here without waiting, so this check is what turns it down while the close
    // control is not ready.
    Engine::Button* close = network.closeButton();
    if (!close || !close->isActiveAndEnabled() || !network.isCloseUsable())
        return ScriptDriver::error("The ad's close control is hidden or not usable yet.");
    if (!clickLikeAPlayer(driver, close->gameObject()))
        return ScriptDriver::error("The ad's close control is covered by something else.");
    // An ad still open after the bound is not an error here; it shows in the "open" field of the
    // answer.
    runUntil(driver, [&] { return network.openAd() == StandInFullScreenAd::None; });
    driver.runFor(kSettleSeconds);
    return adsState();
}

std::string ad(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[1] != "close" && words[1] != "watch" && words[1] != "leave"))
        return ScriptDriver::error("ad takes close, watch or leave.");
    StandInAdNetwork* network = StandInAdNetwork::live();
    if (!network || network->openAd() == StandInFullScreenAd::None)
        return ScriptDriver::error("No full-screen ad is open.");
    const std::string& action = words[1];
    if (action == "watch") {
        if (network->openAd() != StandInFullScreenAd::Rewarded)
            return ScriptDriver::error("The open ad is not a rewarded video.");
        if (!runUntil(driver, [network] { return network->hasVideoPlayedToEnd(); }))
            return ScriptDriver::error("The rewarded video did not play to its end.");
    }
    // `watch` waits here too, after the video has ended, since the end of the video and a usable
    // close control are separate conditions.
    if (action != "leave" && !runUntil(driver, [network] { return network->isCloseUsable(); }))
        return ScriptDriver::error("The ad's close control never became usable.");
    return closeOpenAd(driver, *network);
}

} // namespace

void registerAdsCommands(ScriptDriver& driver) {
    driver.registerCommand("ads", ads);
    driver.registerCommand("ad", ad);
}

} // namespace Cardora::App
