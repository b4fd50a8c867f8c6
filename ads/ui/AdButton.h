#pragma once

// Keeps its object visible exactly while a rewarded video can be shown. It checks at once when
// it starts and then every PollSeconds; hiding the object ends the checks (a hidden object runs
// no timed sequences), so once hidden the button stays hidden until something else shows it,
// and the checks do not come back then.

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace Oskel {

class AdButton : public Engine::Component {
public:
    static constexpr float PollSeconds = 0.2f;

protected:
    void start() override;

private:
    Engine::Routine pollRewardedVideo();
};

} // namespace Oskel
