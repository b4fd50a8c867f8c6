#include "core/GameManager.h"

#include "core/CardLogic.h"
#include "core/Config.h"
#include "core/StatisticsController.h"
#include "core/UndoPerformer.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"

#include <cstdio>

namespace Cardora::Controller {

using Model::Config::Public;

namespace {

constexpr int kTargetFrameRate = 300;
constexpr int kScoreDecreasePeriod = 30;

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

} // namespace

void GameManager::awake() {
    Engine::Application::setTargetFrameRate(kTargetFrameRate);
    _cardLogicAlive = _cardLogic;
    if (_cardLogic)
        _cardLogic->SubscribeEvents();
}

void GameManager::start() {
    if (!_cardLogic)
        return;
    _cardLogic->InitCardLogic();
    _cardLogic->Shuffle(false);
    InitMenuView(false);
}

void GameManager::onDestroy() {
    if (CardLogic* logic = _cardLogicAlive.get())
        logic->UnsubscribeEvents();
}

AudioController* GameManager::audio() const {
    return AudioController::Instance;
}

void GameManager::setLabel(Engine::Text* label, const std::string& text) {
    if (label)
        label->setText(text);
}

std::string GameManager::FormatTime(int seconds) {
    int minutes = (seconds % 3600) / 60;
    int secs = seconds % 60;
    return twoDigits(minutes) + ":" + twoDigits(secs);
}

void GameManager::SetTimeLabel(int seconds) {
    setLabel(_timeLabel, FormatTime(seconds));
}

void GameManager::CardMove() {
    ++_stepCount;
    if (StatisticsController::Instance)
        StatisticsController::Instance->Moves.invoke();
    setLabel(_stepsLabel, std::to_string(_stepCount));
    if (_stepCount > 0 && !_timeCoroutine.isRunning())
        _timeCoroutine = startCoroutine(GameTimer());
}

Engine::Routine GameManager::GameTimer() {
    for (;;) {
        co_await Engine::WaitForSeconds{1.0f};
        ++_timeCount;
        if (_timeCount % kScoreDecreasePeriod == 0)
            AddScoreValue(Public::SCORE_OVER_THIRTY_SECONDS_DECREASE);
        SetTimeLabel(_timeCount);
    }
}

void GameManager::AddScoreValue(int value) {
    _scoreCount = std::max(0, _scoreCount + value);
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

void GameManager::HasWinGame() {
    if (_cardLayer)
        _cardLayer->setActive(false);
    if (_winLayer)
        _winLayer->setActive(true);
    StopGameTimer();
    int finalScore = _scoreCount + (_timeCount > 0 ? Public::SCORE_NUMBER / _timeCount : 0);
    setLabel(_timeWinLabel,
             "YOUR TIME: " + (_timeLabel ? _timeLabel->text() : FormatTime(_timeCount)));
    setLabel(_scoreWinLabel, "YOUR SCORE: " + std::to_string(finalScore));
    setLabel(_stepsWinLabel, "YOUR MOVES: " + std::to_string(_stepCount));
    if (AudioController* sound = audio())
        sound->Play(AudioController::AudioType::Win);
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(_bestScoreKey) || store.getInt(_bestScoreKey) < finalScore)
        store.setInt(_bestScoreKey, finalScore);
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

void GameManager::InvokeAction(std::function<void()> action, float time) {
    startCoroutine(Delayed(std::move(action), time));
}

Engine::Routine GameManager::Delayed(std::function<void()> action, float time) {
    co_await Engine::WaitForSeconds{time};
    if (action)
        action();
}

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

std::vector<std::pair<std::string, Engine::GameObject*>> GameManager::Windows() const {
    return {{"_winLayer", _winLayer}};
}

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

} // namespace Cardora::Controller
