/*
 * Builds the terms and the consent dialogs as object trees in code and keeps the player's answers
 * in a preferences store. A show method has buildIn() create the dialog, and a fill function adds
 * a behaviour component, the catalogue texts and the panel with its buttons. The buttons call the
 * behaviour, which closes the dialog once, writes the answers through ConsentService and then runs
 * the caller's callback, except that declining the terms quits instead. The service holds handles
 * to the dialogs, so a later show call can find one that is still open.
 */
#include "platform/ConsentPackage.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CatalogTexts.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace Engine {
namespace {

// The terms state is kept apart from the consent keys, so no consent key can overwrite it.
constexpr std::string_view TermsStorageKey = "ConsentTermsOfService";
// The dot at the end keeps these keys apart from TermsStorageKey: whatever follows it, the result
// differs from "ConsentTermsOfService" at the eighth character.
constexpr std::string_view StatePrefix = "Consent.";

constexpr Color InkColor = Color::rgba8(38, 42, 54);
constexpr Color SoftInkColor = Color::rgba8(84, 90, 104);
constexpr Color LinkColor = Color::rgba8(30, 104, 196);
// An alpha of 150 out of 255 leaves the scene below visible at about two fifths of its strength.
constexpr Color DimmerColor = Color::rgba8(0, 0, 0, 150);

constexpr std::string_view PanelSprite = "Sprites/UI/panel";
constexpr std::string_view PrimaryButtonSprite = "Sprites/UI/button_primary";
constexpr std::string_view SecondaryButtonSprite = "Sprites/UI/button_secondary";
constexpr std::string_view SwitchOffSprite = "Sprites/UI/switch_off";
constexpr std::string_view SwitchOnSprite = "Sprites/UI/switch_on";

// Gives null when no runtime is current, so callers hand the result on without reading from it.
SpriteRef loadSprite(std::string_view path) {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->resources().loadSprite(std::string(path)) : nullptr;
}

// --- Building blocks --------------------------------------------------------------------

// A child laid out from the top edge of its parent: centred horizontally at `x`, with its top
// `top` units below the parent's top.
GameObject* addFromTop(GameObject& parent, std::string name, float x, float top, Vector2 size) {
    GameObject* object = parent.addChild(std::move(name));
    object->transform().setFixed({0.5f, 1}, {0.5f, 1}, {x, -top}, size);
    return object;
}

// A child laid out from the bottom edge of its parent.
GameObject* addFromBottom(GameObject& parent, std::string name, float bottom, Vector2 size) {
    GameObject* object = parent.addChild(std::move(name));
    object->transform().setFixed({0.5f, 0}, {0.5f, 0}, {0, bottom}, size);
    return object;
}

Text* addLabel(GameObject& object, std::string text, int size, Color color, TextAlignment alignment,
               bool bold = false) {
    auto* label = object.addComponent<Text>();
    label->setText(std::move(text));
    label->setFontSize(size);
    label->setColor(color);
    label->setAlignment(alignment);
    label->setBold(bold);
    return label;
}

// The player's language for a dialog text: the catalogue's text of `key`, else the English as
// written, with "{0}" standing for the product name. Without a key the English is shown as is.
CatalogTexts::Compose catalogText(std::string key, std::string english) {
    // The returned function owns copies of the key and the English, because CatalogTexts runs it
    // again after a language change, long after the caller's strings are gone. The branch without
    // a key does no substitution, so "{0}" in such a text would be shown literally.
    if (key.empty())
        return [english = std::move(english)] { return english; };
    return [key = std::move(key), english = std::move(english)] {
        return TextCatalog::substitute(TextCatalog::get(key, english),
                                       {Application::productName()});
    };
}

// A label of a dialog, kept in the player's language by the dialog's texts.
Text* addLabel(GameObject& object, CatalogTexts& texts, CatalogTexts::Compose text, int size,
               Color color, TextAlignment alignment, bool bold = false) {
    // The font size has to be set before texts.add(), which derives the smallest best-fit size
    // from it: a label of 58 may shrink to 35, the ceiling of 34.8.
    return texts.add(*addLabel(object, std::string(), size, color, alignment, bold),
                     std::move(text));
}

// A text filling its own child object, so a button's image and its label stay separate.
void addStretchedLabel(GameObject& parent, CatalogTexts& texts, CatalogTexts::Compose text,
                       int size, Color color) {
    GameObject* label = parent.addChild("Label");
    label->transform().setStretch();
    addLabel(*label, texts, std::move(text), size, color, TextAlignment::Center, true);
}

Image* addImage(GameObject& object, std::string_view sprite, Color color = Color::white()) {
    auto* image = object.addComponent<Image>();
    // Without a sprite the image is a plain area of the given colour. The dimmer uses that for its
    // dark layer, and link buttons use it with a clear colour.
    if (!sprite.empty()) {
        image->setSprite(loadSprite(sprite));
        image->setType(Image::Type::Sliced);
    }
    image->setColor(color);
    return image;
}

Button* addButton(GameObject& object, std::string_view sprite, CatalogTexts& texts,
                  CatalogTexts::Compose label, Color labelColor, std::function<void()> onClick) {
    // The image goes on the same object as the button because Button looks there for the one it
    // tints.
    addImage(object, sprite);
    auto* button = object.addComponent<Button>();
    button->onClick().addListener(std::move(onClick));
    addStretchedLabel(object, texts, std::move(label), 40, labelColor);
    return button;
}

// A text-only button: a clear image catches the pointer, the label shows the link.
void addLinkButton(GameObject& object, CatalogTexts& texts, CatalogTexts::Compose label,
                   std::function<void()> onClick) {
    addImage(object, {}, Color::clear());
    object.addComponent<Button>()->onClick().addListener(std::move(onClick));
    GameObject* text = object.addChild("Label");
    text->transform().setStretch();
    addLabel(*text, texts, std::move(label), 38, LinkColor, TextAlignment::Center);
}

// The dark full-screen layer under a dialog; it also keeps the pointer off what lies below.
void addDimmer(GameObject& dialog) {
    GameObject* dimmer = dialog.addChild("Dimmer");
    dimmer->transform().setStretch();
    addImage(*dimmer, {}, DimmerColor);
}

GameObject* addPanel(GameObject& dialog, Vector2 size) {
    GameObject* panel = dialog.addChild("Panel");
    panel->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    addImage(*panel, PanelSprite);
    return panel;
}

// Rough height of a wrapped text, enough to stack sections without overlaps.
float wrappedHeight(const std::string& text, int fontSize, float width) {
    // Takes an average character as 0.52 of the font size wide and a line as 1.3 of it high. 200
    // characters at size 30 in a width of 820 need 200 * 15.6 / 820 = 3.8, so 4 lines of 39, or
    // 156 units. The size counts bytes, so text with multi-byte characters is estimated taller. An
    // empty text still gets one line.
    const float charWidth = 0.52f * static_cast<float>(fontSize);
    const float lineHeight = 1.3f * static_cast<float>(fontSize);
    float lines = std::ceil(static_cast<float>(text.size()) * charWidth / width);
    return std::max(1.0f, lines) * lineHeight;
}

GameObject* buildIn(GameObject* parent, std::string_view name,
                    const std::function<void(GameObject&)>& fill) {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        Log::error("ConsentService: no engine is running to show the " + std::string(name));
        return nullptr;
    }
    // The fill functions passed here move the caller's callback out of a captured variable, so
    // fill must run no more than once and before the show method returns.
    GameObject* dialog = runtime->instantiate(fill, std::string(name), parent);
    if (dialog)
        dialog->setAsLastSibling();
    return dialog;
}

