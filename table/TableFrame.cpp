#include "table/TableFrame.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/HintManager.h"
#include "platform/Runtime.h"

#include <algorithm>

namespace Cardora::App {

Placement Placement::of(const Engine::RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(),
            rect.sizeDelta()};
}

void Placement::applyTo(Engine::RectTransform& rect, bool keepPosition) const {
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setSizeDelta(sizeDelta);
    if (!keepPosition)
        rect.setAnchoredPosition(anchoredPosition);
}

TableFit fitTable(Engine::Vector2 canvas, Engine::Rect content) {
    const Engine::Vector2 design = Engine::Runtime::referenceCanvasSize();
    TableFit fit;
    // The design keeps its size; a wider canvas centres it, a taller one hangs it from the top
    // bar and gives its columns the room below.
    fit.offset = {(canvas.x - design.x) / 2, canvas.y - design.y};
    if (content.width <= 0 || content.height <= 0)
        return fit;
    const float roomWidth = canvas.x - 2 * (kSideColumnWidth + kLandscapeMargin);
    const float roomHeight = canvas.y - 2 * kLandscapeMargin;
    const float scale = std::min(roomWidth / content.width, roomHeight / content.height);
    if (!(scale > 1))
        return fit;
    fit.arrangement = TableArrangement::Landscape;
    fit.scale = scale;
    fit.offset = {canvas.x / 2 - scale * (content.x + content.width / 2),
                  canvas.y - kLandscapeMargin - scale * (content.y + content.height)};
    return fit;
}

void TableFrame::setContent(Engine::RectTransform& content) {
    _content = &content;
    apply(false);
}

void TableFrame::setLandscapeContent(Engine::Rect content) {
    _landscapeContent = content;
    apply(false);
}

void TableFrame::setGame(Controller::CardLogic& logic, Controller::HintManager& hints) {
    _logic = &logic;
    _hints = &hints;
}

void TableFrame::arrange(Engine::RectTransform& object, Placement portrait, Placement landscape,
                         bool keepPosition) {
    _arranged.push_back({&object, portrait, landscape, keepPosition});
    (isLandscape() ? landscape : portrait).applyTo(object, keepPosition);
}

void TableFrame::awake() {
    _runtime = Engine::Runtime::current();
    if (_runtime)
        _listener = _runtime->canvasChanged().addListener([this](Engine::Vector2) { relayout(); });
    // The game measures its card spacing as it wakes after this, from the placed content.
    apply(false);
}

void TableFrame::onDestroy() {
    if (_runtime && _listener)
        _runtime->canvasChanged().removeListener(_listener);
    _listener = 0;
}

void TableFrame::update() {
    if (_pending && !busy())
        apply(true);
}

void TableFrame::relayout() {
    _pending = true;
    if (!busy())
        apply(true);
}

bool TableFrame::busy() const {
    // A dragged card follows the pointer by world offsets, and a hint flies between world
    // positions taken at its start: both would miss if the table moved under them.
    if (Controller::HintManager* hints = _hints.get(); hints && hints->IsHintProcess)
        return true;
    if (Controller::CardLogic* logic = _logic.get())
        return std::any_of(logic->CardsArray.begin(), logic->CardsArray.end(),
                           [](const Controller::Card* card) { return card && card->IsDragging(); });
    return false;
}

void TableFrame::apply(bool measure) {
    _pending = false;
    _fit = fitTable(Engine::Runtime::currentCanvasSize(), _landscapeContent);
    if (_content) {
        const Engine::Vector2 design = Engine::Runtime::referenceCanvasSize();
        _content->setFixed({0, 0}, {0, 0}, _fit.offset, design);
        _content->setLocalScale({_fit.scale, _fit.scale, 1});
    }
    const bool landscape = isLandscape();
    for (const Arranged& entry : _arranged)
        (landscape ? entry.landscape : entry.portrait).applyTo(*entry.object, entry.keepPosition);
    if (!measure)
        return;
    // The cards keep their places on the content; what the game measured in world units (the
    // spacing of its piles, the positions of its hints) is measured again.
    Controller::CardLogic* logic = _logic.get();
    if (!logic)
        return;
    logic->InitializeSpacesDictionary();
    if (Controller::HintManager* hints = _hints.get(); hints && logic->IsGameStarted)
        hints->UpdateAvailableForDragCards(Controller::HintMode::Normal);
}

} // namespace Cardora::App
