// One drop on the real Klondike table through the real on-disk preferences store, timed drop
// by drop: the median, the 99th percentile and the worst of 3000 drops, with the syncs SQLite
// asked for on the main thread and on others. A frame of the game's 300 FPS target is 3.3 ms;
// a drop must never cost a sync on the main thread.
//
// The drops come 1 ms apart, so that the store's writer thread commits some sixty times while
// they run, as it does while a player plays (a player's drops are farther apart still).
//
// /0 is the store as the game uses it (the writes handed to the store's writer thread); /1
// flushes after every drop, which is what every move paid when each write was synced before
// it returned: the anchor the figures are compared with. Its syncs are made by the writer
// thread too, but the main thread waits for each one. /2 plays the same drops on a store in
// memory: what the rules and the table cost alone, in the same conditions.

#include "app/scenes/GameScenes.h"
#include "bench/platform/PreferencesSyncCounter.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Engine::Bench {
namespace {

using namespace Cardora::Controller;

constexpr int kDrops = 3000;
constexpr std::chrono::microseconds kDropSpacing{1000};
// The undo history is emptied after this many drops, outside the timing.
constexpr int kRound = 1000;

constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade7 = card(0, 7), kClub7 = card(2, 7), kHeart6 = card(1, 6);

// The Klondike table scene as the game opens it, on a store in a fresh temporary folder, dealt
// so that a red 6 can move between two black 7s for ever.
class DropTable {
public:
    explicit DropTable(bool onDisk) {
        static int counter = 0;
        _folder =
            std::filesystem::temp_directory_path() /
            ("cardora-drop-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_folder);
        Log::setEchoToStderr(false);
        installPrefs(onDisk ? PreferencesStore::open(_folder / "preferences.db")
                            : PreferencesStore::openInMemory());
        prefs().setInt("FirstPlay", 1);
        Cardora::App::registerGameScenes(_harness.runtime().scenes());
        _harness.runtime().scenes().loadScene("klondike");
        _harness.seconds(0.5);
        _logic = _harness.runtime().findObjectOfType<KlondikeCardLogic>();
        _undo = dynamic_cast<KlondikeUndoPerformer*>(_logic->UndoPerformerComponent);
        std::vector<int> p(52);
        std::iota(p.begin(), p.end(), 0);
        for (auto [position, number] : {std::pair{51, kSpade7}, {49, kClub7}, {46, kHeart6}})
            std::swap(p[static_cast<std::size_t>(position)],
                      *std::find(p.begin(), p.end(), number));
        _logic->OnNewGameStart();
        _logic->InitSpecificCardNums(p);
        _logic->Shuffle(Deal::Replay);
        _undo->ResetUndoStates();
        for (Card* c : _logic->CardsArray)
            if (c->CardNumber == kHeart6)
                _six = c;
        prefs().flush();
    }
    ~DropTable() {
        installPrefs(PreferencesStore::openInMemory());
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    DropTable(const DropTable&) = delete;
    DropTable& operator=(const DropTable&) = delete;

    bool ready() const { return _six != nullptr; }
    void resetHistory() { _undo->ResetUndoStates(); }

    // The drop at the end of a drag: the card lies over the other column.
    void drop() {
        Deck* target = _six->Deck() == column(0) ? column(1) : column(0);
        _six->SetPosition(target->DropPoint());
        _logic->OnDragEnd(_six);
    }

private:
    Deck* column(int c) const { return _logic->BottomDeckArray[static_cast<std::size_t>(c)]; }

    std::filesystem::path _folder;
    Harness _harness;
    KlondikeCardLogic* _logic = nullptr;
    KlondikeUndoPerformer* _undo = nullptr;
    Card* _six = nullptr;
};

double percentile(const std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

void BM_DropThroughStore(benchmark::State& state) {
    const bool syncEveryDrop = state.range(0) == 1;
    SyncCounter::install();
    DropTable table(state.range(0) != 2);
    if (!table.ready()) {
        state.SkipWithError("the red 6 is not on the table");
        return;
    }
    std::vector<double> micros;
    micros.reserve(kDrops);
    SyncCounts syncs;
    std::uint64_t commits = 0;
    for (auto _ : state) {
        micros.clear();
        const std::uint64_t commitsBefore = prefs().commitCount();
        SyncCounter::reset();
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < kDrops; ++i) {
            if (i % kRound == 0)
                table.resetHistory();
            next += kDropSpacing;
            std::this_thread::sleep_until(next);
            const auto start = std::chrono::steady_clock::now();
            table.drop();
            if (syncEveryDrop)
                prefs().flush();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        syncs = SyncCounter::counts();
        prefs().flush();
        commits = prefs().commitCount() - commitsBefore;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["main_syncs"] = static_cast<double>(syncs.mainThread);
    state.counters["writer_syncs"] = static_cast<double>(syncs.otherThreads);
    state.counters["commits"] = static_cast<double>(commits);
}
BENCHMARK(BM_DropThroughStore)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine::Bench
