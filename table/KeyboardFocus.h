#pragma once

// Play without a pointer: a focus that the arrows move over the table's cards and piles, and
// Enter to pick up, put down and play cards.
//   arrows, Tab, Shift+Tab  show the focus (the first press), then move it
//   Enter (Space on a card) pick up the focused card and the cards above it; with a card held,
//                           drop it on the focused pile, or play it like a tap when the focus
//                           is on it; on the stock, draw
//   Escape                  put a held card down
// The focus hides when the pointer is pressed or a window opens, and comes back where it was
// at the next arrow. Keys do nothing while a window is open, a card is dragged, or a hint
// flight or auto-complete plays. Every move goes through the game's own drop and tap, so the
// keyboard can play exactly what a pointer can.

#include "platform/Component.h"
#include "platform/Input.h"
#include "table/FocusNavigation.h"

#include <cstdint>
#include <memory>

namespace Cardora::Controller {
class GameManager;
}

namespace Cardora::App {

class FocusFrame;

class KeyboardFocus : public Engine::Component {
public:
    // On the table's managers; the rings are drawn on `cardLayer`, over the cards.
    static KeyboardFocus* Add(Engine::GameObject& managers, Controller::GameManager* session,
                              Engine::GameObject& cardLayer);
    ~KeyboardFocus() override;

    Controller::GameManager* session = nullptr;

    bool IsShown() const { return _shown; }
    // The focus while it is shown; none while it is hidden.
    FocusTarget Focus() const { return _shown ? Settled(_focus) : FocusTarget{}; }
    // The card picked up by the keyboard (with the cards above it), or null.
    Controller::Card* HeldCard() const { return _held.card; }
    // Whether a plain press of `key` belongs to the focus this frame rather than to the table's
    // shortcut for it (Enter and Space draw from the stock while the focus is hidden).
    bool TakesKey(Engine::KeyCode key) const;
    // Whether Escape belongs to the focus this frame: it puts a held card down instead of
    // asking to leave the game.
    bool TakesEscape() const;

protected:
    void update() override;
    void lateUpdate() override;

private:
    bool inReach() const;
    void handle(const Engine::KeyStroke& stroke);
    void step(FocusStep step);
    void activate();
    void pickUp();
    void dropOnFocus();
    void putDown();
    void hide();
    void errorSound();
    bool holdStillValid() const;

    bool _shown = false;
    FocusTarget _focus;
    FocusTarget _held;
    int _heldIndex = -1;
    std::uint64_t _escapeFrame = 0;
    std::unique_ptr<FocusFrame> _focusRing;
    std::unique_ptr<FocusFrame> _heldRing;
};

} // namespace Cardora::App
