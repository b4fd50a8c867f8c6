/*
 * Keeps a table of preferences in memory and saves it as a plain or an encrypted file. The
 * constructor builds the file key and loads what is on disk; after that, sets and deletes change
 * the table and mark it as changed, and Flush writes it out. A typed get with a default looks in
 * the table, then (flags aside) in the engine's store, from which it moves the value over, and
 * last stores the default itself. So a get can change the table too.
 */
#include "framework/PreferencesFile.h"

#include "framework/PlayerPrefsFormat.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/PrivateFiles.h"

#include <chrono>
#include <cstdio>
#include <system_error>

namespace Norvell {

namespace {

namespace fs = std::filesystem;

// Move is for a file of which nothing was loaded. Copy is for one that was read in part: it has to
// stay in place, because Flush rewrites it only after a change.
enum class KeepAside { Move, Copy };

// A file the load could not fully read is kept under a name of its own before the next Flush
// replaces it, so what it held can still be recovered by hand.
void keepAside(const fs::path& path, KeepAside how) {
    fs::path aside = path;
    aside += ".corrupt-" + Engine::utcFileStamp(std::chrono::system_clock::now());
    std::error_code error;
    // Files set aside under the same stamp get different names: the second ends in "-2", the third
    // in "-3".
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = path;
        aside += ".corrupt-" + Engine::utcFileStamp(std::chrono::system_clock::now()) + "-" +
                 std::to_string(n);
    }
    if (how == KeepAside::Move)
        fs::rename(path, aside, error);
    else
        fs::copy_file(path, aside, error);
    if (error)
        Engine::Log::error("PlayerPrefs: could not keep the unreadable file " + path.string() +
                           " aside: " + error.message());
    else
        Engine::Log::warning("PlayerPrefs: the unreadable file was kept as " + aside.string());
}

std::string_view kindName(Engine::PreferenceKind kind) {
    switch (kind) {
    case Engine::PreferenceKind::Int:
        return "whole number";
    case Engine::PreferenceKind::Float:
        return "decimal number";
    case Engine::PreferenceKind::String:
        return "text";
    }
    return "value";
}

} // namespace

// The two builds share no file name, so neither reads the other's file in the same folder.
PlayerPrefsFileNames PlayerPrefsFileNames::ForBuild(bool developmentBuild) {
    if (developmentBuild)
        return {"PlayerPrefs.txt", "TestPlayerPrefs.txt"};
    return {"QASettings.ini", "AdvancedQASettings.ini"};
}

// The names are derived from _options, as the parameter has been moved from; _options must be
// declared before _names, since members are initialised in declaration order.
PreferencesFile::PreferencesFile(PlayerPrefsOptions options)
    : _options(std::move(options)),
      _names(PlayerPrefsFileNames::ForBuild(_options.developmentBuild)) {
    load();
}

fs::path PreferencesFile::PlainFilePath() const {
    return _options.folder / _names.plain;
}

fs::path PreferencesFile::EncryptedFilePath() const {
    return _options.folder / _names.encrypted;
}

std::optional<fs::path> PreferencesFile::fileToRead() const {
    std::error_code error;
    const fs::path encrypted = EncryptedFilePath();
    const fs::path plain = PlainFilePath();
    bool hasEncrypted = fs::exists(encrypted, error);
    bool hasPlain = fs::exists(plain, error);
    if (hasEncrypted && hasPlain) {
        // Only an interrupted Flush leaves both: it had written one and not yet deleted the
        // other, so the newer one holds the last table.
        auto encryptedTime = fs::last_write_time(encrypted, error);
        auto plainTime = fs::last_write_time(plain, error);
        // The plain file has to be strictly newer; on equal times the encrypted one is read.
        if (!error && plainTime > encryptedTime)
            return plain;
        return encrypted;
    }
    if (hasEncrypted)
        return encrypted;
    if (hasPlain)
        return plain;
    return std::nullopt;
}

Engine::PreferencesStore* PreferencesFile::engineStore() const {
    return _options.useInstalledEngineStore ? &Engine::prefs() : _options.engineStore;
}

