// The framework preferences file, plain and encrypted: the bytes become the file in a scratch
// folder and a PreferencesFile reads it there as the framework does at its first use, with a
// fixed key. Every value is then read through its own getter and through another kind's, one
// value is set, and the table is flushed in the input's mode and read back by a second
// PreferencesFile, which must find the same table.
//
// The first byte chooses the file (it is not part of it):
//   'e'   the rest is the encrypted file as it is on disk (Base64 of the cipher text);
//   'c'   the rest is the table's text, encrypted with the test key and written as the
//         encrypted file, so the decrypted table is reached as often as the plain one;
//   other the rest is the plain file.
// The text itself is also held to the format's own promises: what Serialize writes of a parsed
// table parses to the same table, and the cipher gives back what it encrypted.

#include "framework/PlayerPrefsCipher.h"
#include "framework/PlayerPrefsFormat.h"
#include "framework/PreferencesFile.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzProcess.h"
#include "platform/PreferencesStore.h"

#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

namespace Cardora::Fuzz {
namespace {

namespace fs = std::filesystem;
using Norvell::PlayerPrefsCipher;
namespace Format = Norvell::PlayerPrefsFormat;

// The key of a test installation: the settings' half and the device stamp's half.
constexpr const char* kKeyConstant = "Fz9k";
constexpr const char* kStamp = "fuzz-device";

enum class Mode { Plain, Encrypted, EncryptedText };

Mode modeOf(char first) {
    if (first == 'e')
        return Mode::Encrypted;
    if (first == 'c')
        return Mode::EncryptedText;
    return Mode::Plain;
}

PlayerPrefsCipher testCipher() {
    return PlayerPrefsCipher(PlayerPrefsCipher::MakeKey(kKeyConstant, kStamp));
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string formatProblem(std::string_view text) {
    const std::string once = Format::Serialize(Format::Deserialize(text).table);
    const Format::ParseResult again = Format::Deserialize(once);
    if (again.skippedEntries != 0)
        return "the text Serialize wrote has entries Deserialize skips: " + once;
    if (Format::Serialize(again.table) != once)
        return "the text Serialize wrote parses to another table: " + once;
    std::string reason;
    std::optional<std::string> back = testCipher().Decrypt(testCipher().Encrypt(text), reason);
    if (!back || *back != text)
        return "the cipher does not give back what it encrypted (" + reason + ")";
    return {};
}

// Reads every value as its own kind and as text, as the modules may.
void readEveryValue(Norvell::PreferencesFile& file) {
    const Norvell::PlayerPrefsTable table = file.Table();
    for (const auto& [key, value] : table) {
        (void)file.GetString(key);
        if (std::holds_alternative<std::int32_t>(value))
            (void)file.GetInt(key, 0);
        else if (std::holds_alternative<float>(value))
            (void)file.GetFloat(key, 0);
        else if (std::holds_alternative<bool>(value))
            (void)file.GetBool(key, false);
        else
            (void)file.GetInt(key, 0);
    }
}

} // namespace

std::string preferencesFile(std::string_view bytes) {
    const Mode mode = bytes.empty() ? Mode::Plain : modeOf(bytes.front());
    const std::string_view rest = bytes.empty() ? bytes : bytes.substr(1);
    if (std::string problem = formatProblem(rest); !problem.empty())
        return problem;

    const fs::path folder = scratchFolder() / "framework";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    std::unique_ptr<Engine::PreferencesStore> engine = Engine::PreferencesStore::openInMemory();
    engine->setString("stamp", kStamp);
    Norvell::PlayerPrefsOptions options;
    options.folder = folder;
    options.engineStore = engine.get();
    options.keyConstant = kKeyConstant;
    options.deviceIdentifier = [] { return std::string(kStamp); };

    const Norvell::PlayerPrefsFileNames names = Norvell::PlayerPrefsFileNames::ForBuild(false);
    if (mode == Mode::Plain)
        writeFile(folder / names.plain, rest);
    else if (mode == Mode::Encrypted)
        writeFile(folder / names.encrypted, rest);
    else
        writeFile(folder / names.encrypted, testCipher().Encrypt(rest));

    Norvell::PreferencesFile file(options);
    readEveryValue(file);
    file.SetInt("fuzz.visits", 1);
    file.EnableEncryption(mode != Mode::Plain);
    file.Flush();
    const std::string written = Format::Serialize(file.Table());

    Norvell::PreferencesFile reread(options);
    if (reread.WasReadPlayerPrefsFileEncrypted() != (mode != Mode::Plain))
        return "the flushed file is not the one of the security mode";
    if (Format::Serialize(reread.Table()) != written)
        return "the flushed table reads back otherwise: " + written;
    return {};
}

} // namespace Cardora::Fuzz
