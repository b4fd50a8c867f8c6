#pragma once

// The first-play marker of this installation. Shortly after the table scene starts it opens
// the first-start window once, the very first time the game is played, and remembers that in
// the engine's preferences store under "FirstPlay"; the marker is never removed. The session
// reads IsHasKey() to decide whether a saved game may be offered at start.

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace Cardora::Controller {

class ITutorialSession;

class TutorialManager : public Engine::Component {
public:
    static constexpr const char* FIRST_PLAY = "FirstPlay";
    // The session has dealt (or offered the saved game) by then.
    static constexpr float kFirstStartDelay = 0.1f;

    // Set by the table scene.
    ITutorialSession* GameManagerComponent = nullptr;

    // Takes the session of the table (the table's context is a core type, above this layer).
    void Bind(ITutorialSession& session);

    bool IsHasKey() const;
    // The player has seen the tutorial: sets the marker and closes the tutorial window.
    void CloseTutorial();

protected:
    void awake() override;
    void start() override;

private:
    Engine::Routine FirstStart();
};

} // namespace Cardora::Controller
