/*
 * Gives the whole process one preferences file behind static calls. The options and the file sit
 * in one shared state; the first operation creates the file object, which loads from disk, and
 * later calls are forwarded to that same object. Options therefore have to be set before the first
 * operation, reads and queries included.
 */
#include "framework/PlayerPrefs.h"

#include "framework/OskelSettings.h"
#include "platform/Application.h"
#include "platform/Log.h"

#include <memory>

namespace Norvell {

namespace {

struct Shared {
    std::optional<PlayerPrefsOptions> options;
    std::unique_ptr<PreferencesFile> file;
};

// A function-local static is built on the first call, so use from another file's static
// initialiser finds it ready.
Shared& shared() {
    static Shared state;
    return state;
}

} // namespace

PlayerPrefsOptions PlayerPrefs::DefaultOptions() {
    PlayerPrefsOptions options;
    options.folder = Engine::Application::persistentDataPath();
    options.useInstalledEngineStore = true;
    options.keyConstant = Oskel::OskelSettings::PackagedKeyConstant();
    options.developmentBuild = Engine::Application::isDevelopmentBuild();
    // A callback, so the identifier is asked for only when no stamp is stored yet.
    options.deviceIdentifier = [] { return Engine::Application::deviceUniqueIdentifier(); };
    return options;
}

bool PlayerPrefs::Configure(PlayerPrefsOptions options) {
    if (shared().file) {
        Engine::Log::warning(
            "PlayerPrefs: the file is already loaded; the new options are ignored");
        return false;
    }
    shared().options = std::move(options);
    return true;
}

// Starts from the defaults, so it discards whatever an earlier Configure set.
bool PlayerPrefs::ConfigureKeyConstant(std::string keyConstant) {
    PlayerPrefsOptions options = DefaultOptions();
    options.keyConstant = std::move(keyConstant);
    return Configure(std::move(options));
}

// The options can be moved out because the file is never reset: once it exists, this branch is not
// taken again. The returned reference stays valid for the same reason.
PreferencesFile& PlayerPrefs::file() {
    Shared& state = shared();
    if (!state.file)
        state.file = std::make_unique<PreferencesFile>(state.options ? std::move(*state.options)
                                                                     : DefaultOptions());
    return *state.file;
}

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    file().SetString(key, std::move(value));
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    file().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    file().SetFloat(key, value);
}
void PlayerPrefs::SetBool(std::string_view key, bool value) {
    file().SetBool(key, value);
}

std::optional<std::string> PlayerPrefs::GetString(std::string_view key) {
    return file().GetString(key);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
    return file().GetString(key, std::move(defaultValue));
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return file().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return file().GetFloat(key, defaultValue);
}
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return file().GetBool(key, defaultValue);
}

// Looks at the table only: a key still waiting in the engine's store counts as missing until a
// typed get moves it in.
bool PlayerPrefs::HasKey(std::string_view key) {
    return file().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    file().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    file().DeleteAll();
}
const PlayerPrefsValue* PlayerPrefs::Find(std::string_view key) {
    return file().Find(key);
}

// Drops the success result; a caller that needs it can use File().Flush().
void PlayerPrefs::Flush() {
    file().Flush();
}
void PlayerPrefs::EnableEncryption(bool enabled) {
    file().EnableEncryption(enabled);
}
bool PlayerPrefs::IsEncryptionEnabled() {
    return file().IsEncryptionEnabled();
}
bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
    return file().WasReadPlayerPrefsFileEncrypted();
}

} // namespace Norvell
