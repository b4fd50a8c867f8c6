/*
 * Turns sprite paths into sprites that carry their textures, and answers drawing code's questions
 * about them. A path inside a card folder is first looked up in that folder's atlas; other paths,
 * and cards the atlas cannot give, are decoded from a picture file. Atlases are held through weak
 * pointers, so the provider shares a living one between loads without keeping it alive. The free
 * functions reach a sprite's texture through one cast and give a neutral answer when it has none.
 */
#include "app/window/SdlSpriteProvider.h"

#include "app/window/SpritePixels.h"
#include "platform/Log.h"

#include <algorithm>
#include <iterator>

namespace Cardora::App {
namespace {

// More levels than any picture halves into before reaching the smallest side.
constexpr int kUnlimitedLevels = 32;

} // namespace

SdlSpriteProvider::SdlSpriteProvider(RenderDevice& device, std::filesystem::path assets)
    : _device(&device), _lifetime(device.lifetime()), _assets(std::move(assets)) {}

Engine::SpriteRef SdlSpriteProvider::load(const std::string& path) {
    if (_lifetime.expired())
        return nullptr;
    // The test looks two levels up, so only files directly inside a card folder qualify:
    // "Sprites/Cards/Fire/Imp" has the folder "Sprites/Cards/Fire", whose parent matches, while
    // "Sprites/Cards/Back" goes straight to loadPicture.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.parent_path() == kCardFolder)
        if (Engine::SpriteRef card = loadCard(path))
            return card;
    return loadPicture(path);
}

Engine::SpriteRef SdlSpriteProvider::loadCard(const std::string& path) {
    const std::filesystem::path relative(path);
    const std::string folder = relative.parent_path().string();
    if (_withoutCards.count(folder))
        return nullptr;
    // Indexing creates an empty entry for a new folder. Empty and expired weak pointers both lock
    // to null, so a first load and a load after the atlas has gone take the same path.
    std::shared_ptr<CardAtlas> atlas = _atlases[folder].lock();
    if (!atlas) {
        atlas = CardAtlas::open(*_device, _assets / folder);
        if (!atlas) {
            _withoutCards.insert(folder);
            return nullptr;
        }
        _atlases[folder] = atlas;
    }
    const std::optional<std::size_t> cell = atlas->find(relative.filename().string());
    if (!cell)
        return nullptr;
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    sprite->width = atlas->size(*cell).width;
    sprite->height = atlas->size(*cell).height;
    // The sizes are read before this line because the move leaves `atlas` null.
    sprite->texture = std::make_shared<AtlasCellTexture>(std::move(atlas), *cell);
    return sprite;
}

Engine::SpriteRef SdlSpriteProvider::loadPicture(const std::string& path) {
    const std::filesystem::path file = _assets / (path + ".png");
    std::string error;
    PixelImage picture = readPicture(file, &error);
    if (picture.empty()) {
        if (!std::filesystem::exists(file))
            Engine::Log::warning("Sprite not found: " + path);
        else
            Engine::Log::error("Sprite '" + path + "' could not be read: " + error);
        return nullptr;
    }
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    sprite->width = picture.width;
    sprite->height = picture.height;
    Engine::readSliceBorders(_assets / (path + ".slice"), *sprite);

    const auto opacity = allPixelsOpaque(picture) ? OwnedTexture::Opacity::Opaque
                                                  : OwnedTexture::Opacity::Translucent;
    const float borders[] = {sprite->borderLeft, sprite->borderBottom, sprite->borderRight,
                             sprite->borderTop};
    // One positive border is enough to make the picture sliced, and only then do the borders limit
    // its chain.
    const bool sliced =
        std::any_of(std::begin(borders), std::end(borders), [](float b) { return b > 0; });
    const int maxLevels =
        sliced ? exactLevelLimit(picture.width, picture.height, borders) : kUnlimitedLevels;
    // Comes before the upload, so the full-size texture and any kept pixels both hold the result;
    // an opaque picture has nothing transparent to fill.
    if (opacity == OwnedTexture::Opacity::Translucent)
        bleedIntoTransparent(picture);
    SDL_Texture* texture = textureFromPixels(_device->renderer(), picture);
    if (!texture) {
        Engine::Log::error("Sprite '" + path + "' could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    std::vector<LevelSize> sizes = chainSizes(picture.width, picture.height, maxLevels);
    // The picture is kept only while the first draw may still want a smaller level of it.
    PixelImage keep = sizes.size() > 1 ? std::move(picture) : PixelImage{};
    sprite->texture = std::make_shared<PictureTexture>(*_device, texture, opacity, std::move(sizes),
                                                       file, std::move(keep));
    return sprite;
}

SpriteTexture* spriteTextureOf(const Engine::Sprite& sprite) {
    // Only this folder's providers put textures into sprites, always as SpriteTexture.
    return static_cast<SpriteTexture*>(sprite.texture.get());
}

bool hasPicture(const Engine::Sprite& sprite) {
    const SpriteTexture* textures = spriteTextureOf(sprite);
    return textures && textures->available();
}

SDL_Texture* textureOf(const Engine::Sprite& sprite) {
    const SpriteTexture* textures = spriteTextureOf(sprite);
    return textures ? textures->picture() : nullptr;
}

SpriteTexture::Level textureFor(const Engine::Sprite& sprite, float drawnWidth, float drawnHeight) {
    SpriteTexture* textures = spriteTextureOf(sprite);
    return textures ? textures->forDrawnSize(drawnWidth, drawnHeight) : SpriteTexture::Level{};
}

bool isOpaque(const Engine::Sprite& sprite) {
    const SpriteTexture* textures = spriteTextureOf(sprite);
    return textures && textures->opaque();
}

Engine::SpriteRef makeTextureSprite(RenderDevice& device, SDL_Texture* texture,
                                    const std::string& path) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    SDL_QueryTexture(texture, nullptr, nullptr, &sprite->width, &sprite->height);
    // With no file given, this texture cannot be remade and so is never dropped for being unused.
    // It is marked translucent without a look at its pixels, so isOpaque answers false for it.
    sprite->texture =
        std::make_shared<PictureTexture>(device, texture, OwnedTexture::Opacity::Translucent,
                                         std::vector<LevelSize>{{sprite->width, sprite->height}});
    return sprite;
}

} // namespace Cardora::App
