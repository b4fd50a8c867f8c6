#include "core/GameManager.h"

#include "ads/AdRequests.h"
#include "core/AutoCompleteManager.h"
#include "core/CardLogic.h"
#include "core/Config.h"
#include "core/Deck.h"
#include "core/Saturating.h"
#include "core/StatisticsController.h"
#include "core/UndoPerformer.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"
#include "presentation/CongratulationManager.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"

#include <algorithm>
#include <memory>

namespace Cardora::Controller {

using Model::saturatingAdd;
using Model::Config::Public;
using Model::Enum::HandOrientation;
using Model::Enum::RewardAdsState;
using Model::Enum::RewardAdsType;

namespace {

constexpr int kTargetFrameRate = 300;
constexpr int kScoreDecreasePeriod = 30;
constexpr float kNextFrame = 0;

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

} // namespace

// --- Scene lifecycle ------------------------------------------------------------------------

void GameManager::awake() {
    Engine::Application::setTargetFrameRate(kTargetFrameRate);
    _soundEnable = true;
    _autoCompleteEnable = true;
    _isBarActive = true;
    _cardLogicAlive = _cardLogic;
    if (_cardLogic)
        _cardLogic->SubscribeEvents();
    _audioController = AudioController::Instance;
    ApplySettingsCorner();
}

void GameManager::start() {
    if (!_cardLogic)
        return;
    bool offerSavedGame = UseLoadLastGameOption && _tutorialComponent &&
                          _tutorialComponent->IsHasKey() && _undoPerformComponent &&
                          _undoPerformComponent->IsHasGame();
    if (offerSavedGame) {
        // Nothing is dealt until the player has answered.
        SetCardLayer(false);
        setShown(_continueLayer, true);
        AppearWindow(_continueLayer);
        return;
    }
    _cardLogic->InitCardLogic();
    _cardLogic->Shuffle(false);
    InitMenuView(false);
}

void GameManager::onDestroy() {
    if (CardLogic* logic = _cardLogicAlive.get())
        logic->UnsubscribeEvents();
}

AudioController* GameManager::audio() const {
    if (AudioController* own = _audioController.get())
        return own;
    return AudioController::Instance;
}

// --- Small helpers --------------------------------------------------------------------------

void GameManager::setLabel(Engine::Text* label, const std::string& text) {
    if (label)
        label->setText(text);
}

void GameManager::setShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

void GameManager::setShown(Engine::Text* label, bool shown) {
    if (label)
        label->gameObject().setActive(shown);
}

bool GameManager::isActive(const Engine::GameObject* window) {
    return window && window->activeSelf();
}

void GameManager::SetCardLayer(bool active) {
    setShown(_cardLayer, active);
}

void GameManager::ShowCardLayerUnlessCovered() {
    if (!isActive(_statisticLayer) && !isActive(_ruleLayer))
        SetCardLayer(true);
}

void GameManager::PlayedGames() {
    if (StatisticsController* stats = StatisticsController::Instance)
        stats->PlayedGames.invoke();
}

void GameManager::InvokeAction(std::function<void()> action, float time) {
    startCoroutine(Delayed(std::move(action), time));
}

Engine::Routine GameManager::Delayed(std::function<void()> action, float time) {
    if (time > 0)
        co_await Engine::WaitForSeconds{time};
    else
        co_await Engine::NextFrame{};
    if (action)
        action();
}

// --- Clock, moves and score -----------------------------------------------------------------

std::string GameManager::FormatTime(int seconds) {
    int minutes = (seconds % 3600) / 60;
    int secs = seconds % 60;
    return twoDigits(minutes) + ":" + twoDigits(secs);
}

void GameManager::SetTimeLabel(int seconds) {
    setLabel(_timeLabel, FormatTime(seconds));
}

void GameManager::CardMove() {
    _stepCount = saturatingAdd(_stepCount, 1);
    if (StatisticsController::Instance)
        StatisticsController::Instance->Moves.invoke();
    setLabel(_stepsLabel, std::to_string(_stepCount));
    if (_stepCount > 0 && !_timeCoroutine.isRunning())
        _timeCoroutine = startCoroutine(GameTimer());
}

Engine::Routine GameManager::GameTimer() {
    for (;;) {
        co_await Engine::WaitForSeconds{1.0f};
        _timeCount = saturatingAdd(_timeCount, 1);
        if (_timeCount % kScoreDecreasePeriod == 0)
            AddScoreValue(Public::SCORE_OVER_THIRTY_SECONDS_DECREASE);
        SetTimeLabel(_timeCount);
    }
}

void GameManager::AddScoreValue(int value) {
    _scoreCount = std::max(0, saturatingAdd(_scoreCount, value));
    setLabel(_scoreLabel, std::to_string(_scoreCount));
}

void GameManager::StopGameTimer() {
    if (_timeCoroutine.id() != 0)
        stopCoroutine(_timeCoroutine);
}

void GameManager::RestoreInitialState() {
    InitMenuView(false);
}

void GameManager::InitMenuView(bool isLoadGame) {
    if (isLoadGame && _undoPerformComponent) {
        const UndoData& saved = _undoPerformComponent->StatesData();
        _timeCount = saved.Time;
        _stepCount = saved.Steps;
        _scoreCount = saved.Score;
    } else {
        _timeCount = 0;
        _stepCount = 0;
        _scoreCount = 0;
    }
    SetTimeLabel(_timeCount);
    setLabel(_stepsLabel, std::to_string(_stepCount));
    setLabel(_scoreLabel, std::to_string(_scoreCount));
    StopGameTimer();
}

// --- Win ------------------------------------------------------------------------------------

void GameManager::HasWinGame() {
    SetCardLayer(false);
    setShown(_winLayer, true);
    StopGameTimer();
    if (_congratManagerComponent)
        _congratManagerComponent->CongratulationTextFill();
    int finalScore =
        saturatingAdd(_scoreCount, _timeCount > 0 ? Public::SCORE_NUMBER / _timeCount : 0);
    setLabel(_timeWinLabel,
             "YOUR TIME: " + (_timeLabel ? _timeLabel->text() : FormatTime(_timeCount)));
    setLabel(_scoreWinLabel, "YOUR SCORE: " + std::to_string(finalScore));
    setLabel(_stepsWinLabel, "YOUR MOVES: " + std::to_string(_stepCount));
    if (AudioController* sound = audio())
        sound->Play(AudioController::AudioType::Win);
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(_bestScoreKey) || store.getInt(_bestScoreKey) < finalScore)
        store.setInt(_bestScoreKey, finalScore);
    setLabel(_bestScoreWinLabel, "BEST SCORE: " + std::to_string(store.getInt(_bestScoreKey)));
    // A won game is over: the next start must not offer to continue it.
    if (_undoPerformComponent)
        _undoPerformComponent->DeleteLastGame();
    AppearWindow(_winLayer);
    if (StatisticsController* stats = StatisticsController::Instance) {
        stats->PlayedGamesTime.invoke(_timeCount);
        stats->AverageTime.invoke();
        stats->IncreaseScore.invoke(finalScore);
        stats->IncreaseWonGames.invoke();
        stats->BestTime.invoke(_timeCount);
        stats->BestMoves.invoke(_stepCount);
    }
}

