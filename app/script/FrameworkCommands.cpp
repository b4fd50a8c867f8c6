/*
 * Drives the game's start-up, message bus and framework preferences from script lines. `boot` and
 * `consent` share one path: they set something going, step frames until the start-up ends or needs
 * the player, then answer with a snapshot of where it stands. The start-up controller is looked up
 * anew each time rather than kept, because scenes come and go while frames run. `consent` depends
 * on a terms dialog being open, which is where `boot` stops when the start-up asks for one. `post`
 * and `fprefs` stand apart and need no earlier command.
 */
#include "app/script/FrameworkCommands.h"

#include "app/scenes/LogoScene.h"
#include "engagement/GDPRManager.h"
#include "framework/DataDocument.h"
#include "framework/LogoSceneManager.h"
#include "framework/MessageData.h"
#include "framework/MessageManager.h"
#include "framework/OskelSettings.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ConsentPackage.h"
#include "platform/Json.h"

#include <cstdint>
#include <memory>

namespace Cardora::App {
namespace {

using Step = Oskel::LogoSceneManager::Step;

// Like `open`, a loaded game scene gets half a second for its own start-up steps.
constexpr double SceneSettleSeconds = 0.5;

// Kept between calls of `boot`, so that a second one in the same run is refused.
struct FrameworkState {
    bool booted = false;
};

// Null when no start-up controller is in the loaded scenes; callers treat that as a start-up with
// nothing left to wait for.
Oskel::LogoSceneManager* startupController(ScriptDriver& driver) {
    return driver.runtime().findObjectOfType<Oskel::LogoSceneManager>();
}

// True once the start-up has nothing more to do by itself.
bool startupSettled(ScriptDriver& driver, Oskel::LogoSceneManager& controller) {
    // Logo and Managers move on by themselves, so they are never settled. Splash and Consent count
    // as settled only once there is something for the player to press; before that they still need
    // frames.
    switch (controller.step()) {
    case Step::Logo:
    case Step::Managers:
        return false;
    case Step::Splash:
        return controller.isWaitingForSplashButton();
    case Step::Consent:
        return Engine::ConsentService::shared().termsOfServiceDialog() != nullptr;
    case Step::GameScene:
        return !driver.runtime().scenes().hasPendingLoads();
    case Step::Stopped:
    case Step::Failed:
        return true;
    }
    // Reached only by a value outside the enumeration; answering true keeps runStartup from
    // waiting on a step it does not know.
    return true;
}

// Steps the runtime one frame at a time until the start-up settles, a quit is requested or the
// busy limit is used up. Settling is tested before each frame, so a start-up that already waits
// for the player gets no extra frame.
void runStartup(ScriptDriver& driver) {
    double waited = 0;
    bool inGame = false;
    while (waited < ScriptDriver::kBusyLimitSeconds && !Engine::Application::isQuitRequested()) {
        Oskel::LogoSceneManager* controller = startupController(driver);
        if (!controller || startupSettled(driver, *controller)) {
            // Stays false when the loop ends by time limit or quit, so the settling time below is
            // spent only on a game scene that has really finished loading.
            inGame = controller && controller->step() == Step::GameScene;
            break;
        }
        driver.runtime().runFrame(ScriptDriver::kFrameStep);
        waited += ScriptDriver::kFrameStep;
    }
    if (inGame)
        driver.runFor(SceneSettleSeconds);
}

std::string_view stateName(Engine::ConsentState state) {
    switch (state) {
    case Engine::ConsentState::No:
        return "no";
    case Engine::ConsentState::Yes:
        return "yes";
    case Engine::ConsentState::Unknown:
        break;
    }
    // Unknown leaves the switch by its break and ends here, as would a value outside the
    // enumeration.
    return "unknown";
}

// Reads everything at the moment of the call and runs no frames, so callers must let the start-up
// settle first. A missing scene is written as null and a missing controller as step "none" with
// splashButton false.
std::string startupAnswer(ScriptDriver& driver) {
    Engine::ConsentService& consent = Engine::ConsentService::shared();
    Oskel::LogoSceneManager* controller = startupController(driver);
    Engine::Scene* scene = driver.runtime().scenes().activeScene();

    Engine::Json::Writer out;
    out.beginObject();
    out.key("scene");
    if (scene)
        out.value(std::string_view(scene->name()));
    else
        out.null();
    out.field("step", controller ? Oskel::ToString(controller->step()) : std::string_view("none"));
    out.field("termsDialog", consent.termsOfServiceDialog() != nullptr);
    out.field("consentDialog", consent.isConsentDialogOpen());
    out.field("splashButton", controller && controller->isWaitingForSplashButton());
    out.key("consent");
    out.beginObject();
    out.field("terms", stateName(consent.termsOfServiceState()));
    // The same constant serves as JSON key and as lookup name, so the answer shows the very names
    // the consent service is asked for.
    out.field(Oskel::GDPRManager::ADS_CONSENT,
              stateName(consent.state(Oskel::GDPRManager::ADS_CONSENT)));
    out.field(Oskel::GDPRManager::ANALYTICS_CONSENT,
              stateName(consent.state(Oskel::GDPRManager::ANALYTICS_CONSENT)));
    out.endObject();
    bool quit = Engine::Application::isQuitRequested();
    out.field("quit", quit);
    if (quit)
        out.field("exitCode", Engine::Application::exitCode());
    out.endObject();
    return out.take();
}

std::string boot(FrameworkState& state, ScriptDriver& driver,
                 const std::vector<std::string>& words) {
    if (state.booted)
        return ScriptDriver::error(
            "The start-up scene has already run; boot again in a new run on the same data.");
    LogoSceneOptions options;
    if (words.size() > 1) {
        // Taken from the raw line rather than from words[1], so a file name with spaces stays
        // whole.
        std::string file = driver.restOfLine(1);
        std::optional<Oskel::OskelSettings> settings = Oskel::OskelSettings::LoadFromFile(file);
        if (!settings)
            return ScriptDriver::error("The settings file '" + file + "' could not be read.");
        options.settings = std::make_shared<const Oskel::OskelSettings>(std::move(*settings));
    }
    // The scene has to be registered with its options before it is loaded by name below. The flag
    // is set only here, after the settings were read, so a failed `boot bad.json` can be followed
    // by another try.
    registerLogoScene(driver.runtime().scenes(), std::move(options));
    state.booted = true;
    driver.runtime().scenes().loadScene(std::string(LogoSceneName));
    runStartup(driver);
    return startupAnswer(driver);
}

// A real pointer click on the centre of the button; false when something else would get it.
bool clickLikeAPlayer(ScriptDriver& driver, Engine::GameObject& button) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    auto corners = button.transform().worldCorners();
    Engine::Vector2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 screen = input.camera().worldToScreen(centre);
    Engine::GameObject* hit = input.raycast(screen);
    // A hit on a child, such as the button's caption, counts as the button; a hit on nothing or on
    // any other object does not.
    if (!hit || (hit != &button && !hit->isDescendantOf(button)))
        return false;
    input.pointerPress(0, screen);
    input.pointerRelease(0, screen);
    driver.runInputFrames();
    return true;
}

// Finds the chosen button in the open dialog and clicks it through the pointer path, so a hidden,
// disabled or covered button is an error and not a silent choice.
std::string consent(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[1] != "accept" && words[1] != "decline"))
        return ScriptDriver::error("consent takes 'accept' or 'decline'.");
    bool accept = words[1] == "accept";
    Engine::GameObject* dialog = Engine::ConsentService::shared().termsOfServiceDialog();
    if (!dialog)
        return ScriptDriver::error("No terms of service dialog is open.");
    std::string_view name = accept ? Engine::ConsentService::AcceptButtonName
                                   : Engine::ConsentService::DeclineButtonName;
    Engine::GameObject* object = dialog->findInChildren(name, false);
    // The button is non-null only if the object was found, which is why the object can be
    // dereferenced after the check below.
    auto* button = object ? object->getComponent<Engine::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable())
        return ScriptDriver::error("The terms dialog's " + words[1] +
                                   " button is hidden or not interactable.");
    if (!clickLikeAPlayer(driver, *object))
        return ScriptDriver::error("The terms dialog's " + words[1] +
                                   " button is covered by something else.");
    // The click has already run its own frames; this carries the start-up on to its next stop,
    // perhaps as far as the game scene.
    runStartup(driver);
    return startupAnswer(driver);
}