void PreferencesFile::load() {
    Engine::PreferencesStore* engine = engineStore();
    // The stamp supplies half of the file key. It is taken from the store when there, so the key
    // stays the same even if the device identifier changes later; otherwise the identifier is used
    // and stored for the next start.
    std::string stamp = engine ? engine->getString(StampKey) : "";
    if (stamp.empty()) {
        stamp = _options.deviceIdentifier ? _options.deviceIdentifier() : std::string();
        if (engine)
            engine->setString(StampKey, stamp);
    }
    bytes = PlayerPrefsCipher::MakeKey(_options.keyConstant, stamp);

    std::optional<fs::path> path = fileToRead();
    if (!path)
        return;
    // The framework file is a small table; a larger file, a folder or a device is not ours and
    // is left where it is.
    std::string why;
    std::optional<std::string> text = Engine::readRegularFile(*path, MaxFileBytes, &why);
    if (!text) {
        Engine::Log::error("PlayerPrefs: " + why + "; the table starts empty");
        return;
    }
    if (*path == EncryptedFilePath()) {
        // Set before decrypting, so it tells which file was found even when decryption fails.
        wasEncrypted = true;
        std::string reason;
        std::optional<std::string> plainText = PlayerPrefsCipher(bytes).Decrypt(*text, reason);
        if (!plainText) {
            Engine::Log::error("Files corrupted. The game will be reinitiated. Reason = " + reason);
            keepAside(*path, KeepAside::Move);
            return;
        }
        text = std::move(plainText);
    }
    // An emptied table is saved as an empty text in both forms and loads as an empty table.
    if (text->empty())
        return;
    PlayerPrefsFormat::ParseResult parsed = PlayerPrefsFormat::Deserialize(*text);
    playerPrefsHashtable = std::move(parsed.table);
    // The table lacks the skipped entries, so the next write would drop them for good.
    if (parsed.skippedEntries > 0)
        keepAside(*path, KeepAside::Copy);
}

// The typed sets, stored defaults and moved values go through here. An existing entry is replaced
// along with its type, so SetInt on a text entry makes it a number.
void PreferencesFile::store(std::string_view key, PlayerPrefsValue value) {
    playerPrefsHashtable.insert_or_assign(std::string(key), std::move(value));
    hashTableChanged = true;
}

void PreferencesFile::SetString(std::string_view key, std::string value) {
    store(key, std::move(value));
}

void PreferencesFile::SetInt(std::string_view key, std::int32_t value) {
    store(key, value);
}

void PreferencesFile::SetFloat(std::string_view key, float value) {
    store(key, value);
}

void PreferencesFile::SetBool(std::string_view key, bool value) {
    store(key, value);
}

// The pointer stays valid while other keys are added, but not once its entry is deleted or the
// table is cleared or replaced.
const PlayerPrefsValue* PreferencesFile::Find(std::string_view key) const {
    auto entry = playerPrefsHashtable.find(key);
    return entry == playerPrefsHashtable.end() ? nullptr : &entry->second;
}

bool PreferencesFile::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

template <class T>
const T* PreferencesFile::readAs(std::string_view key, std::string_view wantedType) const {
    const PlayerPrefsValue* value = Find(key);
    if (!value)
        return nullptr;
    // Types have to match exactly: a whole number is not converted for GetFloat, but logged and
    // answered with the default.
    if (const T* typed = std::get_if<T>(value))
        return typed;
    Engine::Log::error("PlayerPrefs: \"" + std::string(key) + "\" holds " +
                       PlayerPrefsFormat::TypeName(*value) + ", not " + std::string(wantedType));
    return nullptr;
}

// Hands over a value once: it is put in the table, then deleted from the engine's store, so later
// reads find it in the table. A value of another kind is left where it is and nullptr is returned,
// as for a missing key. A non-null result holds the type matching kind, which lets callers use
// std::get without a check.
const PlayerPrefsValue* PreferencesFile::moveFromEngineStore(std::string_view key,
                                                             Engine::PreferenceKind kind) {
    Engine::PreferencesStore* engine = engineStore();
    if (!engine)
        return nullptr;
    std::optional<Engine::PreferenceValue> old = engine->get(key);
    if (!old)
        return nullptr;
    if (old->kind != kind) {
        Engine::Log::warning("PlayerPrefs: \"" + std::string(key) +
                             "\" in the engine store is not a " + std::string(kindName(kind)) +
                             "; it stays there");
        return nullptr;
    }
    switch (kind) {
    case Engine::PreferenceKind::Int:
        // The braces make a wider intValue a compile error instead of a silent cut.
        store(key, std::int32_t{old->intValue});
        break;
    case Engine::PreferenceKind::Float:
        store(key, old->floatValue);
        break;
    case Engine::PreferenceKind::String:
        store(key, std::move(old->stringValue));
        break;
    }
    engine->deleteKey(key);
    return Find(key);
}

