#pragma once

// A paged scroll view. It sits on the object of a ScrollView; every child of the view's
// content is one page, as wide as the view (or as tall, when the view scrolls vertically).
// A drag ends on a whole page: a short quick flick turns one page, anything else settles on
// the nearest one. A wheel turns a page for each whole notch. Optional arrows show when a page
// lies before or after the current one.
//
//     auto* pages = view->addComponent<Presentation::ScrollSnapRect>();
//     pages->LeftArrow = left;     // shown unless on the first page
//     pages->RightArrow = right;   // shown unless on the last page

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <vector>

namespace Engine {
class ScrollView;
}

namespace Cardora::Presentation {

class ScrollSnapRect : public Engine::Component,
                       public Engine::BeginDragHandler,
                       public Engine::DragHandler,
                       public Engine::EndDragHandler,
                       public Engine::ScrollHandler {
public:
    int startingPage = 0;
    // A drag shorter than this (seconds) may count as a flick...
    float fastSwipeThresholdTime = 0.3f;
    // ...when it moved more than this many pixels (and less than a page).
    int fastSwipeThresholdDistance = 100;
    // Speed of the snap animation.
    float decelerationRate = 10;
    Engine::GameObject* LeftArrow = nullptr;
    Engine::GameObject* RightArrow = nullptr;

    static constexpr const char* kConfusingDirection =
        "Confusing setting of horizontal/vertical direction. Default set to horizontal.";

    // Sizes the container to hold every page and places the pages side by side, the container
    // at its middle (start does this, then shows startingPage).
    void LayOutPages();
    // Jumps to a page (clamped to the pages there are).
    void SetPage(int page);
    // Animates to a page (clamped the same way).
    void LerpToPage(int page);
    // For the arrows: one page on, or back; nothing past either end.
    void NextScreen();
    void PreviousScreen();

    void onBeginDrag(Engine::PointerEventData& event) override;
    void onDrag(Engine::PointerEventData& event) override;
    void onEndDrag(Engine::PointerEventData& event) override;
    void onScroll(Engine::PointerEventData& event) override;

    // Pages run vertically only when the view scrolls vertically alone; scrolling both ways or
    // neither is logged and taken as horizontal.
    static bool IsHorizontal(bool scrollsHorizontally, bool scrollsVertically);

    int pageCount() const { return _pageCount; }
    int currentPage() const { return _currentPage; }
    bool horizontal() const { return _horizontal; }
    bool isAnimating() const { return _lerp; }
    int fastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }
    // The content's position that shows each page.
    const std::vector<Engine::Vector2>& pagePositions() const { return _pagePositions; }

protected:
    void start() override;
    void update() override;

private:
    void showArrows(int page);
    int clampedPage(int page) const;
    int nearestPage() const;
    Engine::Vector2 containerPosition() const;
    void setContainerPosition(Engine::Vector2 position);

    Engine::ScrollView* _scrollView = nullptr;
    Engine::GameObject* _container = nullptr;
    int _fastSwipeThresholdMaxLimit = 0;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Engine::Vector2 _lerpTo{0, 0};
    std::vector<Engine::Vector2> _pagePositions;
    bool _dragging = false;
    // Wheel notches towards later pages not yet turned into a page (a touchpad sends fractions).
    float _wheelNotches = 0;
    double _timeStamp = 0;
    Engine::Vector2 _startPosition{0, 0};
};

} // namespace Cardora::Presentation
