#include "bench/platform/KlondikeSavedGame.h"
#include "platform/PreferencesStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine::Bench {
namespace {

constexpr int kWrites = 1000;

// A store file in a fresh folder under the system's temporary directory, removed afterwards.
class StoreFolder {
public:
    StoreFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("cardora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    std::filesystem::path file() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

// 1000 writes of distinct keys, such as a first run storing its defaults, then the flush that
// makes them durable.
void BM_SetIntDistinctKeys(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < kWrites; ++i)
        keys.push_back("key" + std::to_string(i));
    StoreFolder folder;
    auto store = PreferencesStore::open(folder.file());
    int round = 0;
    for (auto _ : state) {
        // New values every round: SQLite skips a write that changes nothing.
        ++round;
        for (int i = 0; i < kWrites; ++i)
            store->setInt(keys[static_cast<std::size_t>(i)], round * kWrites + i);
        store->flush();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_SetIntDistinctKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1000 writes of one key, such as the statistics written at every move, then the flush.
void BM_SetIntSameKey(benchmark::State& state) {
    StoreFolder folder;
    auto store = PreferencesStore::open(folder.file());
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kWrites; ++i)
            store->setInt("STATISTICS_SPIDER", round * kWrites + i);
        store->flush();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_SetIntSameKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 1000 writes, each flushed before the next: one synced commit per write, which is
// what every write cost when the store committed it before returning.
void BM_SetIntSameKeyFlushingEach(benchmark::State& state) {
    StoreFolder folder;
    auto store = PreferencesStore::open(folder.file());
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kWrites; ++i) {
            store->setInt("STATISTICS_SPIDER", round * kWrites + i);
            store->flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_SetIntSameKeyFlushingEach)->Unit(benchmark::kMillisecond)->UseRealTime();

// Storing a 9 MB saved game at a pause until it is durable, checkpoint included.
void BM_SetStringSavedGame(benchmark::State& state) {
    StoreFolder folder;
    auto store = PreferencesStore::open(folder.file());
    store->setInt("STATISTICS_SPIDER", 1);
    // Every pause saves a new position, and a longer history shifts every byte after the first
    // change; SQLite rewrites only the pages that differ, so the two texts alternate.
    const std::string texts[] = {savedGameText(), " " + savedGameText()};
    int round = 0;
    for (auto _ : state) {
        store->setString("KlondikeLastGame", texts[round++ % 2]);
        store->flush();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(savedGameText().size()));
}
BENCHMARK(BM_SetStringSavedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetStringSavedGame(benchmark::State& state) {
    StoreFolder folder;
    auto store = PreferencesStore::open(folder.file());
    store->setString("KlondikeLastGame", savedGameText());
    for (auto _ : state) {
        std::string text = store->getString("KlondikeLastGame");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(savedGameText().size()));
}
BENCHMARK(BM_GetStringSavedGame)->Unit(benchmark::kMillisecond);

// Opening at start-up walks the whole file for its integrity check and reads every value into
// memory.
void BM_OpenStoreHoldingSavedGame(benchmark::State& state) {
    StoreFolder folder;
    {
        auto store = PreferencesStore::open(folder.file());
        store->setString("KlondikeLastGame", savedGameText());
        for (int i = 0; i < 50; ++i)
            store->setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        auto store = PreferencesStore::open(folder.file());
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_OpenStoreHoldingSavedGame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine::Bench
