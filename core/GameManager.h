#pragma once

// The session of a table scene. It starts the scene (offers to continue the saved game, or
// deals a new one), keeps the game clock (started by the first move of a deal), the move
// counter and the score with their labels, plays the win (the clock stops, the final score
// with its time bonus is shown in the win window, the best score is kept and the statistics
// are fed), opens and closes every window of the scene, applies the settings switches, asks
// the advertising layer for an interstitial and the banner at the start of every game, and
// saves a started game with a temporary snapshot when the application goes away, dropping that
// snapshot again on return.
//
// A window opens by becoming active and firing its animator's "Appear" trigger; it closes with
// "Disappear" and is deactivated kWindowCloseDelay seconds later, when the close's follow-up
// runs. While a window covers the table the card layer is switched off; the close follow-ups
// switch it back on.
//
// The On... operations are the handlers of the scene's buttons and switches.
//
// The work is done by the parts under core/session: the clock and score, the window table and
// its flows, the win sequence and the advertising requests; this class is their facade and
// keeps the scene's links and the settings switches.

#include "core/HandOrientation.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/RectTransform.h"
#include "platform/TableLayout.h"
#include "platform/Text.h"
#include "presentation/ITutorialSession.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Cardora::Model::Enum {

// The subject of the rewarded-video offer window.
enum class RewardAdsType { None = 0, NoAds = 1, GetUndo = 2 };
// How a rewarded video ended, as the offer window reports it.
enum class RewardAdsState { CLOSE = 0, TOO_EARLY_CLOSE = 1, DID_NOT_LOADED = 2 };
enum class RewardVideoStatus { None = 0, FailedToLoad = 1, Loaded = 2 };

} // namespace Cardora::Model::Enum

namespace Cardora::Controller {

class AudioController;
class AutoCompleteManager;
class CardLogic;
class CongratulationManager;
class SwitchSpriteComponent;
class TutorialManager;
class UndoPerformer;
struct TableContext;

namespace Session {
class AdOffers;
class SessionClock;
class SessionLinks;
class WindowRunner;
} // namespace Session

class GameManager : public Engine::Component, public ITutorialSession {
public:
    static constexpr float kWindowCloseDelay = 0.42f;
    // The preferences key counting the games that asked for an interstitial.
    static constexpr const char* kLevelCounterKey = "ContadorNiveles";

    GameManager();
    ~GameManager() override;

    // Takes the session's links from the table: the rules controller, undo, auto-complete,
    // tutorial, greetings, the card layer, and the audio and statistics controllers. The
    // builder still sets the windows, labels, switches, UseLoadLastGameOption and
    // _adsFromLevel itself.
    void Bind(const TableContext& table);

    // --- Set by the table scene ----------------------------------------------------------
    Engine::RectTransform* _bottomPanel = nullptr;
    Engine::Animator* _settingsPanelAnimator = nullptr;
    Engine::GameObject* AdsBtn = nullptr;
    Engine::GameObject* _adsLayer = nullptr;
    Engine::GameObject* _watchButton = nullptr;
    Engine::Text* _adsInfoText = nullptr;
    Engine::Text* _adsDidNotLoadText = nullptr;
    Engine::Text* _adsClosedTooEarlyText = nullptr;
    std::string NoAdsInfoText =
        "DO YOU WANNA TO DEACTIVATE ALL ADS FOR THIS GAME SESSION? JUST WATCH LAST REWARD VIDEO "
        "AND INSTALL APP. THEN ADS WON'T DISTURB YOU AGAIN!";
    std::string GetUndoAdsInfoText =
        "DO YOU WANNA TO GET FREE UNDO COUNTS? JUST WATCH REWARD VIDEO AND INSTALL APP. THEN "
        "UNDO WILL ADDED TO YOUR GAME SESSION!";
    CardLogic* _cardLogic = nullptr;
    CongratulationManager* _congratManagerComponent = nullptr;
    UndoPerformer* _undoPerformComponent = nullptr;
    TutorialManager* _tutorialComponent = nullptr;
    AutoCompleteManager* _autoCompleteComponent = nullptr;
    Engine::GameObject* _gameLayer = nullptr;
    Engine::GameObject* _cardLayer = nullptr;
    Engine::GameObject* _winLayer = nullptr;
    Engine::GameObject* _settingLayer = nullptr;
    Engine::GameObject* _ruleLayer = nullptr;
    Engine::GameObject* _statisticLayer = nullptr;
    Engine::GameObject* _exitLayer = nullptr;
    Engine::GameObject* _continueLayer = nullptr;
    Engine::GameObject* _tutorialLayer = nullptr;
    Engine::GameObject* _newgamefirststart = nullptr;
    Engine::Text* _timeLabel = nullptr;
    Engine::Text* _scoreLabel = nullptr;
    Engine::Text* _stepsLabel = nullptr;
    Engine::Text* _timeWinLabel = nullptr;
    Engine::Text* _scoreWinLabel = nullptr;
    Engine::Text* _stepsWinLabel = nullptr;
    // The best score, shown on the win window once the win has recorded it; may be absent.
    Engine::Text* _bestScoreWinLabel = nullptr;
    SwitchSpriteComponent* _soundSwitcher = nullptr;
    SwitchSpriteComponent* _autoCompleteSwitcher = nullptr;
    SwitchSpriteComponent* _orientationSwitcher = nullptr;
    SwitchSpriteComponent* _highlightDraggableSwitcher = nullptr;
    Engine::TableLayout* _settingsRef = nullptr;
    // Offer to continue the saved game when the scene starts.
    bool UseLoadLastGameOption = false;
    // The advertising settings' first level with interstitials, for the log; 0 when unset.
    std::function<int()> _adsFromLevel;

