#include "core/session/SessionLinks.h"

#include "core/StatisticsController.h"
#include "presentation/AudioController.h"

namespace Cardora::Controller::Session {

void SessionLinks::bind(AudioController& audio, StatisticsController& statistics) {
    _bound = true;
    _audioController = &audio;
    _statistics = &statistics;
}

// Once bound, a controller that is gone stays gone: the scene is unloading.
AudioController* SessionLinks::audio() const {
    return _bound ? _audioController.get() : AudioController::Instance;
}

StatisticsController* SessionLinks::statistics() const {
    return _bound ? _statistics.get() : StatisticsController::Instance;
}

} // namespace Cardora::Controller::Session
