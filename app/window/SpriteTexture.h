#pragma once

// The textures of one sprite: its picture at full size, and the smaller levels of its mip
// chain for drawing it small. The levels' pixels are made when the sprite loads, but each
// becomes a texture only the first time it is drawn (then its pixels are dropped), so a card
// that is only ever drawn at one size holds one extra texture, not a whole chain.

#include "app/window/MipChain.h"
#include "app/window/RenderDevice.h"

#include <vector>

namespace Cardora::App {

class SpriteTexture {
public:
    // Takes ownership of `picture`, made on `renderer`, whose lifetime token is `lifetime`.
    SpriteTexture(SDL_Renderer* renderer, std::weak_ptr<void> lifetime, SDL_Texture* picture,
                  OwnedTexture::Opacity opacity, std::vector<PixelImage> smallerLevels = {});

    struct Level {
        SDL_Texture* texture = nullptr; // null once the renderer is gone
        // Level pixels per picture pixel on each side, for mapping source rectangles.
        float scaleX = 1;
        float scaleY = 1;
    };

    // The full-size picture.
    SDL_Texture* picture() const { return _picture.get(); }
    bool opaque() const { return _picture.opaque(); }
    // The level to draw when the picture covers `drawnWidth` x `drawnHeight` pixels (see
    // chooseLevel), made into a texture now if it is not one yet. A level that cannot become
    // a texture falls back to the picture.
    Level forDrawnSize(float drawnWidth, float drawnHeight);

    std::size_t levelCount() const { return _sizes.size(); }
    // How many levels are textures so far, the picture included.
    std::size_t texturesMade() const;

private:
    struct Smaller {
        PixelImage pixels; // emptied once made into a texture
        std::unique_ptr<OwnedTexture> texture;
    };

    SDL_Renderer* _renderer;
    std::weak_ptr<void> _lifetime;
    OwnedTexture _picture;
    std::vector<LevelSize> _sizes; // level 0 first
    std::vector<Smaller> _smaller; // level 1 first
};

// Makes a linear-filtered, alpha-blended texture of straight-alpha RGBA pixels; null (with
// SDL's error set) when the renderer cannot make one.
SDL_Texture* textureFromPixels(SDL_Renderer* renderer, const PixelImage& pixels);

} // namespace Cardora::App
