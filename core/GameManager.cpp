/*
 * Runs the session of a table by joining the scene's events and buttons to the parts that do the
 * work. Clock, window and advertising calls are passed on to their own objects, while the settings
 * flags and the saving on departure are handled here. The links must be set before awake, which
 * subscribes the rules controller's events; start then either deals or opens the continue window,
 * and LoadGame brings back a saved position. Leaving the application adds a temporary snapshot to
 * the undo history, and coming back removes it.
 */
#include "core/GameManager.h"

#include "ads/AdRequests.h"
#include "core/AutoCompleteManager.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/TableContext.h"
#include "core/UndoPerformer.h"
#include "core/session/AdOffers.h"
#include "core/session/SessionClock.h"
#include "core/session/SessionLinks.h"
#include "core/session/WinSequence.h"
#include "core/session/WindowRunner.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/RequiredLinks.h"
#include "presentation/AudioController.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"

namespace Cardora::Controller {

using Model::Enum::HandOrientation;
using Model::Enum::RewardAdsState;
using Model::Enum::RewardAdsType;
namespace Flows = Session::Flows;

namespace {

constexpr int kTargetFrameRate = 300;

} // namespace

// The parts are built in the order of their declaration, because later ones take references to
// earlier ones; destruction runs the other way round. The clock receives the addresses of the
// label pointers, not their values: the labels are still null now and are filled in by the scene
// later.
GameManager::GameManager()
    : _links(std::make_unique<Session::SessionLinks>()),
      _clock(std::make_unique<Session::SessionClock>(
          *this, Session::ClockLabels{&_timeLabel, &_scoreLabel, &_stepsLabel}, *_links)),
      _windows(std::make_unique<Session::WindowRunner>(*this, *_links)),
      _ads(std::make_unique<Session::AdOffers>(*this, *_windows)) {}

// Defined here because the header only declares the part classes, and unique_ptr needs the
// complete types to delete them.
GameManager::~GameManager() = default;

// Stores addresses only, so the table's objects must outlive their use here.
void GameManager::Bind(const TableContext& table) {
    _cardLogic = &table.logic;
    _undoPerformComponent = &table.undo;
    _autoCompleteComponent = &table.autoComplete;
    _tutorialComponent = &table.tutorial;
    _congratManagerComponent = &table.greetings;
    _cardLayer = &table.cardLayer;
    _links->bind(table.audio, table.statistics);
}

// --- Scene lifecycle ------------------------------------------------------------------------

void GameManager::awake() {
    Engine::checkLinks("GameManager", {Engine::link("_cardLogic", _cardLogic)});
    Engine::Application::setTargetFrameRate(kTargetFrameRate);
    _soundEnable = true;
    _autoCompleteEnable = true;
    _isBarActive = true;
    _cardLogicAlive = _cardLogic;
    if (_cardLogic)
        _cardLogic->SubscribeEvents();
    ApplySettingsCorner();
}

void GameManager::start() {
    if (!_cardLogic)
        return;
    // The banner may come with any window that closes, so its room is kept from the start.
    InitializeBottomPanel(Oskel::AdRequests::BottomBannerRoom());
    // All the conditions must hold: the option is on, the tutorial has its key and undo has a
    // game. A missing tutorial or undo link counts as no, and a new game is dealt at once.
    bool offerSavedGame = UseLoadLastGameOption && _tutorialComponent &&
                          _tutorialComponent->IsHasKey() && _undoPerformComponent &&
                          _undoPerformComponent->IsHasGame();
    if (offerSavedGame) {
        // Nothing is dealt until the player has answered.
        _windows->open(Flows::Continue);
        return;
    }
    _cardLogic->InitCardLogic();
    _cardLogic->Shuffle(Deal::New);
    // Reset after the deal, so that nothing counted while dealing stays in the counters.
    InitMenuView(MenuCounters::Reset);
}

void GameManager::onDestroy() {
    if (CardLogic* logic = _cardLogicAlive.get())
        logic->UnsubscribeEvents();
}

void GameManager::InvokeAction(std::function<void()> action, float time) {
    startCoroutine(Delayed(std::move(action), time));
}

// The action is taken by value, so the coroutine keeps its own copy while it waits; a reference
// would dangle once InvokeAction has returned.
Engine::Routine GameManager::Delayed(std::function<void()> action, float time) {
    // Zero and negative times both wait for the next frame, so the action does not run inside the
    // caller's own step.
    if (time > 0)
        co_await Engine::WaitForSeconds{time};
    else
        co_await Engine::NextFrame{};
    // Calling an empty std::function would throw.
    if (action)
        action();
}

// --- Clock, moves and score -----------------------------------------------------------------

int GameManager::TimeCount() const {
    return _clock->time();
}

int GameManager::StepCount() const {
    return _clock->steps();
}

int GameManager::ScoreCount() const {
    return _clock->score();
}

bool GameManager::IsClockRunning() const {
    return _clock->isRunning();
}

std::string GameManager::FormatTime(int seconds) {
    return Session::SessionClock::format(seconds);
}

void GameManager::SetTimeLabel(int seconds) {
    _clock->showTime(seconds);
}

void GameManager::CardMove() {
    _clock->countMove();
}

void GameManager::AddScoreValue(int value) {
    _clock->addScore(value);
}

void GameManager::StopGameTimer() {
    _clock->stop();
}

void GameManager::RestoreInitialState() {
    InitMenuView(MenuCounters::Reset);
}

void GameManager::InitMenuView(MenuCounters counters) {
    // Without an undo link even FromSavedGame starts at zero. Otherwise a saved time of 75, 12
    // steps and a score of 40 go to the clock as they are.
    if (counters == MenuCounters::FromSavedGame && _undoPerformComponent) {
        const UndoData& saved = _undoPerformComponent->StatesData();
        _clock->restore(saved.Time, saved.Steps, saved.Score);
    } else {
        _clock->restore(0, 0, 0);
    }
}

void GameManager::HasWinGame() {
    Session::playWin(*this, *_clock, *_windows, *_links);
}

// The order matters: the undo part has to load its data before InitMenuView reads time, steps and
// score from it. The advertising request comes before the link check, so it is made even if
// nothing can be loaded.
void GameManager::LoadGame() {
    NewGamesAds();
    if (!_cardLogic || !_undoPerformComponent)
        return;
    _cardLogic->InitCardLogic();
    _undoPerformComponent->LoadGame();
    _cardLogic->OnNewGameStart();
    InitMenuView(MenuCounters::FromSavedGame);
}

void GameManager::NewGamesAds() {
    _ads->requestNewGameAds(_adsFromLevel);
}

// --- Windows --------------------------------------------------------------------------------

void GameManager::AppearWindow(Engine::GameObject* window) {
    _windows->appear(window, AudioController::AudioType::WindowOpen, _appearTrigger);
}

// Closing goes through the same runner call as opening; only the sound and the trigger differ.
void GameManager::DisappearWindow(Engine::GameObject* window) {
    _windows->appear(window, AudioController::AudioType::WindowClose, _disappearTrigger);
}

// This handler and those after it only name a flow, so what a button leads to is changed in the
// flow, not here. A window can have several closing flows, one per answer: the new-game window
// closes as Random, Replay or Close.
void GameManager::OnClickPlayBtn() {
    _windows->open(Flows::NewGame);
}
void GameManager::OnClickModalRandom() {
    _windows->close(Flows::NewGameRandom);
}
void GameManager::OnClickModalReplay() {
    _windows->close(Flows::NewGameReplay);
}
void GameManager::OnClickModalClose() {
    _windows->close(Flows::NewGameClose);
}
void GameManager::OnClickWinNewGame() {
    _windows->close(Flows::WinNewGame);
}
void GameManager::OnClickContinueYesBtn() {
    _windows->close(Flows::ContinueYes);
}
void GameManager::OnClickContinueNoBtn() {
    _windows->close(Flows::ContinueNo);
}
void GameManager::OnClickExitBtn() {
    _windows->open(Flows::Exit);
}
void GameManager::OnClickExitYesBtn() {
    _windows->close(Flows::ExitYes);
}
void GameManager::OnClickExitNoBtn() {
    _windows->close(Flows::ExitNo);
}
void GameManager::OnClickSettingBtn() {
    _windows->open(Flows::Settings);
}
void GameManager::OnClickSettingLayerCloseBtn() {
    _windows->close(Flows::SettingsClose);
}
void GameManager::OnClickSettingLayerRuleBtn() {
    _windows->openFromSettings(Flows::Rules);
}
void GameManager::OnClickRuleBackBtn() {
    _windows->close(Flows::RulesBack);
}
void GameManager::OnClickStatisticBtn() {
    _windows->openFromSettings(Flows::Statistics);
}
void GameManager::OnClickStatisticLayerCloseBtn() {
    _windows->close(Flows::StatisticsBack);
}
void GameManager::ShowTutorialLayer() {
    _windows->open(Flows::Tutorial);
}
void GameManager::HideTutorialLayer() {
    _windows->close(Flows::TutorialHide);
}
void GameManager::ShowNewGameFirstStart() {
    _windows->open(Flows::FirstStart);
}
void GameManager::HideNewGameFirstStart() {
    _windows->close(Flows::FirstStartHide);
}

std::vector<std::pair<std::string, Engine::GameObject*>> GameManager::Windows() const {
    return _windows->list();
}

bool GameManager::IsAnyWindowActive() const {
    return _windows->anyActive();
}

// --- Settings switches ----------------------------------------------------------------------

void GameManager::ApplySettingsCorner() {
    // Puts the settings in the upper right corner for the left hand and in the upper left
    // otherwise. It runs in awake and again after each orientation switch, since the corner does
    // not follow Orientation by itself.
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
    // SetMute takes the opposite of the flag: sound enabled means not muted.
    if (AudioController* sound = _links->audio())
        sound->SetMute(!_soundEnable);
}

void GameManager::OnClickOrientationSwitch() {
    if (!_cardLogic)
        return;
    // Orientation must change before SetHandOrientation, which is not told the new hand as an
    // argument. The switch picture shows "on" for the right hand.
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
    // The flag flips before the piles refresh their colours, as UpdateBackgroundColor gets no
    // argument that tells the new setting.
    _cardLogic->HighlightDraggable = !_cardLogic->HighlightDraggable;
    for (Deck* deck : _cardLogic->AllDeckArray)
        deck->UpdateBackgroundColor();
    if (_highlightDraggableSwitcher)
        _highlightDraggableSwitcher->UpdateSwitchImg(_cardLogic->HighlightDraggable);
}

void GameManager::TryShowBar() {
    // Each call toggles. The flag is true after awake, so the first call sets the animator's value
    // to false.
    _isBarActive = !_isBarActive;
    if (_settingsPanelAnimator)
        _settingsPanelAnimator->setBool(_showBottomBarKey, _isBarActive);
}

// --- Rewarded-video offer -------------------------------------------------------------------

RewardAdsType GameManager::CurrentAdsType() const {
    return _ads->current();
}

std::string GameManager::AdsInfoText() const {
    return _ads->infoText();
}

void GameManager::OnClickGetUndoAdsBtn() {
    _ads->offer(RewardAdsType::GetUndo);
}

// The type is ignored; only the state is passed on to the offer.
void GameManager::OnRewardActionState(RewardAdsState state, RewardAdsType /*type*/) {
    _ads->report(state);
}

void GameManager::OnWatchAdsBtnClick() {
    _ads->watch();
}

void GameManager::OnClickAdsCloseBtn() {
    _ads->close();
}

void GameManager::OnNoAdsRewardedUser() {
    _ads->noAdsRewarded();
}

void GameManager::InitializeBottomPanel(float offset) {
    if (_bottomPanel)
        _bottomPanel->setAnchoredPosition({0, offset});
}

// --- Leaving and returning ------------------------------------------------------------------

void GameManager::saveWhenLeaving() {
    // A table without a started game must not be stored as a position. Pause and loss of focus
    // both lead here, so one departure may arrive twice.
    if (!_cardLogic || !_cardLogic->IsGameStarted) {
        Engine::Log::warning("Game does not started.");
        return;
    }
    _cardLogic->SaveGameState(SnapshotKind::Temporary);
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
    // At most one snapshot goes per call, and only from the end of the list: A, B, temporary
    // becomes A, B, while A, B stays as it is. A second return event therefore cannot remove a
    // move.
    if (!states.empty() && states.back().IsTemp)
        _undoPerformComponent->Undo(UndoAction::DropSnapshot);
}

void GameManager::onApplicationPause(bool paused) {
    if (paused)
        saveWhenLeaving();
    else
        dropTemporaryWhenBack();
}

// The flag has the opposite sense to the one for pause: true means the player is back.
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
        _cardLogic->SaveGameState(SnapshotKind::Temporary);
}

} // namespace Cardora::Controller
