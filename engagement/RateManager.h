#pragma once

// Asks the player to rate the game in the store. It counts launches and accumulated play time
// in the framework preferences file and decides from the rate settings whether a prompt is
// due; the check runs once per launch, when the manager starts. A due prompt starts the
// store's in-app review flow, or, on the Amazon store with an old Android version (API level
// 20 or lower), shows the game's own rate dialog (the `rateDialog` template).
//
// Play time of a run counts only when the run ends with a quit: that is when it is written.
// Development builds use the debug thresholds and ignore the rated mark.

#include "framework/OskelSettings.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/StandInStoreReview.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Oskel {

class RateManager : public Engine::Component {
public:
    // Told when the custom dialog closes (false from its close handling).
    using RateCallback = std::function<void(bool rated)>;

    // The object it lives on among the framework managers of the start-up scene.
    static constexpr std::string_view ObjectName = "Rate";

    static constexpr std::string_view GameTimeKey = "RateManager::gameTime";
    static constexpr std::string_view ShowTimeKey = "RateManager::showTime";
    static constexpr std::string_view RatedKey = "RateManager::rated";
    static constexpr std::string_view NumAppLaunchKey = "OSKEL_numAppLaunch";

    static constexpr std::string_view TrackShowRatePopupMessageID =
        "AnalyticsManager.TrackShowRatePopup";
    static constexpr std::string_view TrackRateMessageID = "AnalyticsManager.TrackRate";

    // The tag of the dialog button that rates, and the object whose image shows the icon.
    static constexpr std::string_view RateButtonTag = "RATE";
    static constexpr std::string_view GameIconObjectName = "GameIcon";
    // At or below this API level the Amazon store gets the custom dialog.
    static constexpr int LastApiLevelWithoutReview = 20;

    // --- Scene set-up -----------------------------------------------------------------------
    // The settings asset; when none, taken at start from the LogoSceneManager above.
    std::shared_ptr<const OskelSettings> settings;

    // --- State ------------------------------------------------------------------------------
    RateCallback rateCallback;
    // Play seconds of earlier runs, and the total play seconds at which the time trigger fires.
    double _gameTime = 0;
    double _showTime = 0;
    // Launches so far, this one included.
    int numAppLaunch = 0;
    // The custom dialog while it is shown.
    Engine::Handle<Engine::GameObject> dialog;
    // Set when the player chose to rate in the custom dialog.
    bool rated = false;
    // The in-app review flow: the service, and the information of a flow requested and not yet
    // launched.
    Engine::Handle<Engine::StandInStoreReview> _reviewManager;
    std::optional<Engine::StandInReviewInfo> _playReviewInfo;

    // --- Class-wide operations ----------------------------------------------------------------
    static RateManager* instance();
    // False without a rate manager; otherwise whether a prompt was started.
    static bool TryToShowRate(RateCallback callback);
    // Runs the rate action, then reports true to the callback (if any); nothing without a rate
    // manager.
    static void ButtonRateAction(RateCallback callback);

    // --- Instance operations ------------------------------------------------------------------
    bool tryToShowRate(RateCallback callback);
    bool makeDecision();
    // The rate action: marks the player as rated, opens the store page, posts the rate event.
    void rateEvent();
    // Closes the custom dialog, reporting false to the remembered callback.
    void closeEvent();
    // Shows the custom rate dialog.
    void launchForm();
    // The review flow: request, launch, errors logged.
    Engine::Routine requestReview();

    // The unscaled real time since start-up: this launch's play so far.
    static double secondsSinceLaunch();

    ~RateManager() override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    const RateSettings& rateSettings() const;
    bool loadRateManager() const { return settings && settings->LoadRateManager; }
    std::string_view storeAddress() const;

    bool _isInstance = false;
};

} // namespace Oskel
