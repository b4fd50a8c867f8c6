#pragma once

// Resources by path, as the game names them ("Sprites/Cards/classic/heart12"). Sprites come
// through a provider: the window's loads pixels, the headless one only knows which pictures
// exist. A missing resource is none (null), never a crash. Text assets (settings) are read
// from "<assets>/<name>.json" or "<assets>/<name>".

#include "platform/Math.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct Sprite {
    std::string path;
    int width = 0;  // pixels
    int height = 0; // pixels
    // Nine-slice borders in pixels (left, bottom, right, top); zero for plain pictures.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // The window's texture for this sprite; empty in headless runs.
    std::shared_ptr<void> texture;
};
using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteProvider {
public:
    virtual ~SpriteProvider() = default;
    virtual SpriteRef load(const std::string& path) = 0;
};

// Knows sprites by the PNG files under the assets folder; without an assets folder every
// path is a placeholder sprite, so headless tests need no generated art.
class HeadlessSpriteProvider : public SpriteProvider {
public:
    explicit HeadlessSpriteProvider(std::filesystem::path assets) : _assets(std::move(assets)) {}
    SpriteRef load(const std::string& path) override;

private:
    std::filesystem::path _assets;
};

class Resources {
public:
    Resources();
    ~Resources();

    void setSpriteProvider(std::unique_ptr<SpriteProvider> provider);
    SpriteRef loadSprite(const std::string& path);
    std::optional<std::string> loadText(const std::string& name) const;
    std::filesystem::path pathOf(const std::string& relative) const;
    void clearCache() { _sprites.clear(); }

private:
    std::unique_ptr<SpriteProvider> _provider;
    std::map<std::string, SpriteRef> _sprites;
};

// Reads nine-slice margins ("left bottom right top" in pixels) from the file beside a picture
// into the sprite; a missing file leaves it unsliced, a malformed one is logged and ignored.
void readSliceBorders(const std::filesystem::path& file, Sprite& sprite);

// Reads the width and height of a PNG file from its header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file);

} // namespace Engine
