#pragma once

// The start-up scene "logo", where the window app begins: the logo on its background with
// the jingle, the optional splash panel, the consent dialogs and the start-up controller
// that creates the framework managers and then loads the game scene named in the settings.
//
//     registerLogoScene(runtime.scenes());   // settings from the "KobuSettings" resource
//     runtime.scenes().loadScene(std::string(LogoSceneName));
//
// Three roots: "LogoSceneManager" (the controller, the main-thread dispatcher, and later the
// managers; it survives scene changes), "LogoCanvas" (the logo screen, gone with the scene)
// and "GDPRManager" (consent, with the parent of its dialogs, drawn above every scene for the
// whole run).

#include "framework/LogoSceneManager.h"
#include "framework/OskelSettings.h"
#include "platform/Scene.h"
#include "table/GameRegistry.h"

#include <memory>
#include <string_view>

namespace Cardora::App {

inline constexpr std::string_view LogoSceneName = "logo";
// The splash panel's template, for the settings' splashPanel.
inline constexpr std::string_view SplashPanelReference = "Prefabs/SplashPanel";
inline constexpr std::string_view ConsentDialogsObjectName = "ConsentDialogs";

struct LogoSceneOptions {
    // The settings asset; none: the "KobuSettings" resource is read when the scene wakes.
    std::shared_ptr<const Oskel::OskelSettings> settings;
    // The managers template; none: fillStartupManagers.
    Oskel::LogoSceneManager::Template managers;
    // The games the tagline names; none: the built-in games. Must outlive the scene.
    const GameRegistry* games = nullptr;
};

// The framework managers the start-up creates: the music pause and the advertisement manager
// (on its object "Advertisement").
void fillStartupManagers(Engine::GameObject& managers);
// The splash panel: a title card with a Play button.
void fillSplashPanel(Engine::GameObject& panel);

void buildLogoScene(Engine::Scene& scene, const LogoSceneOptions& options);
// Registers the scene (replacing an earlier registration) and the splash panel's template.
void registerLogoScene(Engine::SceneManager& scenes, LogoSceneOptions options = {});

} // namespace Cardora::App
