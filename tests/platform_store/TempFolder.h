/*
 * Joins the process id, a steady clock reading and a running counter into one folder name, creates
 * that folder on construction and deletes it on destruction. Copying is deleted, so a single
 * object owns the folder, and paths taken from it are good only while the object lives.
 */
#pragma once

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine::Testing {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("cardora-store-" + std::to_string(::getpid()) + "-" + std::to_string(now) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; a filesystem exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace Engine::Testing