std::string post(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() < 2)
        return ScriptDriver::error(
            "post needs a message ID, optionally followed by a JSON object.");
    const std::string& id = words[1];
    std::optional<Oskel::MessageData> payload;
    // The JSON is cut from the raw line because splitting into words would lose the spacing inside
    // its strings. With nothing after the ID the payload stays empty and the bus gets a null
    // pointer.
    if (std::string json = driver.restOfLine(2); !json.empty()) {
        payload = Oskel::MessageData::FromJsonText(json);
        if (!payload)
            return ScriptDriver::error("The payload of post must be one JSON object.");
    }
    Oskel::MessageManager& bus = Oskel::MessageManager::main();
    // Counted before posting, since an observer may add or remove others while it handles the
    // message.
    std::size_t observers = bus.ObserverCount(id);
    // The payload is a local of this function, so the pointer handed to the bus is valid only
    // until the function returns.
    bus.PostNotification(id, nullptr, payload ? &*payload : nullptr);

    Engine::Json::Writer out;
    out.beginObject();
    out.field("posted", std::string_view(id));
    out.field("observers", static_cast<std::uint64_t>(observers));
    out.endObject();
    return out.take();
}

std::string fprefs(ScriptDriver&, const std::vector<std::string>& words) {
    // Exactly three words are needed, so a key that contains a space cannot be asked for.
    if (words.size() != 3 || words[1] != "get")
        return ScriptDriver::error("fprefs takes 'get KEY'.");
    const std::string& key = words[2];
    Engine::Json::Writer out;
    out.beginObject();
    out.field("key", std::string_view(key));
    const Norvell::PlayerPrefsValue* value = Norvell::PlayerPrefs::Find(key);
    // A missing key is a normal answer with "exists" false, not an error.
    if (!value) {
        out.field("exists", false);
    } else {
        Norvell::WriteSettingsValue(out, *value);
    }
    out.endObject();
    return out.take();
}

} // namespace

void registerFrameworkCommands(ScriptDriver& driver) {
    // The handler holds a share of the state, which therefore outlives this function and is the
    // same for each later `boot`.
    auto state = std::make_shared<FrameworkState>();
    driver.registerCommand("boot", [state](ScriptDriver& d, const std::vector<std::string>& w) {
        return boot(*state, d, w);
    });
    driver.registerCommand("consent", consent);
    driver.registerCommand("post", post);
    driver.registerCommand("fprefs", fprefs);
}

} // namespace Cardora::App
