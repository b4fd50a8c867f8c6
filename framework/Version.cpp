#include "framework/Version.h"

#include "framework/LogoSceneManager.h"
#include "framework/OskelSettings.h"
#include "framework/VersionText.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Oskel {

void Version::start() {
    auto* text = getComponent<Engine::Text>();
    if (!text) {
        Engine::Log::warning("Version: no text widget on '" + gameObject().name() + "'");
        return;
    }
    // Stays null when the handle yields no controller or the controller has no settings; the label
    // then shows the version alone.
    const std::string* notice = nullptr;
    if (LogoSceneManager* controller = manager.get())
        if (const OskelSettings* settings = controller->settings())
            notice = &settings->copyrightNotice;
    text->setText(
        VersionText(Engine::Application::productName(), Engine::Application::version(), notice));
    text->setFontSize(VersionFontSize);
}

} // namespace Oskel
