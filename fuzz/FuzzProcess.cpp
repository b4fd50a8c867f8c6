#include "fuzz/FuzzProcess.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Cardora::Fuzz {
namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        // In memory where the system offers it: the framework file is synced to the device at
        // every write, which costs little there and a great deal on a disk.
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
            base = std::filesystem::temp_directory_path(error);
        _path = base / ("cardora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_path, error);
        std::filesystem::create_directories(_path, error);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace

const std::filesystem::path& scratchFolder() {
    static ScratchFolder folder;
    return folder.path();
}

void prepareProcess() {
    static const bool prepared = [] {
        // CARDORA_FUZZ_LOG=1 shows it, for reading what a reproducer does.
        const char* show = std::getenv("CARDORA_FUZZ_LOG");
        Engine::Log::setEchoToStderr(show && *show && *show != '0');
        Engine::Log::beginCapture();
        Engine::Application::setPersistentDataPath(scratchFolder() / "data");
        Engine::Application::setAssetsPath({});
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        return true;
    }();
    (void)prepared;
}

} // namespace Cardora::Fuzz
