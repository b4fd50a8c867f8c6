/*
 * Keeps the process-wide state behind the Application functions and prefs() in one structure that
 * is built on first use. Settings such as the screen and the frame rate are plain stored values,
 * while the data folder, the device identifier and the preferences store are filled in when first
 * asked for. The identifier is kept in a file in the data folder, so it depends on which folder is
 * set when it is requested.
 */
#include "platform/Application.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/PrivateFiles.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace Engine {
namespace {

struct ApplicationState {
    bool development = false;
    std::filesystem::path dataPath;
    bool dataPathSet = false;
    std::filesystem::path assets;
    int targetFrameRate = -1;
    bool quitRequested = false;
    int exitCode = 0;
    ScreenRect screen{0, 0, 1080, 1920};
    ScreenRect safe{0, 0, 1080, 1920};
    std::string deviceId;
    std::unique_ptr<PreferencesStore> prefs;
};

ApplicationState& state() {
    static ApplicationState instance;
    return instance;
}

// An unset or empty variable falls through to the next choice. With HOME=/home/a and no
// XDG_DATA_HOME the result is /home/a/.local/share/cardora.
std::filesystem::path defaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "cardora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cardora";
    return std::filesystem::temp_directory_path() / "cardora";
}

// Drawn from the system's entropy, not the shared game generator, so creating the identifier
// never shifts a replayed sequence of deals.
std::string makeDeviceId() {
    static const char* digits = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    // 32 hexadecimal digits of four bits each give 128 bits; deviceUniqueIdentifier() accepts a
    // stored line of this length alone.
    for (int i = 0; i < 32; ++i)
        id += digits[entropy() % 16];
    return id;
}

} // namespace

namespace Application {

std::string productName() {
    return "Cardora";
}
std::string version() {
    return "1.0.0";
}
RuntimePlatform platform() {
    return RuntimePlatform::LinuxPlayer;
}
bool isMobilePlatform() {
    return false;
}

bool isDevelopmentBuild() {
    return state().development;
}
void setDevelopmentBuild(bool development) {
    state().development = development;
}
bool isEditor() {
    return false;
}

const std::filesystem::path& persistentDataPath() {
    ApplicationState& s = state();
    // The default is worked out once and kept, so later changes to the environment have no effect.
    if (!s.dataPathSet) {
        s.dataPath = defaultDataPath();
        s.dataPathSet = true;
    }
    return s.dataPath;
}

void setPersistentDataPath(const std::filesystem::path& folder) {
    state().dataPath = folder;
    state().dataPathSet = true;
    // The cached identifier belongs to the old folder; the next request reads or creates the one
    // in the new folder.
    state().deviceId.clear();
}

std::filesystem::path streamingAssetsPath() {
    return assetsPath() / "StreamingAssets";
}
const std::filesystem::path& assetsPath() {
    return state().assets;
}
void setAssetsPath(const std::filesystem::path& folder) {
    state().assets = folder;
}

std::string deviceUniqueIdentifier() {
    ApplicationState& s = state();
    if (!s.deviceId.empty())
        return s.deviceId;
    std::filesystem::path file = persistentDataPath() / "device-id";
    std::error_code error;
    if (std::optional<std::string> text = readRegularFile(file, 256)) {
        std::string firstLine = text->substr(0, text->find('\n'));
        // The length is the one test. A shorter or longer first line counts as no identifier, and
        // a new one is then written over the file.
        if (firstLine.size() == 32) {
            s.deviceId = std::move(firstLine);
            return s.deviceId;
        }
    }
    s.deviceId = makeDeviceId();
    // The folder has to exist before the write. If either step fails, the new identifier still
    // serves for the rest of this run.
    const bool stored = createPrivateFolders(file.parent_path(), error) &&
                        writeFileAtomically(file, s.deviceId + '\n') == AtomicWriteResult::Written;
    if (!stored)
        Log::warning("Could not store the device identifier in " + file.string());
    return s.deviceId;
}

int targetFrameRate() {
    return state().targetFrameRate;
}
void setTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}

void quit(int exitCodeValue) {
    state().quitRequested = true;
    state().exitCode = exitCodeValue;
}
bool isQuitRequested() {
    return state().quitRequested;
}
int exitCode() {
    return state().exitCode;
}
void clearQuitRequest() {
    state().quitRequested = false;
    state().exitCode = 0;
}

ScreenRect screenSize() {
    return state().screen;
}
ScreenRect safeArea() {
    return state().safe;
}
void setScreen(ScreenRect screen, ScreenRect safe) {
    state().screen = screen;
    state().safe = safe;
}

} // namespace Application

PreferencesStore& prefs() {
    ApplicationState& s = state();
    if (!s.prefs)
        s.prefs = PreferencesStore::openInMemory();
    return *s.prefs;
}

// The previous store is destroyed here, so references taken from prefs() earlier must not be used
// again. Values written to the in-memory store are not carried over.
void installPrefs(std::unique_ptr<PreferencesStore> store) {
    state().prefs = std::move(store);
}

} // namespace Engine
