#pragma once

// Data-protection consent: whether consent law applies to the player, the stored consent
// states, and the two dialogs that ask for them. Answers are kept in the engine's preferences
// store, so they survive restarts.
//
//  - The terms-of-service dialog has two links and Accept and Decline buttons. Accept stores
//    the terms state Yes, closes the dialog and calls the closed callback. Decline stores No
//    and quits the application; the callback is not called, so the question comes back at the
//    next launch.
//  - The consent dialog is built from sections (a switch, a button, a list of policy links)
//    and closed with its Save button, which stores every switch as the state of its key and
//    then calls the closed callback.
//  - Both show their texts in the player's language (Engine::TextCatalog) and follow a change
//    of language while open.
//
// Dialogs are objects under the dialog parent (a full-screen object drawn above the game),
// or roots of the active scene when there is none. Main thread only.
//
//     Engine::ConsentService& consent = Engine::ConsentService::shared();
//     if (consent.isConsentLawApplicable() && consent.termsOfServiceState() != Yes)
//         consent.showTermsOfServiceDialog(termsUrl, privacyUrl, [] { startGame(); });

#include "platform/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class GameObject;
class PreferencesStore;

enum class ConsentState { Unknown = 0, No = 1, Yes = 2 };

// The texts of a section are the English; with a text key the dialog shows the text catalogue's
// translations instead (title: textKey + ".title", body: textKey + ".text", button: textKey +
// ".button"), where "{0}" stands for the product name.

// A switch that is saved as the state of `key` when the dialog is closed.
struct ConsentToggleSection {
    std::string key;
    std::string title;
    std::string body;
    bool initiallyOn = false;
    std::string textKey;
};

// A text with a button under it.
struct ConsentButtonSection {
    std::string title;
    std::string body;
    std::string buttonLabel;
    std::function<void()> onClick;
    std::string textKey;
};

struct ConsentPolicyLink {
    std::string label;
    std::string address;
    // The catalogue key of the label; none shows it as written.
    std::string labelKey;
};

// Buttons that open privacy-policy pages.
struct ConsentLinksSection {
    std::vector<ConsentPolicyLink> links;
};

using ConsentSection =
    std::variant<ConsentToggleSection, ConsentButtonSection, ConsentLinksSection>;

class ConsentService {
public:
    struct Settings {
        // Whether consent law applies to this player. Answered at once, never by a lookup
        // that could hold up the start of the game; when in doubt it applies.
        bool lawApplies = true;
        // Opens a web address (a link of a dialog); without one the address is logged.
        std::function<void(const std::string& address)> openLink;
    };

    // Object names inside the dialogs, for scene tests and the script driver.
    static constexpr std::string_view TermsDialogName = "TermsOfServiceDialog";
    static constexpr std::string_view ConsentDialogName = "ConsentDialog";
    static constexpr std::string_view AcceptButtonName = "AcceptButton";
    static constexpr std::string_view DeclineButtonName = "DeclineButton";
    static constexpr std::string_view TermsLinkName = "TermsLink";
    static constexpr std::string_view PrivacyLinkName = "PrivacyLink";
    static constexpr std::string_view SaveButtonName = "SaveButton";
    // The switch of a toggle section is named ToggleNamePrefix + key.
    static constexpr std::string_view ToggleNamePrefix = "Toggle_";

    // The process-wide service, storing in Engine::prefs().
    static ConsentService& shared();

    // A service over another store (tests); null means Engine::prefs() at each use.
    explicit ConsentService(PreferencesStore* store = nullptr) : _store(store) {}
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    Settings& settings() { return _settings; }
    bool isConsentLawApplicable() const { return _settings.lawApplies; }

    // Unknown for keys never answered (and for stored values that are not a state).
    ConsentState state(std::string_view key) const;
    void setState(std::string_view key, ConsentState state);
    ConsentState termsOfServiceState() const;
    void setTermsOfServiceState(ConsentState state);
    // The preferences-store key that holds a consent key's state.
    static std::string storageKey(std::string_view key);

    // Where dialogs are built; the object is only referred to, and a parent that is gone
    // counts as none.
    void setDialogParent(GameObject* parent) { _dialogParent = parent; }
    GameObject* dialogParent() const { return _dialogParent.get(); }

    // Shows the terms-of-service dialog; while one is open it stays, and `onClosed` replaces
    // its callback. Null (with an error line) when no scene is loaded to hold it.
    GameObject* showTermsOfServiceDialog(const std::string& termsLink,
                                         const std::string& privacyLink,
                                         std::function<void()> onClosed);
    // The open terms-of-service dialog, or null (also once it is closing).
    GameObject* termsOfServiceDialog() const;

    // Shows a consent dialog made of the sections, in order; one that is open is closed
    // first, without saving. Null (with an error line) when no scene is loaded to hold it.
    GameObject* showConsentDialog(std::vector<ConsentSection> sections,
                                  std::function<void()> onClosed = {});
    // The open consent dialog, or null (also once it is closing).
    GameObject* consentDialog() const;
    bool isConsentDialogOpen() const { return consentDialog() != nullptr; }

    void openLink(const std::string& address) const;

private:
    PreferencesStore& store() const;

    PreferencesStore* _store;
    Settings _settings;
    Handle<GameObject> _dialogParent;
    Handle<GameObject> _termsDialog;
    Handle<GameObject> _consentDialog;
};

} // namespace Engine
