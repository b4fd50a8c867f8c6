#pragma once

// The textures a sprite is drawn with. A picture drawn smaller than it is comes from the level
// of its mip chain closest to the drawn size (see MipChain); each level becomes a texture only
// when it is first drawn, and no copy of its pixels stays once it is one. Textures not drawn
// for a while are dropped and made again from the file when next drawn (see DrawnTextures).
//
// Two kinds: a PictureTexture has textures of its own; a card's picture is a cell of its
// folder's atlas (see CardAtlas), whose pages it shares with the other cards.

#include "app/window/MipChain.h"
#include "app/window/RenderDevice.h"

#include <filesystem>
#include <vector>

namespace Cardora::App {

class SpriteTexture {
public:
    struct Level {
        SDL_Texture* texture = nullptr; // null once the renderer is gone
        // Level pixels per picture pixel on each side, for mapping source rectangles.
        float scaleX = 1;
        float scaleY = 1;
        // Where the picture lies on a texture it shares with others (an atlas page).
        bool shared = false;
        SDL_FRect cell{};

        // The source rectangle to draw the picture with: null for a texture of its own.
        const SDL_FRect* source() const { return shared ? &cell : nullptr; }
    };

    virtual ~SpriteTexture() = default;

    // The level to draw when the picture covers `drawnWidth` x `drawnHeight` pixels (see
    // chooseLevel), made into a texture now if it is not one. A level that cannot be made
    // falls back to the picture's own texture when there is one, else to no texture.
    virtual Level forDrawnSize(float drawnWidth, float drawnHeight) = 0;
    // Whether the picture can be drawn: its renderer is still there.
    virtual bool available() const = 0;
    // The full-size picture's own texture, when it is one right now.
    virtual SDL_Texture* picture() const = 0;
    virtual bool opaque() const = 0;
    virtual std::size_t levelCount() const = 0;
    // How many of its levels are textures now.
    virtual std::size_t texturesMade() const = 0;
};

class PictureTexture : public SpriteTexture, public DrawnTextures::Member {
public:
    // Takes ownership of `picture` (level 0, made on the device). `sizes` runs from the picture
    // down the chain. `file` is where the pixels come from again; without one the texture is
    // never dropped. `decoded` is the picture's pixels, kept until the first draw makes the
    // level it needs from them (or until dropped unused).
    PictureTexture(RenderDevice& device, SDL_Texture* picture, OwnedTexture::Opacity opacity,
                   std::vector<LevelSize> sizes, std::filesystem::path file = {},
                   PixelImage decoded = {});
    ~PictureTexture() override;
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    Level forDrawnSize(float drawnWidth, float drawnHeight) override;
    bool available() const override { return !_lifetime.expired(); }
    SDL_Texture* picture() const override;
    bool opaque() const override { return _opacity == OwnedTexture::Opacity::Opaque; }
    std::size_t levelCount() const override { return _sizes.size(); }
    std::size_t texturesMade() const override;
    bool dropUnused(std::uint64_t staleUpTo) override;
    // Whether the decoded pixels are still kept, waiting for the first draw.
    bool keepsPixels() const { return !_decoded.empty(); }

private:
    struct Slot {
        std::unique_ptr<OwnedTexture> texture;
        std::uint64_t lastDrawn = 0;
        bool failed = false; // could not be made; not tried again
    };
    // Makes level `index` into a texture; false when it cannot be.
    bool make(std::size_t index);
    std::uint64_t frameNow() const;

    SDL_Renderer* _renderer;
    std::weak_ptr<void> _lifetime;
    std::weak_ptr<DrawnTextures> _drawn;
    OwnedTexture::Opacity _opacity;
    std::vector<LevelSize> _sizes;
    std::vector<Slot> _slots; // one per size
    std::filesystem::path _file;
    PixelImage _decoded;
    std::uint64_t _decodedAt = 0; // frame the pixels were kept from
};

// Makes a linear-filtered, alpha-blended texture of straight-alpha RGBA pixels; null (with
// SDL's error set) when the renderer cannot make one.
SDL_Texture* textureFromPixels(SDL_Renderer* renderer, const PixelImage& pixels);

} // namespace Cardora::App
