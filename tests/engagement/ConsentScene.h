/*
 * Sets up a scene with one consent manager and its dialog parent, and lets tests press dialog
 * buttons by name. The preferences go in before the scene loads, so the manager starts on an empty
 * store. Clicks are sent to an object's centre on the screen instead of calling its handler. The
 * consent service is shared between scenes, so a setting changed here or by a test outlasts the
 * scene unless it is put back.
 */
#pragma once

// A consent manager in a scene of its own, over an in-memory preferences store, with clicks
// on the dialogs' real buttons.

#include "engagement/GDPRManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ConsentPackage.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Toggle.h"

#include <string_view>

namespace CardoraTest {

struct ConsentScene {
    Engine::Harness harness;
    Oskel::GDPRManager* manager = nullptr;
    Engine::ConsentService& consent = Engine::ConsentService::shared();

    explicit ConsentScene(bool lawApplies = true) {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        consent.settings().lawApplies = lawApplies;
        harness.loadScene("logo", [this](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("GDPRManager");
            root->transform().setStretch();
            Engine::GameObject* dialogs = root->addChild("ConsentDialogs");
            dialogs->transform().setStretch();
            manager = root->addComponent<Oskel::GDPRManager>();
            manager->dialogParent = dialogs;
        });
    }
    // Undoes a false given to the constructor, which the shared service would otherwise carry into
    // the next test.
    ~ConsentScene() { consent.settings().lawApplies = true; }
    ConsentScene(const ConsentScene&) = delete;
    ConsentScene& operator=(const ConsentScene&) = delete;

    static Engine::Vector2 centreOf(Engine::GameObject& object) {
        // Corners 0 and 2 are opposite, so their mean is the centre: (0, 0) and (200, 80) give
        // (100, 40).
        auto corners = object.transform().worldCorners();
        return (corners[0].xy() + corners[2].xy()) * 0.5f;
    }

    // Clicks the named object inside the dialog where the player would; false when missing.
    bool click(Engine::GameObject* dialog, std::string_view name) {
        Engine::GameObject* target = dialog ? dialog->findInChildren(name, false) : nullptr;
        if (!target)
            return false;
        harness.click(centreOf(*target));
        return true;
    }

    // Looks the switch up afresh on each call, as every opening may build a new dialog. Null when
    // no dialog is open or it has no such switch.
    Engine::Toggle* adsToggle() {
        Engine::GameObject* dialog = consent.consentDialog();
        Engine::GameObject* object =
            dialog ? dialog->findInChildren("Toggle_Publicidad", false) : nullptr;
        return object ? object->getComponent<Engine::Toggle>() : nullptr;
    }
};

} // namespace CardoraTest
