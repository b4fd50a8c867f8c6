#pragma once

// Templates by content name: the settings name the splash panel, the toast overlay and other
// objects by a path ("Prefabs/SplashPanel"), and the scene set-up registers what each path
// builds. A template is a function that fills a new, detached object; the object wakes once
// it is filled and attached. Main thread only.
//
//     Oskel::ContentTemplates::Register("Prefabs/SplashPanel", buildSplashPanel);
//     Engine::GameObject* splash = Oskel::ContentTemplates::Instantiate(path, parent);

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Oskel {

class ContentTemplates {
public:
    using Template = std::function<void(Engine::GameObject&)>;

    // Replaces an earlier template of the same name.
    static void Register(std::string reference, Template fill);
    static void Unregister(std::string_view reference);
    // The template, or null when nothing is registered under the name.
    static const Template* Find(std::string_view reference);

    // Creates the object under `parent` (a root of the active scene when null), named after
    // the last part of the path. Null, with a warning, when the name is unknown or empty.
    static Engine::GameObject* Instantiate(std::string_view reference, Engine::GameObject* parent);
};

} // namespace Oskel
