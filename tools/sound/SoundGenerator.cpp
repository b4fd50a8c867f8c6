/*
 * Renders sounds and writes them as WAV files on a small pool of threads that share one job
 * counter. Each worker claims the next job, synthesises and writes it without holding a lock, then
 * records the outcome in the report under a mutex. The report is returned once every thread has
 * been joined.
 */
#include "tools/sound/SoundGenerator.h"

#include "tools/sound/WavFile.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace Cardora::Tools {

SoundReport generateSounds(const std::vector<SoundAsset>& sounds, const std::filesystem::path& root,
                           unsigned threads) {
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // Three sounds with eight threads requested give three workers; an empty list still gives one,
    // which finds no job.
    threads =
        std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(1, sounds.size())));
    SoundReport report;
    std::mutex reportMutex;
    // The longest recipes go first so the workers finish together.
    std::atomic<std::size_t> next{0};
    std::vector<std::size_t> order(sounds.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = sounds.size() - 1 - i;
    }
    auto worker = [&] {
        // The atomic increment hands out each position once, so no two workers write the same
        // entry.
        for (std::size_t k = next++; k < order.size(); k = next++) {
            const SoundAsset& sound = sounds[order[k]];
            std::string error;
            const bool ok = writeWav(root / (sound.path + ".wav"), sound.render(), error);
            const std::lock_guard lock(reportMutex);
            if (ok) {
                ++report.written;
            } else {
                report.errors.push_back(sound.path + ": " + error);
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // Workers finish in varying order; sorting makes the error list repeatable.
    std::sort(report.errors.begin(), report.errors.end());
    return report;
}

} // namespace Cardora::Tools
