#pragma once

// The windows of a table scene, one entry each: the session field that holds the window, the
// animator triggers that open and close it and the sounds that go with them. Entries are in
// the order the session declares its windows, which is the order the driver lists them in.

#include "presentation/AudioController.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Cardora::Controller {

class GameManager;

namespace Session {

enum class WindowId {
    Offer,
    NewGame,
    Win,
    Settings,
    Rules,
    Statistics,
    Exit,
    Continue,
    Tutorial,
    FirstStart,
};

struct WindowEntry {
    WindowId id;
    // The session field's name, as the driver reports open windows.
    std::string_view field;
    Engine::GameObject* GameManager::*layer;
    // The triggers are read from the session, where a scene may rename them.
    std::string GameManager::*appearTrigger;
    std::string GameManager::*disappearTrigger;
    AudioController::AudioType openSound;
    AudioController::AudioType closeSound;
};

std::span<const WindowEntry> windowEntries();
const WindowEntry& windowEntry(WindowId id);

} // namespace Session
} // namespace Cardora::Controller
