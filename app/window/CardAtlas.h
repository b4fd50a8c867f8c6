#pragma once

// The pictures of one folder of card art (a style's 52 faces, the backs) as cells of a few
// large textures instead of a texture each. Every level of the mip chain is a set of pages of
// its own, so a card drawn small still comes from a level at most twice its drawn size, and
// each level's pages are made only when a card is first drawn at that level: the folder's
// pictures are read again (on a few threads), halved to the level and packed, and no copy of
// the pixels stays. Pages of a level not drawn for a while are dropped (see DrawnTextures).
//
// A cell keeps a gutter of its own edge pixels around it (see AtlasLayout), so a card drawn
// from a page looks as it would from a texture of its own.

#include "app/window/AtlasLayout.h"
#include "app/window/SpriteTexture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {

class CardAtlas : public DrawnTextures::Member {
public:
    static constexpr int kGutter = 2;
    static constexpr int kLargestPage = 2048;

    // The atlas of every picture ("<name>.png") in `folder`, read only when first drawn; null
    // when the folder has none.
    static std::shared_ptr<CardAtlas> open(RenderDevice& device,
                                           const std::filesystem::path& folder);
    ~CardAtlas() override;
    CardAtlas(const CardAtlas&) = delete;
    CardAtlas& operator=(const CardAtlas&) = delete;

    // The cell of the picture with this name (no extension), if the folder has it.
    std::optional<std::size_t> find(const std::string& name) const;
    LevelSize size(std::size_t cell) const { return _members[cell].sizes[0]; }
    std::size_t levelCount(std::size_t cell) const { return _members[cell].sizes.size(); }
    std::size_t cellCount() const { return _members.size(); }

    SpriteTexture::Level forDrawnSize(std::size_t cell, float drawnWidth, float drawnHeight);
    bool available() const { return !_lifetime.expired(); }
    // The layout of a level's pages, and how many pages are textures now (all levels).
    const AtlasLayout& layout(std::size_t level) const { return _levels[level].layout; }
    std::size_t levels() const { return _levels.size(); }
    std::size_t pagesMade() const;

    bool dropUnused(std::uint64_t staleUpTo) override;

private:
    struct Member {
        std::string name;
        std::filesystem::path file;
        std::vector<LevelSize> sizes;
    };
    struct Level {
        AtlasLayout layout;
        std::vector<std::unique_ptr<OwnedTexture>> pages;
        std::uint64_t lastDrawn = 0;
        bool failed = false;
    };

    CardAtlas(RenderDevice& device, std::vector<Member> members);
    bool make(std::size_t level);
    std::uint64_t frameNow() const;

    SDL_Renderer* _renderer;
    std::weak_ptr<void> _lifetime;
    std::weak_ptr<DrawnTextures> _drawn;
    std::vector<Member> _members;
    std::vector<Level> _levels;
};

// A card's picture: one cell of its folder's atlas.
class AtlasCellTexture : public SpriteTexture {
public:
    AtlasCellTexture(std::shared_ptr<CardAtlas> atlas, std::size_t cell)
        : _atlas(std::move(atlas)), _cell(cell) {}

    Level forDrawnSize(float drawnWidth, float drawnHeight) override {
        return _atlas->forDrawnSize(_cell, drawnWidth, drawnHeight);
    }
    bool available() const override { return _atlas->available(); }
    SDL_Texture* picture() const override { return nullptr; }
    bool opaque() const override { return false; } // cards have round corners
    std::size_t levelCount() const override { return _atlas->levelCount(_cell); }
    // The pages it shares, of every level made.
    std::size_t texturesMade() const override { return _atlas->pagesMade(); }
    CardAtlas& atlas() const { return *_atlas; }
    std::size_t cell() const { return _cell; }

private:
    std::shared_ptr<CardAtlas> _atlas;
    std::size_t _cell;
};

} // namespace Cardora::App
