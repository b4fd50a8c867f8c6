#pragma once

// Facts about the running application and the process-wide services that game and framework
// code reach without a reference: product identity, build flags, folders, frame-rate target,
// quitting, the screen, and the engine's preferences store.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class PreferencesStore;

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, EditorLinux };

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

namespace Application {

std::string productName();
std::string version();
RuntimePlatform platform();
bool isMobilePlatform();

// Development builds keep test widgets and shorten some framework timings.
bool isDevelopmentBuild();
void setDevelopmentBuild(bool development);
bool isEditor();

// Folder of everything that survives a restart. Defaults to $XDG_DATA_HOME/cardora (or
// ~/.local/share/cardora); the window app and the script driver override it with --data-dir.
const std::filesystem::path& persistentDataPath();
void setPersistentDataPath(const std::filesystem::path& folder);

// Packaged read-only data next to the assets.
std::filesystem::path streamingAssetsPath();
const std::filesystem::path& assetsPath();
void setAssetsPath(const std::filesystem::path& folder);

// A stable identifier of this installation, created on first use and kept in the data folder.
std::string deviceUniqueIdentifier();

int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);

// Asks the main loop to stop after the current frame with this exit code.
void quit(int exitCode = 0);
bool isQuitRequested();
int exitCode();
void clearQuitRequest();

// The screen in pixels and the part of it not covered by notches or system bars.
ScreenRect screenSize();
ScreenRect safeArea();
void setScreen(ScreenRect screen, ScreenRect safe);

} // namespace Application

// The engine's preferences store of the running application. Until the app installs its
// on-disk store, an in-memory one answers, so code that runs early never finds none.
PreferencesStore& prefs();
void installPrefs(std::unique_ptr<PreferencesStore> store);

} // namespace Engine