// --- Advertising ----------------------------------------------------------------------------

void GameManager::HideBannerPop() {
    Engine::Log::info("**************************************Hide banner open pop");
    Oskel::AdRequests::HideBanner();
}

void GameManager::ShowBannerPop() {
    Engine::Log::info("**************************************Show banner close pop");
    Oskel::AdRequests::ShowBanner();
}

void GameManager::NewGamesAds() {
    Engine::Log::info("****************************************Intersitial");
    Engine::PreferencesStore& store = Engine::prefs();
    int level = store.hasKey(kLevelCounterKey) ? store.getInt(kLevelCounterKey) + 1 : 1;
    store.setInt(kLevelCounterKey, level);
    int fromLevel = _adsFromLevel ? _adsFromLevel() : 0;
    Engine::Log::info("------------------------Show Interstitial - User level:" +
                      std::to_string(level) + " - From level:" + std::to_string(fromLevel));
    Oskel::AdRequests::ShowInterstitial(level, nullptr, Oskel::InterstitialKind::Any);
    Engine::Log::info("**************************************Show banner new game");
    Oskel::AdRequests::ShowBanner();
}

// --- Windows --------------------------------------------------------------------------------

void GameManager::AppearWindow(Engine::GameObject* window) {
    Engine::Animator* animator = window ? window->getComponent<Engine::Animator>() : nullptr;
    if (!animator)
        return;
    if (AudioController* sound = audio())
        sound->Play(AudioController::AudioType::WindowOpen);
    animator->setTrigger(_appearTrigger);
}

void GameManager::DisappearWindow(Engine::GameObject* window) {
    Engine::Animator* animator = window ? window->getComponent<Engine::Animator>() : nullptr;
    if (!animator)
        return;
    if (AudioController* sound = audio())
        sound->Play(AudioController::AudioType::WindowClose);
    animator->setTrigger(_disappearTrigger);
}

