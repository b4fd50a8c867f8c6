/*
 * Settles the player's consent through the consent service and answers questions about it for the
 * rest of the game. The static operations find the live manager through a shared handle and pass
 * the work to its private methods. The start-up path goes from tryShowConsent() to showConsent()
 * and, when the dialog closes, to termsOfServiceDialogClosed(), which stores both answers and runs
 * the callback. The detailed dialog takes a separate path, as a coroutine that builds its sections
 * and waits until the dialog is gone.
 */
#include "engagement/GDPRManager.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <utility>
#include <vector>

namespace Oskel {
namespace {

using Engine::ConsentState;

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
Engine::Handle<GDPRManager>& live() {
    static Engine::Handle<GDPRManager> manager;
    return manager;
}

constexpr std::string_view AdsTitle = "Ads Personalization";
constexpr std::string_view AdsBody =
    "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
    "receive ads, but they will no longer be tailored toward you.";
constexpr std::string_view AnalyticsTitle = "Engine Analytics";
constexpr std::string_view AnalyticsBody =
    "The collected data allows us to optimize the gameplay and update the game with new "
    "enjoyable content. You can see your collected data or change your settings from the "
    "dashboard.";
constexpr std::string_view AnalyticsButtonLabel = "Open Analytics Dashboard";

} // namespace

std::string EscapeUrlComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        // Where char is signed, a byte above 127 would be negative, and the shift below would give
        // a negative index into the digits.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                          byte == '_' || byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20", and the two UTF-8 bytes of "é" become "%C3%A9".
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string LegalPageLink(std::string_view address, std::string_view path,
                          std::string_view productName) {
    std::string link(address);
    link += path;
    link += "?appName=";
    // Only the product name is escaped; the address and path go in as they are. A name such as
    // "Cards & Co" ends the link with "Cards%20%26%20Co", so its "&" does not start another query
    // parameter.
    link += EscapeUrlComponent(productName);
    return link;
}

GDPRManager* GDPRManager::instance() {
    return live().get();
}

void GDPRManager::awake() {
    if (GDPRManager* current = instance(); current && current != this) {
        _duplicate = true;
        // Outside a frame a destroy is carried out at once, under the feet of the wake that
        // is still walking this object; inside one it waits for the end of the frame.
        Engine::Runtime* runtime = Engine::Runtime::current();
        if (runtime && runtime->isInFrame())
            Engine::GameObject::destroy(&gameObject());
        return;
    }
    live() = this;
}

// Removes a duplicate that woke outside a frame, where awake() only marked it.
void GDPRManager::start() {
    if (_duplicate)
        Engine::GameObject::destroy(&gameObject());
}

void GDPRManager::onDestroy() {
    // A duplicate that goes away must not clear the handle of the manager that is live.
    if (instance() == this)
        live().reset();
}

Engine::ConsentService& GDPRManager::consent() const {
    Engine::ConsentService& service =
        consentService ? *consentService : Engine::ConsentService::shared();
    // Set again at each access, so a parent assigned after waking still reaches the service before
    // the next dialog. An empty handle leaves the service's parent untouched.
    if (Engine::GameObject* parent = dialogParent.get())
        service.setDialogParent(parent);
    return service;
}

std::string GDPRManager::TermsOfServiceLink() const {
    return LegalPageLink(legalPagesAddress, TermsOfServicePath, Engine::Application::productName());
}

std::string GDPRManager::PrivacyPolicyLink() const {
    return LegalPageLink(legalPagesAddress, PrivacyPolicyPath, Engine::Application::productName());
}

bool GDPRManager::IsGDPRApplicable() {
    GDPRManager* manager = instance();
    return manager && manager->consent().isConsentLawApplicable();
}

bool GDPRManager::IsTermsOfServiceAccepted() {
    GDPRManager* manager = instance();
    return manager && manager->consent().termsOfServiceState() == ConsentState::Yes;
}

bool GDPRManager::IsAdsConsent() {
    GDPRManager* manager = instance();
    // Only a stored yes counts: an undecided answer reads as false, the same as a refusal or no
    // manager.
    return manager && manager->consent().state(ADS_CONSENT) == ConsentState::Yes;
}

bool GDPRManager::IsAnalyticsConsent() {
    GDPRManager* manager = instance();
    return manager && manager->consent().state(ANALYTICS_CONSENT) == ConsentState::Yes;
}

bool GDPRManager::TryShowGDPRConsent(std::function<void()> callback) {
    GDPRManager* manager = instance();
    return manager && manager->tryShowConsent(std::move(callback));
}

bool GDPRManager::ShowGDPRConsent(std::function<void()> callback) {
    GDPRManager* manager = instance();
    return manager && manager->showConsent(std::move(callback));
}

bool GDPRManager::ShowGdprSeleccionar() {
    GDPRManager* manager = instance();
    if (!manager || !manager->consent().isConsentLawApplicable())
        return false;
    // The coroutine runs on the live manager, so this returns true once it is started, without
    // waiting for the dialog to close.
    manager->startCoroutine(manager->detailedConsent());
    return true;
}

bool GDPRManager::tryShowConsent(std::function<void()> callback) {
    Engine::ConsentService& service = consent();
    ConsentState analytics = service.state(ANALYTICS_CONSENT);
    ConsentState ads = service.state(ADS_CONSENT);
    // Both answers must be known. With ads at Yes and analytics still Unknown, the dialog is shown
    // again where consent law applies.
    bool decided = analytics != ConsentState::Unknown && ads != ConsentState::Unknown;
    if (!service.isConsentLawApplicable() || decided) {
        ShowGDPRConsentCallback = std::move(callback);
        // Runs a copy, because the callback may start another consent step, which assigns the
        // member and would destroy the function while it is running.
        if (auto run = ShowGDPRConsentCallback)
            run();
        return true;
    }
    return showConsent(std::move(callback));
}

bool GDPRManager::showConsent(std::function<void()> callback) {
    ShowGDPRConsentCallback = std::move(callback);
    // The dialog can close after the manager is gone, so its callback holds a handle and does
    // nothing once that is empty.
    Engine::Handle<GDPRManager> self(this);
    Engine::GameObject* dialog =
        consent().showTermsOfServiceDialog(TermsOfServiceLink(), PrivacyPolicyLink(), [self] {
            if (GDPRManager* manager = self.get())
                manager->termsOfServiceDialogClosed();
        });
    if (!dialog) {
        // Nothing is stored, so the question comes back at the next launch; the game goes on
        // without consent rather than hang on a dialog nobody can see.
        Engine::Log::error("GDPRManager: the terms of service dialog could not be shown");
        if (auto run = ShowGDPRConsentCallback)
            run();
    }
    return true;
}

void GDPRManager::termsOfServiceDialogClosed() {
    Engine::ConsentService& service = consent();
    // Where consent law does not apply, nothing counts as refused and both answers become yes.
    // Where it does, any state other than Yes, Unknown included, is stored as no.
    bool refused =
        service.isConsentLawApplicable() && service.termsOfServiceState() != ConsentState::Yes;
    ConsentState answer = refused ? ConsentState::No : ConsentState::Yes;
    // Both answers are stored before the callback runs, so code it starts already reads the new
    // values from IsAdsConsent() and IsAnalyticsConsent().
    service.setState(ADS_CONSENT, answer);
    service.setState(ANALYTICS_CONSENT, answer);
    if (auto run = ShowGDPRConsentCallback)
        run();
}

void GDPRManager::EngineAnalyticsButtonClicked() {
    Engine::Log::info("EngineAnalyticsButtonClicked Click!");
}

Engine::Routine GDPRManager::detailedConsent() {
    Engine::ConsentService& service = consent();
    Engine::Handle<GDPRManager> self(this);

    std::vector<Engine::ConsentSection> sections;
    // A stored "no" must not come back as "yes" just because the dialog was opened and
    // closed again, so the switch shows the stored answer; it starts on when undecided.
    sections.emplace_back(Engine::ConsentToggleSection{
        std::string(ADS_CONSENT), std::string(AdsTitle), std::string(AdsBody),
        service.state(ADS_CONSENT) != ConsentState::No, "consent.ads"});
    sections.emplace_back(Engine::ConsentButtonSection{
        std::string(AnalyticsTitle), std::string(AnalyticsBody), std::string(AnalyticsButtonLabel),
        [self] {
            if (GDPRManager* manager = self.get())
                manager->EngineAnalyticsButtonClicked();
        },
        "consent.analytics"});
    std::string application = applicationPrivacyPolicyAddress.empty()
                                  ? PrivacyPolicyLink()
                                  : applicationPrivacyPolicyAddress;
    sections.emplace_back(Engine::ConsentLinksSection{{
        {"Ad partner privacy policy", adProviderPrivacyPolicyAddress, "consent.policy.ads"},
        {"Engine privacy policy", engineVendorPrivacyPolicyAddress, "consent.policy.engine"},
        {Engine::Application::productName() + " privacy policy", application,
         "consent.policy.game"},
    }});

    Engine::Handle<Engine::GameObject> dialog = service.showConsentDialog(std::move(sections));
    // No dialog opened, so there is nothing to wait for.
    if (!dialog)
        co_return;
    // The condition refers to the handle in this sequence's frame: g++ 12 destroys a
    // temporary condition that owns non-trivial captures twice.
    co_await Engine::WaitWhile{[&dialog] {
        Engine::GameObject* open = dialog.get();
        // Waiting ends when the object is gone or is marked for destruction, so it does not depend
        // on when the destroy is carried out.
        return open && !open->isDestroyPending();
    }};
    // The package has stored the switch; nothing else depends on the answer here.
    (void)service.state(ADS_CONSENT);
}

} // namespace Oskel
