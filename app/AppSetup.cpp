/*
 * Finds the asset files, points the engine at its folders and opens the preferences store and log
 * kept there. The folders and the installed store are program-wide state, so the order of calls
 * matters: the path from findAssetsFolder goes into setUpApplication, and the log and framework
 * steps read the folders back from the application object. A log file or settings asset that
 * cannot be opened does not stop the program.
 */
#include "app/AppSetup.h"

#include "framework/OskelSettings.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/PrivateFiles.h"

#include <cstdlib>

namespace Cardora::App {

std::filesystem::path findAssetsFolder(const char* argv0) {
    if (const char* env = std::getenv("CARDORA_ASSETS"); env && *env)
        return env;
    std::error_code error;
    // canonical follows symbolic links, so a link elsewhere still leads to the folder of the real
    // program; argv0 serves only when this fails.
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error && argv0)
        exe = std::filesystem::absolute(argv0, error);
    // A candidate counts only if it holds a Sprites folder. For /opt/c/bin/cardora the order is
    // /opt/c/bin/assets, /opt/c/assets, then /opt/c/share/cardora and its own assets folder.
    for (const std::filesystem::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
          exe.parent_path().parent_path() / "share" / "cardora",
          exe.parent_path().parent_path() / "share" / "cardora" / "assets"})
        if (std::filesystem::is_directory(candidate / "Sprites", error))
            return candidate;
#ifdef CARDORA_BUILD_ASSETS_DIR
    return CARDORA_BUILD_ASSETS_DIR;
#else
    return {};
#endif
}

void setUpApplication(const CommonOptions& options, const std::filesystem::path& assets) {
    // This has to come before persistentDataPath is read below, or the store would open in the
    // default folder.
    if (options.dataDir)
        Engine::Application::setPersistentDataPath(*options.dataDir);
    Engine::Application::setDevelopmentBuild(options.development);
    Engine::Application::setAssetsPath(assets);
    const std::filesystem::path& data = Engine::Application::persistentDataPath();
    Engine::installPrefs(Engine::PreferencesStore::open(data / kPreferencesFileName));
}

void keepLogInDataFolder(bool verbose) {
    const std::filesystem::path& data = Engine::Application::persistentDataPath();
    const std::filesystem::path file = data / kLogFileName;
    std::error_code error;
    if (!Engine::createPrivateFolders(data, error) || !Engine::Log::openFile(file)) {
        Engine::Log::warning("Could not write the log file " + file.string() +
                             "; the log stays on standard error");
        return;
    }
    // The echo is narrowed only once the file is open, so no line is lost from both places.
    if (!verbose)
        Engine::Log::setEchoLevel(Engine::LogLevel::Warning);
}

void setUpFrameworkFile() {
    const std::filesystem::path asset = Engine::Application::assetsPath() /
                                        (std::string(Oskel::OskelSettings::ResourceName) + ".json");
    std::error_code error;
    // Without the asset the encryption mode stays as it was.
    if (Engine::Application::assetsPath().empty() || !std::filesystem::exists(asset, error))
        return;
    if (std::optional<Oskel::OskelSettings> settings = Oskel::OskelSettings::LoadFromFile(asset))
        Norvell::PlayerPrefs::EnableEncryption(settings->encryptedPlayerPrefs);
}

} // namespace Cardora::App