// --- The terms-of-service dialog ----------------------------------------------------------

class TermsDialogBehaviour : public Component {
public:
    ConsentService* service = nullptr;
    // Replaced by showTermsOfServiceDialog() when it is called again while this dialog is open.
    std::function<void()> onClosed;

    void accept() {
        // Closing comes first so that a repeated click stops here. The destroy is deferred to the
        // end of the frame, so the members can still be read below.
        if (!close())
            return;
        service->setTermsOfServiceState(ConsentState::Yes);
        // The answer is stored before the callback runs, so the callback can already read it.
        // Calling a copy keeps the function alive even if the callback changes onClosed.
        if (auto callback = onClosed)
            callback();
    }

    void decline() {
        if (!close())
            return;
        // The refusal is stored before the quit request, and onClosed is not called: the caller
        // never continues as if the terms had been accepted.
        service->setTermsOfServiceState(ConsentState::No);
        Log::info("ConsentService: the terms of service were declined; closing the application");
        Application::quit(0);
    }

private:
    // True the first time only: a second click in the same frame finds the dialog closing.
    bool close() {
        if (_closed)
            return false;
        _closed = true;
        // From here openDialog() no longer reports this dialog, so a show call made by the
        // callback builds a new one.
        GameObject::destroy(&gameObject());
        return true;
    }
    bool _closed = false;
};

