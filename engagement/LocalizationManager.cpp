/*
 * Holds the live manager's table for one language and answers static lookups from it. A load
 * request empties the table and starts a coroutine that calls LocalizationFile::Load; on success
 * finishLoad stores the texts, marks the manager ready, raises the load count and installs the
 * text catalogue's lookup. The static operations reach the manager through one shared handle,
 * which awake claims and the teardown releases. A failed load leaves the manager not ready and the
 * count unchanged.
 */
#include "engagement/LocalizationManager.h"

#include "engagement/PlayerLanguage.h"
#include "framework/LogoSceneManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/TextCatalog.h"

#include <utility>

namespace Oskel {
namespace {

// The handle is a function-local static, so it is built on first use and does not depend on the
// order in which other globals are initialized.
Engine::Handle<LocalizationManager>& live() {
    static Engine::Handle<LocalizationManager> manager;
    return manager;
}

// Shared by all managers and never reset here, so a replacement manager's first load still gives a
// count the labels have not seen.
std::uint64_t g_loadedVersion = 0;

// The common gate for lookups: null both when no manager is live and while its table is empty or
// loading.
LocalizationManager* readyInstance() {
    LocalizationManager* manager = LocalizationManager::instance();
    return manager && manager->IsReady() ? manager : nullptr;
}

} // namespace

LocalizationManager* LocalizationManager::instance() {
    return live().get();
}

// --- Loading --------------------------------------------------------------------------------

void LocalizationManager::LoadLocalizedText(const std::string& fileName,
                                            const std::string& language) {
    // A load still waiting is overtaken: the table is the later request's.
    stopCoroutine(loading_);
    // Cleared before the coroutine starts, so a load that fails cannot leave the previous
    // language's texts answering lookups.
    isReady_ = false;
    localizedText_.clear();
    loading_ = startCoroutine(LoadLocalizedTextRoutine(fileName, language));
}

// The strings are taken by value so that the coroutine owns them and does not depend on the
// caller's arguments staying alive.
Engine::Routine LocalizationManager::LoadLocalizedTextRoutine(std::string fileName,
                                                              std::string language) {
    isReady_ = false;
    localizedText_ = {};
    const std::filesystem::path folder =
        tablesFolder.empty() ? Engine::Application::streamingAssetsPath() : tablesFolder;
    if (folder.string().find("://") != std::string::npos) {
        // Assets inside an application package need a web request, which this build has not.
        Engine::Log::error("Cannot load localization file " + fileName +
                           std::string(LocalizationFile::Extension) + ": the streaming assets " +
                           folder.string() +
                           " are inside the application package, which is "
                           "not supported here");
        co_return;
    }
    LocalizationFile::Outcome outcome = LocalizationFile::Load(folder, fileName, language);
    if (outcome.status != LocalizationFile::Outcome::Status::Loaded) {
        Engine::Log::error(outcome.error);
        co_return;
    }
    finishLoad(std::move(outcome.texts));
}

// The order matters: the table is filled and marked ready before the catalogue is installed, so a
// lookup made during the install already gets the new texts. The installed function captures no
// manager and looks up the live one on each call, so it holds no pointer that could go stale.
void LocalizationManager::finishLoad(LocalizedTexts texts) {
    localizedText_ = std::move(texts);
    Engine::Log::info("Data loaded, dictionary contains: " + std::to_string(localizedText_.size()) +
                      " entries");
    isReady_ = true;
    ++g_loadedVersion;
    // Installing counts as a change of language for the texts code sets.
    Engine::TextCatalog::install(
        [](std::string_view key) { return LocalizationManager::FindLocalizedValue(key); });
}

// --- Lookups --------------------------------------------------------------------------------

std::string LocalizationManager::GetLocalizedValue(std::string_view key) {
    // Tested separately from the lookup to tell two gaps apart: no table gives an empty string,
    // while a ready table without the key "play" gives "Localized text not found [play]".
    LocalizationManager* manager = readyInstance();
    if (!manager)
        return {};
    if (std::optional<std::string> text = FindLocalizedValue(key))
        return std::move(*text);
    return std::string(missingTextString) + " [" + std::string(key) + "]";
}

std::optional<std::string> LocalizationManager::FindLocalizedValue(std::string_view key) {
    LocalizationManager* manager = readyInstance();
    if (!manager)
        return std::nullopt;
    // The map's transparent comparison lets the view be searched for without building a string.
    const auto found = manager->localizedText_.find(key);
    if (found == manager->localizedText_.end())
        return std::nullopt;
    return found->second;
}

std::optional<ContentReference> LocalizationManager::GetLocalizedFont() {
    LocalizationManager* manager = readyInstance();
    if (!manager || !manager->settings)
        return std::nullopt;
    const std::string language = CurrentLanguage();
    // Language names must match exactly, and the first match wins when a language is listed twice.
    for (const LocalizedFont& entry : manager->settings->localizedFonts)
        if (entry.language == language)
            return entry.font;
    return std::nullopt;
}

// --- Settings -------------------------------------------------------------------------------

std::string LocalizationManager::localizationFile() const {
    return settings ? settings->localizationFile : std::string();
}

std::string LocalizationManager::localizationLanguage() const {
    // Without settings the default comes from a freshly made OskelSettings, so it is defined in
    // one place only.
    return settings ? settings->localizationLanguage : OskelSettings{}.localizationLanguage;
}

std::vector<LocalizedFont> LocalizationManager::localizedFonts() const {
    return settings ? settings->localizedFonts : std::vector<LocalizedFont>{};
}

// Settings already on the manager win. It may be called repeatedly, and finding no
// LogoSceneManager simply leaves them null.
void LocalizationManager::resolveSettings() {
    if (!settings)
        if (auto* logo = getComponentInParent<LogoSceneManager>())
            settings = logo->sharedSettings();
}

// --- Language of the running game -----------------------------------------------------------

std::string LocalizationManager::CurrentLanguage() {
    LocalizationManager* manager = instance();
    if (!manager)
        return OskelSettings{}.localizationLanguage;
    return manager->chosenLanguage_ ? *manager->chosenLanguage_ : manager->localizationLanguage();
}

// True means that the request reached a live manager, not that the table loaded. The choice is
// recorded before the load and stays even when the file is refused.
bool LocalizationManager::SetLanguage(const std::string& language) {
    LocalizationManager* manager = instance();
    if (!manager)
        return false;
    manager->chosenLanguage_ = language;
    manager->LoadLocalizedText(manager->localizationFile(), language);
    return true;
}

// A choice is recorded only when the start language differs from the configured one; otherwise
// CurrentLanguage goes on reading the settings.
void LocalizationManager::LoadStartLanguage() {
    const std::string language = PlayerLanguage::ForStart(localizationLanguage());
    if (language != localizationLanguage())
        chosenLanguage_ = language;
    LoadLocalizedText(localizationFile(), language);
}

// Everything that could rule a manager out is checked before the object is created, so a null from
// these checks leaves no stray object in the persistent scene.
LocalizationManager* LocalizationManager::EnsureLive() {
    if (LocalizationManager* manager = instance())
        return manager;
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime || Engine::Application::assetsPath().empty())
        return nullptr;
    const std::filesystem::path asset = Engine::Application::assetsPath() /
                                        (std::string(OskelSettings::ResourceName) + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(asset, error))
        return nullptr;
    std::optional<OskelSettings> read = OskelSettings::LoadFromFile(asset);
    if (!read || read->localizationFile.empty())
        return nullptr;
    Engine::GameObject* object =
        runtime->scenes().persistentScene().createRoot(std::string(ObjectName));
    auto* manager = object->addComponent<LocalizationManager>();
    manager->settings = std::make_shared<const OskelSettings>(std::move(*read));
    // Another manager may hold the live slot; then this one must not load, and the caller gets the
    // live one. loadOnStart stays false here, so the new manager's start does not load a second
    // time.
    if (instance() != manager)
        return instance();
    manager->LoadStartLanguage();
    return manager;
}

