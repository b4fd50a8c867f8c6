#pragma once

// Names a button drawn outside any table (a system sheet, a framework dialog) by the handler
// its click runs, so that a script can press it the way a player would where no table
// registry lists it:
//
//     close->gameObject().addComponent<Engine::NamedControl>()->handler = "ReviewSheet.NotNow";

#include "platform/Component.h"

#include <string>

namespace Engine {

class NamedControl : public Component {
public:
    std::string handler;
};

} // namespace Engine
