#pragma once

// A text label drawn in a font at a size, aligned inside its rectangle.

#include "platform/Graphic.h"

#include <string>

namespace Engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Text : public Graphic {
public:
    Text() { setRaycastTarget(false); }

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    const std::string& font() const { return _font; }
    void setFont(std::string font) { _font = std::move(font); }
    int fontSize() const { return _fontSize; }
    void setFontSize(int size) { _fontSize = size; }
    bool bold() const { return _bold; }
    void setBold(bool bold) { _bold = bold; }
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    std::string _font = "DejaVuSans";
    int _fontSize = 36;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::Center;
};

} // namespace Engine
