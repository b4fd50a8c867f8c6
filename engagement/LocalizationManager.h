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

#include "engagement/LocalizationFile.h"
#include "framework/OskelSettings.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

#include <cstdint>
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

    static LocalizationManager* instance();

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
    // The language the player chose (SetLanguage), else the settings' localizationLanguage;
    // "base" without a live manager.
    static std::string CurrentLanguage();
    // Makes `language` the game's language and loads the settings' file for it. False (and
    // nothing changes) without a live manager.
    static bool SetLanguage(const std::string& language);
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

    LocalizedTexts localizedText_;
    bool isReady_ = false;
    std::optional<std::string> chosenLanguage_;
    Engine::CoroutineHandle loading_;
    bool duplicate_ = false;
};

} // namespace Oskel
