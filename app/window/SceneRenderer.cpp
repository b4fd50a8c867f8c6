/*
 * Draws the loaded scenes of a runtime onto a device, one frame per call of draw. That call works
 * out where the canvas sits, paints the background, sorts the root objects and walks each tree
 * depth first, so children cover their parents; alpha and the clip rectangle are handed down the
 * tree. Images, texts and particles build a map from local units to pixels and pass rectangles to
 * the painter. The drawing helpers read _placement, _worldToPixels and _runtime, which draw sets
 * first, so they must run inside it.
 */
#include "app/window/SceneRenderer.h"

#include "app/window/SdlSpriteProvider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Cardora::App {
namespace {

// A root with no canvas, or with a disabled one, sorts as order 0 among the others.
int sortingOrderOf(const Engine::GameObject& root) {
    const auto* canvas = root.getComponent<Engine::Canvas>();
    return canvas && canvas->enabled() ? canvas->sortingOrder() : 0;
}

// Whole pixels around a rectangle; coordinates far off screen (a runaway scale) are clamped so
// the integer arithmetic stays in range.
SDL_Rect roundedRect(const Engine::Rect& r) {
    auto pixel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f)));
    };
    const int x0 = pixel(r.x);
    const int y0 = pixel(r.y);
    const int x1 = pixel(r.x + r.width);
    const int y1 = pixel(r.y + r.height);
    // The size comes from the rounded edges, so x 10.4 with width 10.4 spans 10 to 21 and is 11
    // wide. At least one pixel remains, which keeps the rectangle from being empty for SDL.
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// A soft round dot: what particles look like when their sprite is missing.
SDL_Texture* makeDotTexture(SDL_Renderer* renderer) {
    constexpr int kSize = 32;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // SDL gives the pitch in bytes; the loop indexes 4-byte pixels.
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1, with the middle of the dot at 0.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Squaring softens the rim: halfway out the falloff is 0.5 and the alpha 64. The
            // colour stays white even where alpha is 0, so the tint alone colours the dot and
            // filtering does not darken its edge.
            const auto alpha = static_cast<Uint32>(std::lround(falloff * falloff * 255));
            pixels[y * pitch + x] = (alpha << 24) | 0x00ffffffu;
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// How many renderer pixels one local unit covers along each local axis.
Engine::Vector2 pixelsPerUnit(const Engine::Affine2D& m) {
    // (a, b) is where one unit along local x lands and (c, d) one along local y; their lengths do
    // not change with rotation. A quarter turn at scale 2 still gives 2 on both axes.
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

// The mode stays on the texture, which several images may share, so it is set before drawing and
// not assumed. Without blending the pixels are simply overwritten, which is correct when the
// result is fully opaque.
void useBlending(SDL_Texture* texture, bool solid) {
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// An object's own scale snapped to eighths of an octave: text is rendered at that size, so a
// label under a scaled parent stays sharp while a growing or pulsing one reuses a few
// renderings (stretched by at most 4.5%) instead of making one each frame.
float quantisedScale(float scale) {
    constexpr float kStepsPerOctave = 8;
    // Written as a negated comparison so that NaN is caught too; zero, negative and infinite
    // scales also fall back to 1, as the logarithm needs a positive finite value.
    if (!(scale > 1e-3f) || !std::isfinite(scale))
        return 1;
    // A scale of 1.3 has a logarithm of about 0.379, which snaps to 3/8 and gives about 1.297.
    return std::exp2(std::round(std::log2(scale) * kStepsPerOctave) / kStepsPerOctave);
}

} // namespace

SceneRenderer::SceneRenderer(RenderDevice& device, std::filesystem::path assets)
    : _device(&device), _painter(device.renderer()), _texts(device, std::move(assets)) {
    // The list is a member that draw clears and refills, so its storage is reused from frame to
    // frame.
    _roots.reserve(64);
}

SceneRenderer::~SceneRenderer() = default;

// Uses the runtime's current canvas size, not one derived from the output, so bars appear when the
// two shapes differ.
CanvasPlacement SceneRenderer::placement() const {
    int width = 0, height = 0;
    _device->outputSize(width, height);
    return placeCanvas(width, height, Engine::Runtime::currentCanvasSize());
}

void SceneRenderer::draw(Engine::Runtime& runtime) {
    SDL_Renderer* renderer = _device->renderer();
    _runtime = &runtime;
    _placement = placement();
    _worldToPixels = _placement.worldToPixelTransform();

    SDL_RenderSetClipRect(renderer, nullptr);
    // Background colours replace what was there instead of blending with the last frame.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect canvas = roundedRect(_placement.viewport);
    // True when the rounded canvas leaves a strip on some side. Without bars a single clear covers
    // everything; with them the output is cleared in the bar colour and the canvas painted over
    // it.
    const bool bars = canvas.x > 0 || canvas.y > 0 || canvas.w < _placement.outputWidth ||
                      canvas.h < _placement.outputHeight;
    if (bars) {
        SDL_SetRenderDrawColor(renderer, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawColor(renderer, kCanvasColor.r, kCanvasColor.g, kCanvasColor.b,
                           kCanvasColor.a);
    if (bars)
        SDL_RenderFillRect(renderer, &canvas);
    else
        SDL_RenderClear(renderer);
    // Nothing spills into the bars, whatever lies outside the reference canvas.
    applyClip(canvas);

    _roots.clear();
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder()) {
        if (!scene->isLoaded())
            continue;
        for (const auto& root : scene->roots())
            _roots.push_back(root.get());
    }
    // Sorting runs across all scenes, so a root with order 5 in an early scene covers one with
    // order 0 in a later scene. The sort must be stable: roots of equal order keep the scene and
    // root order they were gathered in.
    std::stable_sort(_roots.begin(), _roots.end(), [](const auto* a, const auto* b) {
        return sortingOrderOf(*a) < sortingOrderOf(*b);
    });
    for (Engine::GameObject* root : _roots)
        drawObject(*root, 1, Clip{canvas});

    SDL_RenderSetClipRect(renderer, nullptr);
    // Both caches are told that the frame is over after the last object is drawn, once no texture
    // of this frame is needed any more.
    _texts.endFrame();
    _device->drawnTextures()->endFrame(SDL_GetTicks64());
}

void SceneRenderer::applyClip(const SDL_Rect& rect) {
    SDL_RenderSetClipRect(_device->renderer(), &rect);
}

void SceneRenderer::drawObject(Engine::GameObject& object, float parentAlpha, const Clip& clip) {
    if (!object.activeSelf())
        return;
    // The first pass collects group alpha, button state and scroll view before anything is drawn,
    // so the order of the components does not matter. Group alpha multiplies down the tree: 0.5
    // inside 0.5 gives 0.25.
    float alpha = parentAlpha;
    // Button shading applies to the images on this same object; its texts and children are drawn
    // without it.
    float buttonShade = 1;
    float buttonAlpha = 1;
    const Engine::ScrollView* scroll = nullptr;
    for (const auto& component : object.components()) {
        if (!component->enabled())
            continue;
        if (auto* group = dynamic_cast<const Engine::CanvasGroup*>(component.get())) {
            alpha *= group->alpha();
        } else if (auto* button = dynamic_cast<const Engine::Button*>(component.get())) {
            if (!button->interactable()) {
                buttonShade = kDisabledShade;
                buttonAlpha = kDisabledAlpha;
            } else if (button->isPressed()) {
                buttonShade = kPressedShade;
            }
        } else if (auto* view = dynamic_cast<const Engine::ScrollView*>(component.get())) {
            scroll = view;
        }
    }
    if (alpha <= 0) // a faded-out group hides its whole subtree
        return;

    for (const auto& component : object.components()) {
        if (!component->enabled())
            continue;
        Engine::Component* c = component.get();
        if (auto* image = dynamic_cast<const Engine::Image*>(c))
            drawImage(*image, alpha * buttonAlpha, buttonShade);
        else if (auto* text = dynamic_cast<const Engine::Text*>(c))
            drawText(*text, alpha);
        else if (auto* effect = dynamic_cast<Engine::ParticleEffect*>(c))
            drawParticles(*effect, alpha);
    }

    // The object's own graphics were drawn under the outer clip; the narrower one is for the
    // children.
    Clip inner = clip;
    if (scroll) {
        // Finds the upright pixel box around the four corners, which may be rotated and whose y
        // order is reversed by the mapping. The extreme starting values give way to the first
        // corner.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const Engine::Vector3& corner : object.transform().worldCorners()) {
            const Engine::Vector2 p = _worldToPixels.apply(corner.xy());
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        const SDL_Rect own = roundedRect({minX, minY, maxX - minX, maxY - minY});
        // Intersecting with the inherited clip keeps a nested scroll view inside its outer one.
        // Returning here is fine because the renderer's clip has not been changed yet.
        if (!SDL_IntersectRect(&clip.rect, &own, &inner.rect))
            return; // the viewport is off screen: nothing inside it shows
        applyClip(inner.rect);
    }
    for (const auto& child : object.children())
        drawObject(*child, alpha, inner);
    // The clip is renderer state, so it is put back for the siblings drawn next.
    if (scroll)
        applyClip(clip.rect);
}

void SceneRenderer::drawImage(const Engine::Image& image, float alpha, float shade) {
    Engine::Color color = image.color();
    // Shade darkens the colour and leaves alpha alone; a disabled button's transparency arrives
    // through the alpha argument.
    color.r *= shade;
    color.g *= shade;
    color.b *= shade;
    const SDL_Color tint = toSdlColor(color, alpha);
    if (tint.a == 0)
        return;
    const Engine::RectTransform& transform = image.transform();
    const Engine::Affine2D toPixels = _worldToPixels * transform.drawnToWorld();
    const Engine::SpriteRef& sprite = image.activeSprite();
    // An image without a sprite is a flat rectangle in its colour, while one whose sprite has no
    // picture draws nothing.
    if (!sprite) {
        _painter.fill(transform.rect(), toPixels, tint);
        return;
    }
    // Blending can be skipped when the tint is opaque as well as the picture: an opaque picture
    // faded to half still has to mix with what lies below.
    if (hasPicture(*sprite))
        drawSprite(*sprite, image, toPixels, tint, tint.a == 255 && isOpaque(*sprite));
}

void SceneRenderer::drawSprite(const Engine::Sprite& sprite, const Engine::Image& image,
                               const Engine::Affine2D& toPixels, SDL_Color tint, bool solid) {
    Engine::Rect area = image.transform().rect();
    // A sliced image whose sprite has no borders has nothing to keep unstretched and is drawn as a
    // plain one.
    const bool hasBorders = sprite.borderLeft > 0 || sprite.borderRight > 0 ||
                            sprite.borderTop > 0 || sprite.borderBottom > 0;
    if (image.type() == Engine::Image::Type::Sliced && hasBorders) {
        drawSliced(sprite, area, toPixels, tint, solid);
        return;
    }
    if (image.preserveAspect() && sprite.width > 0 && sprite.height > 0 && area.height > 0) {
        // Fitted inside the rectangle, keeping the pivot where it is.
        const float spriteAspect =
            static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        const Engine::Vector2 pivot = image.transform().pivot();
        // A square sprite in a 200 x 100 rectangle becomes 100 wide. The 100 left over is split by
        // the pivot: x moves by 50 for a pivot of 0.5 and by 0 for a pivot of 0.
        if (area.width / area.height > spriteAspect) {
            const float width = area.height * spriteAspect;
            area.x += (area.width - width) * pivot.x;
            area.width = width;
        } else {
            const float height = area.width / spriteAspect;
            area.y += (area.height - height) * pivot.y;
            area.height = height;
        }
    }
    const Engine::Vector2 perUnit = pixelsPerUnit(toPixels);
    // The level is chosen by the pixels covered after fitting, so it must come after the aspect
    // step.
    const SpriteTexture::Level level =
        textureFor(sprite, area.width * perUnit.x, area.height * perUnit.y);
    useBlending(level.texture, solid);
    _painter.drawTexture(level.texture, level.source(), area, toPixels, tint);
}

void SceneRenderer::drawSliced(const Engine::Sprite& sprite, Engine::Rect area,
                               const Engine::Affine2D& toPixels, SDL_Color tint, bool solid) {
    int textureWidth = sprite.width, textureHeight = sprite.height;
    if (textureWidth <= 0 || textureHeight <= 0)
        SDL_QueryTexture(textureOf(sprite), nullptr, nullptr, &textureWidth, &textureHeight);
    const auto sw = static_cast<float>(textureWidth);
    const auto sh = static_cast<float>(textureHeight);
    // Borders wider than the picture are cut to its size, so a slice does not sample outside it.
    const float left = std::min(sprite.borderLeft, sw), right = std::min(sprite.borderRight, sw);
    const float bottom = std::min(sprite.borderBottom, sh), top = std::min(sprite.borderTop, sh);
    // One sprite pixel is one world unit; borders shrink together when the rectangle is
    // smaller than they are.
    const float fitX =
        left + right > area.width && left + right > 0 ? area.width / (left + right) : 1;
    // Borders of 20 and 20 in a rectangle 30 high give 0.75: both are drawn 15 high and the middle
    // row shrinks to nothing.
    const float fitY =
        bottom + top > area.height && bottom + top > 0 ? area.height / (bottom + top) : 1;
    const float xs[4] = {area.x, area.x + left * fitX, area.x + area.width - right * fitX,
                         area.x + area.width};
    const float ys[4] = {area.y, area.y + bottom * fitY, area.y + area.height - top * fitY,
                         area.y + area.height};
    // The level is picked by the scale the borders are drawn at; a side without borders is
    // simply stretched.
    const Engine::Vector2 perUnit = pixelsPerUnit(toPixels);
    // With borders, a picture 64 wide at 2 pixels per unit asks for 128 pixels however wide the
    // rectangle is, because its corners are not stretched.
    const float drawnWidth = left + right > 0 ? sw * fitX * perUnit.x : area.width * perUnit.x;
    const float drawnHeight = bottom + top > 0 ? sh * fitY * perUnit.y : area.height * perUnit.y;
    const SpriteTexture::Level level = textureFor(sprite, drawnWidth, drawnHeight);
    useBlending(level.texture, solid);
    // Sliced pictures only have levels where their borders are whole pixels, so these stay
    // exact at every level.
    const float kx = level.scaleX, ky = level.scaleY;
    // Borders are in pixels of the full picture and are scaled to the chosen level: at scale 0.5 a
    // border of 20 ends at 10.
    const float us[4] = {0, left * kx, (sw - right) * kx, sw * kx};
    // Texture rows run top-down: the bottom row of cells samples the bottom of the picture.
    const float vs[4] = {sh * ky, (sh - bottom) * ky, top * ky, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // vs falls as the row rises, so vs[row + 1] is the upper edge of the source cell and
            // the difference gives a positive height.
            const Engine::Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const SDL_FRect source{us[col], vs[row + 1], us[col + 1] - us[col],
                                   vs[row] - vs[row + 1]};
            // Cells vanish where a border is 0 or where the borders use up the rectangle.
            if (cell.width <= 0 || cell.height <= 0 || source.w <= 0 || source.h <= 0)
                continue;
            _painter.drawTexture(level.texture, &source, cell, toPixels, tint);
        }
}

void SceneRenderer::drawText(const Engine::Text& text, float alpha) {
    if (text.text().empty())
        return;
    const SDL_Color tint = toSdlColor(text.color(), alpha);
    if (tint.a == 0)
        return;
    // Rendered at the size it appears on screen: the canvas scale times the object's own scale
    // (snapped, see quantisedScale). Rotation only turns the rendered texture.
    const Engine::RectTransform& transform = text.transform();
    const Engine::Affine2D toPixels = _worldToPixels * transform.drawnToWorld();
    const Engine::Vector2 perUnit = pixelsPerUnit(transform.localToWorld());
    // The larger axis decides, so a text scaled unevenly is not rendered too small for its longer
    // direction. The canvas scale is multiplied in unsnapped.
    const float scale = _placement.camera.scale * quantisedScale(std::max(perUnit.x, perUnit.y));
    const Engine::Rect area = transform.rect();
    const auto alignment = static_cast<int>(text.alignment());
    // Alignment values run row by row from the top left: 5 gives column 2 and row 1, the right
    // edge at middle height.
    const int column = alignment % 3, row = alignment / 3;
    TextStyle style;
    style.font = text.font();
    style.bold = text.bold();
    // A label with best fit is drawn at the size at which its text fits its rectangle.
    style.pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(Engine::drawnFontSize(text)) * scale)));
    // Wrapping is measured in rendered pixels, so it uses the same scale as the font size.
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(area.width * scale)));
    style.align = column == 0   ? LineAlign::Left
                  : column == 1 ? LineAlign::Center
                                : LineAlign::Right;
    const TextCache::Rendered* rendered = _texts.render(text.text(), style);
    if (!rendered)
        return;
    // Back to local units, because toPixels enlarges the rectangle again: 100 rendered pixels at
    // scale 2 become 50 units. What snapping changed is made up here by a slight stretch.
    const float width = static_cast<float>(rendered->width) / scale;
    const float height = static_cast<float>(rendered->height) / scale;
    const float x = column == 0   ? area.x
                    : column == 1 ? area.x + (area.width - width) / 2
                                  : area.x + area.width - width;
    const float y = row == 0   ? area.y + area.height - height
                    : row == 1 ? area.y + (area.height - height) / 2
                               : area.y;
    _painter.drawTexture(rendered->texture, nullptr, {x, y, width, height}, toPixels, tint);
}

