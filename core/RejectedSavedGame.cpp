#include "core/RejectedSavedGame.h"

#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace Cardora::Controller::RejectedSavedGame {

namespace {

namespace fs = std::filesystem;

// Far more than one run can reject within a second.
constexpr int kMaxNamesPerSecond = 1000;

// The key as a file name: anything but letters, digits, "-", "_" and an inner "." becomes "_",
// so no key can name a path outside the folder.
std::string fileStem(std::string_view key) {
    std::string stem;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || (c == '.' && !stem.empty());
        stem += plain ? c : '_';
    }
    return stem.empty() ? "_" : stem;
}

// "<path> <what>: <the system's reason>", for the errno a failed call left; it is read before
// the sentence is put together, which could change it.
std::string lastError(const fs::path& path, std::string_view what) {
    const int error = errno;
    return path.string() + " " + std::string(what) + ": " + std::strerror(error);
}

// The first name for `stem` at `stamp` that nothing in `folder` holds yet; an empty path, with
// `problem` saying why, when none can be found.
fs::path freeName(const fs::path& folder, const std::string& stem, const std::string& stamp,
                  std::string& problem) {
    for (int n = 1; n <= kMaxNamesPerSecond; ++n) {
        std::string name = stem + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".json";
        fs::path candidate = folder / name;
        // Anything there is taken, a dangling link too: renaming over it would replace it.
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0)
            continue;
        if (errno == ENOENT)
            return candidate;
        problem = lastError(candidate, "cannot be looked up");
        return {};
    }
    problem = "no free file name is left in " + folder.string();
    return {};
}

// The first store key the text can go under: one that is free, or already holds this text.
// Empty when every key tried holds another text.
std::string freeStoreKey(std::string_view key, std::string_view text) {
    Engine::PreferencesStore& store = Engine::prefs();
    std::string base = std::string(key) + ".rejected";
    for (int n = 1; n <= kMaxNamesPerSecond; ++n) {
        std::string candidate = n > 1 ? base + "-" + std::to_string(n) : base;
        std::optional<Engine::PreferenceValue> held = store.get(candidate);
        if (!held || (held->kind == Engine::PreferenceKind::String && held->stringValue == text))
            return candidate;
    }
    return {};
}

// Copies the text under a key of its own in the store; true when it reads back as written.
bool keepInStore(const std::string& storeKey, std::string_view text) {
    if (storeKey.empty())
        return false;
    Engine::PreferencesStore& store = Engine::prefs();
    store.setString(storeKey, text);
    std::optional<Engine::PreferenceValue> held = store.get(storeKey);
    return held && held->kind == Engine::PreferenceKind::String && held->stringValue == text;
}

} // namespace

fs::path writeFile(const fs::path& folder, std::string_view key, std::string_view text,
                   std::chrono::system_clock::time_point now, std::string& problem) {
    std::error_code error;
    if (!Engine::createPrivateFolders(folder, error)) {
        problem = "the folder " + folder.string() + " cannot be created: " + error.message();
        return {};
    }
    const fs::path target = freeName(folder, fileStem(key), Engine::utcFileStamp(now), problem);
    if (target.empty())
        return {};
    // The name was free a moment ago; the write lands whole under it or not at all.
    if (Engine::writeFileAtomically(target, text) != Engine::AtomicWriteResult::Written) {
        problem = lastError(target, "cannot be written");
        return {};
    }
    return target;
}

Kept keepAside(std::string_view key, std::string_view text, std::string_view reason) {
    Kept kept;
    const std::string opening =
        "Saved game \"" + std::string(key) + "\" was rejected (" + std::string(reason) + ")";
    const fs::path folder = Engine::Application::persistentDataPath() / kFolderName;
    fs::path file =
        writeFile(folder, key, text, std::chrono::system_clock::now(), kept.fileProblem);
    if (!file.empty()) {
        kept.ok = true;
        kept.place = file.string();
        Engine::Log::error(opening + "; it is kept in " + kept.place);
        return kept;
    }
    const std::string notInFile =
        "; it could not be kept in " + folder.string() + " (" + kept.fileProblem + ")";
    const std::string storeKey = freeStoreKey(key, text);
    if (keepInStore(storeKey, text)) {
        kept.ok = true;
        kept.place = storeKey;
        Engine::Log::error(opening + notInFile + ", so it is kept under the store key \"" +
                           storeKey + "\"");
        return kept;
    }
    Engine::Log::error(opening + notInFile + " nor under a store key of its own (\"" +
                       std::string(key) + ".rejected\"); it stays under \"" + std::string(key) +
                       "\" and no game is saved over it in this run");
    return kept;
}

} // namespace Cardora::Controller::RejectedSavedGame
