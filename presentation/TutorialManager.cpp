/*
 * Opens the first-start window once per installation, using a preferences key as the marker.
 * start() launches a short delayed routine that leaves if the key exists, else asks the session
 * for the window and then writes the key; CloseTutorial() writes it too.
 */
#include "presentation/TutorialManager.h"

#include "platform/Application.h"
#include "platform/PreferencesStore.h"
#include "platform/RequiredLinks.h"
#include "presentation/ITutorialSession.h"

namespace Cardora::Controller {

namespace {
constexpr int kMarkerValue = 1;
}

void TutorialManager::Bind(ITutorialSession& session) {
    GameManagerComponent = &session;
}

void TutorialManager::awake() {
    Engine::checkLinks("TutorialManager",
                       {Engine::link("GameManagerComponent", GameManagerComponent)});
}

bool TutorialManager::IsHasKey() const {
    return Engine::prefs().hasKey(FIRST_PLAY);
}

void TutorialManager::CloseTutorial() {
    Engine::prefs().setInt(FIRST_PLAY, kMarkerValue);
    if (GameManagerComponent)
        GameManagerComponent->HideTutorialLayer();
}

void TutorialManager::start() {
    startCoroutine(FirstStart());
}

Engine::Routine TutorialManager::FirstStart() {
    co_await Engine::WaitForSeconds{kFirstStartDelay};
    if (IsHasKey())
        co_return;
    if (GameManagerComponent)
        GameManagerComponent->ShowNewGameFirstStart();
    // Written after the window call, so a session reading IsHasKey() during that call still sees a
    // first play.
    Engine::prefs().setInt(FIRST_PLAY, kMarkerValue);
}

} // namespace Cardora::Controller