Engine::SpriteRef SceneRenderer::particleSprite(const std::string& spritePath) {
    if (Engine::SpriteRef sprite = _runtime->resources().loadSprite(spritePath))
        if (hasPicture(*sprite))
            return sprite;
    // The dot is made on first need and kept. If that fails the result is null and the next call
    // tries again.
    if (!_fallbackParticle)
        if (SDL_Texture* dot = makeDotTexture(_device->renderer()))
            _fallbackParticle = makeTextureSprite(*_device, dot, "particle dot");
    return _fallbackParticle;
}

void SceneRenderer::drawParticles(Engine::ParticleEffect& effect, float alpha) {
    if (effect.particles().empty())
        return;
    const Engine::SpriteRef sprite = particleSprite(effect.sprite);
    if (!sprite)
        return;
    // One level for the whole effect, fitting its largest particle.
    float largest = 0;
    for (const Engine::Particle& particle : effect.particles())
        largest = std::max(largest, particle.size);
    // The canvas scale is the same on both axes, so x stands for both.
    const float drawn = largest * pixelsPerUnit(_worldToPixels).x;
    SDL_Texture* texture = textureFor(*sprite, drawn, drawn).texture;
    if (!texture)
        return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    // Particles live in world space; they follow their object's drawing offset.
    const Engine::Vector2 shift = effect.transform().totalDrawOffset();
    for (const Engine::Particle& particle : effect.particles()) {
        // A lifetime of zero counts as already over, which gives a fade of 0 and draws nothing.
        // Otherwise the fade is linear: age 1.5 of 2 leaves 0.25.
        const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
        const float fade = std::clamp(1 - life, 0.0f, 1.0f);
        // The rightmost map applies first: the particle turns around its own centre, moves to its
        // place in the world, and is then mapped to pixels. Swapping the first two would swing it
        // around the world origin.
        const Engine::Affine2D toPixels = _worldToPixels *
                                          Engine::Affine2D::translation(particle.position + shift) *
                                          Engine::Affine2D::rotationDegrees(particle.rotation);
        // The square is centred on the local origin, the point the rotation turns around.
        const float half = particle.size / 2;
        _painter.drawTexture(texture, nullptr, {-half, -half, particle.size, particle.size},
                             toPixels, toSdlColor(effect.startColor, alpha * fade));
    }
    // The sprite is shared with images that draw it normally.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

} // namespace Cardora::App
