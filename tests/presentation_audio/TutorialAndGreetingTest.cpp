/*
 * Exercises three small components: the tutorial's first-start marker, the random greeting after a
 * win, and the switch that shows one of two sprites. The tutorial tests use SessionWindows to
 * count the windows asked for, and TableRun to start the table on whatever the global preferences
 * hold. Those preferences must be installed before a run is built, as they are what carries the
 * marker from one run to the next.
 */
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"
#include "presentation/CongratulationManager.h"
#include "presentation/ITutorialSession.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"

#include <gtest/gtest.h>
#include <set>

using namespace Cardora::Controller;

namespace {

// Counts the calls instead of opening windows, so a test can tell "once" from "again".
struct SessionWindows : ITutorialSession {
    int firstStarts = 0;
    int tutorialCloses = 0;
    void ShowNewGameFirstStart() override { ++firstStarts; }
    void HideTutorialLayer() override { ++tutorialCloses; }
};

// One run of the table on a store that outlives it, as a restart would find it.
struct TableRun {
    Engine::Harness h;
    TutorialManager* tutorial = nullptr;
    // The session is borrowed and must outlive the run; it is handed over while the scene is
    // built, before time starts to pass.
    explicit TableRun(SessionWindows& session) {
        h.loadScene("table", [&](Engine::Scene& scene) {
            tutorial = scene.createRoot("Tutorial")->addComponent<TutorialManager>();
            tutorial->GameManagerComponent = &session;
        });
    }
};

} // namespace

TEST(Tutorial, TheFirstStartWindowOpensOnceAndNeverAfterARestart) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    SessionWindows session;
    {
        TableRun first(session);
        EXPECT_FALSE(first.tutorial->IsHasKey());
        // The window waits a short delay: it is still closed at 0.05 seconds and open at 0.15. The
        // marker is set by then as well, and a further second opens nothing more.
        first.h.seconds(0.05);
        EXPECT_EQ(session.firstStarts, 0) << "the table deals first";
        first.h.seconds(0.1);
        EXPECT_EQ(session.firstStarts, 1);
        EXPECT_EQ(Engine::prefs().getInt(TutorialManager::FIRST_PLAY), 1);
        first.h.seconds(1);
        EXPECT_EQ(session.firstStarts, 1);
    }
    // The first run has ended with its block, so the stored marker is what keeps this one from
    // opening the window; the count stays at 1.
    TableRun second(session);
    second.h.seconds(1);
    EXPECT_EQ(session.firstStarts, 1);
    EXPECT_TRUE(second.tutorial->IsHasKey());
}

TEST(Tutorial, ClosingTheTutorialSetsTheMarkerAndClosesItsWindow) {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    // The marker is present while the run is built and removed afterwards, so finding it at the
    // end shows that CloseTutorial itself set it.
    Engine::prefs().setInt(TutorialManager::FIRST_PLAY, 1);
    SessionWindows session;
    TableRun run(session);
    Engine::prefs().deleteKey(TutorialManager::FIRST_PLAY);
    run.tutorial->CloseTutorial();
    EXPECT_EQ(session.tutorialCloses, 1);
    EXPECT_TRUE(run.tutorial->IsHasKey());
}

TEST(Greeting, EveryGreetingCanBeDrawnAndNothingHappensWithoutALabel) {
    Engine::Harness h;
    CongratulationManager* greetings = nullptr;
    h.loadScene("win", [&](Engine::Scene& scene) {
        Engine::GameObject* root = scene.createRoot("Win");
        greetings = root->addComponent<CongratulationManager>();
        greetings->CongratsArray = {"Well done!", "Brilliant!", "Superb game!", "Fantastic!"};
    });
    greetings->CongratulationTextFill(); // no label: nothing to fill, and no crash

    greetings->CongratulationText = greetings->gameObject().addComponent<Engine::Text>();
    std::set<std::string> seen;
    // Draws are random, so the loop goes on until all four texts were seen and gives up after 200.
    // If the draws are even, missing one of four that often is practically impossible.
    for (int i = 0; i < 200 && seen.size() < 4; ++i) {
        greetings->CongratulationTextFill();
        seen.insert(greetings->CongratulationText->text());
    }
    EXPECT_EQ(seen.size(), 4u);

    // With no greetings there is nothing to draw from, and the label must keep its text instead of
    // being blanked.
    greetings->CongratsArray.clear();
    greetings->CongratulationText->setText("kept");
    greetings->CongratulationTextFill();
    EXPECT_EQ(greetings->CongratulationText->text(), "kept");
}

TEST(SwitchPicture, ShowsTheOnOrOffSpriteAsTheOverride) {
    Engine::Harness h;
    SwitchSpriteComponent* picture = nullptr;
    h.loadScene("settings", [&](Engine::Scene& scene) {
        Engine::GameObject* root = scene.createRoot("Switch");
        picture = root->addComponent<SwitchSpriteComponent>();
        picture->_switchImage = root->addComponent<Engine::Image>();
    });
    auto on = std::make_shared<Engine::Sprite>();
    auto off = std::make_shared<Engine::Sprite>();
    picture->_spriteTrue = on;
    picture->_spriteFalse = off;
    // The image's own sprite is set to the "on" picture, so switching to false must change the
    // active sprite while this one stays as it was.
    picture->_switchImage->setSprite(on);
    picture->UpdateSwitchImg(false);
    EXPECT_EQ(picture->_switchImage->activeSprite(), off);
    EXPECT_EQ(picture->_switchImage->sprite(), on) << "the image's own sprite stays";
    picture->UpdateSwitchImg(true);
    EXPECT_EQ(picture->_switchImage->activeSprite(), on);
}
