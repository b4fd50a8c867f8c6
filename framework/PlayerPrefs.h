#pragma once

// The process-wide framework preferences file (see PreferencesFile for the behaviour). The file
// is read at the first use of any operation. By default it lives in the persistent data folder,
// keeps its stamp in the engine's preferences store, and takes the key constant from the
// settings' default; the start-up scene passes the application's settings value with
// Configure before anything uses the file.
//
// Main thread only. Managers flush it through Dispatcher::InvokeAsync on pause and quit.

#include "framework/PreferencesFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Norvell {

class PlayerPrefs {
public:
    // The options for the first use. Ignored, with a warning, once the file has been read.
    static bool Configure(PlayerPrefsOptions options);
    // The options the file is read with when Configure was not called.
    static PlayerPrefsOptions DefaultOptions();
    // Only the key constant differs from the defaults.
    static bool ConfigureKeyConstant(std::string keyConstant);

    static void SetString(std::string_view key, std::string value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    static std::optional<std::string> GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static const PlayerPrefsValue* Find(std::string_view key);

    static void Flush();
    static void EnableEncryption(bool enabled);
    static bool IsEncryptionEnabled();
    static bool WasReadPlayerPrefsFileEncrypted();

    // The file itself, for code that works on the whole table (a backup and its restore).
    static PreferencesFile& File() { return file(); }

private:
    static PreferencesFile& file();
};

} // namespace Norvell