    std::string _appearTrigger = "Appear";
    std::string _disappearTrigger = "Disappear";
    std::string _bestScoreKey = "WinBestScore";
    std::string _showBottomBarKey = "ShowBar";

    // --- Counters ------------------------------------------------------------------------
    // A continued game brings its counters with it, up to the int maximum; they stop there.
    int TimeCount() const;
    int StepCount() const;
    int ScoreCount() const;
    bool IsClockRunning() const;
    bool IsSoundEnabled() const { return _soundEnable; }
    bool IsAutoCompleteEnabled() const { return _autoCompleteEnable; }
    bool IsBarActive() const { return _isBarActive; }
    Model::Enum::RewardAdsType CurrentAdsType() const;
    // What the offer window says of the current offer (of more undos before any), in the
    // player's language.
    std::string AdsInfoText() const;

    // One player move (or undo): counts it and starts the clock with the first move of a deal.
    void CardMove();
    // The score never goes below 0.
    void AddScoreValue(int value);
    void HasWinGame();
    // Every deal: clock, moves and score back to 0, the clock stopped.
    void RestoreInitialState();
    // Where the clock, moves and score start: at 0, or from the saved game being continued.
    enum class MenuCounters { Reset, FromSavedGame };
    // The counters as chosen; the clock stopped either way.
    void InitMenuView(MenuCounters counters);
    void StopGameTimer();
    // Runs `action` after `time` seconds of game time (0: in the next frame).
    void InvokeAction(std::function<void()> action, float time);
    void SetTimeLabel(int seconds);
    // "mm:ss" of the seconds within the hour: 75 → "01:15", 3725 → "02:05".
    static std::string FormatTime(int seconds);
    // Continues the saved game; the clock stays stopped until the next move.
    void LoadGame();
    // The start of a game: the interstitial request (counted under "ContadorNiveles") and the
    // banner.
    void NewGamesAds();

    // --- Windows -------------------------------------------------------------------------
    // Opening: the window sound and "Appear"; closing: the sound and "Disappear". A window
    // without an animator is neither animated nor sounded.
    void AppearWindow(Engine::GameObject* window);
    void DisappearWindow(Engine::GameObject* window);

    void OnClickPlayBtn();
    void OnClickModalRandom();
    void OnClickModalReplay();
    void OnClickModalClose();
    void OnClickWinNewGame();
    void OnClickContinueYesBtn();
    void OnClickContinueNoBtn();
    void OnClickExitBtn();
    void OnClickExitYesBtn();
    void OnClickExitNoBtn();
    void OnClickSettingBtn();
    void OnClickSettingLayerCloseBtn();
    void OnClickSettingLayerRuleBtn();
    void OnClickRuleBackBtn();
    void OnClickStatisticBtn();
    void OnClickStatisticLayerCloseBtn();
    void ShowTutorialLayer();
    void HideTutorialLayer() override;
    void ShowNewGameFirstStart() override;
    void HideNewGameFirstStart();

    // --- Settings switches ---------------------------------------------------------------
    void OnClickSoundSwitch();
    void OnClickOrientationSwitch();
    void OnClickAutoCompleteEnablingSwitch();
    void OnClickHighlightDraggableSwitch();
    void TryShowBar();

    // --- Rewarded-video offer ------------------------------------------------------------
    void OnClickGetUndoAdsBtn();
    // The offer's watch button: shows a rewarded video for the offer's subject and reports
    // how it ended in the offer window.
    void OnWatchAdsBtnClick();
    void OnClickAdsCloseBtn();
    void OnRewardActionState(Model::Enum::RewardAdsState state, Model::Enum::RewardAdsType type);
    void OnNoAdsRewardedUser();
    void InitializeBottomPanel(float offset);

    // The windows of the scene by their field names, in declaration order.
    std::vector<std::pair<std::string, Engine::GameObject*>> Windows() const;
    // Whether any window of the scene is active.
    bool IsAnyWindowActive() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

private:
    Engine::Routine Delayed(std::function<void()> action, float time);
    void ApplySettingsCorner();
    void saveWhenLeaving();
    void dropTemporaryWhenBack();

    // The rules controller may go first when the scene unloads; the handle tells.
    Engine::Handle<CardLogic> _cardLogicAlive;
    std::unique_ptr<Session::SessionLinks> _links;
    std::unique_ptr<Session::SessionClock> _clock;
    std::unique_ptr<Session::WindowRunner> _windows;
    std::unique_ptr<Session::AdOffers> _ads;
    bool _soundEnable = true;
    bool _autoCompleteEnable = true;
    bool _isBarActive = true;
};

} // namespace Cardora::Controller
