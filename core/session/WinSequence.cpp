/*
 * Carries out the end of a won deal in one pass: it stops the clock, computes the total, fills the
 * win labels, updates the best score, deletes the saved game and feeds the statistics. Whether the
 * cards can be seen is decided once at the start. That answer selects between showing the window
 * during the pass and showing it from the callback of the card cascade.
 */
#include "core/session/WinSequence.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Config.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/Saturating.h"
#include "core/StatisticsController.h"
#include "core/UndoPerformer.h"
#include "core/session/SessionClock.h"
#include "core/session/SessionLinks.h"
#include "core/session/SessionWidgets.h"
#include "core/session/WindowRunner.h"
#include "platform/Application.h"
#include "platform/PreferencesStore.h"
#include "platform/TextCatalog.h"
#include "presentation/AudioController.h"
#include "presentation/CongratulationManager.h"
#include "presentation/motion/CardFlights.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Cardora::Controller::Session {

namespace TextCatalog = Engine::TextCatalog;
using Model::saturatingAdd;
using Model::Config::Public;

// The bonus shrinks as the time grows. The test for more than 0 seconds also keeps the division
// from dividing by zero.
int finalScore(int score, int seconds) {
    return saturatingAdd(score, seconds > 0 ? Public::SCORE_NUMBER / seconds : 0);
}

namespace {

// The window that ends a win: the card layer goes, the window comes.
void showWinWindow(GameManager& session, WindowRunner& windows) {
    windows.setCardLayer(false);
    setShown(session._winLayer, true);
}

// The table's flights when the cards are in view to celebrate with, else null.
Presentation::CardFlights* celebration(const GameManager& session) {
    // The layer is tested with activeInHierarchy, so a hidden parent object also rules the cascade
    // out.
    const CardLogic* logic = session._cardLogic;
    if (!logic || !logic->Flights || !session._cardLayer ||
        !session._cardLayer->activeInHierarchy())
        return nullptr;
    return logic->Flights;
}

// Top cards first, one from each foundation in turn.
std::vector<Engine::GameObject*> cascadeOrder(const CardLogic& logic) {
    // Foundations may differ in height, so the loop runs to the tallest and skips those already
    // used up. With piles a1 a2 a3 and b1, last card on top, the order is a3, b1, a2, a1.
    std::size_t deepest = 0;
    for (const Deck* deck : logic.AceDeckArray)
        deepest = std::max(deepest, deck->CardsArray.size());
    std::vector<Engine::GameObject*> order;
    for (std::size_t depth = 0; depth < deepest; ++depth)
        for (const Deck* deck : logic.AceDeckArray)
            if (depth < deck->CardsArray.size())
                order.push_back(
                    &deck->CardsArray[deck->CardsArray.size() - 1 - depth]->gameObject());
    return order;
}

} // namespace

// The result of celebration() is kept in flights and tested again further down. Asking anew could
// give another answer, and the window would then appear twice or not at all.
void playWin(GameManager& session, SessionClock& clock, WindowRunner& windows,
             const SessionLinks& links) {
    // Everything of the win happens now; only the window waits for the cascade to end.
    Presentation::CardFlights* flights = celebration(session);
    if (!flights)
        showWinWindow(session, windows);
    clock.stop();
    if (session._congratManagerComponent)
        session._congratManagerComponent->CongratulationTextFill();
    int total = finalScore(clock.score(), clock.time());
    // The table's own label is preferred, so the win window repeats the time the player last saw;
    // without a label the time is formatted from the counter.
    const std::string time =
        session._timeLabel ? session._timeLabel->text() : clock.format(clock.time());
    setLabel(session._timeWinLabel, TextCatalog::format("core.win.time", "YOUR TIME: {0}", {time}));
    setLabel(session._scoreWinLabel,
             TextCatalog::format("core.win.score", "YOUR SCORE: {0}", {std::to_string(total)}));
    setLabel(session._stepsWinLabel, TextCatalog::format("core.win.moves", "YOUR MOVES: {0}",
                                                         {std::to_string(clock.steps())}));
    if (AudioController* audio = links.audio())
        audio->Play(AudioController::AudioType::Win);
    Engine::PreferencesStore& store = Engine::prefs();
    const std::string& bestKey = session._bestScoreKey;
    // An equal or lower total leaves the store alone. The label below reads the store after this
    // step: with 500 stored, a total of 620 is saved and shown, while 400 still shows 500.
    if (!store.hasKey(bestKey) || store.getInt(bestKey) < total)
        store.setInt(bestKey, total);
    setLabel(session._bestScoreWinLabel,
             TextCatalog::format("core.win.best_score", "BEST SCORE: {0}",
                                 {std::to_string(store.getInt(bestKey))}));
    // A won game is over: the next start must not offer to continue it.
    if (session._undoPerformComponent)
        session._undoPerformComponent->DeleteLastGame();
    if (!flights)
        windows.appear(windowEntry(WindowId::Win));
    // The score passed on is the total with the time bonus, as in the window, not the clock's bare
    // score.
    if (StatisticsController* stats = links.statistics()) {
        stats->PlayedGamesTime.invoke(clock.time());
        stats->AverageTime.invoke();
        stats->IncreaseScore.invoke(total);
        stats->IncreaseWonGames.invoke();
        stats->BestTime.invoke(clock.time());
        stats->BestMoves.invoke(clock.steps());
    }
    // The cascade starts last, when the labels, the best score and the statistics are already
    // done. The callback looks the session up through a handle, because the scene may be gone
    // before the flights end; in that case nothing is shown.
    if (flights)
        flights->cascade(cascadeOrder(*session._cardLogic),
                         [alive = Engine::Handle<GameManager>(&session), &windows] {
                             if (GameManager* live = alive.get()) {
                                 showWinWindow(*live, windows);
                                 windows.appear(windowEntry(WindowId::Win));
                             }
                         });
}

} // namespace Cardora::Controller::Session
