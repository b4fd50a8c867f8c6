#pragma once

// Runs the window flows of one session: one path for every open and one for every close, over
// the entries of the window table.

#include "core/session/WindowFlows.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Cardora::Controller::Session {

class WindowRunner {
public:
    WindowRunner(GameManager& session, const SessionLinks& links);

    void open(const OpenFlow& flow);
    // `then`, when given, is opened once the window is closed, in place of the flow's own.
    void close(const CloseFlow& flow, const OpenFlow* then = nullptr);
    // From a button of the settings window: the settings close in the next frame, and `next`
    // opens once they are gone.
    void openFromSettings(const OpenFlow& next);

    // A window without an animator is neither animated nor sounded.
    void appear(Engine::GameObject* window, AudioController::AudioType sound,
                const std::string& trigger);
    void appear(const WindowEntry& entry);
    void disappear(const WindowEntry& entry);

    Engine::GameObject* layer(WindowId id) const;
    void setCardLayer(bool active);
    void apply(CardLayer effect);

    // The windows by their field names, in the table's order.
    std::vector<std::pair<std::string, Engine::GameObject*>> list() const;
    bool anyActive() const;

private:
    void apply(Banner effect);

    GameManager& _session;
    const SessionLinks& _links;
};

} // namespace Cardora::Controller::Session
