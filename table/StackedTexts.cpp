/*
 * Stacks paragraphs in a column by their estimated heights and does so again when a text changes.
 * Adding a paragraph only records it; layOut is what places the column, and update runs it when a
 * text differs from the one last recorded. Paragraphs are held by pointer and must outlive their
 * entries.
 */
#include "table/StackedTexts.h"

#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "table/SceneWidgets.h"

#include <algorithm>

namespace Cardora::App {

void StackedTexts::add(Engine::Text& paragraph, float gapAfter) {
    entries_.push_back({&paragraph, gapAfter, paragraph.text()});
}

void StackedTexts::layOut() {
    std::vector<float> heights;
    heights.reserve(entries_.size());
    float texts = 0, gaps = 0;
    for (Entry& entry : entries_) {
        const float width = entry.text->transform().sizeDelta().x;
        heights.push_back(
            SceneWidgets::estimateTextHeight(entry.text->text(), width, entry.text->fontSize()));
        texts += heights.back();
        gaps += entry.gapAfter;
        entry.laidOut = entry.text->text();
    }
    if (entries_.empty())
        return;
    // The first paragraph's own position fixes the top, so laying out again does not make the
    // column drift.
    float top = entries_.front().text->transform().anchoredPosition().y;
    if (content_) {
        content_->setSizeDelta({content_->sizeDelta().x, texts + gaps});
        top = texts + gaps;
    } else if (floor_ && texts > 0 && top - texts - gaps < *floor_) {
        // Each paragraph keeps its share of the room; its text shrinks to fit it.
        const float share = std::max(0.0f, top - *floor_ - gaps) / texts;
        // With a top of 1000, a floor of 400, texts of 800 and gaps of 40, the share is (600 - 40)
        // / 800 = 0.7. A height of 300 becomes 210, the gaps keep their size and the column ends
        // on the floor.
        for (float& height : heights)
            height *= share;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Engine::RectTransform& rect = entries_[i].text->transform();
        rect.setAnchoredPosition({rect.anchoredPosition().x, top});
        rect.setSizeDelta({rect.sizeDelta().x, heights[i]});
        top -= heights[i] + entries_[i].gapAfter;
    }
}

void StackedTexts::update() {
    for (const Entry& entry : entries_)
        if (entry.text->text() != entry.laidOut) {
            layOut();
            return;
        }
}

} // namespace Cardora::App
