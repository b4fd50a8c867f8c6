#pragma once

// What the tutorial asks of the table's session controller: open the first-start window, and
// close the tutorial window once the player has seen it. The session implements it; the
// presentation layer knows nothing more of the session.

namespace Cardora::Controller {

class ITutorialSession {
public:
    virtual ~ITutorialSession() = default;

    virtual void ShowNewGameFirstStart() = 0;
    virtual void HideTutorialLayer() = 0;
};

} // namespace Cardora::Controller
