/*
 * Runs the advertising side of one session: interstitial and banner for a new game, and the offer
 * window with its rewarded video. An offer first records its subject in _currentAdsType, which the
 * info text and the later watch both read. Watching copies that subject into the video's callback,
 * and the outcome travels back through the session instead of changing the window here. The window
 * itself is moved only through the flows handed to WindowRunner.
 */
#include "core/session/AdOffers.h"

#include "ads/AdRequests.h"
#include "core/UndoPerformer.h"
#include "core/session/SessionWidgets.h"
#include "core/session/WindowRunner.h"
#include "platform/Application.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/TextCatalog.h"

#include <memory>
#include <string>

namespace Cardora::Controller::Session {

using Model::Enum::RewardAdsState;
using Model::Enum::RewardAdsType;

void hideBannerForWindow() {
    Engine::Log::info("**************************************Hide banner open pop");
    Oskel::AdRequests::HideBanner();
}

void showBannerAfterWindow() {
    Engine::Log::info("**************************************Show banner close pop");
    Oskel::AdRequests::ShowBanner();
}

AdOffers::AdOffers(GameManager& session, WindowRunner& windows)
    : _session(session), _windows(windows) {}

std::string AdOffers::infoText() const {
    if (_currentAdsType == RewardAdsType::NoAds)
        return Engine::TextCatalog::get("core.ads.no_ads_info", _session.NoAdsInfoText);
    return Engine::TextCatalog::get("core.ads.get_undo_info", _session.GetUndoAdsInfoText);
}

// The counter starts at 1 when the key is absent; a stored 4 becomes 5 and is written back before
// the interstitial is requested with it. The level from adsFromLevel goes only into the log, and
// an empty function counts as 0.
void AdOffers::requestNewGameAds(const std::function<int()>& adsFromLevel) {
    Engine::Log::info("****************************************Intersitial");
    Engine::PreferencesStore& store = Engine::prefs();
    const char* key = GameManager::kLevelCounterKey;
    int level = store.hasKey(key) ? store.getInt(key) + 1 : 1;
    store.setInt(key, level);
    int fromLevel = adsFromLevel ? adsFromLevel() : 0;
    Engine::Log::info("------------------------Show Interstitial - User level:" +
                      std::to_string(level) + " - From level:" + std::to_string(fromLevel));
    Oskel::AdRequests::ShowInterstitial(level, nullptr, Oskel::InterstitialKind::Any);
    Engine::Log::info("**************************************Show banner new game");
    // The bottom bar stands above the banner, so the banner never covers its buttons.
    _session.InitializeBottomPanel(Oskel::AdRequests::BottomBannerRoom());
    Oskel::AdRequests::ShowBanner();
}

// The subject must be stored before infoText() is called, since that picks its text by
// _currentAdsType. For a subject other than GetUndo or NoAds the label keeps its old text.
void AdOffers::offer(RewardAdsType type) {
    _currentAdsType = type;
    if (Engine::Text* info = _session._adsInfoText)
        if (type == RewardAdsType::GetUndo || type == RewardAdsType::NoAds)
            info->setText(infoText());
    _windows.open(Flows::Offer);
}

// Any state other than the two tested falls back to OfferClosed, which shows no message. The
// chosen flow goes along with the close, so the same window returns with its messages switched.
void AdOffers::report(RewardAdsState state) {
    const OpenFlow* reopen = &Flows::OfferClosed;
    if (state == RewardAdsState::DID_NOT_LOADED)
        reopen = &Flows::OfferNotLoaded;
    else if (state == RewardAdsState::TOO_EARLY_CLOSE)
        reopen = &Flows::OfferClosedTooEarly;
    _windows.close(Flows::OfferReport, reopen);
}

// Each call ends in a report or in a running video whose callback reports later.
void AdOffers::watch() {
    RewardAdsType type = _currentAdsType;
    if (!Oskel::AdRequests::IsRewardedVideoReady()) {
        _session.OnRewardActionState(RewardAdsState::DID_NOT_LOADED, type);
        return;
    }
    // The video reports Shown, then Rewarded (or not) and Closed; only a closed video without
    // its reward counts as closed too early.
    auto rewarded = std::make_shared<bool>(false);
    // The callback can run after this method has returned, so it holds a handle to the session and
    // shares the rewarded flag between its calls. It does not capture this object.
    Engine::Handle<GameManager> self(&_session);
    bool shown = Oskel::AdRequests::ShowRewardedVideo(
        [self, type, rewarded](Oskel::AdResult result, const std::string& name, double amount) {
            GameManager* session = self.get();
            if (!session)
                return;
            switch (result) {
            case Oskel::AdResult::Rewarded:
                *rewarded = true;
                // The reward is granted here, but after a GetUndo reward the offer window stays
                // until the Closed result arrives.
                if (type == RewardAdsType::GetUndo && session->_undoPerformComponent)
                    session->_undoPerformComponent->DarUndos(result, name, amount);
                else if (type == RewardAdsType::NoAds)
                    session->OnNoAdsRewardedUser();
                break;
            case Oskel::AdResult::Closed:
                if (!*rewarded)
                    session->OnRewardActionState(RewardAdsState::TOO_EARLY_CLOSE, type);
                else if (type != RewardAdsType::NoAds) // that reward closed the window already
                    session->OnClickAdsCloseBtn();
                break;
            case Oskel::AdResult::Failed:
            case Oskel::AdResult::NotReady:
                session->OnRewardActionState(RewardAdsState::DID_NOT_LOADED, type);
                break;
            case Oskel::AdResult::Skipped:
            case Oskel::AdResult::Shown:
                break;
            }
        });
    if (!shown)
        _session.OnRewardActionState(RewardAdsState::DID_NOT_LOADED, type);
}

void AdOffers::close() {
    _windows.close(Flows::OfferClose);
}

void AdOffers::noAdsRewarded() {
    if (_session._bottomPanel)
        _session._bottomPanel->setAnchoredPosition({0, 0});
    close();
    setShown(_session.AdsBtn, false);
}

} // namespace Cardora::Controller::Session