void GameManager::OnClickPlayBtn() {
    HideBannerPop();
    SetCardLayer(false);
    setShown(_gameLayer, true);
    if (_cardLogic)
        _cardLogic->InitOptionToggles();
    AppearWindow(_gameLayer);
}

void GameManager::OnClickModalRandom() {
    HideBannerPop();
    StartGameFromDialog(false);
}

void GameManager::OnClickModalReplay() {
    StartGameFromDialog(true);
}

// The new-game dialog closes, then the game starts: a fresh deal, or the same cards again.
void GameManager::StartGameFromDialog(bool sameDeal) {
    NewGamesAds();
    DisappearWindow(_gameLayer);
    InvokeAction(
        [this, sameDeal] {
            PlayedGames();
            if (_cardLogic)
                _cardLogic->OnNewGameStart();
            setShown(_gameLayer, false);
            SetCardLayer(true);
            if (_cardLogic)
                _cardLogic->Shuffle(sameDeal);
            if (_undoPerformComponent)
                _undoPerformComponent->ResetUndoStates();
        },
        kWindowCloseDelay);
}

void GameManager::OnClickModalClose() {
    ShowBannerPop();
    DisappearWindow(_gameLayer);
    InvokeAction(
        [this] {
            setShown(_gameLayer, false);
            SetCardLayer(true);
        },
        kWindowCloseDelay);
}

void GameManager::OnClickWinNewGame() {
    DisappearWindow(_winLayer);
    OnClickPlayBtn();
    if (_cardLogic)
        _cardLogic->Shuffle(false);
    if (_undoPerformComponent)
        _undoPerformComponent->ResetUndoStates();
    PlayedGames();
    InvokeAction(
        [this] {
            setShown(_winLayer, false);
            ShowCardLayerUnlessCovered();
        },
        kWindowCloseDelay);
}

void GameManager::OnClickContinueYesBtn() {
    NewGamesAds();
    DisappearWindow(_continueLayer);
    InvokeAction(
        [this] {
            LoadGame();
            setShown(_continueLayer, false);
            SetCardLayer(true);
        },
        kWindowCloseDelay);
}

void GameManager::OnClickContinueNoBtn() {
    DisappearWindow(_continueLayer);
    OnClickPlayBtn();
    InvokeAction(
        [this] {
            if (_cardLogic) {
                _cardLogic->InitCardLogic();
                _cardLogic->Shuffle(false);
            }
            setShown(_continueLayer, false);
            SetCardLayer(true);
        },
        kWindowCloseDelay);
}

void GameManager::LoadGame() {
    NewGamesAds();
    if (!_cardLogic || !_undoPerformComponent)
        return;
    _cardLogic->InitCardLogic();
    _undoPerformComponent->LoadGame();
    _cardLogic->OnNewGameStart();
    InitMenuView(true);
}

void GameManager::OnClickExitBtn() {
    SetCardLayer(false);
    setShown(_exitLayer, true);
    AppearWindow(_exitLayer);
}

void GameManager::OnClickExitYesBtn() {
    DisappearWindow(_exitLayer);
    InvokeAction([] { Engine::Application::quit(); }, kWindowCloseDelay);
}

void GameManager::OnClickExitNoBtn() {
    DisappearWindow(_exitLayer);
    InvokeAction(
        [this] {
            setShown(_exitLayer, false);
            SetCardLayer(true);
        },
        kWindowCloseDelay);
}

void GameManager::OnClickSettingBtn() {
    SetCardLayer(false);
    setShown(_settingLayer, true);
    AppearWindow(_settingLayer);
    HideBannerPop();
}

void GameManager::OnClickSettingLayerCloseBtn() {
    ShowBannerPop();
    DisappearWindow(_settingLayer);
    InvokeAction(
        [this] {
            setShown(_settingLayer, false);
            ShowCardLayerUnlessCovered();
        },
        kWindowCloseDelay);
}

void GameManager::OnClickSettingLayerRuleBtn() {
    HideBannerPop();
    InvokeAction(
        [this] {
            OnClickSettingLayerCloseBtn();
            InvokeAction([this] { OnRuleAppearing(); }, kWindowCloseDelay);
        },
        kNextFrame);
}

// The settings close before the rules open and switch the card layer back on; the rules cover
// the table as much as the settings did.
void GameManager::OnRuleAppearing() {
    HideBannerPop();
    SetCardLayer(false);
    setShown(_ruleLayer, true);
    AppearWindow(_ruleLayer);
}

