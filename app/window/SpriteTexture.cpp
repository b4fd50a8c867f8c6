/*
 * Keeps one slot per mip level and fills a slot with a texture when drawing asks for that size.
 * Drawing picks a level, makes it from the kept pixels or from the file read again, and stamps the
 * slot with the current frame; dropUnused later frees what has too old a stamp. Sizes and slots
 * share their indexes and outlive the textures, which is what lets a dropped level be made again.
 */
#include "app/window/SpriteTexture.h"

#include "app/window/SpritePixels.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace Cardora::App {

PictureTexture::PictureTexture(RenderDevice& device, SDL_Texture* picture,
                               OwnedTexture::Opacity opacity, std::vector<LevelSize> sizes,
                               std::filesystem::path file, PixelImage decoded)
    : _renderer(device.renderer()), _lifetime(device.lifetime()), _drawn(device.drawnTextures()),
      _opacity(opacity), _sizes(std::move(sizes)), _file(std::move(file)),
      _decoded(std::move(decoded)) {
    if (_sizes.empty())
        _sizes.push_back({});
    // A missing size is taken from the texture itself, since the drawing scales are measured
    // against size 0.
    if (picture && _sizes[0].width <= 0)
        SDL_QueryTexture(picture, nullptr, nullptr, &_sizes[0].width, &_sizes[0].height);
    _slots.resize(_sizes.size());
    // Loading counts as drawing: a picture loaded for the next frame is not dropped first.
    _decodedAt = frameNow();
    _slots[0].lastDrawn = _decodedAt;
    if (picture)
        _slots[0].texture = std::make_unique<OwnedTexture>(picture, _lifetime, opacity);
    // Only a picture with a file can be remade, so only such a picture joins the list that drops
    // textures. The destructor tests the same condition and takes the pointer out before the
    // object is gone.
    if (!_file.empty())
        if (auto drawn = _drawn.lock())
            drawn->add(this);
}

PictureTexture::~PictureTexture() {
    if (!_file.empty())
        if (auto drawn = _drawn.lock())
            drawn->remove(this);
}

std::uint64_t PictureTexture::frameNow() const {
    auto drawn = _drawn.lock();
    return drawn ? drawn->frame() : 0;
}

bool PictureTexture::make(std::size_t index) {
    Slot& slot = _slots[index];
    if (slot.failed || _file.empty() || _lifetime.expired())
        return false;
    // The kept pixels serve one call only. The reset is needed because a moved-from image may
    // still hold its old width and height.
    PixelImage picture = std::move(_decoded);
    _decoded = {};
    if (picture.empty()) {
        std::string error;
        picture = readPicture(_file, &error);
        // A file whose picture has changed size is refused, because `_sizes` was worked out from
        // the old one.
        if (picture.empty() || picture.width != _sizes[0].width ||
            picture.height != _sizes[0].height) {
            Engine::Log::error("A sprite's picture could not be read again: " + _file.string() +
                               (error.empty() ? "" : " (" + error + ")"));
            slot.failed = true;
            return false;
        }
    }
    SDL_Texture* made = textureFromPixels(_renderer, mipLevel(std::move(picture), index));
    if (!made) {
        Engine::Log::error(std::string("A copy of a sprite could not be made: ") + SDL_GetError());
        slot.failed = true;
        return false;
    }
    slot.texture = std::make_unique<OwnedTexture>(made, _lifetime, _opacity);
    return true;
}

SpriteTexture::Level PictureTexture::forDrawnSize(float drawnWidth, float drawnHeight) {
    std::size_t index = chooseLevel(_sizes, drawnWidth, drawnHeight);
    // If the wanted level fails, level 0 stands in and is made below when absent. If level 0 was
    // the one that failed, the second call to make returns false at once.
    if (!_slots[index].texture && !make(index))
        index = 0;
    Slot& slot = _slots[index];
    if (!slot.texture && !make(index))
        return {};
    slot.lastDrawn = frameNow();
    // The first draw has what it needs; the pixels are not kept for later levels.
    _decoded = {};
    // For a 300x200 picture drawn from its 150x100 level both scales are 0.5, so a source
    // rectangle 40 wide on the picture is 20 wide on the level. The max keeps a zero size from
    // dividing by zero.
    const LevelSize size = _sizes[index];
    return {slot.texture->get(),
            static_cast<float>(size.width) / static_cast<float>(std::max(1, _sizes[0].width)),
            static_cast<float>(size.height) / static_cast<float>(std::max(1, _sizes[0].height))};
}

SDL_Texture* PictureTexture::picture() const {
    return _slots[0].texture ? _slots[0].texture->get() : nullptr;
}

std::size_t PictureTexture::texturesMade() const {
    return static_cast<std::size_t>(std::count_if(
        _slots.begin(), _slots.end(), [](const Slot& slot) { return slot.texture != nullptr; }));
}

bool PictureTexture::dropUnused(std::uint64_t staleUpTo) {
    bool dropped = false;
    // The limit is inclusive: with `staleUpTo` at 100, a stamp of 100 is dropped and 101 stays.
    // The kept pixels have a stamp of their own, apart from the levels.
    if (!_decoded.empty() && _decodedAt <= staleUpTo) {
        _decoded = {};
        dropped = true;
    }
    for (Slot& slot : _slots)
        if (slot.texture && slot.lastDrawn <= staleUpTo) {
            slot.texture.reset();
            dropped = true;
        }
    return dropped;
}

SDL_Texture* textureFromPixels(SDL_Renderer* renderer, const PixelImage& pixels) {
    if (pixels.empty())
        return nullptr;
    // The surface only borrows the pixels for the upload.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace Cardora::App
