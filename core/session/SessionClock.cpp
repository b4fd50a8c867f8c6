/*
 * Keeps the time, move and score counters of a deal and writes each change to its label. The first
 * counted move starts a routine on the host component, which adds one second per tick and changes
 * the score periodically until stop() ends it. Restoring replaces all three counters and leaves
 * the clock standing until the next move.
 */
#include "core/session/SessionClock.h"

#include "core/Config.h"
#include "core/Saturating.h"
#include "core/StatisticsController.h"
#include "core/session/SessionLinks.h"
#include "core/session/SessionWidgets.h"

#include <algorithm>

namespace Cardora::Controller::Session {

using Model::saturatingAdd;
using Model::Config::Public;

namespace {

constexpr int kScoreDecreasePeriod = 30;

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

} // namespace

SessionClock::SessionClock(Engine::Component& host, ClockLabels labels, const SessionLinks& links)
    : _host(host), _labels(labels), _links(links) {}

// Whole hours are dropped: 3725 seconds leave 125 within the hour, shown as "02:05".
std::string SessionClock::format(int seconds) {
    int minutes = (seconds % 3600) / 60;
    int secs = seconds % 60;
    return twoDigits(minutes) + ":" + twoDigits(secs);
}

void SessionClock::showTime(int seconds) {
    setLabel(*_labels.time, format(seconds));
}

void SessionClock::countMove() {
    _stepCount = saturatingAdd(_stepCount, 1);
    if (StatisticsController* stats = _links.statistics())
        stats->Moves.invoke();
    setLabel(*_labels.steps, std::to_string(_stepCount));
    // The isRunning test keeps a second timer from starting, which would count each second twice.
    if (_stepCount > 0 && !_timeCoroutine.isRunning())
        _timeCoroutine = _host.startCoroutine(GameTimer());
}

Engine::Routine SessionClock::GameTimer() {
    for (;;) {
        // The wait comes first, so a second is counted only after it has passed.
        co_await Engine::WaitForSeconds{1.0f};
        _timeCount = saturatingAdd(_timeCount, 1);
        if (_timeCount % kScoreDecreasePeriod == 0)
            addScore(Public::SCORE_OVER_THIRTY_SECONDS_DECREASE);
        showTime(_timeCount);
    }
}

void SessionClock::addScore(int value) {
    // A negative value lowers the score: 3 with -10 added gives 0.
    _scoreCount = std::max(0, saturatingAdd(_scoreCount, value));
    setLabel(*_labels.score, std::to_string(_scoreCount));
}

void SessionClock::stop() {
    if (_timeCoroutine.id() != 0)
        _host.stopCoroutine(_timeCoroutine);
}

void SessionClock::restore(int time, int steps, int score) {
    _timeCount = time;
    _stepCount = steps;
    _scoreCount = score;
    showTime(_timeCount);
    setLabel(*_labels.steps, std::to_string(_stepCount));
    setLabel(*_labels.score, std::to_string(_scoreCount));
    stop();
}

} // namespace Cardora::Controller::Session
