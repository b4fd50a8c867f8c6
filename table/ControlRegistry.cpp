/*
 * Keeps handles to controls in two maps keyed by name and resolves them only at lookup, so a
 * button that is gone is skipped and a toggle that is gone comes back as null.
 */
#include "table/ControlRegistry.h"

namespace Cardora::App {

void ControlRegistry::AddButton(const std::string& handler, Engine::Button* button) {
    if (button)
        _buttons[handler].emplace_back(button);
}

// A second toggle under the same name replaces the first, whereas buttons sharing a handler
// accumulate.
void ControlRegistry::AddToggle(const std::string& classAndField, Engine::Toggle* toggle) {
    if (toggle)
        _toggles[classAndField] = toggle;
}

std::vector<Engine::Button*> ControlRegistry::Buttons(std::string_view handler) const {
    std::vector<Engine::Button*> result;
    auto it = _buttons.find(handler);
    if (it == _buttons.end())
        return result;
    for (const Engine::Handle<Engine::Button>& button : it->second)
        if (Engine::Button* live = button.get())
            result.push_back(live);
    return result;
}

Engine::Toggle* ControlRegistry::FindToggle(std::string_view classAndField) const {
    auto it = _toggles.find(classAndField);
    return it == _toggles.end() ? nullptr : it->second.get();
}

// Names come out in sorted order and stay listed after their controls are gone, so Buttons can
// return an empty list for one of them.
std::vector<std::string> ControlRegistry::HandlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, buttons] : _buttons)
        names.push_back(name);
    return names;
}

std::vector<std::string> ControlRegistry::ToggleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, toggle] : _toggles)
        names.push_back(name);
    return names;
}

} // namespace Cardora::App
