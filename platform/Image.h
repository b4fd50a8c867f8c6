#pragma once

// An image widget: shows a sprite (or the override sprite when one is set) stretched over its
// rectangle, tinted by its colour. Without a sprite it draws a plain tinted rectangle.

#include "platform/Graphic.h"
#include "platform/Resources.h"

#include <memory>

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    const SpriteRef& sprite() const { return _sprite; }
    void setSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    const SpriteRef& overrideSprite() const { return _overrideSprite; }
    void setOverrideSprite(SpriteRef sprite) { _overrideSprite = std::move(sprite); }
    // What is drawn: the override sprite when set, otherwise the sprite.
    const SpriteRef& activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    bool preserveAspect() const { return _preserveAspect; }
    void setPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    Type type() const { return _type; }
    void setType(Type type) { _type = type; }

private:
    SpriteRef _sprite;
    SpriteRef _overrideSprite;
    bool _preserveAspect = false;
    Type _type = Type::Simple;
};

} // namespace Engine
