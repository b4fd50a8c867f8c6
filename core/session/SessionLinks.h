#pragma once

// The scene-wide controllers the session talks to. A bound table hands them over in
// GameManager::Bind; a table wired field by field leaves them unbound, and the session then
// uses the scene's own instances, or nothing when there are none.

#include "platform/Handle.h"

class StatisticsController;

namespace Cardora::Controller {

class AudioController;

namespace Session {

class SessionLinks {
public:
    void bind(AudioController& audio, StatisticsController& statistics);

    // The controller to play through, or null.
    AudioController* audio() const;
    // The controller whose hooks the session invokes, or null.
    StatisticsController* statistics() const;

private:
    bool _bound = false;
    Engine::Handle<AudioController> _audioController;
    Engine::Handle<StatisticsController> _statistics;
};

} // namespace Session
} // namespace Cardora::Controller
