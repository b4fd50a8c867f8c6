/*
 * Writes a label from its composer at start, then polls the text catalog's version on each update
 * and composes again only when it has changed.
 */
#include "table/ComposedText.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

namespace Cardora::App {

ComposedText* ComposedText::Attach(Engine::Text& text, std::function<std::string()> compose) {
    auto* composed = text.gameObject().addComponent<ComposedText>();
    composed->compose = std::move(compose);
    return composed;
}

void ComposedText::start() {
    write();
}

void ComposedText::update() {
    if (writtenFor_ != Engine::TextCatalog::version())
        write();
}

void ComposedText::write() {
    // Recorded even when the label or composer is missing, so a composer set afterwards waits for
    // the next version change.
    writtenFor_ = Engine::TextCatalog::version();
    if (auto* text = getComponent<Engine::Text>(); text && compose)
        text->setText(compose());
}

} // namespace Cardora::App
