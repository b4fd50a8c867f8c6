#pragma once

// Arranges the active children in a grid of fixed cells, filled row by row from a start
// corner, with a fixed number of columns.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

class TableLayout : public Component {
public:
    Corner startCorner = Corner::UpperLeft;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 1;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;

    // Places the children now; also done every frame.
    void arrange();

protected:
    void lateUpdate() override { arrange(); }
    void onEnable() override { arrange(); }
};

} // namespace Engine
