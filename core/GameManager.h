#pragma once

// The session of a table scene: it deals the first game when the scene starts, keeps the game
// clock (started by the first move of a deal), the move counter and the score with their
// labels, and plays the win: the clock stops, the final score with its time bonus is shown in
// the win window, the best score is kept and the statistics are fed. Windows open by becoming
// active and firing their animator's "Appear" trigger; they close with "Disappear" and are
// deactivated 0.42 s later. When the application is paused a started game is saved with a
// temporary snapshot, which is dropped again on return.

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Cardora::Controller {

class AudioController;
class AutoCompleteManager;
class CardLogic;
class UndoPerformer;

class GameManager : public Engine::Component {
public:
    static constexpr float kWindowCloseDelay = 0.42f;

    // Set by the table scene.
    CardLogic* _cardLogic = nullptr;
    UndoPerformer* _undoPerformComponent = nullptr;
    AutoCompleteManager* _autoCompleteComponent = nullptr;
    Engine::GameObject* _cardLayer = nullptr;
    Engine::GameObject* _winLayer = nullptr;
    Engine::Text* _timeLabel = nullptr;
    Engine::Text* _scoreLabel = nullptr;
    Engine::Text* _stepsLabel = nullptr;
    Engine::Text* _timeWinLabel = nullptr;
    Engine::Text* _scoreWinLabel = nullptr;
    Engine::Text* _stepsWinLabel = nullptr;

    std::string _appearTrigger = "Appear";
    std::string _disappearTrigger = "Disappear";
    std::string _bestScoreKey = "WinBestScore";

    int TimeCount() const { return _timeCount; }
    int StepCount() const { return _stepCount; }
    int ScoreCount() const { return _scoreCount; }
    bool IsClockRunning() const { return _timeCoroutine.isRunning(); }

    // One player move: counts it and starts the clock with the first move of a deal.
    void CardMove();
    // The score never goes below 0.
    void AddScoreValue(int value);
    void HasWinGame();
    // Every deal: clock, moves and score back to 0, the clock stopped.
    void RestoreInitialState();
    void InitMenuView(bool isLoadGame);
    void StopGameTimer();
    // Runs `action` after `time` seconds of game time.
    void InvokeAction(std::function<void()> action, float time);
    void SetTimeLabel(int seconds);
    // "mm:ss" of the seconds within the hour: 75 → "01:15", 3725 → "02:05".
    static std::string FormatTime(int seconds);

    // Opening: active, then "Appear" (and the window sound). Closing: "Disappear", then the
    // window is deactivated after the close delay.
    void AppearWindow(Engine::GameObject* window);
    void DisappearWindow(Engine::GameObject* window);

    // The windows of the scene by their field names, for inspection.
    std::vector<std::pair<std::string, Engine::GameObject*>> Windows() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

private:
    Engine::Routine GameTimer();
    Engine::Routine Delayed(std::function<void()> action, float time);
    AudioController* audio() const;
    void saveWhenLeaving();
    void dropTemporaryWhenBack();
    void setLabel(Engine::Text* label, const std::string& text);

    // The rules controller may go first when the scene unloads; the handle tells.
    Engine::Handle<CardLogic> _cardLogicAlive;
    int _timeCount = 0;
    int _stepCount = 0;
    int _scoreCount = 0;
    Engine::CoroutineHandle _timeCoroutine;
};

} // namespace Cardora::Controller
