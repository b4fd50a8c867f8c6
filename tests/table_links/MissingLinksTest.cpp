// A table component whose scene builder forgot one of its links names the link once when it
// wakes, and then does nothing where it would have needed it instead of crashing.

#include "core/AutoCompleteManager.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/TutorialManager.h"
#include "tests/support/DataFolder.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Cardora::Controller;

namespace {

using Use = std::function<void()>;

// `component` and `missing` are matched letter for letter against the log, so they hold the
// spelling the component logs: "CardLogic" stands for the KlondikeCardLogic added below.
struct Case {
    const char* component;
    std::vector<const char*> missing;
    // Adds the component, without links, to the object; gives what a table would call on it.
    std::function<Use(Engine::GameObject&)> add;
};

// Each entry adds one component to a bare object and returns the calls to make on it later. A
// component with a further link to report needs that link's name in its list, as only listed names
// are checked.
std::vector<Case> cases() {
    return {
        {"CardLogic",
         {"GameManagerComponent", "HintManagerComponent", "UndoPerformerComponent"},
         [](Engine::GameObject& o) -> Use {
             auto* logic = o.addComponent<KlondikeCardLogic>();
             // The lambda keeps a plain pointer to a component that belongs to the scene's object,
             // so it may be called only while the harness holding that scene lives.
             return [logic] {
                 logic->SetHandOrientation();
                 logic->ActionAfterEachStep();
                 logic->CheckWinGame();
             };
         }},
        {"HintManager",
         {"_cardLogicComponent"},
         [](Engine::GameObject& o) -> Use {
             auto* hints = o.addComponent<KlondikeHintManager>();
             return [hints] {
                 hints->UpdateAvailableForAutoCompleteCards();
                 hints->HintButtonAction();
                 hints->ResetHint();
             };
         }},
        {"UndoPerformer",
         {"_cardLogicComponent", "_gameMgrComponent"},
         [](Engine::GameObject& o) -> Use {
             auto* undo = o.addComponent<KlondikeUndoPerformer>();
             return [undo] {
                 undo->ResetUndoStates();
                 undo->ActivateUndoButton();
                 undo->Undo(UndoAction::Restore);
                 undo->LoadGame();
             };
         }},
        {"AutoCompleteManager",
         {"HintComponent"},
         [](Engine::GameObject& o) -> Use {
             auto* autoComplete = o.addComponent<AutoCompleteManager>();
             return [autoComplete] {
                 autoComplete->ActivateAutoCompleteAvailability();
                 autoComplete->CompleteGame();
             };
         }},
        {"TutorialManager",
         {"GameManagerComponent"},
         [](Engine::GameObject& o) -> Use {
             auto* tutorial = o.addComponent<TutorialManager>();
             return [tutorial] { tutorial->CloseTutorial(); };
         }},
    };
}

TEST(MissingLinks, AreLoggedOnceByNameAndTheComponentStaysIdle) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.component);
        // Made before the harness and so destroyed after it: the data folder stays redirected
        // until the scene is gone. Store, harness and log are new for each case, so no line logged
        // by one component counts for the next.
        CardoraTest::ScopedDataFolder data;
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::Harness h;
        Use use;
        // The builder must have run by the time loadScene returns, since it fills `use`; calling
        // an empty std::function would throw.
        h.loadScene("links", [&](Engine::Scene& scene) { use = c.add(*scene.createRoot("Part")); });
        // Called once before any further frame and once after half a second, so a component that
        // logged on every call would be counted more than once below.
        use();
        h.seconds(0.5); // past any delayed first step (the tutorial's first start)
        use();

        std::vector<Engine::LogLine> lines = h.log().take();
        for (const char* link : c.missing) {
            std::string expected =
                std::string(c.component) + ": no " + link + " was linked; it stays idle.";
            // The whole line and its Error level must match, exactly once per link: for the
            // AutoCompleteManager case that is "AutoCompleteManager: no HintComponent was linked;
            // it stays idle." Zero means the link went unreported, two that the message repeats.
            // Other lines in the log are not looked at.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const Engine::LogLine& line) {
                                        return line.level == Engine::LogLevel::Error &&
                                               line.text == expected;
                                    }),
                      1)
                << expected;
        }
    }
}

} // namespace
