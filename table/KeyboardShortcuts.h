#pragma once

// The keys a desktop player expects on every table:
//   Ctrl+Z, U, Backspace   undo                H       hint
//   N                      the new-game dialog  F1      the rules
//   Space, Enter           draw from the stock (a table without a stock ignores them)
// Each does what its on-screen control does, through the same handler, and only while a
// player could use that control: no window open over the table, no card being dragged, the
// control shown and interactable and not covered by anything drawn over the table. Escape
// (BackKey) and A (auto-complete) belong to their own components.

#include "platform/Component.h"

namespace Cardora::Controller {
class GameManager;
}

namespace Cardora::App {

class ControlRegistry;

class KeyboardShortcuts : public Engine::Component {
public:
    // On the table's managers; the registry is where the bar's buttons are found.
    static KeyboardShortcuts* Add(Engine::GameObject& managers, Controller::GameManager* session,
                                  ControlRegistry* controls);

    Controller::GameManager* session = nullptr;
    ControlRegistry* controls = nullptr;

protected:
    void update() override;

private:
    bool tableInReach() const;
    bool pressButton(const char* handler) const;
    bool tapStock() const;
    bool openRules() const;
};

} // namespace Cardora::App
