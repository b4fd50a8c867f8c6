#pragma once

// The keys a desktop player expects on every table:
//   Ctrl+Z, U, Backspace   undo                H       hint
//   N                      the new-game dialog  F1      the rules
//   Space, Enter           draw from the stock (a table without a stock ignores them), unless
//                          the keyboard focus is shown and takes them (KeyboardFocus)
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
    // Whether this frame's keys only land the table's motion (a deal flying in, the win's
    // celebration): a key that cuts it short does nothing else.
    static bool MotionTakesKeys(const Controller::GameManager* session);
    // A click on the stock where it lies on screen, as a player's would land: it draws, turns
    // the waste over or refuses, as the game decides; false when the stock is not in reach of a
    // click (none, or something covers it).
    static bool TapStock(const Controller::GameManager* session);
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
    bool openRules() const;
};

} // namespace Cardora::App
