/*
 * Turns the children of a scroll view's content into pages by working out the container position
 * that shows each one, then moving the container between those positions. start has to find the
 * content and lay the pages out first; until then the position list is empty and page turns return
 * early. The wheel, the arrow calls and the end of a drag choose a page and hand it to LerpToPage,
 * which records the target, and update moves the container there frame by frame.
 */
#include "presentation/preview/ScrollSnapRect.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Cardora::Presentation {
namespace {

float squaredDistance(Engine::Vector2 a, Engine::Vector2 b) {
    Engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

bool ScrollSnapRect::IsHorizontal(bool scrollsHorizontally, bool scrollsVertically) {
    if (scrollsHorizontally == scrollsVertically)
        Engine::Log::warning(kConfusingDirection);
    return !(scrollsVertically && !scrollsHorizontally);
}

void ScrollSnapRect::start() {
    _scrollView = getComponent<Engine::ScrollView>();
    _container = _scrollView ? _scrollView->content() : nullptr;
    if (!_container) {
        Engine::Log::error("ScrollSnapRect on '" + gameObject().name() +
                           "' needs a scroll view with content");
        return;
    }
    // Counted once, here. Layout, clamping and the arrows all use this number, so a child added
    // later is no page until it is counted again.
    _pageCount = static_cast<int>(_container->childCount());
    using Direction = Engine::ScrollView::Direction;
    _horizontal = IsHorizontal(_scrollView->direction() == Direction::Horizontal,
                               _scrollView->direction() == Direction::Vertical);
    LayOutPages();
    SetPage(startingPage);
}

// Whole-number arithmetic throughout, so pages sit on whole pixels.
void ScrollSnapRect::LayOutPages() {
    if (!_container)
        return;
    Engine::Vector2 view = transform().size();
    const int size = static_cast<int>(_horizontal ? view.x : view.y);
    const int length = size * _pageCount;
    // A drag of a whole page or more is never a flick; it settles by position instead.
    _fastSwipeThresholdMaxLimit = size;

    Engine::RectTransform& container = _container->transform();
    // Along the pages the container is as long as all of them; across it fills the view.
    if (_horizontal)
        container.setAnchors({0.5f, 0}, {0.5f, 1});
    else
        container.setAnchors({0, 0.5f}, {1, 0.5f});
    container.setPivot({0.5f, 0.5f});
    const float half = static_cast<float>(length / 2);
    container.setSizeDelta(_horizontal ? Engine::Vector2{static_cast<float>(length), 0}
                                       : Engine::Vector2{0, static_cast<float>(length)});
    // This offset is half the whole length, not the position of a page, so a layout needs SetPage
    // after it, as in start.
    container.setAnchoredPosition(_horizontal ? Engine::Vector2{half, 0}
                                              : Engine::Vector2{0, half});

    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        // The page's centre measured from the container's centre. Three pages of 300 make a length
        // of 900 and centres at -300, 0 and 300.
        const float along = static_cast<float>(i * size + size / 2 - length / 2);
        Engine::RectTransform& page = _container->child(static_cast<std::size_t>(i))->transform();
        // Each page is placed from the container's middle along the direction.
        Engine::Vector2 min = page.anchorMin(), max = page.anchorMax();
        if (_horizontal) {
            page.setAnchors({0.5f, min.y}, {0.5f, max.y});
            page.setAnchoredPosition({along, 0});
        } else {
            page.setAnchors({min.x, 0.5f}, {max.x, 0.5f});
            page.setAnchoredPosition({0, -along});
        }
        Engine::Vector2 placed = page.anchoredPosition();
        // Shifting the container by the opposite of a page's offset brings that page into view, so
        // the three horizontal pages of 300 are shown at 300, 0 and -300.
        _pagePositions.push_back(placed * -1.0f);
    }
}

int ScrollSnapRect::clampedPage(int page) const {
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max keeps it at 0.
    return std::clamp(page, 0, std::max(0, _pageCount - 1));
}

void ScrollSnapRect::SetPage(int page) {
    if (_pagePositions.empty())
        return;
    page = clampedPage(page);
    setContainerPosition(_pagePositions[static_cast<std::size_t>(page)]);
    _currentPage = page;
    showArrows(page);
}

void ScrollSnapRect::LerpToPage(int page) {
    if (_pagePositions.empty())
        return;
    page = clampedPage(page);
    _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
    _lerp = true;
    // The snap takes over from the scroll view's own glide.
    if (_scrollView)
        _scrollView->stopMovement();
    // The page counts as current at once, before the animation arrives, so a second NextScreen
    // during the glide goes one page further.
    _currentPage = page;
    showArrows(page);
}

void ScrollSnapRect::NextScreen() {
    if (_currentPage + 1 != _pageCount)
        LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
    if (_currentPage - 1 >= 0)
        LerpToPage(_currentPage - 1);
}

void ScrollSnapRect::showArrows(int page) {
    if (LeftArrow)
        LeftArrow->setActive(page != 0);
    if (RightArrow)
        RightArrow->setActive(page + 1 != _pageCount);
}

void ScrollSnapRect::update() {
    if (!_lerp || !_container)
        return;
    // The share of the remaining way covered in this frame, capped at 1 so a long frame cannot
    // overshoot. At rate 10 and a frame of 0.02 seconds it is 0.2: 300 pixels left become 240,
    // then 192.
    const float t =
        std::clamp(std::min(decelerationRate * Engine::Time::deltaTime(), 1.0f), 0.0f, 1.0f);
    setContainerPosition(Engine::lerp(containerPosition(), _lerpTo, {t, t}));
    // Steps that shrink with the distance would hardly ever land exactly, so within half a pixel
    // (0.25 squared) the container is put on the target and the animation ends.
    if (squaredDistance(containerPosition(), _lerpTo) < 0.25f) {
        setContainerPosition(_lerpTo);
        _lerp = false;
        if (_scrollView)
            _scrollView->stopMovement();
    }
}

// The scroll view under it has moved the pages by the turn already; they settle on a whole
// page again, the next one once a whole notch has gathered.
void ScrollSnapRect::onScroll(Engine::PointerEventData& event) {
    const Engine::Vector2 notches = event.scrollDelta;
    const bool sideways = _horizontal && notches.x != 0;
    // Negative vertical scrolling counts towards later pages. Fractions add up: three events of
    // 0.4 reach 1.2 and turn one page.
    _wheelNotches += sideways ? notches.x : -notches.y;
    int page = _currentPage;
    if (_wheelNotches >= 1 || _wheelNotches <= -1) {
        page += _wheelNotches > 0 ? 1 : -1;
        // The surplus is dropped, so one large event also turns a single page.
        _wheelNotches = 0;
    }
    // Below a whole notch this is the current page, which pulls the content back into place. A
    // page past either end is clamped.
    LerpToPage(page);
}

void ScrollSnapRect::onBeginDrag(Engine::PointerEventData&) {
    // Stops the snap, otherwise update would keep pulling the container away from the drag.
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::onDrag(Engine::PointerEventData&) {
    // Just the first drag event records the start; later ones must not move it, or the distance
    // and time in onEndDrag would shrink.
    if (_dragging || !_container)
        return;
    _dragging = true;
    _timeStamp = Engine::Time::unscaledTime();
    _startPosition = containerPosition();
}

void ScrollSnapRect::onEndDrag(Engine::PointerEventData&) {
    if (!_container)
        return;
    Engine::Vector2 now = containerPosition();
    // Positive towards later pages.
    const float moved = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
    const double took = Engine::Time::unscaledTime() - _timeStamp;
    const float distance = std::fabs(moved);
    // With pages of 300 and the default thresholds, 150 pixels in 0.2 seconds turn a page, while
    // the same 150 in 0.5 seconds go to the nearest page.
    const bool flick = took < fastSwipeThresholdTime &&
                       distance > static_cast<float>(fastSwipeThresholdDistance) &&
                       distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (flick) {
        if (moved > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(nearestPage());
    }
    _dragging = false;
}

int ScrollSnapRect::nearestPage() const {
    Engine::Vector2 now = containerPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const float d = squaredDistance(_pagePositions[i], now);
        // Strictly less, so the earlier page wins a tie. Without positions the current page is
        // returned.
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// Needs a container; callers check it first, or check the page positions, which are filled only
// when there is one.
Engine::Vector2 ScrollSnapRect::containerPosition() const {
    return _container->transform().anchoredPosition();
}

void ScrollSnapRect::setContainerPosition(Engine::Vector2 position) {
    _container->transform().setAnchoredPosition(position);
}

} // namespace Cardora::Presentation
