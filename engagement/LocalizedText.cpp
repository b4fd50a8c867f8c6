/*
 * Puts the localized text and font of one key on the Engine::Text beside it. Localize remembers
 * the widget's original look on its first run, then applies either the manager's answers or that
 * original. It runs at start and again whenever update sees that LocalizationManager's load count
 * has moved.
 */
#include "engagement/LocalizedText.h"

#include "engagement/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cmath>

namespace Oskel {

std::string LocalizedText::FontNameOf(std::string_view reference) {
    constexpr std::string_view folder = "Fonts/";
    constexpr std::string_view extension = ".ttf";
    if (reference.starts_with(folder))
        reference.remove_prefix(folder.size());
    if (reference.ends_with(extension))
        reference.remove_suffix(extension.size());
    return std::string(reference);
}

LocalizedText* LocalizedText::Attach(Engine::Text& text, std::string key) {
    auto* label = text.gameObject().addComponent<LocalizedText>();
    label->key = std::move(key);
    return label;
}

void LocalizedText::Localize() {
    // Recorded before the early return, so an object without a Text does not try again every
    // frame.
    localizedVersion_ = LocalizationManager::LoadedVersion();
    Engine::Text* label = getComponent<Engine::Text>();
    if (!label)
        return;
    // Taken once only; a later run would otherwise save a translation as the original.
    if (!baseText_) {
        baseText_ = label->text();
        baseFont_ = label->font();
        baseBold_ = label->bold();
    }
    if (!key.empty()) {
        std::optional<std::string> text = LocalizationManager::FindLocalizedValue(key);
        if (!text && LocalizationManager::instance() &&
            LocalizationManager::instance()->IsReady() && !reportedMissing_) {
            reportedMissing_ = true;
            Engine::Log::warning(LocalizationManager::GetLocalizedValue(key) + " on " +
                                 gameObject().name());
        }
        label->setText(text && !text->empty() ? std::move(*text) : *baseText_);
        // Rounded up so the floor is never below the share: size 24 at 0.6 gives 14.4, so 15. Once
        // best fit is on, later runs skip this.
        if (minFontScale > 0 && !label->bestFit())
            label->setBestFit(
                static_cast<int>(std::ceil(static_cast<float>(label->fontSize()) * minFontScale)));
    }
    const std::optional<ContentReference> font = LocalizationManager::GetLocalizedFont();
    if (font && !font->empty()) {
        // The language names a family; a label built on that family's bold face stays bold.
        label->setFont(FontNameOf(*font));
        // Both branches work from the saved look, so switching languages repeatedly does not build
        // up changes.
        label->setBold(baseBold_ || std::string_view(baseFont_).ends_with("-Bold"));
    } else {
        label->setFont(baseFont_);
        label->setBold(baseBold_);
    }
}

void LocalizedText::start() {
    Localize();
}

void LocalizedText::update() {
    if (localizedVersion_ != LocalizationManager::LoadedVersion())
        Localize();
}

} // namespace Oskel