// Without a default there is nothing to store: a key found nowhere gives nullopt and stays
// missing.
std::optional<std::string> PreferencesFile::GetString(std::string_view key) {
    if (HasKey(key)) {
        const std::string* text = readAs<std::string>(key, "System.String");
        return text ? std::optional(*text) : std::nullopt;
    }
    if (const PlayerPrefsValue* moved = moveFromEngineStore(key, Engine::PreferenceKind::String))
        return std::get<std::string>(*moved);
    return std::nullopt;
}

std::string PreferencesFile::GetString(std::string_view key, std::string defaultValue) {
    if (HasKey(key)) {
        const std::string* text = readAs<std::string>(key, "System.String");
        return text ? *text : defaultValue;
    }
    if (std::optional<std::string> text = GetString(key))
        return *text;
    store(key, defaultValue);
    return defaultValue;
}

// The first default sticks: GetInt("x", 5) on a key found nowhere stores 5, and a later
// GetInt("x", 9) returns 5. An entry of another type gives the default but is not overwritten.
std::int32_t PreferencesFile::GetInt(std::string_view key, std::int32_t defaultValue) {
    if (HasKey(key)) {
        const std::int32_t* number = readAs<std::int32_t>(key, "System.Int32");
        return number ? *number : defaultValue;
    }
    if (const PlayerPrefsValue* moved = moveFromEngineStore(key, Engine::PreferenceKind::Int))
        return std::get<std::int32_t>(*moved);
    store(key, defaultValue);
    return defaultValue;
}

float PreferencesFile::GetFloat(std::string_view key, float defaultValue) {
    if (HasKey(key)) {
        const float* number = readAs<float>(key, "System.Single");
        return number ? *number : defaultValue;
    }
    if (const PlayerPrefsValue* moved = moveFromEngineStore(key, Engine::PreferenceKind::Float))
        return std::get<float>(*moved);
    store(key, defaultValue);
    return defaultValue;
}

bool PreferencesFile::GetBool(std::string_view key, bool defaultValue) {
    if (HasKey(key)) {
        const bool* flag = readAs<bool>(key, "System.Boolean");
        return flag ? *flag : defaultValue;
    }
    // The move from the engine's store handles no flag kind, so a missing flag goes straight to
    // the default.
    store(key, defaultValue);
    return defaultValue;
}

void PreferencesFile::DeleteKey(std::string_view key) {
    auto entry = playerPrefsHashtable.find(key);
    if (entry != playerPrefsHashtable.end())
        playerPrefsHashtable.erase(entry);
    hashTableChanged = true;
}

void PreferencesFile::DeleteAll() {
    playerPrefsHashtable.clear();
    hashTableChanged = true;
}

void PreferencesFile::ReplaceTable(PlayerPrefsTable table) {
    playerPrefsHashtable = std::move(table);
    hashTableChanged = true;
}

bool PreferencesFile::Flush() {
    // The encryption setting at this moment picks the file to write; the other form is removed at
    // the end, so switching it replaces one file with the other.
    const fs::path target = securityModeEnabled ? EncryptedFilePath() : PlainFilePath();
    const fs::path other = securityModeEnabled ? PlainFilePath() : EncryptedFilePath();
    if (!hashTableChanged)
        return true;
    // The file's key completes with the stamp kept in the engine store: the stamp must be on
    // disk before a file that needs it.
    if (Engine::PreferencesStore* engine = engineStore())
        engine->flush();
    std::string text = PlayerPrefsFormat::Serialize(playerPrefsHashtable);
    if (securityModeEnabled)
        text = PlayerPrefsCipher(bytes).Encrypt(text);

    std::error_code error;
    Engine::createPrivateFolders(_options.folder, error);
    switch (Engine::writeFileAtomically(target, text)) {
    case Engine::AtomicWriteResult::OpenFailed:
        Engine::Log::warning("PlayerPrefs::Flush() opening file for writing failed: " +
                             target.string());
        // The other file has not been touched yet, so an earlier save under that name remains.
        return false;
    case Engine::AtomicWriteResult::WriteFailed:
        Engine::Log::warning("PlayerPrefs::Flush() writing file failed: " + target.string());
        return false;
    case Engine::AtomicWriteResult::Written:
        break;
    }
    // Only now that the new file is complete may the other one go.
    fs::remove(other, error);
    return true;
}

} // namespace Norvell
