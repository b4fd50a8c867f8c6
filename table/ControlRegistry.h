#pragma once

// The on-screen controls of a table by what they do, so that a script can click them the way
// a player would. The scene builder registers every button under the name of the handler its
// click runs ("OnClickPlayBtn", "HintButtonAction") and every option toggle under its owner's
// class and field ("KlondikeCardLogic._threeDrawRuleToggle"). Several buttons may share a
// handler (a switch in the settings and a pull tab on the bar, say).
//
//     ControlRegistry* controls = runtime.findObjectOfType<ControlRegistry>();
//     for (Engine::Button* button : controls->Buttons("OnClickPlayBtn")) ...

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Cardora::App {

class ControlRegistry : public Engine::Component {
public:
    void AddButton(const std::string& handler, Engine::Button* button);
    void AddToggle(const std::string& classAndField, Engine::Toggle* toggle);

    // The live buttons of that handler, in the order they were registered.
    std::vector<Engine::Button*> Buttons(std::string_view handler) const;
    // The live toggle of that name, or null.
    Engine::Toggle* FindToggle(std::string_view classAndField) const;

    std::vector<std::string> HandlerNames() const;
    std::vector<std::string> ToggleNames() const;

private:
    std::map<std::string, std::vector<Engine::Handle<Engine::Button>>, std::less<>> _buttons;
    std::map<std::string, Engine::Handle<Engine::Toggle>, std::less<>> _toggles;
};

} // namespace Cardora::App
