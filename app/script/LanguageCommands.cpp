/*
 * Lists the texts on screen and switches the game's language through the table's own toggle.
 * `texts` walks the live components, keeps the text widgets a player could see and names each by
 * its path in the object tree. Choosing a language needs an open table with a control registry,
 * then runs a frame so that the labels have changed before the state is answered. A scene-loaded
 * listener sees to it that a localization manager exists outside the start-up.
 */
#include "app/script/LanguageCommands.h"

#include "app/scenes/LogoScene.h"
#include "engagement/LocalizationManager.h"
#include "engagement/PlayerLanguage.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "table/ControlRegistry.h"
#include "table/LanguageChoice.h"

#include <string>
#include <vector>

namespace Cardora::App {
namespace {

// Names are gathered from the object up to its root and joined in reverse, so a Caption in Panel
// in TableCanvas gives "TableCanvas/Panel/Caption".
std::string pathOf(const Engine::GameObject& object) {
    std::vector<const std::string*> names;
    for (const Engine::GameObject* at = &object; at; at = at->parent())
        names.push_back(&at->name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty())
            path += '/';
        path += **name;
    }
    return path;
}

// The text's own colour and the canvas groups above it can each hide it, so both alphas must be
// above zero.
bool isVisible(const Engine::Text& text) {
    return text.isActiveAndEnabled() && !text.text().empty() && text.color().a > 0 &&
           Engine::CanvasGroup::effectiveAlpha(text.gameObject()) > 0;
}

std::string offeredList() {
    std::string list;
    for (const Oskel::PlayerLanguage::Offered& language : Oskel::PlayerLanguage::OfferedLanguages)
        list += (list.empty() ? "" : ", ") + std::string(language.code);
    return list;
}

} // namespace

std::string visibleTexts(ScriptDriver& driver) {
    Engine::Json::Writer out;
    out.beginObject();
    out.key("texts");
    out.beginArray();
    for (Engine::Component* component : driver.runtime().liveComponents()) {
        const auto* text = dynamic_cast<const Engine::Text*>(component);
        if (!text || !isVisible(*text))
            continue;
        out.beginObject();
        out.field("path", std::string_view(pathOf(text->gameObject())));
        out.field("text", std::string_view(text->text()));
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.take();
}

std::string chooseLanguage(ScriptDriver& driver, const std::string& code) {
    // Checked before the toggle is looked up, so a wrong code is told apart from a table that has
    // no language toggle.
    if (!Oskel::PlayerLanguage::IsOffered(code))
        return ScriptDriver::error("The game has no language '" + code + "'; it offers " +
                                   offeredList() + ".");
    auto* controls = driver.runtime().findObjectOfType<ControlRegistry>();
    Engine::Toggle* toggle =
        controls ? controls->FindToggle(LanguageChoice::ToggleName(code)) : nullptr;
    if (!toggle)
        return ScriptDriver::error("This table has no language choice.");
    // As the settings window would: a toggle already on chooses nothing.
    toggle->setIsOn(true);
    // This is exactly one frame: one step divided by itself plus 0.5 is 1.5, which runFor cuts to
    // 1.
    driver.runFor(ScriptDriver::kFrameStep);
    return driver.stateOrOk();
}

void registerLanguageCommands(ScriptDriver& driver) {
    driver.registerCommand("texts", [](ScriptDriver& d, const std::vector<std::string>& words) {
        if (words.size() != 1)
            return ScriptDriver::error("texts takes no arguments.");
        return visibleTexts(d);
    });
    // The start-up makes its own manager with its own settings; any other scene makes the
    // packaged one when there is none yet.
    driver.runtime().scenes().sceneLoaded().addListener([](Engine::Scene& scene) {
        if (scene.name() != LogoSceneName)
            Oskel::LocalizationManager::EnsureLive();
    });
}

} // namespace Cardora::App
