#pragma once

// An on/off toggle. A click flips it (in an exclusive group, turns it on and the others off,
// unless the group allows switching all off). Value changes notify the listeners, except when
// set with setIsOnWithoutNotify. The optional graphic is shown only while the toggle is on.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"

#include <vector>

namespace Engine {

class ToggleGroup;

class Toggle : public Component, public PointerClickHandler {
public:
    ~Toggle() override;

    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }

    ToggleGroup* group() const { return _group; }
    void setGroup(ToggleGroup* group);

    // Shown while on, hidden while off (a check mark, a filled radio dot).
    GameObject* graphic() const { return _graphic; }
    void setGraphic(GameObject* graphic);

    Event<bool>& onValueChanged() { return _onValueChanged; }

    // Clicks the toggle as the pointer would; false when it cannot be clicked.
    bool click();
    void onPointerClick(PointerEventData& event) override;

private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);
    void refreshGraphic();

    Event<bool> _onValueChanged;
    ToggleGroup* _group = nullptr;
    GameObject* _graphic = nullptr;
    bool _isOn = false;
    bool _interactable = true;
};

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return _allowSwitchOff; }
    void setAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    const std::vector<Toggle*>& toggles() const { return _toggles; }
    bool anyTogglesOn() const;
    bool anyOtherOn(const Toggle& toggle) const;

private:
    friend class Toggle;
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    void notifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace Engine