void fillTermsDialog(GameObject& dialog, ConsentService& service, const std::string& termsLink,
                     const std::string& privacyLink, std::function<void()> onClosed) {
    dialog.transform().setStretch();
    auto* behaviour = dialog.addComponent<TermsDialogBehaviour>();
    // A plain pointer is kept, so the service has to outlive the dialog.
    behaviour->service = &service;
    behaviour->onClosed = std::move(onClosed);

    auto* texts = dialog.addComponent<CatalogTexts>();

    addDimmer(dialog);
    // The 780-wide column leaves a margin of 70 on both sides of the 920-wide panel.
    GameObject* panel = addPanel(dialog, {920, 1220});
    constexpr float width = 780;

    addLabel(*addFromTop(*panel, "Title", 0, 90, {width, 90}), *texts,
             catalogText("consent.terms.title", "Terms of Service"), 58, InkColor,
             TextAlignment::Center, true);
    addLabel(*addFromTop(*panel, "Body", 0, 210, {width, 330}), *texts,
             catalogText("consent.terms.text",
                         "Welcome to {0}! Before you play, please read our Terms of Service and "
                         "our Privacy Policy. By tapping Accept you agree to them and allow "
                         "personalised ads and analytics that help us keep the game free."),
             36, SoftInkColor, TextAlignment::Top);

    // The click handlers outlive this call, so they capture the service pointer by value and their
    // own copies of the link strings. Capturing the reference parameters for the links would leave
    // them dangling.
    ConsentService* owner = &service;
    addLinkButton(
        *addFromTop(*panel, std::string(ConsentService::TermsLinkName), 0, 560, {width, 84}),
        *texts, catalogText("consent.terms.title", "Terms of Service"),
        [owner, termsLink] { owner->openLink(termsLink); });
    addLinkButton(
        *addFromTop(*panel, std::string(ConsentService::PrivacyLinkName), 0, 650, {width, 84}),
        *texts, catalogText("consent.terms.privacy", "Privacy Policy"),
        [owner, privacyLink] { owner->openLink(privacyLink); });

    // Measured from the bottom edge: Decline covers 90 to 214 and Accept 240 to 364, which leaves
    // a gap of 26 between them. The links above end 734 from the top, well clear of Accept at 1220
    // - 364 = 856.
    addButton(
        *addFromBottom(*panel, std::string(ConsentService::AcceptButtonName), 240, {620, 124}),
        PrimaryButtonSprite, *texts, catalogText("consent.terms.accept", "Accept"), Color::white(),
        [behaviour] { behaviour->accept(); });
    addButton(
        *addFromBottom(*panel, std::string(ConsentService::DeclineButtonName), 90, {620, 124}),
        SecondaryButtonSprite, *texts, catalogText("consent.terms.decline", "Decline"), InkColor,
        [behaviour] { behaviour->decline(); });
}

// --- The sectioned consent dialog -------------------------------------------------------

class ConsentDialogBehaviour : public Component {
public:
    ConsentService* service = nullptr;
    std::function<void()> onClosed;
    // The key and switch of every toggle section, in display order. The pointers refer to
    // descendants of this dialog, so they must not be kept beyond it.
    std::vector<std::pair<std::string, Toggle*>> toggles;

    void save() {
        if (_closed)
            return;
        _closed = true;
        // Every switch is written, touched or not, so none of these keys stays Unknown after a
        // save. If two sections share a key, the later one decides.
        for (const auto& [key, toggle] : toggles)
            service->setState(key, toggle->isOn() ? ConsentState::Yes : ConsentState::No);
        GameObject::destroy(&gameObject());
        if (auto callback = onClosed)
            callback();
    }

