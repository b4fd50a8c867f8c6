// What a Klondike move, an undo and the saved game cost on the real table scene: one drop
// (snapshot, move, layout of both piles, hints, win check), one undo (restore of the whole
// table, hints), and saving and loading a game with a 1000-move history through an on-disk
// preferences store, as the game does when the application is paused and when it continues.

#include "app/scenes/GameScenes.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Cardora::Controller;

constexpr int kHistory = 1000;
// Drops and undos run in rounds of this many moves; the history is emptied (or refilled)
// between rounds, outside the timing, so memory stays flat however long a benchmark runs.
constexpr int kRound = 1000;

constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade7 = card(0, 7), kClub7 = card(2, 7), kHeart6 = card(1, 6);

// A store file in a fresh folder under the system's temporary directory, removed afterwards.
class StoreFolder {
public:
    StoreFolder() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("cardora-klondike-bench-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    std::filesystem::path file() const { return _path / "preferences.db"; }

private:
    std::filesystem::path _path;
};

// The table scene as the game opens it, with a deal in which the columns 0 and 1 show a black
// 7 each and column 2 a red 6, so the 6 can move back and forth for ever.
struct Table {
    StoreFolder folder;
    Engine::Harness h;
    KlondikeCardLogic* logic = nullptr;
    KlondikeUndoPerformer* undo = nullptr;

    Table() {
        Engine::Log::setEchoToStderr(false);
        Engine::installPrefs(Engine::PreferencesStore::open(folder.file()));
        Engine::prefs().setInt("FirstPlay", 1);
        Cardora::App::registerGameScenes(h.runtime().scenes());
        h.runtime().scenes().loadScene("klondike");
        h.seconds(0.5);
        logic = h.runtime().findObjectOfType<KlondikeCardLogic>();
        undo = dynamic_cast<KlondikeUndoPerformer*>(logic->UndoPerformerComponent);
        std::vector<int> p(52);
        std::iota(p.begin(), p.end(), 0);
        // Column tops: 51 (column 0), 49 (column 1), 46 (column 2).
        for (auto [position, number] : {std::pair{51, kSpade7}, {49, kClub7}, {46, kHeart6}})
            std::swap(p[static_cast<std::size_t>(position)],
                      *std::find(p.begin(), p.end(), number));
        logic->OnNewGameStart();
        logic->InitSpecificCardNums(p);
        logic->Shuffle(Deal::Replay);
        undo->ResetUndoStates();
        // The log capture of the harness keeps every line; nothing below should log.
        h.log().take();
    }

    Card* findCard(int number) const {
        for (Card* c : logic->CardsArray)
            if (c->CardNumber == number)
                return c;
        return nullptr;
    }
    Deck* column(int c) const { return logic->BottomDeckArray[static_cast<std::size_t>(c)]; }

    // The drop at the end of a drag: the card lies over the target pile.
    void dropOnto(Card* moved, Deck* target) {
        moved->SetPosition(target->DropPoint());
        logic->OnDragEnd(moved);
    }

    void fillHistory(int moves) {
        for (int i = 0; i < moves; ++i)
            logic->OnClickPack();
    }
};

Table& table() {
    static Table t;
    return t;
}

void BM_Drop(benchmark::State& state) {
    Table& t = table();
    t.undo->ResetUndoStates();
    Card* six = t.findCard(kHeart6);
    int moves = 0;
    for (auto _ : state) {
        Deck* target = six->Deck() == t.column(0) ? t.column(1) : t.column(0);
        t.dropOnto(six, target);
        if (++moves % kRound == 0) {
            state.PauseTiming();
            t.undo->ResetUndoStates();
            state.ResumeTiming();
        }
    }
    if (six->Deck() != t.column(0) && six->Deck() != t.column(1))
        state.SkipWithError("the red 6 was not taken by a column");
    t.undo->ResetUndoStates();
}
BENCHMARK(BM_Drop)->Unit(benchmark::kMicrosecond);

void BM_Undo(benchmark::State& state) {
    Table& t = table();
    t.undo->ResetUndoStates();
    for (auto _ : state) {
        if (t.undo->StatesData().States.empty()) {
            state.PauseTiming();
            t.fillHistory(kRound);
            state.ResumeTiming();
        }
        t.undo->Undo(UndoAction::Restore);
    }
    t.undo->ResetUndoStates();
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond);

// The saved game of a 1000-move game, as the pause writes it: history, counters, deal, rule.
void withLongGame(Table& t) {
    t.undo->ResetUndoStates();
    t.fillHistory(kHistory);
    t.logic->SaveGameState(SnapshotKind::Temporary);
}

void BM_SavedGameToJson(benchmark::State& state) {
    Table& t = table();
    withLongGame(t);
    const auto& data = static_cast<const KlondikeUndoData&>(t.undo->StatesData());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = KlondikeUndoPerformer::ToJson(data);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavedGameToJson)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
    Table& t = table();
    withLongGame(t);
    int score = 0;
    for (auto _ : state)
        t.undo->SaveGame(600, kHistory, ++score); // a new value each time, as a real save has
    state.counters["bytes"] =
        static_cast<double>(Engine::prefs().getString(KlondikeUndoPerformer::kLastGameKey).size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// Whether the saved game may be offered, as the table asks when it starts: read, parse, check.
void BM_IsHasGame(benchmark::State& state) {
    Table& t = table();
    withLongGame(t);
    for (auto _ : state)
        if (!t.undo->IsHasGame())
            state.SkipWithError("the saved game is not offered");
}
BENCHMARK(BM_IsHasGame)->Unit(benchmark::kMillisecond);

// Continuing it: read, parse, check, rebuild the table from the last snapshot, hints.
void BM_LoadGame(benchmark::State& state) {
    Table& t = table();
    withLongGame(t);
    for (auto _ : state)
        t.undo->LoadGame();
    if (t.undo->StatesData().States.size() != static_cast<std::size_t>(kHistory))
        state.SkipWithError("the saved game did not load");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

} // namespace