std::uint64_t LocalizationManager::LoadedVersion() {
    return g_loadedVersion;
}

// --- Lifecycle ------------------------------------------------------------------------------

void LocalizationManager::awake() {
    // A duplicate returns before touching the live handle or the settings. The flag lets start
    // finish the destroy that could not be done here.
    if (LocalizationManager* current = instance(); current && current != this) {
        duplicate_ = true;
        // Outside a frame a destroy is carried out at once, under the feet of the wake that
        // is still walking this object; inside one it waits for the end of the frame.
        Engine::Runtime* runtime = Engine::Runtime::current();
        if (runtime && runtime->isInFrame())
            Engine::GameObject::destroy(&gameObject());
        return;
    }
    live() = this;
    // Labels may start (and ask for the font) before this manager does.
    resolveSettings();
}

void LocalizationManager::start() {
    if (duplicate_) {
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    resolveSettings();
    // Skips the load when someone already asked for one between awake and start, so a language
    // chosen early is not replaced by the start language.
    if (loadOnStart && !isReady_ && !loading_) {
        LoadStartLanguage();
        return;
    }
    startCoroutine(WaitOneFrame());
}

Engine::Routine LocalizationManager::WaitOneFrame() {
    co_await Engine::NextFrame{};
}

// Only the live manager clears the handle and the catalogue; a dying duplicate must leave both to
// their owner.
void LocalizationManager::onDestroy() {
    if (instance() == this) {
        live() = nullptr;
        Engine::TextCatalog::install({});
    }
}

// Repeats the release for a manager destroyed without onDestroy. When onDestroy did run,
// instance() no longer equals this and nothing happens.
LocalizationManager::~LocalizationManager() {
    if (instance() == this) {
        live() = nullptr;
        Engine::TextCatalog::install({});
    }
}

} // namespace Oskel