    // Closed from outside (a newer dialog replaces it): nothing is saved or called.
    void dismiss() {
        // Set so that a Save click arriving before the deferred destroy finds the dialog closed
        // and writes nothing over the newer dialog's state.
        _closed = true;
        GameObject::destroy(&gameObject());
    }

private:
    bool _closed = false;
};

// A section's text: its English, or the catalogue's under textKey + part when it has a key.
CatalogTexts::Compose sectionText(const std::string& textKey, std::string_view part,
                                  std::string english) {
    // A section with the key "ads" takes its title from "ads.title" and its body from "ads.text".
    return catalogText(textKey.empty() ? std::string() : textKey + std::string(part),
                       std::move(english));
}

// Centred in the 1000-wide panel, this leaves a margin of 90 on both sides.
constexpr float SectionWidth = 820;
constexpr int SectionTitleSize = 40;
constexpr int SectionBodySize = 30;
constexpr float SectionTitleHeight = 64;
constexpr float SectionGap = 36;

// Each adder lays its section out from `top` and answers the height it took.
float addToggleSection(GameObject& panel, ConsentDialogBehaviour& behaviour, CatalogTexts& texts,
                       const ConsentToggleSection& section, float top) {
    // The height of 10 is replaced at the end, once the body has been measured. The children hang
    // from the top edge, so the later change does not shift them.
    GameObject* root = addFromTop(panel, "Section_" + section.key, 0, top, {SectionWidth, 10});
    addLabel(*addFromTop(*root, "Title", -90, 0, {SectionWidth - 180, SectionTitleHeight}), texts,
             sectionText(section.textKey, ".title", section.title), SectionTitleSize, InkColor,
             TextAlignment::Left, true);

    // Offsets run from the middle of the section. The switch is centred at (820 - 160) / 2 = 330
    // and covers 250 to 410, up to the section's right edge. The title is centred at -90 with a
    // width of 640 and covers -410 to 230, so 20 units stay free between them.
    GameObject* switchObject =
        addFromTop(*root, std::string(ConsentService::ToggleNamePrefix) + section.key,
                   (SectionWidth - 160) / 2, 0, {160, 88});
    addImage(*switchObject, SwitchOffSprite);
    auto* toggle = switchObject->addComponent<Toggle>();
    GameObject* on = switchObject->addChild("On");
    on->transform().setStretch();
    // The "On" picture covers the whole switch, so it must not take the pointer from the switch
    // image beneath it.
    addImage(*on, SwitchOnSprite)->setRaycastTarget(false);
    toggle->setGraphic(on);
    // The starting position comes from the section as the caller filled it in; the stored consent
    // state is not looked up here. The picture is then shown or hidden explicitly to match.
    toggle->setIsOnWithoutNotify(section.initiallyOn);
    on->setActive(section.initiallyOn);
    behaviour.toggles.emplace_back(section.key, toggle);

    CatalogTexts::Compose body = sectionText(section.textKey, ".text", section.body);
    // The text is measured before it is moved into the label below. This happens once, in the
    // language of the moment: after a language change the label gets new text, but the sections
    // keep their places.
    float bodyHeight = wrappedHeight(body(), SectionBodySize, SectionWidth);
    addLabel(*addFromTop(*root, "Body", 0, 96, {SectionWidth, bodyHeight}), texts, std::move(body),
             SectionBodySize, SoftInkColor, TextAlignment::TopLeft);
    // The body starts at 96, below the 88-high switch. A body of 156 makes the section 252 high.
    float height = 96 + bodyHeight;
    root->transform().setSizeDelta({SectionWidth, height});
    return height;
}

