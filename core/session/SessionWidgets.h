#pragma once

// Null-safe touches of the session's widgets: a scene may leave any label or window out.

#include "platform/GameObject.h"
#include "platform/Text.h"

#include <string>

namespace Cardora::Controller::Session {

inline void setLabel(Engine::Text* label, const std::string& text) {
    if (label)
        label->setText(text);
}

inline void setShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

inline void setShown(Engine::Text* label, bool shown) {
    if (label)
        label->gameObject().setActive(shown);
}

inline bool isActive(const Engine::GameObject* window) {
    return window && window->activeSelf();
}

} // namespace Cardora::Controller::Session
