#pragma once

// Lays a table out for the shape of the canvas. The piles and cards live under one content
// object the size of the portrait design. On a canvas of the design's shape, or a taller one,
// the content stays as designed, hung under the top bar; on a wide canvas it is scaled up
// uniformly and centred between a left column (clock, score and moves) and a right column (the
// buttons, stacked), so the cards are as large as the height allows. The bars' objects move
// between the two arrangements.
//
// Scale and offset are uniform, so every rule that reads world positions and the world size of
// the reference slot stays right; after a change the card spacing and the hints are measured
// again. A change that arrives during a drag or a hint flight waits until it has ended.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

#include <vector>

namespace Cardora::Controller {
class CardLogic;
class HintManager;
} // namespace Cardora::Controller

namespace Engine {
class Runtime;
}

namespace Cardora::App {

// Where a rectangle sits in its parent.
struct Placement {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 anchoredPosition{0, 0};
    Engine::Vector2 sizeDelta{100, 100};

    // A fixed size at one anchor point.
    static Placement fixed(Engine::Vector2 anchor, Engine::Vector2 pivot, Engine::Vector2 position,
                           Engine::Vector2 size) {
        return {anchor, anchor, pivot, position, size};
    }
    // A child placed at a position measured from the parent's bottom-left corner.
    static Placement at(Engine::Vector2 position, Engine::Vector2 size) {
        return fixed({0, 0}, {0.5f, 0.5f}, position, size);
    }
    // The placement a rectangle has now.
    static Placement of(const Engine::RectTransform& rect);
    // Anchors, pivot and size; the anchored position too unless `keepPosition`.
    void applyTo(Engine::RectTransform& rect, bool keepPosition = false) const;
};

enum class TableArrangement { Portrait, Landscape };

// Where the design's content lands on a canvas: world = offset + scale * design position.
struct TableFit {
    TableArrangement arrangement = TableArrangement::Portrait;
    float scale = 1;
    Engine::Vector2 offset{0, 0};
};

inline constexpr float kSideColumnWidth = 340; // each side column of a landscape table
inline constexpr float kLandscapeMargin = 16;  // around the content of a landscape table

// The arrangement for a canvas: landscape when it gives larger cards than the design does, with
// `landscapeContent` (the part of the design that must stay in view: the piles and the room
// their columns need) as large as fits between the side columns, centred and hung from the top.
TableFit fitTable(Engine::Vector2 canvas, Engine::Rect landscapeContent);

class TableFrame : public Engine::Component {
public:
    // The scaled object that holds the piles and cards; the size of the design.
    void setContent(Engine::RectTransform& content);
    // The part of the design a landscape table keeps in view (see fitTable).
    void setLandscapeContent(Engine::Rect content);
    // The controller whose card spacing and hints follow the scale.
    void setGame(Controller::CardLogic& logic, Controller::HintManager& hints);
    // An object that moves between the two arrangements; it takes its place at once. With
    // `keepPosition` the session keeps the anchored position (the button bar, raised above an
    // ad banner).
    void arrange(Engine::RectTransform& object, Placement portrait, Placement landscape,
                 bool keepPosition = false);

    const TableFit& fit() const { return _fit; }
    bool isLandscape() const { return _fit.arrangement == TableArrangement::Landscape; }
    // Lays the table out for the current canvas now, or once no drag or hint flight runs.
    void relayout();
    bool isRelayoutPending() const { return _pending; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Arranged {
        Engine::RectTransform* object; // a part of this table: it lives as long as the frame
        Placement portrait;
        Placement landscape;
        bool keepPosition;
    };

    bool busy() const;
    // Places everything for the current canvas; `measure` also refreshes the game's spacing.
    void apply(bool measure);

    Engine::RectTransform* _content = nullptr;
    Engine::Rect _landscapeContent{0, 200, 1080, 1520};
    Engine::Handle<Controller::CardLogic> _logic;
    Engine::Handle<Controller::HintManager> _hints;
    std::vector<Arranged> _arranged;
    TableFit _fit;
    bool _pending = false;
    Engine::Runtime* _runtime = nullptr;
    Engine::ListenerId _listener = 0;
};

} // namespace Cardora::App