float addButtonSection(GameObject& panel, CatalogTexts& texts, const ConsentButtonSection& section,
                       float top, int index) {
    GameObject* root =
        addFromTop(panel, "Section_Button" + std::to_string(index), 0, top, {SectionWidth, 10});
    addLabel(*addFromTop(*root, "Title", 0, 0, {SectionWidth, SectionTitleHeight}), texts,
             sectionText(section.textKey, ".title", section.title), SectionTitleSize, InkColor,
             TextAlignment::Left, true);
    CatalogTexts::Compose body = sectionText(section.textKey, ".text", section.body);
    float bodyHeight = wrappedHeight(body(), SectionBodySize, SectionWidth);
    addLabel(*addFromTop(*root, "Body", 0, SectionTitleHeight + 8, {SectionWidth, bodyHeight}),
             texts, std::move(body), SectionBodySize, SoftInkColor, TextAlignment::TopLeft);
    // The title takes 64 and a gap 8, so a body of 156 ends at 228. The button then starts at 244
    // and the section is 348 high.
    float buttonTop = SectionTitleHeight + 8 + bodyHeight + 16;
    // A section without a handler gets an empty function, so the button always has something
    // callable to run.
    std::function<void()> onClick = section.onClick ? section.onClick : [] {};
    addButton(*addFromTop(*root, "Button", 0, buttonTop, {700, 104}), SecondaryButtonSprite, texts,
              sectionText(section.textKey, ".button", section.buttonLabel), InkColor,
              std::move(onClick));
    float height = buttonTop + 104;
    root->transform().setSizeDelta({SectionWidth, height});
    return height;
}

float addLinksSection(GameObject& panel, ConsentService& service, CatalogTexts& texts,
                      const ConsentLinksSection& section, float top, int index) {
    GameObject* root =
        addFromTop(panel, "Section_Links" + std::to_string(index), 0, top, {SectionWidth, 10});
    addLabel(*addFromTop(*root, "Title", 0, 0, {SectionWidth, SectionTitleHeight}), texts,
             catalogText("consent.settings.policies", "Privacy Policies"), SectionTitleSize,
             InkColor, TextAlignment::Left, true);
    float y = SectionTitleHeight + 8;
    int n = 0;
    ConsentService* owner = &service;
    for (const ConsentPolicyLink& link : section.links) {
        // Copied for the click handler, since the list of sections may be gone by the time the
        // link is clicked.
        std::string address = link.address;
        // A link without a label shows its address, and its labelKey is then not used.
        CatalogTexts::Compose label = link.label.empty() ? catalogText({}, link.address)
                                                         : catalogText(link.labelKey, link.label);
        addLinkButton(*addFromTop(*root, "Link" + std::to_string(n++), 0, y, {SectionWidth, 72}),
                      texts, std::move(label), [owner, address] { owner->openLink(address); });
        // Links are 72 high and placed 76 apart, which leaves 4 between them. With two links the
        // section is 72 + 2 * 76 = 224 high.
        y += 76;
    }
    root->transform().setSizeDelta({SectionWidth, y});
    return y;
}

void fillConsentDialog(GameObject& dialog, ConsentService& service,
                       const std::vector<ConsentSection>& sections,
                       std::function<void()> onClosed) {
    dialog.transform().setStretch();
    // Added before the sections are laid out, because addToggleSection() registers its switches
    // with it.
    auto* behaviour = dialog.addComponent<ConsentDialogBehaviour>();
    behaviour->service = &service;
    behaviour->onClosed = std::move(onClosed);

    auto* texts = dialog.addComponent<CatalogTexts>();

    addDimmer(dialog);
    GameObject* panel = addPanel(dialog, {1000, 1520});
    addLabel(*addFromTop(*panel, "Title", 0, 90, {SectionWidth, 90}), *texts,
             catalogText("consent.settings.title", "Privacy Settings"), 56, InkColor,
             TextAlignment::Center, true);

    // Running distance from the panel's top edge. A first section 252 high puts the second at 220
    // + 252 + 36 = 508.
    float top = 220;
    int index = 0;
    for (const ConsentSection& section : sections) {
        float height = std::visit(
            [&](const auto& s) -> float {
                using T = std::decay_t<decltype(s)>;
                // The last branch takes whatever type remains, so a new kind of section needs a
                // branch of its own before it.
                if constexpr (std::is_same_v<T, ConsentToggleSection>)
                    return addToggleSection(*panel, *behaviour, *texts, s, top);
                else if constexpr (std::is_same_v<T, ConsentButtonSection>)
                    return addButtonSection(*panel, *texts, s, top, index);
                else
                    return addLinksSection(*panel, service, *texts, s, top, index);
            },
            section);
        top += height + SectionGap;
        // Counts sections of all kinds, so the numbers in object names are positions: a toggle, a
        // button and a links section in that order give "Section_Button1" and "Section_Links2".
        ++index;
    }

    addButton(*addFromBottom(*panel, std::string(ConsentService::SaveButtonName), 90, {620, 124}),
              PrimaryButtonSprite, *texts, catalogText("consent.settings.save", "Save"),
              Color::white(), [behaviour] { behaviour->save(); });
}

} // namespace