void GameManager::OnClickRuleBackBtn() {
    DisappearWindow(_ruleLayer);
    InvokeAction(
        [this] {
            setShown(_ruleLayer, false);
            OnClickSettingBtn();
        },
        kWindowCloseDelay);
}

void GameManager::OnClickStatisticBtn() {
    HideBannerPop();
    InvokeAction(
        [this] {
            OnClickSettingLayerCloseBtn();
            InvokeAction([this] { OnStatisticAppearing(); }, kWindowCloseDelay);
        },
        kNextFrame);
}

void GameManager::OnStatisticAppearing() {
    HideBannerPop();
    SetCardLayer(false);
    setShown(_statisticLayer, true);
    AppearWindow(_statisticLayer);
}

void GameManager::OnClickStatisticLayerCloseBtn() {
    DisappearWindow(_statisticLayer);
    InvokeAction(
        [this] {
            if (_cardLogic)
                _cardLogic->InitStatisticsToggles();
            setShown(_statisticLayer, false);
            OnClickSettingBtn();
        },
        kWindowCloseDelay);
}

void GameManager::ShowTutorialLayer() {
    SetCardLayer(true);
    setShown(_tutorialLayer, true);
    AppearWindow(_tutorialLayer);
}

void GameManager::HideTutorialLayer() {
    DisappearWindow(_tutorialLayer);
    InvokeAction([this] { setShown(_tutorialLayer, false); }, kWindowCloseDelay);
}

void GameManager::ShowNewGameFirstStart() {
    setShown(_newgamefirststart, true);
    AppearWindow(_newgamefirststart);
}

void GameManager::HideNewGameFirstStart() {
    DisappearWindow(_newgamefirststart);
    InvokeAction([this] { setShown(_newgamefirststart, false); }, kWindowCloseDelay);
}

std::vector<std::pair<std::string, Engine::GameObject*>> GameManager::Windows() const {
    return {
        {"_adsLayer", _adsLayer},           {"_gameLayer", _gameLayer},
        {"_winLayer", _winLayer},           {"_settingLayer", _settingLayer},
        {"_ruleLayer", _ruleLayer},         {"_statisticLayer", _statisticLayer},
        {"_exitLayer", _exitLayer},         {"_continueLayer", _continueLayer},
        {"_tutorialLayer", _tutorialLayer}, {"_newgamefirststart", _newgamefirststart},
    };
}

bool GameManager::IsAnyWindowActive() const {
    for (const auto& [name, window] : Windows())
        if (isActive(window))
            return true;
    return false;
}

// --- Settings switches ----------------------------------------------------------------------

void GameManager::ApplySettingsCorner() {
    if (!_settingsRef || !_cardLogic)
        return;
    _settingsRef->startCorner = _cardLogic->Orientation == HandOrientation::LEFT
                                    ? Engine::Corner::UpperRight
                                    : Engine::Corner::UpperLeft;
}

void GameManager::OnClickSoundSwitch() {
    _soundEnable = !_soundEnable;
    if (_soundSwitcher)
        _soundSwitcher->UpdateSwitchImg(_soundEnable);
    if (AudioController* sound = audio())
        sound->SetMute(!_soundEnable);
}

void GameManager::OnClickOrientationSwitch() {
    if (!_cardLogic)
        return;
    _cardLogic->Orientation = _cardLogic->Orientation == HandOrientation::RIGHT
                                  ? HandOrientation::LEFT
                                  : HandOrientation::RIGHT;
    _cardLogic->SetHandOrientation();
    if (_orientationSwitcher)
        _orientationSwitcher->UpdateSwitchImg(_cardLogic->Orientation == HandOrientation::RIGHT);
    ApplySettingsCorner();
}

void GameManager::OnClickAutoCompleteEnablingSwitch() {
    _autoCompleteEnable = !_autoCompleteEnable;
    if (_autoCompleteComponent)
        _autoCompleteComponent->SetEnableAutoCompleteFeature(_autoCompleteEnable);
    if (_autoCompleteSwitcher)
        _autoCompleteSwitcher->UpdateSwitchImg(_autoCompleteEnable);
}

void GameManager::OnClickHighlightDraggableSwitch() {
    if (!_cardLogic)
        return;
    _cardLogic->HighlightDraggable = !_cardLogic->HighlightDraggable;
    for (Deck* deck : _cardLogic->AllDeckArray)
        deck->UpdateBackgroundColor();
    if (_highlightDraggableSwitcher)
        _highlightDraggableSwitcher->UpdateSwitchImg(_cardLogic->HighlightDraggable);
}

void GameManager::TryShowBar() {
    _isBarActive = !_isBarActive;
    if (_settingsPanelAnimator)
        _settingsPanelAnimator->setBool(_showBottomBarKey, _isBarActive);
}

