// The window table and the session's links: each window opens alone and closes back to the
// table, and the session works through what its table hands it.

#include "SessionTable.h"
#include "core/HintManager.h"
#include "core/TableContext.h"
#include "platform/Log.h"
#include "presentation/CardShirtManager.h"

#include <gtest/gtest.h>

using namespace SessionTest;

namespace {

// Stands in for a hint manager whose hints nobody looks at: asking it to generate them has no
// effect.
struct NoHints : HintManager {
    void GenerateHints(HintMode) override {}
};

} // namespace

TEST(SessionWindowTable, EveryWindowOpensAloneAndClosesBackToTheTable) {
    // One row per window: its name in the session's window list, the handlers that open and close
    // it, and whether the card layer stays visible under it. Member function pointers let a single
    // body run all the rows.
    struct Case {
        const char* window;
        void (GameManager::*open)();
        void (GameManager::*close)();
        bool tableShowsWhileOpen;
    } cases[] = {
        {"_gameLayer", &GameManager::OnClickPlayBtn, &GameManager::OnClickModalClose, false},
        {"_exitLayer", &GameManager::OnClickExitBtn, &GameManager::OnClickExitNoBtn, false},
        {"_settingLayer", &GameManager::OnClickSettingBtn,
         &GameManager::OnClickSettingLayerCloseBtn, false},
        {"_adsLayer", &GameManager::OnClickGetUndoAdsBtn, &GameManager::OnClickAdsCloseBtn, false},
        {"_tutorialLayer", &GameManager::ShowTutorialLayer, &GameManager::HideTutorialLayer, true},
        {"_newgamefirststart", &GameManager::ShowNewGameFirstStart,
         &GameManager::HideNewGameFirstStart, true},
    };
    for (const Case& c : cases) {
        // A fresh table for each row keeps triggers, sounds and open windows of one case out of
        // the next.
        SessionTable t;
        GameManager& s = *t.session;
        Engine::GameObject* window = nullptr;
        // The window is found by its listed name, so a name that the session does not list leaves
        // the pointer null and the assertion below stops the test before it is used.
        for (const auto& [name, object] : s.Windows())
            if (name == c.window)
                window = object;
        ASSERT_NE(window, nullptr) << c.window;

        (s.*c.open)();
        EXPECT_EQ(t.openWindows(), std::vector<std::string>{c.window});
        EXPECT_EQ(SessionTable::trigger(window), "Appear") << c.window;
        EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/window_open"}) << c.window;
        EXPECT_EQ(t.cardLayer->activeSelf(), c.tableShowsWhileOpen) << c.window;

        // Emptied here so that the comparison after closing sees the closing sound alone, not the
        // opening one before it.
        t.clearSounds();
        (s.*c.close)();
        EXPECT_EQ(SessionTable::trigger(window), "Disappear") << c.window;
        EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/window_close"}) << c.window;
        // Closing works in two steps: the click only sets the "Disappear" trigger, and the object
        // is switched off by the later follow-up. Switching it off at once would cut the animation
        // short.
        EXPECT_TRUE(window->activeSelf()) << c.window << " stays on while it closes";
        t.afterClose();
        EXPECT_TRUE(t.openWindows().empty()) << c.window;
        EXPECT_TRUE(t.cardLayer->activeSelf()) << c.window;
    }
}

TEST(SessionLinks, ASessionWithoutItsRulesControllerSaysSoAndStaysIdle) {
    // This test builds its session by hand instead of through SessionTable, so it installs its own
    // in-memory preferences first.
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Engine::Harness h;
    GameManager* session = nullptr;
    h.loadScene("bare", [&](Engine::Scene& scene) {
        session = scene.createRoot("Managers")->addComponent<GameManager>();
    });
    h.frames(1);
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Error,
                                 "GameManager: no _cardLogic was linked; it stays idle."));
    session->OnClickSettingBtn();
    session->OnClickSettingLayerCloseBtn();
    // A full second outlasts the 0.42 s closing delay, so a follow-up that the clicks had
    // scheduled would have run by now.
    h.seconds(1);
    EXPECT_FALSE(session->IsAnyWindowActive());
}

// Another statistics controller woken later is the scene-wide one; the bound session keeps
// feeding the table's own.
TEST(SessionLinks, ABoundSessionFeedsTheStatisticsOfItsTable) {
    SessionTable t;
    GameManager& s = *t.session;
    Engine::GameObject* managers = &t.statistics->gameObject();
    Engine::GameObject* spare = managers->addChild("Spare");
    spare->setActive(false);
    auto* hints = spare->addComponent<NoHints>();
    auto* appearance = spare->addComponent<CardShirtManager>();
    auto* greetings = spare->addComponent<CongratulationManager>();
    auto* other = managers->addComponent<StatisticsController>();
    t.h.frames(1);
    // A precondition: if the table's own controller were still the scene-wide one, the zero count
    // below would prove nothing.
    ASSERT_EQ(StatisticsController::Instance, other);

    // Binds again with the table's own parts except for hints, appearance and greetings.
    // Designated initializers have to follow the order in which TableContext declares its members.
    s.Bind(TableContext{.logic = *t.logic,
                        .session = s,
                        .tutorialSession = s,
                        .hints = *hints,
                        .undo = *t.undo,
                        .autoComplete = *t.autoComplete,
                        .statistics = *t.statistics,
                        .audio = *t.audio,
                        .appearance = *appearance,
                        .tutorial = *t.tutorial,
                        .greetings = *greetings,
                        .cardLayer = *t.cardLayer});
    int bound = 0;
    int sceneWide = 0;
    t.statistics->Moves.addListener([&] { ++bound; });
    other->Moves.addListener([&] { ++sceneWide; });
    // One move has to arrive once at the bound controller. A session that went through
    // StatisticsController::Instance would give 0 and 1 here instead of 1 and 0.
    s.CardMove();
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(sceneWide, 0);
    EXPECT_EQ(s._congratManagerComponent, greetings);
}
