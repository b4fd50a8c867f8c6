/*
 * Feeds the IronSource analytics SDK with consent, user ID, resource names, ad impressions and
 * game events. Init hands over the configuration first, then initializes the SDK, and also listens
 * to the ads SDK so that each impression is forwarded as JSON text. Level progression and coins
 * become typed records, while other events, including those named by the base defaults, become
 * custom activities with their values joined into one attribute. The impression listener outlives
 * Init and is removed in onDestroy.
 */
#include "analytics/controllers/IronsourceAnalyticsController.h"

#include "ads/ui/AdResultNames.h"
#include "analytics/controllers/AnalyticsUserId.h"
#include "engagement/GDPRManager.h"
#include "platform/Json.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAnalytics.h"

namespace Oskel {
namespace {

namespace Sdk = Engine::StandInIronSourceAnalytics;

std::string valueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The bool branch has to come before the final one: std::to_string would accept a bool
            // and write 1 or 0 in place of true or false.
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>)
                return AmountText(v); // the fewest digits that read back the same
            else
                return std::to_string(v);
        },
        value);
}

} // namespace

void IronsourceAnalyticsController::Init() {
    if (!PassesOrderCheck())
        return;
    _initialized = false;
    // Init may run more than once; the subscription keeps itself single, while the settings below
    // are passed again each time.
    subscribeToImpressions();
    Sdk::setUserPrivacy(Sdk::PrivacyRestriction::RestrictedData, GDPRManager::IsAnalyticsConsent(),
                        Sdk::PrivacyReason::GDPR);
    Sdk::setAppUserId(StoredOrNewUserId());
    const OskelSettings* current = settings();
    // Stands in when there are no analytics settings. It has to be a named local because the
    // reference below may bind to it and is used until the resource lists are handed over.
    const AnalyticsSettings defaults;
    const AnalyticsSettings& analytics =
        current && current->analyticsSettings ? *current->analyticsSettings : defaults;
    Sdk::setAppResources(Sdk::ResourceKind::Currencies, analytics.appCurrencies);
    Sdk::setAppResources(Sdk::ResourceKind::UserActions, analytics.userActions);
    Sdk::setAppResources(Sdk::ResourceKind::Placements, analytics.resourcesUpdatesPlacements);
    Sdk::initialize(current ? current->Ironsource_AppKeyAndroid : std::string());
    _initialized = true;
}

void IronsourceAnalyticsController::subscribeToImpressions() {
    // A second listener would forward every impression twice.
    if (_network)
        return;
    Engine::StandInAdNetwork* network = Engine::StandInAdNetwork::live();
    // Without a live ad network Init carries on and impressions are not forwarded; a later Init
    // tries again because _network is still empty.
    if (!network)
        return;
    _network = network;
    // The id is kept because removal needs it. The listener captures nothing, so it does not refer
    // to this controller.
    _impressionListener =
        network->impressionSucceeded().addListener([](const Engine::StandInImpression& impression) {
            Sdk::updateImpressionData(Sdk::Mediation::IronSource, ImpressionDataText(impression));
        });
}

void IronsourceAnalyticsController::unsubscribeFromImpressions() {
    // The network is tested first, since the listener can only be removed while there is a network
    // to remove it from.
    if (_network)
        _network->impressionSucceeded().removeListener(_impressionListener);
    _network.reset();
}

void IronsourceAnalyticsController::onDestroy() {
    unsubscribeFromImpressions();
    // The override replaces the base callback, so it has to be called explicitly for the
    // controller to leave the manager's list.
    BaseAnalyticsController::onDestroy();
}

std::string
IronsourceAnalyticsController::ImpressionDataText(const Engine::StandInImpression& impression) {
    Engine::Json::Writer out;
    out.beginObject();
    out.field("instanceId", impression.instanceId);
    out.field("instanceName", impression.instanceName);
    out.field("auctionId", impression.auctionId);
    out.field("adNetwork", impression.adNetwork);
    out.field("placement", impression.placement);
    out.field("adUnit", impression.adUnit);
    // The key is written in either case, so an impression without revenue reads "revenue":null and
    // stays distinct from one with a revenue of 0.
    out.key("revenue");
    if (impression.revenue)
        out.value(*impression.revenue);
    else
        out.null();
    out.endObject();
    return out.take();
}

// Level 7 is reported as "level_7" in state Complete; score and attempt are fixed at 0 and 1
// because the operation carries neither.
void IronsourceAnalyticsController::TrackLevelProgression(int currentLevel) {
    Sdk::UserProgress progress;
    progress.levelName = "level_" + std::to_string(currentLevel);
    progress.state = Sdk::ProgressState::Complete;
    progress.score = 0;
    progress.attempt = 1;
    Sdk::updateProgress(progress);
}

void IronsourceAnalyticsController::TrackObtainedCoins(const std::string& /*origin*/, int coins) {
    Sdk::ResourceUpdate update;
    update.currency = "Coins";
    update.consumedAmount = coins;
    // The origin is not passed on, so placement and user action are the same for every coin
    // record.
    update.placement = "Unknown";
    update.userAction = "Unknown";
    update.balance = 0;
    Sdk::updateUserResources(update);
}

std::optional<std::string>
IronsourceAnalyticsController::Attribute(const std::optional<AnalyticsParams>& params) {
    if (!params || params->empty())
        return std::nullopt;
    // Only the values are kept, without their keys. For the values 5 and "shop" the text grows
    // from "|" to "|5|" and then "|5|shop|", so each value has a bar on both sides.
    std::string attribute = "|";
    for (const auto& [key, value] : *params)
        attribute += valueText(value) + "|";
    return attribute;
}

void IronsourceAnalyticsController::TrackEvent(const std::string& eventName,
                                               const std::optional<AnalyticsParams>& eventParams) {
    Sdk::updateCustomActivity({eventName, Attribute(eventParams)});
}

} // namespace Oskel
