#pragma once

// The scene component that drives Oskel::Dispatcher: it makes the thread it wakes on the main
// thread, runs the queued actions in every update and lets go when it is destroyed. The
// start-up scene holds one for the whole run; a second one destroys itself when it wakes.

#include "platform/Component.h"

namespace Oskel {

class DispatcherComponent : public Engine::Component {
public:
    bool isLive() const { return _attached; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool _attached = false;
    bool _duplicate = false;
};

} // namespace Oskel
