/*
 * Turns resource paths into sprites and text. loadSprite() asks its cache, then checks the path,
 * then asks the provider, and keeps the answer until the cache is cleared or the provider
 * replaced. loadText() has no cache and goes to the disk on each call. The headless provider reads
 * a picture's size and borders but no pixels.
 */
#include "platform/Resources.h"

#include "platform/Application.h"
#include "platform/FileRead.h"
#include "platform/Log.h"

#include <array>
#include <fstream>
#include <sstream>

namespace Engine {

std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // The 24 bytes end just after the height: signature, length and type of the first chunk, width
    // at 16, height at 20. A shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[static_cast<std::size_t>(i)] != signature[i])
            return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 01 2C is 300.
    auto big = [&](std::size_t at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) |
                                (header[at + 2] << 8) | header[at + 3]);
    };
    return std::make_pair(big(16), big(20));
}

void readSliceBorders(const std::filesystem::path& file, Sprite& sprite) {
    std::ifstream in(file);
    if (!in)
        return;
    // Read into locals first, so a file that fails at the third number leaves the sprite's borders
    // untouched.
    float left = 0, bottom = 0, right = 0, top = 0;
    if (!(in >> left >> bottom >> right >> top) || left < 0 || bottom < 0 || right < 0 || top < 0) {
        Log::warning("Ignored unreadable slice borders: " + file.string());
        return;
    }
    sprite.borderLeft = left;
    sprite.borderBottom = bottom;
    sprite.borderRight = right;
    sprite.borderTop = top;
}

SpriteRef HeadlessSpriteProvider::load(const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    if (_assets.empty()) {
        sprite->width = 100;
        sprite->height = 100;
        return sprite;
    }
    auto size = readPngSize(_assets / (path + ".png"));
    if (!size)
        return nullptr;
    sprite->width = size->first;
    sprite->height = size->second;
    readSliceBorders(_assets / (path + ".slice"), *sprite);
    return sprite;
}

// Starts with an empty assets path, so loadSprite() returns placeholders until a provider is set.
Resources::Resources()
    : _provider(std::make_unique<HeadlessSpriteProvider>(std::filesystem::path{})) {}
Resources::~Resources() = default;

void Resources::setSpriteProvider(std::unique_ptr<SpriteProvider> provider) {
    _provider = std::move(provider);
    // The cached sprites, and the remembered misses, came from the old provider. Sprites still
    // held elsewhere live on through their shared pointers.
    _sprites.clear();
}

// Resource paths name files inside the assets folder; anything that could climb out of it is
// refused rather than opened.
static bool isSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    // Compares whole path parts: "a/../b" is refused although it would stay inside the folder,
    // while "a..b" passes.
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

SpriteRef Resources::loadSprite(const std::string& path) {
    if (auto it = _sprites.find(path); it != _sprites.end())
        return it->second;
    SpriteRef sprite = isSafeResourcePath(path) ? _provider->load(path) : nullptr;
    _sprites[path] = sprite; // missing sprites are remembered too
    return sprite;
}

std::filesystem::path Resources::pathOf(const std::string& relative) const {
    return Application::assetsPath() / relative;
}

std::optional<std::string> Resources::loadText(const std::string& name) const {
    if (!isSafeResourcePath(name))
        return std::nullopt;
    for (const std::string& candidate : {name + ".json", name + ".txt", name}) {
        const std::filesystem::path file = pathOf(candidate);
        // With an error code, exists() reports a failure instead of throwing, and the candidate
        // counts as absent.
        std::error_code error;
        if (!std::filesystem::exists(file, error))
            continue;
        std::string why;
        std::optional<std::string> text = readRegularFile(file, kMaxReadFileBytes, &why);
        if (!text)
            Log::error("Resources: " + why);
        // The first candidate that exists settles the result: an unreadable ".json" is logged and
        // gives nullopt, without a try at ".txt".
        return text;
    }
    return std::nullopt;
}

} // namespace Engine
