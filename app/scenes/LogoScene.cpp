#include "app/scenes/LogoScene.h"

#include "ads/AdvertisementManager.h"
#include "ads/ui/AdvertisementTestPanel.h"
#include "analytics/AnalyticsManager.h"
#include "app/scenes/ChooserScene.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/RateDialog.h"
#include "engagement/GDPRManager.h"
#include "engagement/LocalizationManager.h"
#include "engagement/LocalizedText.h"
#include "engagement/NotificationsManager.h"
#include "engagement/RateManager.h"
#include "framework/AnimationEvent.h"
#include "framework/ContentTemplates.h"
#include "framework/DebugOnlyObject.h"
#include "framework/DispatcherComponent.h"
#include "framework/DontDestroyOnLoad.h"
#include "framework/PauseMusicAudioListener.h"
#include "framework/SafeArea.h"
#include "framework/Version.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CatalogTexts.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

#include <string>

namespace Cardora::App {
namespace {

using Engine::addText;

constexpr Engine::Color TaglineColor = Engine::Color::rgba8(236, 240, 230);
constexpr Engine::Color VersionColor = Engine::Color::rgba8(210, 222, 210, 200);
constexpr Engine::Color SplashColor = Engine::Color::rgba8(18, 74, 52);
// Above any game scene, so consent dialogs cover the table.
constexpr int ConsentSortingOrder = 1000;

// Fades the logo in while it grows slightly; the jingle starts early in the fade.
Engine::AnimationClip logoIntro() {
    Engine::AnimationClip clip;
    clip.duration = 1.2f;
    clip.apply = [](Engine::GameObject& logo, float t) {
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        float scale = 0.92f + 0.08f * eased;
        logo.transform().setLocalScale({scale, scale, 1});
        if (auto* group = logo.getComponent<Engine::CanvasGroup>())
            group->setAlpha(eased);
    };
    clip.events.emplace_back(0.2f, std::string(Oskel::AnimationEvent::PlayLogoSoundEvent));
    return clip;
}

struct LogoScreen {
    Engine::Image* background = nullptr;
    Engine::Image* logo = nullptr;
    Engine::AudioSource* jingle = nullptr;
    Engine::GameObject* version = nullptr;
};

// The games by title in the player's language, joined by middle dots.
std::string gameTitles(const GameRegistry& games) {
    std::string line;
    for (const GameDescriptor& game : games.all()) {
        if (!line.empty())
            line += " \xC2\xB7 ";
        line += Engine::TextCatalog::get(gameTitleKey(game.name), game.title);
    }
    return line;
}

LogoScreen buildLogoCanvas(Engine::Scene& scene, const GameRegistry& games) {
    LogoScreen screen;
    Engine::GameObject* canvas = scene.createRoot("LogoCanvas");
    canvas->transform().setStretch();
    canvas->addComponent<Engine::Canvas>();

    Engine::GameObject* background = canvas->addChild("Background");
    background->transform().setStretch();
    screen.background = background->addComponent<Engine::Image>();
    screen.background->setRaycastTarget(false);

    Engine::GameObject* safe = canvas->addChild("SafePanel");
    safe->transform().setStretch();
    safe->addComponent<Oskel::SafeArea>();

    Engine::GameObject* logo = safe->addChild("Logo");
    logo->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {960, 560});
    screen.logo = logo->addComponent<Engine::Image>();
    screen.logo->setRaycastTarget(false);
    logo->addComponent<Engine::CanvasGroup>()->setAlpha(0);
    screen.jingle = logo->addComponent<Engine::AudioSource>();
    logo->addComponent<Oskel::AnimationEvent>()->logoSound = screen.jingle;
    auto* animator = logo->addComponent<Engine::Animator>();
    animator->addClip("Intro", logoIntro());
    animator->setTrigger("Intro");

    Engine::GameObject* taglineObject = safe->addChild("Tagline");
    taglineObject->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {960, 80});
    taglineObject->addComponent<Engine::CatalogTexts>()->add(
        *addText(*taglineObject, "", 44, TaglineColor), [&games] { return gameTitles(games); });

    Engine::GameObject* version = safe->addChild("Version");
    version->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, 40}, {960, 90});
    addText(*version, "", 18, VersionColor);
    screen.version = version;

    Engine::GameObject* development = safe->addChild("DevelopmentBuild");
    development->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, -40}, {960, 60});
    Oskel::LocalizedText::Attach(*addText(*development, "Development build", 32, TaglineColor),
                                 "startup.development");
    development->addComponent<Oskel::DebugOnlyObject>();
    return screen;
}

Engine::GameObject* buildConsentRoot(Engine::Scene& scene) {
    Engine::GameObject* root = scene.createRoot("GDPRManager");
    root->transform().setStretch();
    root->addComponent<Engine::Canvas>()->setSortingOrder(ConsentSortingOrder);
    root->addComponent<Oskel::DontDestroyOnLoad>();
    Engine::GameObject* dialogs = root->addChild(std::string(ConsentDialogsObjectName));
    dialogs->transform().setStretch();
    root->addComponent<Oskel::GDPRManager>()->dialogParent = dialogs;
    return root;
}

} // namespace

