/*
 * Renders catalogue entries to PNG files, with a slice file beside those that have borders. The
 * calling thread and its helpers run the same worker, which claims the next index from a shared
 * atomic counter until the list is used up. Drawing and writing happen outside the lock; only the
 * shared report is guarded. All helpers are joined before the report is sorted and returned.
 */
#include "tools/art/ArtGenerator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

namespace Cardora::Tools {

Canvas renderAsset(const ArtAsset& asset, const FontLibrary& fonts) {
    Canvas canvas(asset.width, asset.height, asset.opacity);
    asset.draw(canvas, fonts);
    return canvas;
}

namespace {

bool writeSlice(const std::filesystem::path& file, const SliceBorders& b, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << b.left << ' ' << b.bottom << ' ' << b.right << ' ' << b.top << '\n';
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace

ArtReport generateArt(const std::vector<ArtAsset>& assets, const FontLibrary& fonts,
                      const std::filesystem::path& root, unsigned threads) {
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is kept.
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // No more threads than pictures: 8 threads for 3 assets become 3. An empty list still gives 1,
    // and that worker ends at once.
    threads =
        std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(1, assets.size())));
    ArtReport report;
    std::mutex reportMutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands out each index once, so no two workers draw the same asset.
        for (std::size_t i = next++; i < assets.size(); i = next++) {
            const ArtAsset& asset = assets[i];
            const Canvas canvas = renderAsset(asset, fonts);
            std::string error;
            bool ok = canvas.writePng(root / (asset.path + ".png"), error);
            // The slice is written only after its picture succeeded, and a failure here turns the
            // whole asset into an error.
            if (ok && asset.slice)
                ok = writeSlice(root / (asset.path + ".slice"), *asset.slice, error);
            const std::lock_guard lock(reportMutex);
            if (ok) {
                ++report.written;
            } else {
                report.errors.push_back(asset.path + ": " + error);
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is the remaining worker.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // Workers finish in varying order, so sorting keeps the error list stable between runs.
    std::sort(report.errors.begin(), report.errors.end());
    return report;
}

} // namespace Cardora::Tools
