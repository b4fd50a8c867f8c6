// Behaviour of the small widgets: graphics, canvas groups, buttons, toggles and grids.

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/TableLayout.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <algorithm>

namespace Engine {

Text* addText(GameObject& object, std::string text, int size, Color color, bool bold) {
    auto* label = object.addComponent<Text>();
    label->setText(std::move(text));
    label->setFontSize(size);
    label->setColor(color);
    label->setBold(bold);
    return label;
}

// The point is tested last: an inactive graphic, or one under a CanvasGroup that refuses the
// pointer, is not hit even when the point lies inside its rectangle.
bool Graphic::hitTest(Vector2 world) const {
    if (!_raycastTarget || !isActiveAndEnabled())
        return false;
    if (!CanvasGroup::allowsPointer(gameObject()))
        return false;
    return transform().containsWorldPoint(world);
}

// Walks from the object up to its root and multiplies the alpha of each enabled CanvasGroup it
// meets, so nested fades compound: a group at 0.5 inside one at 0.4 gives 0.2. A disabled group
// counts as if it were not there, and with no group at all the result is 1.
float CanvasGroup::effectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
                alpha *= group->_alpha;
    return alpha;
}

// A single enabled group on the way to the root that lets rays through or is not interactable is
// enough to refuse the pointer; a group nearer to the object cannot win it back.
bool CanvasGroup::allowsPointer(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
                if (!group->_blocksRaycasts || !group->_interactable)
                    return false;
    return true;
}

// --- Button -----------------------------------------------------------------------------

bool Button::canBeClicked() const {
    return _interactable && isActiveAndEnabled();
}

// True means the click was accepted and the listeners were invoked; false means the button was not
// interactable or not active.
bool Button::click() {
    if (!canBeClicked())
        return false;
    _onClick.invoke();
    return true;
}

void Button::onPointerClick(PointerEventData&) {
    click();
}
void Button::onPointerDown(PointerEventData&) {
    // A press counts only if the button could be clicked at that moment, while the release clears
    // the flag unconditionally, so a button disabled while held down does not stay pressed.
    _pressed = canBeClicked();
}
void Button::onPointerUp(PointerEventData&) {
    _pressed = false;
}

// --- Toggle -----------------------------------------------------------------------------

Toggle::~Toggle() {
    // The group keeps plain pointers to its toggles, so a toggle has to take itself off the list
    // before it goes. ~ToggleGroup() cuts the link from the other end, so either may be destroyed
    // first.
    if (_group)
        _group->unregisterToggle(*this);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (_group == group)
        return;
    // Leaving the old group before joining the new one keeps the toggle listed in at most one
    // group.
    if (_group)
        _group->unregisterToggle(*this);
    _group = group;
    if (_group) {
        _group->registerToggle(*this);
        // A toggle that is already on wins over the members of the group it joins: they go off
        // with their graphics, but without telling their listeners.
        if (_isOn)
            _group->notifyToggleOn(*this, false);
    }
}

void Toggle::setGraphic(GameObject* graphic) {
    _graphic = graphic;
    refreshGraphic();
}

void Toggle::setIsOn(bool on) {
    apply(on, true);
}
void Toggle::setIsOnWithoutNotify(bool on) {
    apply(on, false);
}

// Changes the state in a fixed order: own flag, the rest of the group, own graphic, own listeners.
// With A on and B clicked, B's flag is set, A goes off and reports false, and only then does B
// report true, so B's listeners run after the others were switched off. Setting the state it
// already has does nothing and notifies nobody.
void Toggle::apply(bool on, bool notify) {
    if (_isOn == on)
        return;
    // In an exclusive group the last toggle on stays on unless the group allows none.
    if (!on && _group && !_group->allowSwitchOff() && !_group->anyOtherOn(*this))
        return;
    _isOn = on;
    if (_isOn && _group)
        _group->notifyToggleOn(*this, notify);
    refreshGraphic();
    if (notify)
        _onValueChanged.invoke(_isOn);
}

void Toggle::refreshGraphic() {
    if (_graphic)
        _graphic->setActive(_isOn);
}

bool Toggle::click() {
    if (!_interactable || !isActiveAndEnabled())
        return false;
    setIsOn(!_isOn);
    return true;
}

void Toggle::onPointerClick(PointerEventData&) {
    click();
}

ToggleGroup::~ToggleGroup() {
    // Toggles that outlive the group must forget it, or their destructor would call into a group
    // that is gone.
    for (Toggle* t : _toggles)
        t->_group = nullptr;
}

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::anyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](Toggle* t) { return t != &toggle && t->isOn(); });
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.push_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

// Switches off the toggles other than the given one. It writes their flags directly instead of
// going through apply(), so the rule that keeps the last toggle on is not consulted here.
void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : _toggles) {
        if (other == &toggle || !other->_isOn)
            continue;
        other->_isOn = false;
        other->refreshGraphic();
        if (notify)
            other->_onValueChanged.invoke(false);
    }
}

// --- TableLayout ------------------------------------------------------------------------

void TableLayout::arrange() {
    Rect area = transform().rect();
    // A column count of zero or less is treated as one, which also keeps the division below valid.
    int cols = std::max(1, columns);
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        // The index counts active children only, so hiding one closes the gap. With 3 columns the
        // fifth active child has index 4 and lands in column 1, row 1.
        int col = index % cols;
        int row = index / cols;
        ++index;
        bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
        bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
        // x and y are the centre of the cell. From the left, with area.x -150, padding 10, cell
        // width 80 and spacing 5, column 1 is centred at -150 + 10 + 40 + 85 = -15. From the right
        // the columns run leftwards instead.
        float x = fromRight ? area.x + area.width - paddingRight - cellSize.x / 2 -
                                  static_cast<float>(col) * (cellSize.x + spacing.x)
                            : area.x + paddingLeft + cellSize.x / 2 +
                                  static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = fromBottom ? area.y + paddingBottom + cellSize.y / 2 +
                                   static_cast<float>(row) * (cellSize.y + spacing.y)
                             : area.y + area.height - paddingTop - cellSize.y / 2 -
                                   static_cast<float>(row) * (cellSize.y + spacing.y);
        RectTransform& rt = child->transform();
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.setSizeDelta(cellSize);
        // The position set is that of the pivot, so it is moved off the cell's centre by the
        // pivot's offset: a pivot x of 0 in a cell 80 wide goes 40 to the left, a centred pivot
        // stays put.
        rt.setLocalPosition(
            {x + (rt.pivot().x - 0.5f) * cellSize.x, y + (rt.pivot().y - 0.5f) * cellSize.y, 0});
    }
}

} // namespace Engine
