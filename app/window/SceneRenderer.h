#pragma once

// Draws the engine's scenes into a renderer: the reference canvas letterboxed into the output,
// then every loaded scene in drawing order, each root and its children in order (later on
// top), skipping inactive objects. Roots carrying a Canvas are ordered by its sorting order;
// equal orders keep the scenes' order.
//
// What is drawn:
//  - Image: its active sprite stretched over its rectangle (fitted when preserveAspect;
//    nine-sliced when Sliced and the sprite has borders), tinted by colour × the enclosing
//    CanvasGroups' alpha, darkened while its object's Button is pressed and faded while the
//    button is not interactable. Without a sprite, a tinted rectangle; a sprite that has no
//    picture (not loaded by this window) draws nothing.
//    Pictures drawn smaller than they are come from their mip chain's closest larger level.
//  - Text: SDL_ttf at the size it appears (its size times the canvas scale and its own
//    scale, snapped), wrapped to its width, aligned, tinted.
//  - ParticleEffect: every particle as the effect's sprite, additive, fading with age.
//  - ScrollView: its subtree is clipped to its rectangle.
// Everything is drawn where its transform's drawnToWorld() puts it (shifted by the drawing
// offsets of flights); clipping, like hit-testing, keeps the logical rectangles.

#include "app/window/Letterbox.h"
#include "app/window/QuadPainter.h"
#include "app/window/RenderDevice.h"
#include "app/window/TextCache.h"
#include "platform/Resources.h"

#include <filesystem>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class ParticleEffect;
class Runtime;
class Text;
} // namespace Engine

namespace Cardora::App {

class SceneRenderer {
public:
    static constexpr SDL_Color kBarColor{28, 28, 32, 255};   // letterbox bars
    static constexpr SDL_Color kCanvasColor{0, 0, 0, 255};   // canvas where nothing is drawn
    static constexpr float kPressedShade = 200.0f / 255.0f;  // a pressed button's image
    static constexpr float kDisabledShade = 200.0f / 255.0f; // a non-interactable button's
    static constexpr float kDisabledAlpha = 128.0f / 255.0f;

    SceneRenderer(RenderDevice& device, std::filesystem::path assets);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Where the canvas goes in the current output; the camera input should use.
    CanvasPlacement placement() const;
    // Clears the output and draws every loaded scene. Does not present.
    void draw(Engine::Runtime& runtime);

    TextCache& texts() { return _texts; }

private:
    struct Clip {
        SDL_Rect rect;
    };
    void drawObject(Engine::GameObject& object, float parentAlpha, const Clip& clip);
    void drawImage(const Engine::Image& image, float alpha, float shade);
    // `solid`: drawn without blending (an opaque picture, untinted alpha).
    void drawSprite(const Engine::Sprite& sprite, const Engine::Image& image,
                    const Engine::Affine2D& toPixels, SDL_Color tint, bool solid);
    void drawSliced(const Engine::Sprite& sprite, Engine::Rect area,
                    const Engine::Affine2D& toPixels, SDL_Color tint, bool solid);
    void drawText(const Engine::Text& text, float alpha);
    void drawParticles(Engine::ParticleEffect& effect, float alpha);
    Engine::SpriteRef particleSprite(const std::string& spritePath);
    void applyClip(const SDL_Rect& rect);

    RenderDevice* _device;
    QuadPainter _painter;
    TextCache _texts;
    Engine::Runtime* _runtime = nullptr;
    CanvasPlacement _placement;
    Engine::Affine2D _worldToPixels;
    std::vector<Engine::GameObject*> _roots; // reused each frame
    Engine::SpriteRef _fallbackParticle;
};

} // namespace Cardora::App
