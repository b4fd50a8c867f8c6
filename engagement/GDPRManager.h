#pragma once

// Data-protection consent for the whole run. At start-up TryShowGDPRConsent settles it: when
// consent law applies and the ads and analytics answers are not both decided, the
// terms-of-service dialog is shown, and closing it stores both answers (yes once the terms
// are accepted). The ads and analytics modules then ask IsAdsConsent, IsAnalyticsConsent,
// IsGDPRApplicable and IsTermsOfServiceAccepted; a privacy control of the game opens the
// detailed dialog with ShowGdprSeleccionar.
//
// The operations are class-wide and act on the live manager; without one they answer false
// and call nothing. The first manager to wake is the live one, a later one destroys its own
// object. Keep it on an object that survives scene changes, since the modules ask it for the
// whole run.

#include "platform/Component.h"
#include "platform/ConsentPackage.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Oskel {

class GDPRManager : public Engine::Component {
public:
    static constexpr std::string_view ADS_CONSENT = "Publicidad";
    static constexpr std::string_view ANALYTICS_CONSENT = "Analiticas";

    static constexpr std::string_view TermsOfServicePath = "/GDPR/terms_conditions.php";
    static constexpr std::string_view PrivacyPolicyPath = "/GDPR/private_policy.php";

    // --- Scene set-up -----------------------------------------------------------------------
    // The web address of the legal pages (scheme and host, no trailing slash).
    std::string legalPagesAddress = "https://legal.cardora.example";
    // The policy pages the detailed dialog links to; an empty application policy address
    // means PrivacyPolicyLink().
    std::string adProviderPrivacyPolicyAddress = "https://legal.cardora.example/ads/privacy";
    std::string engineVendorPrivacyPolicyAddress = "https://legal.cardora.example/engine/privacy";
    std::string applicationPrivacyPolicyAddress;
    // Where the dialogs are built; it should be drawn above every scene.
    Engine::Handle<Engine::GameObject> dialogParent;
    // The consent package; none means Engine::ConsentService::shared(). It must outlive the
    // manager.
    Engine::ConsentService* consentService = nullptr;

    // The callback of the consent step under way.
    std::function<void()> ShowGDPRConsentCallback;

    static GDPRManager* instance();

    std::string TermsOfServiceLink() const;
    std::string PrivacyPolicyLink() const;

    static bool IsGDPRApplicable();
    static bool IsTermsOfServiceAccepted();
    static bool IsAdsConsent();
    static bool IsAnalyticsConsent();

    // The start-up step: runs the callback at once when consent law does not apply or both
    // answers are decided, otherwise shows the terms-of-service dialog and runs it when the
    // dialog closes. False (and no callback) without a live manager.
    static bool TryShowGDPRConsent(std::function<void()> callback);
    // Shows the terms-of-service dialog and runs the callback once it has closed.
    static bool ShowGDPRConsent(std::function<void()> callback);
    // Opens the detailed consent dialog when consent law applies; false when nothing opened.
    static bool ShowGdprSeleccionar();

    void EngineAnalyticsButtonClicked();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Engine::ConsentService& consent() const;
    bool tryShowConsent(std::function<void()> callback);
    bool showConsent(std::function<void()> callback);
    void termsOfServiceDialogClosed();
    Engine::Routine detailedConsent();

    bool _duplicate = false;
};

// The address with the query "?appName=" and the escaped product name.
std::string LegalPageLink(std::string_view address, std::string_view path,
                          std::string_view productName);
// Percent-escapes everything but letters, digits and "-._~".
std::string EscapeUrlComponent(std::string_view text);

} // namespace Oskel
