#pragma once

// Labels whose texts code composes from the text catalogue (a caption with the product name in
// it, the panels of the stand-in services), kept in the player's language: each label is set
// when added, and again when it is shown or the language has changed since.
//
//     auto* texts = dialog.addComponent<Engine::CatalogTexts>();
//     texts->add(*title, [] { return Engine::TextCatalog::get("consent.save", "Save"); });
//
// A label added this way with a size of its own also shrinks to fit its rectangle, since a
// translation runs longer than the English the layout was made for. Put the component on an
// object that holds the labels (or on one that lives as long): a label that is gone is skipped.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class CatalogTexts : public Component {
public:
    using Compose = std::function<std::string()>;

    // The smallest size a long text shrinks to, as a share of the label's size.
    static constexpr float MinFontScale = 0.6f;

    Text* add(Text& label, Compose compose) {
        label.setText(compose());
        if (!label.bestFit() && label.fontSize() > 0)
            label.setBestFit(
                static_cast<int>(std::ceil(static_cast<float>(label.fontSize()) * MinFontScale)));
        _labels.push_back({Handle<Text>(&label), std::move(compose)});
        _version = TextCatalog::version();
        return &label;
    }

    // Whether the label's text is one this component sets.
    bool holds(const Text& label) const {
        for (const Entry& entry : _labels)
            if (entry.label.get() == &label)
                return true;
        return false;
    }

    // Sets every label again from the catalogue.
    void refresh() {
        _version = TextCatalog::version();
        for (const Entry& entry : _labels)
            if (Text* label = entry.label.get())
                label->setText(entry.compose());
    }

protected:
    void onEnable() override { refreshIfChanged(); }
    void update() override { refreshIfChanged(); }

private:
    struct Entry {
        Handle<Text> label;
        Compose compose;
    };

    void refreshIfChanged() {
        if (_version != TextCatalog::version())
            refresh();
    }

    std::vector<Entry> _labels;
    std::uint64_t _version = 0;
};

} // namespace Engine
