#pragma once

// A push button: calls its click listeners when clicked while interactable. It finds the
// image it tints (pressed and disabled looks) on its own object.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"

namespace Engine {

class Button : public Component,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler {
public:
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }
    bool isPressed() const { return _pressed; }

    Event<>& onClick() { return _onClick; }
    // Clicks the button as the pointer would (when active, enabled and interactable).
    bool click();

    void onPointerClick(PointerEventData& event) override;
    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;

protected:
    void onDisable() override { _pressed = false; }

private:
    bool canBeClicked() const;

    Event<> _onClick;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
