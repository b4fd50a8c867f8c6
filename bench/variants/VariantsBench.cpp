// The cost of one drop and of one hint search on a freshly dealt, full table of each game,
// on the real table scenes: Klondike's 52 cards in 13 piles, Spider's 104 in 19, Freecell's
// 52 in up to 16. A drop is the whole road of a move (snapshot, move, layout, hints, win
// check); the undo that puts the card back after each drop is not timed.

#include "app/scenes/GameScenes.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/HintManager.h"
#include "core/UndoPerformer.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Cardora::Controller;

struct Table {
    Engine::Harness h;
    CardLogic* logic = nullptr;

    explicit Table(const std::string& game) {
        Engine::Log::setEchoToStderr(false);
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1);
        Engine::Random::seed(7); // the same deal on every run
        Cardora::App::registerGameScenes(h.runtime().scenes());
        h.runtime().scenes().loadScene(game);
        h.seconds(0.5);
        logic = h.runtime().findObjectOfType<CardLogic>();
        h.log().take();
    }
};

// One table per game for the whole program: building a scene is not what is measured.
Table& table(const std::string& game) {
    static std::map<std::string, std::unique_ptr<Table>> tables;
    auto& t = tables[game];
    if (!t)
        t = std::make_unique<Table>(game);
    return *t;
}

void BM_Drop(benchmark::State& state, const std::string& game) {
    Table& t = table(game);
    HintManager* hints = t.logic->HintManagerComponent;
    if (!t.logic || !hints || hints->Hints.empty()) {
        state.SkipWithError("the deal offers no move");
        return;
    }
    for (auto _ : state) {
        Cardora::Model::HintElement move = hints->Hints.front();
        move.HintCard->SetPosition(move.DestinationDeck->DropPoint());
        t.logic->OnDragEnd(move.HintCard);
        state.PauseTiming();
        t.logic->UndoPerformerComponent->Undo(UndoAction::Restore);
        state.ResumeTiming();
    }
}

void BM_HintSearch(benchmark::State& state, const std::string& game) {
    Table& t = table(game);
    HintManager* hints = t.logic ? t.logic->HintManagerComponent : nullptr;
    if (!hints) {
        state.SkipWithError("the table has no hint manager");
        return;
    }
    for (auto _ : state) {
        hints->UpdateAvailableForDragCards(HintMode::Normal);
        benchmark::DoNotOptimize(hints->Hints.data());
    }
    state.counters["hints"] = static_cast<double>(hints->Hints.size());
}

BENCHMARK_CAPTURE(BM_Drop, Klondike, std::string("klondike"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Drop, Spider, std::string("spider"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Drop, Freecell, std::string("freecell"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HintSearch, Klondike, std::string("klondike"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HintSearch, Spider, std::string("spider"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HintSearch, Freecell, std::string("freecell"))->Unit(benchmark::kMicrosecond);

} // namespace
