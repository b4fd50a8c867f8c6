/*
 * Builds a row of toggles, one per offered language, and keeps it in step with the language that
 * is loaded. A click runs the toggle's listener, which calls Choose to store the code and have it
 * loaded. The row learns of the result by polling: update compares the loaded catalog version with
 * the one last shown and marks the toggles again when they differ. A language change made
 * elsewhere reaches the row the same way.
 */
#include "table/LanguageChoice.h"

#include "engagement/LocalizationManager.h"
#include "engagement/PlayerLanguage.h"
#include "table/ControlRegistry.h"
#include "table/SceneWidgets.h"

namespace Cardora::App {
namespace W = SceneWidgets;

namespace {

constexpr Engine::Color kCaptionOff = Engine::Color::rgba8(44, 62, 52);
constexpr int kCaptionSize = 30;
constexpr float kGap = 16;

} // namespace

std::string LanguageChoice::ToggleName(std::string_view code) {
    return std::string(ToggleOwner) + "." + std::string(code);
}

LanguageChoice* LanguageChoice::Build(Engine::GameObject& panel, ControlRegistry& controls,
                                      Engine::Vector2 centre, Engine::Vector2 size) {
    Engine::GameObject* row = W::placed(panel, "Languages", centre, size);
    auto* choice = row->addComponent<LanguageChoice>();
    auto* group = row->addComponent<Engine::ToggleGroup>();
    const auto& offered = Oskel::PlayerLanguage::OfferedLanguages;
    const float count = static_cast<float>(offered.size());
    // The gaps come off the width first and the rest is shared evenly. With a width of 1000 and
    // four languages a cell is (1000 - 48) / 4 = 238 wide; the first centre lies at 119 and the
    // next at 119 + 238 + 16 = 373.
    const Engine::Vector2 cell{(size.x - kGap * (count - 1)) / count, size.y};
    float x = cell.x / 2;
    for (const Oskel::PlayerLanguage::Offered& language : offered) {
        const std::string code(language.code);
        Engine::GameObject* object = W::placed(*row, "Language_" + code, {x, size.y / 2}, cell);
        x += cell.x + kGap;
        W::addImage(*object, "Sprites/UI/button_secondary")->setType(Engine::Image::Type::Sliced);
        auto* toggle = object->addComponent<Engine::Toggle>();
        Engine::GameObject* selected = W::stretched(*object, "Selected");
        W::addImage(*selected, "Sprites/UI/button_primary", Engine::Color::white(), false)
            ->setType(Engine::Image::Type::Sliced);
        toggle->setGraphic(selected);
        toggle->setGroup(group);
        Engine::GameObject* caption = object->addChild("Caption");
        caption->transform().setStretch(10, 8, 10, 0);
        auto* text = caption->addComponent<Engine::Text>();
        // A language's own name is never translated.
        text->setText(std::string(language.name));
        text->setFontSize(kCaptionSize);
        text->setBold(true);
        text->setFont("DejaVuSans-Bold");
        text->setColor(kCaptionOff);
        text->setBestFit(kCaptionSize * 6 / 10);
        // The listener outlives this pass of the loop, so it holds its own copy of the code. The
        // comparison with Shown keeps a toggle whose language is already showing from storing and
        // loading it again.
        toggle->onValueChanged().addListener([code, text](bool on) {
            text->setColor(on ? Engine::Color::white() : kCaptionOff);
            if (on && Shown() != code)
                Choose(code);
        });
        controls.AddToggle(ToggleName(code), toggle);
        choice->toggles_.emplace_back(code, toggle);
    }
    return choice;
}

void LanguageChoice::Choose(const std::string& code) {
    if (!Oskel::PlayerLanguage::IsOffered(code))
        return;
    // Stored before the manager is asked for, so the choice is kept even when no manager can be
    // made live.
    Oskel::PlayerLanguage::KeepChoice(code);
    if (Oskel::LocalizationManager::EnsureLive())
        Oskel::LocalizationManager::SetLanguage(code);
}

std::string LanguageChoice::Shown() {
    const std::string language = Oskel::LocalizationManager::CurrentLanguage();
    Oskel::LocalizationManager* manager = Oskel::LocalizationManager::instance();
    if (!manager || !manager->IsReady() || !Oskel::PlayerLanguage::IsOffered(language))
        return "en";
    return language;
}

void LanguageChoice::start() {
    showCurrent();
}

void LanguageChoice::update() {
    if (shownVersion_ != Oskel::LocalizationManager::LoadedVersion())
        showCurrent();
}

void LanguageChoice::showCurrent() {
    shownVersion_ = Oskel::LocalizationManager::LoadedVersion();
    const std::string shown = Shown();
    for (auto& [code, toggle] : toggles_) {
        // Set without notifying, so that marking a toggle never counts as a choice. The listener
        // does not run then, which is why the caption colour has to be set here as well.
        toggle->setIsOnWithoutNotify(code == shown);
        if (Engine::Text* caption = toggle->gameObject().getComponentInChildren<Engine::Text>())
            caption->setColor(code == shown ? Engine::Color::white() : kCaptionOff);
    }
}

} // namespace Cardora::App
