/*
 * Turns local rectangles into SDL draw calls. drawTexture and fill first drop what would not show,
 * then ask isAxisAligned which way to go: aligned rectangles go through pixelRect, which snaps
 * them to whole pixels, and the others are sent as two triangles with unsnapped corners.
 * drawTexture leaves the blend mode to its caller, while fill sets the one it needs.
 */
#include "app/window/QuadPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Cardora::App {
namespace {

constexpr float kAxisEpsilon = 1e-4f;

// b and c carry the part of one axis that leaks into the other. A half turn leaves both near zero
// and counts as aligned, coming out as two flips; a quarter turn does not and is drawn as
// triangles.
bool isAxisAligned(const Engine::Affine2D& m) {
    return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
}

Uint8 toByte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The pixel rectangle of an axis-aligned map, and which way the picture is mirrored.
SDL_FRect pixelRect(Engine::Rect area, const Engine::Affine2D& m, SDL_RendererFlip& flip) {
    // Without rotation two opposite corners define the whole rectangle; their order after mapping
    // shows the mirroring.
    const Engine::Vector2 p0 = m.apply(area.min());
    const Engine::Vector2 p1 = m.apply(area.max());
    int mirrored = SDL_FLIP_NONE;
    if (p1.x < p0.x)
        mirrored |= SDL_FLIP_HORIZONTAL;
    if (p1.y > p0.y) // local y up normally lands on pixel y down
        mirrored |= SDL_FLIP_VERTICAL;
    flip = static_cast<SDL_RendererFlip>(mirrored);
    // Edges snapped to whole pixels, so rectangles that share an edge (the cells of a sliced
    // picture) meet without a seam at any scale, and pictures keep crisp borders.
    const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
    const float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
    // The size is taken from the snapped edges: 10.4 to 20.6 becomes 10 to 21, and a neighbour
    // starting at 20.6 starts at 21 too.
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

SDL_Color toSdlColor(Engine::Color color, float alpha) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a * alpha)};
}

void QuadPainter::drawTexture(SDL_Texture* texture, const SDL_FRect* source, Engine::Rect area,
                              const Engine::Affine2D& toPixels, SDL_Color tint) {
    // A null texture is accepted and draws nothing, so callers may pass on one that could not be
    // had.
    if (!texture || tint.a == 0 || area.width <= 0 || area.height <= 0)
        return;
    if (isAxisAligned(toPixels)) {
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        const SDL_FRect target = pixelRect(area, toPixels, flip);
        // These values stay on the texture after the call, and textures are shared, so they are
        // set before every plain copy.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (source) {
            // Whole pixels of the source: the plain copy takes integer source rectangles.
            const SDL_Rect whole{
                static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
                static_cast<int>(std::lround(source->w)), static_cast<int>(std::lround(source->h))};
            if (whole.w <= 0 || whole.h <= 0)
                return;
            SDL_RenderCopyExF(_renderer, texture, &whole, &target, 0, nullptr, flip);
        } else {
            SDL_RenderCopyExF(_renderer, texture, nullptr, &target, 0, nullptr, flip);
        }
        return;
    }
    // Triangle vertices take texture coordinates from 0 to 1, so the size is needed: a source at x
    // 32, 64 wide, in a texture 128 wide runs from 0.25 to 0.75.
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    const SDL_FRect src =
        source ? *source : SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const float u0 = src.x / static_cast<float>(width);
    const float u1 = (src.x + src.w) / static_cast<float>(width);
    const float v0 = src.y / static_cast<float>(height);
    const float v1 = (src.y + src.h) / static_cast<float>(height);
    auto vertex = [&](float x, float y, float u, float v) {
        const Engine::Vector2 p = toPixels.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, tint, {u, v}};
    };
    // Local bottom-left, top-left, top-right, bottom-right; texture rows run top-down.
    const std::array<SDL_Vertex, 4> corners{
        vertex(area.x, area.y, u0, v1), vertex(area.x, area.y + area.height, u0, v0),
        vertex(area.x + area.width, area.y + area.height, u1, v0),
        vertex(area.x + area.width, area.y, u1, v1)};
    // The two triangles share the diagonal from bottom-left to top-right.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, corners.data(), 4, kIndices, 6);
}

void QuadPainter::fill(Engine::Rect area, const Engine::Affine2D& toPixels, SDL_Color color) {
    if (color.a == 0 || area.width <= 0 || area.height <= 0)
        return;
    // The blend mode is renderer state, and SceneRenderer::draw switches it off to paint the
    // background, so it is set again here.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (isAxisAligned(toPixels)) {
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        const SDL_FRect target = pixelRect(area, toPixels, flip);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(_renderer, &target);
        return;
    }
    auto vertex = [&](float x, float y) {
        const Engine::Vector2 p = toPixels.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, color, {0, 0}};
    };
    const std::array<SDL_Vertex, 4> corners{
        vertex(area.x, area.y), vertex(area.x, area.y + area.height),
        vertex(area.x + area.width, area.y + area.height), vertex(area.x + area.width, area.y)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // With no texture the vertex colour alone fills the shape, and the texture coordinates of 0
    // have no effect.
    SDL_RenderGeometry(_renderer, nullptr, corners.data(), 4, kIndices, 6);
}

} // namespace Cardora::App
