#pragma once

// The texts of the game in the player's language. LoadLocalizedText reads a table from the
// streaming assets (engagement/LocalizationFile.h) and keeps each key's text for one
// language; GetLocalizedValue answers lookups, GetLocalizedFont the font configured for the
// language. LocalizedText labels show the answers.
//
// The class-wide operations act on the live manager: the first one to wake; a later one
// destroys its own object. Until a load has finished, and while a new one runs, every lookup
// is empty and there is no font. Its own start only waits a frame: whoever owns the moment
// (the start-up, a language choice) calls LoadLocalizedText or SetLanguage.
//
// The settings (file name, language, fonts) come from the settings asset; when none is set on
// the manager it takes the start-up scene's, as the other framework managers do.
//
// The live, ready manager also answers Engine::TextCatalog, so texts that code sets follow the
// same table; each finished load counts as a change of language there.

#include "engagement/LocalizationFile.h"
#include "framework/OskelSettings.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Oskel {

class LocalizationManager : public Engine::Component {
public:
    // The object it lives on among the framework managers of the start-up scene.
    static constexpr std::string_view ObjectName = "Localization";
    static constexpr std::string_view missingTextString = "Localized text not found";

    // --- Scene set-up -----------------------------------------------------------------------
    // The settings asset; when none, taken from the LogoSceneManager above.
    std::shared_ptr<const OskelSettings> settings;
    // The start-up sets it: its own start then loads the player's language
    // (PlayerLanguage::ForStart) instead of waiting for someone to ask.
    bool loadOnStart = false;
    // Where the tables are; empty means the application's streaming assets.
    std::filesystem::path tablesFolder;

    static LocalizationManager* instance();

    // The live manager; when there is none (a scene opened without the start-up), one made on
    // a root object kept across scene loads, with the packaged settings asset, that loads the
    // player's language at once. Null when there is no runtime, or no settings asset to say
    // which table to load.
    static LocalizationManager* EnsureLive();

    // Empties the table and loads fileName + ".json" from the streaming assets for
    // `language`. Not ready from the call on; ready once the table is filled, which for a
    // file on disk is before this returns. A file that cannot be used is logged and leaves
    // the manager not ready.
    void LoadLocalizedText(const std::string& fileName, const std::string& language);
    bool IsReady() const { return isReady_; }
    // Key → text of the last finished load.
    const LocalizedTexts& localizedText() const { return localizedText_; }

    // "" without a live, ready manager; the key's text; else missingTextString + " [key]".
    static std::string GetLocalizedValue(std::string_view key);
    // The key's text, or nothing without a live, ready manager or without the key; for
    // callers that show something else in a gap.
    static std::optional<std::string> FindLocalizedValue(std::string_view key);
    // The font of the first localizedFonts entry for CurrentLanguage(); nothing when none
    // matches or without a live, ready manager.
    static std::optional<ContentReference> GetLocalizedFont();

    // --- The settings' fields (empty or defaults without settings) --------------------------
    std::string localizationFile() const;
    std::string localizationLanguage() const;
    std::vector<LocalizedFont> localizedFonts() const;

    // --- The language of the running game ---------------------------------------------------
    // The language the player chose (SetLanguage) or the start-up loaded (LoadStartLanguage),
    // else the settings' localizationLanguage; "base" without a live manager.
    static std::string CurrentLanguage();
    // Makes `language` the game's language and loads the settings' file for it. False (and
    // nothing changes) without a live manager.
    static bool SetLanguage(const std::string& language);
    // Loads the settings' file for the language the game starts in (PlayerLanguage::ForStart),
    // which becomes CurrentLanguage.
    void LoadStartLanguage();
    // Counts the loads that finished in this run; a label that saw another count localizes
    // again.
    static std::uint64_t LoadedVersion();

    ~LocalizationManager() override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Engine::Routine LoadLocalizedTextRoutine(std::string fileName, std::string language);
    Engine::Routine WaitOneFrame();
    void resolveSettings();
    void finishLoad(LocalizedTexts texts);

    LocalizedTexts localizedText_;
    bool isReady_ = false;
    std::optional<std::string> chosenLanguage_;
    Engine::CoroutineHandle loading_;
    bool duplicate_ = false;
};

} // namespace Oskel
