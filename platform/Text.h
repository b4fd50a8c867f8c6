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
    // Shrink to fit: with a floor above 0 the label is drawn at the largest size from
    // fontSize() down to the floor at which it fits its rectangle (platform/TextFit.h); 0, the
    // default, draws it at fontSize() always.
    int bestFitMinSize() const { return _bestFitMinSize; }
    bool bestFit() const { return _bestFitMinSize > 0; }
    void setBestFit(int minSize) { _bestFitMinSize = minSize > 0 ? minSize : 0; }

private:
    std::string _text;
    std::string _font = "DejaVuSans";
    int _fontSize = 36;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::Center;
    int _bestFitMinSize = 0;
};

class GameObject;

// Puts a label with that text, size, colour and weight on the object.
Text* addText(GameObject& object, std::string text, int size, Color color, bool bold = false);

} // namespace Engine