// --- ConsentService ---------------------------------------------------------------------

ConsentService& ConsentService::shared() {
    static ConsentService service;
    return service;
}

PreferencesStore& ConsentService::store() const {
    // prefs() is asked on each call instead of being remembered, so a store installed later is
    // picked up and no reference to a replaced one is kept.
    return _store ? *_store : prefs();
}

std::string ConsentService::storageKey(std::string_view key) {
    std::string result(StatePrefix);
    result += key;
    return result;
}

namespace {
// Turns a stored number back into a state. A missing entry is read as 0 and, like any unexpected
// number, becomes Unknown. The setters store the enum's own value, so 1 and 2 here must stay equal
// to the values of No and Yes.
ConsentState stateFromNumber(int number) {
    switch (number) {
    case 1:
        return ConsentState::No;
    case 2:
        return ConsentState::Yes;
    default:
        return ConsentState::Unknown;
    }
}
} // namespace

ConsentState ConsentService::state(std::string_view key) const {
    return stateFromNumber(store().getInt(storageKey(key), 0));
}

void ConsentService::setState(std::string_view key, ConsentState value) {
    store().setInt(storageKey(key), static_cast<int>(value));
}

ConsentState ConsentService::termsOfServiceState() const {
    return stateFromNumber(store().getInt(TermsStorageKey, 0));
}

void ConsentService::setTermsOfServiceState(ConsentState value) {
    store().setInt(TermsStorageKey, static_cast<int>(value));
}

void ConsentService::openLink(const std::string& address) const {
    // Without a handler in the settings the address is logged and nothing is opened.
    if (_settings.openLink)
        _settings.openLink(address);
    else
        Log::info("ConsentService: open " + address);
}

namespace {
GameObject* openDialog(const Handle<GameObject>& dialog) {
    GameObject* object = dialog.get();
    // A dialog that has been closed still exists until the end of the frame; treating it as absent
    // lets a new one be shown in the same frame.
    return object && !object->isDestroyPending() ? object : nullptr;
}
} // namespace

GameObject* ConsentService::termsOfServiceDialog() const {
    return openDialog(_termsDialog);
}

GameObject* ConsentService::consentDialog() const {
    return openDialog(_consentDialog);
}

GameObject* ConsentService::showTermsOfServiceDialog(const std::string& termsLink,
                                                     const std::string& privacyLink,
                                                     std::function<void()> onClosed) {
    if (GameObject* open = termsOfServiceDialog()) {
        // The open dialog stays as it is, with the links it was built with; the new callback
        // replaces the earlier one, which will then not be called.
        if (auto* behaviour = open->getComponent<TermsDialogBehaviour>())
            behaviour->onClosed = std::move(onClosed);
        return open;
    }
    GameObject* dialog = buildIn(dialogParent(), TermsDialogName, [&](GameObject& object) {
        fillTermsDialog(object, *this, termsLink, privacyLink, std::move(onClosed));
    });
    // Null when no dialog could be built. In that case onClosed is never called, so the caller has
    // to check the result.
    _termsDialog = dialog;
    return dialog;
}

GameObject* ConsentService::showConsentDialog(std::vector<ConsentSection> sections,
                                              std::function<void()> onClosed) {
    // Unlike the terms dialog, an open one is replaced, since the new sections may differ. Its
    // unsaved switches are dropped and its callback is not run.
    if (GameObject* open = consentDialog())
        if (auto* behaviour = open->getComponent<ConsentDialogBehaviour>())
            behaviour->dismiss();
    GameObject* dialog = buildIn(dialogParent(), ConsentDialogName, [&](GameObject& object) {
        fillConsentDialog(object, *this, sections, std::move(onClosed));
    });
    _consentDialog = dialog;
    return dialog;
}

} // namespace Engine
