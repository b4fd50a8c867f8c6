#pragma once

// The framework preferences file: a typed key-value table the framework modules keep in one
// file of their own, apart from the engine's preferences store that the game uses. It is read
// once, when the object is made, and reaches disk only through Flush. Norvell::PlayerPrefs is
// the process-wide instance; tests make their own over a folder of their choosing.
//
// Two files can hold the table: a plain one and an encrypted one (see PlayerPrefsCipher).
// Flush writes the one that the security mode chooses and deletes the other. Keys the table
// lacks but the engine store holds are moved over on their first read (GetString, GetInt,
// GetFloat) and deleted from the engine store, so older installations keep their values.
//
// A key holds one kind of value. Reading it as another kind logs an error and answers the
// default without touching the stored value.
//
// Main thread only; there is no lock.

#include "framework/PlayerPrefsCipher.h"
#include "framework/PlayerPrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class PreferencesStore;
enum class PreferenceKind;
} // namespace Engine

namespace Norvell {

struct PlayerPrefsOptions {
    // Where both files live.
    std::filesystem::path folder;
    // The engine's store: it keeps the "stamp" that completes the file key, and older values
    // that move into the table. None: no stamp is kept and nothing moves.
    Engine::PreferencesStore* engineStore = nullptr;
    // Use whichever engine store is installed at the time of each use instead of
    // `engineStore`: the process-wide file outlives any one store a test or tool installs.
    bool useInstalledEngineStore = false;
    // The constant half of the file key; it comes from the settings, and writing and reading
    // must use the same one.
    std::string keyConstant;
    // Development builds use other file names, so they never touch a release build's file.
    bool developmentBuild = false;
    // The stamp of a first run (the device's identifier).
    std::function<std::string()> deviceIdentifier;
};

struct PlayerPrefsFileNames {
    std::string_view plain;
    std::string_view encrypted;

    static PlayerPrefsFileNames ForBuild(bool developmentBuild);
};

class PreferencesFile {
public:
    // The table holds a few hundred small entries; a file past this is not one of ours.
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    // The engine store's key of the stamp that completes this installation's file key.
    static constexpr std::string_view StampKey = "stamp";

    explicit PreferencesFile(PlayerPrefsOptions options);
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);

    // The text, moved from the engine store if only that holds it; otherwise none.
    std::optional<std::string> GetString(std::string_view key);
    // Each of these stores and returns the default when neither the table nor (except for
    // GetBool) the engine store holds the key.
    std::string GetString(std::string_view key, std::string defaultValue);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    bool GetBool(std::string_view key, bool defaultValue);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Puts a whole table in place of the current one (a restored backup); Flush writes it.
    void ReplaceTable(PlayerPrefsTable table);
    // The stored value with its kind, or nullptr; reads nothing from the engine store.
    const PlayerPrefsValue* Find(std::string_view key) const;
    const PlayerPrefsTable& Table() const { return playerPrefsHashtable; }

    // Writes the table once anything has changed in this run (and on every later call too).
    // The new text replaces the old file in one step, so a crash keeps one whole file; when
    // the file cannot be written, a warning is logged and the table stays in memory.
    // False (logged) when the changed table could not be written.
    bool Flush();

    void EnableEncryption(bool enabled) { securityModeEnabled = enabled; }
    bool IsEncryptionEnabled() const { return securityModeEnabled; }
    // True when the table was read from the encrypted file.
    bool WasReadPlayerPrefsFileEncrypted() const { return wasEncrypted; }

    std::filesystem::path PlainFilePath() const;
    std::filesystem::path EncryptedFilePath() const;

private:
    Engine::PreferencesStore* engineStore() const;
    void load();
    std::optional<std::filesystem::path> fileToRead() const;
    const PlayerPrefsValue* moveFromEngineStore(std::string_view key, Engine::PreferenceKind kind);
    void store(std::string_view key, PlayerPrefsValue value);
    template <class T>
    const T* readAs(std::string_view key, std::string_view wantedType) const;

    PlayerPrefsOptions _options;
    PlayerPrefsFileNames _names;
    PlayerPrefsCipher::Key bytes{};
    PlayerPrefsTable playerPrefsHashtable;
    bool hashTableChanged = false;
    bool wasEncrypted = false;
    bool securityModeEnabled = false;
};

} // namespace Norvell
