#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes, unless it was kept to look into a failure.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace CardoraTest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        _path =
            std::filesystem::temp_directory_path() /
            ("cardora-durability-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!_kept)
            std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    void keep() { _kept = true; }

private:
    std::filesystem::path _path;
    bool _kept = false;
};

} // namespace CardoraTest
