/*
 * Connects the Button on its own object to the manager's test screen at list position 0. The
 * listener is added once, at start, and holds a weak handle.
 */
#include "ads/ui/LabCaveTest.h"

#include "ads/AdvertisementManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"

namespace Oskel {

void LabCaveTest::start() {
    DebugOnlyObject::start();
    // The base start does not end this method, so other builds must leave here before a listener
    // is added.
    if (!Engine::Application::isDevelopmentBuild())
        return;
    auto* button = getComponent<Engine::Button>();
    if (!button) {
        Engine::Log::error("LabCaveTest needs a Button on '" + gameObject().name() + "'");
        return;
    }
    Engine::Handle<LabCaveTest> self(this);
    button->onClick().addListener([self] {
        if (LabCaveTest* test = self.get())
            test->OnButtonClick();
    });
}

void LabCaveTest::OnButtonClick() {
    AdvertisementManager::ShowAdvertisementTest(0);
}

} // namespace Oskel