void fillStartupManagers(Engine::GameObject& managers) {
    // Silences the game while a full-screen ad shows.
    managers.addComponent<Oskel::PauseMusicAudioListener>();
    // Its settings come from the LogoSceneManager above; the adapters join it as it starts.
    Engine::GameObject* advertisement =
        managers.addChild(std::string(Oskel::AdvertisementManager::ObjectName));
    advertisement->addComponent<Oskel::AdvertisementManager>();
    // Its settings come from the LogoSceneManager above too; the consent watch puts the
    // controllers of the analytics services next to it.
    Engine::GameObject* analytics =
        managers.addChild(std::string(Oskel::AnalyticsManager::ObjectName));
    analytics->addComponent<Oskel::AnalyticsManager>();
    // Counts launches and play time and asks for a rating when due; settings from the
    // LogoSceneManager.
    Engine::GameObject* rate = managers.addChild(std::string(Oskel::RateManager::ObjectName));
    rate->addComponent<Oskel::RateManager>();
    // Reschedules the come-back reminders from this launch; settings from the LogoSceneManager.
    Engine::GameObject* notifications =
        managers.addChild(std::string(Oskel::NotificationsManager::ObjectName));
    notifications->addComponent<Oskel::NotificationsManager>();
}

void fillSplashPanel(Engine::GameObject& panel) {
    panel.transform().setStretch();
    auto* backdrop = panel.addComponent<Engine::Image>();
    backdrop->setColor(SplashColor);

    Engine::GameObject* title = panel.addChild("Title");
    title->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {960, 140});
    Oskel::LocalizedText::Attach(
        *addText(*title, Engine::Application::productName(), 110, Engine::Color::white(), true),
        "startup.splash.title");

    Engine::GameObject* subtitle = panel.addChild("Subtitle");
    subtitle->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {960, 80});
    Oskel::LocalizedText::Attach(*addText(*subtitle, "Three solitaire classics", 46, TaglineColor),
                                 "startup.splash.subtitle");

    Engine::GameObject* play = panel.addChild("PlayButton");
    play->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -180}, {560, 140});
    auto* image = play->addComponent<Engine::Image>();
    if (Engine::Runtime* runtime = Engine::Runtime::current())
        image->setSprite(runtime->resources().loadSprite("Sprites/UI/button_primary"));
    image->setType(Engine::Image::Type::Sliced);
    play->addComponent<Engine::Button>();
    Engine::GameObject* label = play->addChild("Label");
    label->transform().setStretch();
    Oskel::LocalizedText::Attach(*addText(*label, "Play", 56, Engine::Color::white(), true),
                                 "startup.splash.play");
}

void buildLogoScene(Engine::Scene& scene, const LogoSceneOptions& options) {
    // The controller's root comes first: it wakes before anything that could use the
    // framework preferences file.
    Engine::GameObject* root = scene.createRoot(std::string(Oskel::LogoSceneManager::ObjectName));
    // It covers the canvas: dialogs made under it (the rate dialog) fill the screen.
    root->transform().setStretch();
    root->addComponent<Oskel::DontDestroyOnLoad>();
    root->addComponent<Oskel::DispatcherComponent>();
    auto* manager = root->addComponent<Oskel::LogoSceneManager>();
    // Loads the texts in the player's language as the logo starts, so the splash and the
    // consent dialogs of a first run are already in that language; its settings come from the
    // LogoSceneManager above.
    Engine::GameObject* localization =
        root->addChild(std::string(Oskel::LocalizationManager::ObjectName));
    localization->addComponent<Oskel::LocalizationManager>()->loadOnStart = true;

    // The registry outlives the scene: it is the options' or the built-in one.
    const GameRegistry& games = options.games ? *options.games : builtInGames();
    LogoScreen screen = buildLogoCanvas(scene, games);
    buildConsentRoot(scene);
    Oskel::addAdvertisementTestPanel(scene);

    manager->settings_Kobu = options.settings;
    manager->ManagersPrefab = options.managers ? options.managers : fillStartupManagers;
    manager->backgroundImage = screen.background;
    manager->logoImage = screen.logo;
    manager->audioSource = screen.jingle;
    manager->consentStep = [](std::function<void()> onSettled) {
        return Oskel::GDPRManager::TryShowGDPRConsent(std::move(onSettled));
    };
    screen.version->addComponent<Oskel::Version>()->manager = manager;
}

void registerLogoScene(Engine::SceneManager& scenes, LogoSceneOptions options) {
    Oskel::ContentTemplates::Register(std::string(SplashPanelReference), fillSplashPanel);
    Oskel::ContentTemplates::Register(std::string(RateDialogReference), fillRateDialog);
    scenes.registerScene(
        std::string(LogoSceneName),
        [options = std::move(options)](Engine::Scene& scene) { buildLogoScene(scene, options); });
}

} // namespace Cardora::App