// --- Rewarded-video offer -------------------------------------------------------------------

void GameManager::OnClickGetUndoAdsBtn() {
    _currentAdsType = RewardAdsType::GetUndo;
    ShowAdsLayer();
}

void GameManager::ShowAdsLayer() {
    if (_adsInfoText) {
        if (_currentAdsType == RewardAdsType::GetUndo)
            _adsInfoText->setText(GetUndoAdsInfoText);
        else if (_currentAdsType == RewardAdsType::NoAds)
            _adsInfoText->setText(NoAdsInfoText);
    }
    SetCardLayer(false);
    setShown(_adsLayer, true);
    setShown(_adsInfoText, true);
    setShown(_adsDidNotLoadText, false);
    setShown(_adsClosedTooEarlyText, false);
    setShown(_watchButton, true);
    AppearWindow(_adsLayer);
}

void GameManager::OnRewardActionState(RewardAdsState state, RewardAdsType /*type*/) {
    DisappearWindow(_adsLayer);
    InvokeAction(
        [this, state] {
            setShown(_adsLayer, true);
            setShown(_adsInfoText, false);
            setShown(_adsDidNotLoadText, state == RewardAdsState::DID_NOT_LOADED);
            setShown(_adsClosedTooEarlyText, state == RewardAdsState::TOO_EARLY_CLOSE);
            setShown(_watchButton, false);
            SetCardLayer(false);
            AppearWindow(_adsLayer);
        },
        kWindowCloseDelay);
}

void GameManager::OnWatchAdsBtnClick() {
    RewardAdsType type = _currentAdsType;
    if (!Oskel::AdRequests::IsRewardedVideoReady()) {
        OnRewardActionState(RewardAdsState::DID_NOT_LOADED, type);
        return;
    }
    // The video reports Shown, then Rewarded (or not) and Closed; only a closed video without
    // its reward counts as closed too early.
    auto rewarded = std::make_shared<bool>(false);
    Engine::Handle<GameManager> self(this);
    bool shown = Oskel::AdRequests::ShowRewardedVideo(
        [self, type, rewarded](Oskel::AdResult result, const std::string& name, double amount) {
            GameManager* session = self.get();
            if (!session)
                return;
            switch (result) {
            case Oskel::AdResult::Rewarded:
                *rewarded = true;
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
        OnRewardActionState(RewardAdsState::DID_NOT_LOADED, type);
}

void GameManager::OnClickAdsCloseBtn() {
    DisappearWindow(_adsLayer);
    InvokeAction(
        [this] {
            setShown(_adsLayer, false);
            SetCardLayer(true);
        },
        kWindowCloseDelay);
}

void GameManager::OnNoAdsRewardedUser() {
    if (_bottomPanel)
        _bottomPanel->setAnchoredPosition({0, 0});
    OnClickAdsCloseBtn();
    setShown(AdsBtn, false);
}

void GameManager::InitializeBottomPanel(float offset) {
    if (_bottomPanel)
        _bottomPanel->setAnchoredPosition({0, offset});
}

// --- Leaving and returning ------------------------------------------------------------------

void GameManager::saveWhenLeaving() {
    if (!_cardLogic || !_cardLogic->IsGameStarted) {
        Engine::Log::warning("Game does not started.");
        return;
    }
    _cardLogic->SaveGameState(true);
}

void GameManager::dropTemporaryWhenBack() {
    if (!_cardLogic || !_cardLogic->IsGameStarted) {
        Engine::Log::warning("Game does not started.");
        return;
    }
    // Only the snapshot written when the application went away is dropped: a return without
    // a matching departure must not eat a real move from the undo history.
    if (!_undoPerformComponent)
        return;
    const std::vector<UndoStates>& states = _undoPerformComponent->StatesData().States;
    if (!states.empty() && states.back().IsTemp)
        _undoPerformComponent->Undo(true);
}

void GameManager::onApplicationPause(bool paused) {
    if (paused)
        saveWhenLeaving();
    else
        dropTemporaryWhenBack();
}

void GameManager::onApplicationFocus(bool focused) {
    if (focused)
        dropTemporaryWhenBack();
    else
        saveWhenLeaving();
}

// Leaving through the exit window (or closing the desktop window) brings no pause first, so
// the game in play is saved here as well; otherwise the next start would offer an older
// position, or none.
void GameManager::onApplicationQuit() {
    if (_cardLogic && _cardLogic->IsGameStarted)
        _cardLogic->SaveGameState(true);
}

} // namespace Cardora::Controller
