#pragma once

// Draws rectangles of local space through an affine map to renderer pixels: textured or
// filled, tinted, at any rotation or scale. Rectangles that stay axis-aligned on screen (most
// of them: cards, piles, buttons) take SDL's plain copy; the rest become two triangles.

#include "platform/Math.h"

#include <SDL.h>

namespace Cardora::App {

class QuadPainter {
public:
    explicit QuadPainter(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Draws `source` (texture pixels, origin top-left; null for the whole texture) of the
    // texture over `area`, a rectangle in local space with y up, mapped by `toPixels`. The
    // texture's own blend mode applies.
    void drawTexture(SDL_Texture* texture, const SDL_FRect* source, Engine::Rect area,
                     const Engine::Affine2D& toPixels, SDL_Color tint);
    // Fills `area` with a colour, alpha-blended.
    void fill(Engine::Rect area, const Engine::Affine2D& toPixels, SDL_Color color);

private:
    SDL_Renderer* _renderer;
};

// An engine colour as 8-bit SDL colour, with the alpha multiplied by `alpha`.
SDL_Color toSdlColor(Engine::Color color, float alpha = 1);

} // namespace Cardora::App
