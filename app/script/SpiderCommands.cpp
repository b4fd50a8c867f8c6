#include "app/script/SpiderCommands.h"

#include "app/script/TableCommands.h"
#include "platform/Toggle.h"
#include "variants/spider/SpiderCardLogic.h"

#include <string>

namespace Cardora::App {
namespace {

using Controller::CardLogic;
using Controller::SpiderCardLogic;
using Controller::SpiderSuitsType;

// A click that switches the toggle on notifies its listener, which chooses the mode of the
// next game; the running game keeps its suits. A toggle that is on already (the dialog shows
// it) notifies nothing, so its mode is chosen directly: the dialog may show a mode other than
// the chosen one after a saved game set the modes without touching the toggles.
std::string chooseSuits(CardLogic& logic, int value) {
    auto* spider = dynamic_cast<SpiderCardLogic*>(&logic);
    if (!spider)
        return "Option suits belongs to a Spider table.";
    if (value < 0 || value > 2)
        return "The suits are 0 (one suit), 1 (two suits) or 2 (four suits).";
    auto mode = static_cast<SpiderSuitsType>(value);
    Engine::Toggle* toggle = spider->SuitsToggle(mode);
    if (!toggle)
        return "This table has no suit toggles.";
    if (toggle->isOn())
        spider->ChangeSuitsTypeByToggle(mode);
    else
        toggle->setIsOn(true);
    return {};
}

} // namespace

void registerSpiderCommands(ScriptDriver&) {
    registerTableOption("suits", chooseSuits);
}

} // namespace Cardora::App
