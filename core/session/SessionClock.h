#pragma once

// The game clock, the move counter and the score of one session, with their table labels.
// The clock starts with the first move of a deal and ticks once a second of game time; every
// thirtieth second costs score. Counts stop at the int maximum instead of wrapping, and the
// score never goes below 0.

#include "platform/Component.h"
#include "platform/Coroutine.h"

#include <string>

namespace Engine {
class Text;
}

namespace Cardora::Controller::Session {

class SessionLinks;

struct ClockLabels {
    Engine::Text* const* time;
    Engine::Text* const* score;
    Engine::Text* const* steps;
};

class SessionClock {
public:
    // The clock runs as a routine of `host`; the labels are read where the scene sets them.
    SessionClock(Engine::Component& host, ClockLabels labels, const SessionLinks& links);

    int time() const { return _timeCount; }
    int steps() const { return _stepCount; }
    int score() const { return _scoreCount; }
    bool isRunning() const { return _timeCoroutine.isRunning(); }

    // One move: counted, fed to the statistics, and the clock started if it stands.
    void countMove();
    void addScore(int value);
    // The counters of a continued game (or 0s), the labels refreshed and the clock stopped.
    void restore(int time, int steps, int score);
    void stop();
    void showTime(int seconds);

    // "mm:ss" of the seconds within the hour.
    static std::string format(int seconds);

private:
    Engine::Routine GameTimer();

    Engine::Component& _host;
    ClockLabels _labels;
    const SessionLinks& _links;
    int _timeCount = 0;
    int _stepCount = 0;
    int _scoreCount = 0;
    Engine::CoroutineHandle _timeCoroutine;
};

} // namespace Cardora::Controller::Session
