/*
 * Serves cards as rectangles of shared page textures, building a mip level's pages on first use.
 * open lists the folder's pictures and the constructor packs every level from their sizes, so
 * layouts are fixed before a page is made. forDrawnSize picks a level and calls make when that
 * level has no pages; dropUnused clears them again, and a later draw rebuilds them from the files.
 * A cell number is an index both into the sorted _members and into the cells of each level's
 * layout, so the two must stay in step.
 */
#include "app/window/CardAtlas.h"

#include "app/window/SpritePixels.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace Cardora::App {
namespace {

constexpr unsigned kMostReaders = 4;

// More levels than any picture halves into before reaching the smallest side.
constexpr int kUnlimitedLevels = 32;

// A renderer that reports no limit, or can't be asked, leaves kLargestPage in force.
int largestPage(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int side = CardAtlas::kLargestPage;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0)
            side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0)
            side = std::min(side, info.max_texture_height);
    }
    return side;
}

} // namespace

std::shared_ptr<CardAtlas> CardAtlas::open(RenderDevice& device,
                                           const std::filesystem::path& folder) {
    std::vector<Member> members;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".png" || !entry.is_regular_file(error))
            continue;
        // A sliced picture is drawn in pieces at exact levels of its own, never from a page.
        std::filesystem::path slice = file;
        if (std::filesystem::exists(slice.replace_extension(".slice"), error))
            continue;
        const auto size = Engine::readPngSize(file);
        if (!size || size->first <= 0 || size->second <= 0)
            continue;
        members.push_back(
            {file.stem().string(), file, chainSizes(size->first, size->second, kUnlimitedLevels)});
    }
    if (members.empty())
        return nullptr;
    // find searches by bisection, so the names must be in order. Sorting comes before construction
    // because cell numbers are positions in this list.
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.name < b.name; });
    auto atlas = std::shared_ptr<CardAtlas>(new CardAtlas(device, std::move(members)));
    if (auto drawn = atlas->_drawn.lock())
        drawn->add(atlas.get());
    return atlas;
}

CardAtlas::CardAtlas(RenderDevice& device, std::vector<Member> members)
    : _renderer(device.renderer()), _lifetime(device.lifetime()), _drawn(device.drawnTextures()),
      _members(std::move(members)) {
    std::size_t levels = 0;
    for (const Member& member : _members)
        levels = std::max(levels, member.sizes.size());
    const int pageSide = largestPage(_renderer);
    _levels.resize(levels);
    for (std::size_t level = 0; level < levels; ++level) {
        std::vector<LevelSize> sizes;
        // A small picture runs out of levels sooner than a large one. An empty size fills its
        // place, so a cell number means the same picture at every level.
        for (const Member& member : _members)
            sizes.push_back(level < member.sizes.size() ? member.sizes[level] : LevelSize{});
        _levels[level].layout = packAtlas(sizes, kGutter, pageSide);
    }
}

CardAtlas::~CardAtlas() {
    if (auto drawn = _drawn.lock())
        drawn->remove(this);
}

std::optional<std::size_t> CardAtlas::find(const std::string& name) const {
    auto it = std::lower_bound(_members.begin(), _members.end(), name,
                               [](const Member& m, const std::string& n) { return m.name < n; });
    if (it == _members.end() || it->name != name)
        return std::nullopt;
    return static_cast<std::size_t>(it - _members.begin());
}

std::uint64_t CardAtlas::frameNow() const {
    auto drawn = _drawn.lock();
    return drawn ? drawn->frame() : 0;
}

// Builds all pages of one level or none. Pictures are decoded and halved on several threads into
// plain memory; the textures are made afterwards on the calling thread, once the readers have
// joined.
bool CardAtlas::make(std::size_t index) {
    Level& level = _levels[index];
    // A failed level stays failed, or each draw that wants it would decode the whole folder again.
    if (level.failed || _lifetime.expired())
        return false;
    std::vector<PixelImage> pages(level.layout.pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        pages[p].width = level.layout.pages[p].width;
        pages[p].height = level.layout.pages[p].height;
        pages[p].rgba.assign(static_cast<std::size_t>(pages[p].width) *
                                 static_cast<std::size_t>(pages[p].height) * 4,
                             0);
    }
    // Cells never overlap, so each reader writes its pictures straight onto the pages.
    std::vector<std::string> errors(_members.size());
    // next++ hands each index to exactly one reader, so errors[i] has one writer too and needs no
    // lock.
    std::atomic<std::size_t> next{0};
    auto read = [&] {
        for (std::size_t i = next++; i < _members.size(); i = next++) {
            const AtlasCell& cell = level.layout.cells[i];
            if (cell.width <= 0)
                continue;
            PixelImage picture = readPicture(_members[i].file, &errors[i]);
            // The cell was packed from the size found by open, so a picture that has since changed
            // size would not fit it. Its cell stays zero-filled and the rest of the page is still
            // made.
            if (picture.width != _members[i].sizes[0].width ||
                picture.height != _members[i].sizes[0].height) {
                if (errors[i].empty())
                    errors[i] = "its size changed";
                continue;
            }
            placeInAtlas(mipLevel(std::move(picture), index), cell, kGutter, pages[cell.page]);
        }
    };
    const unsigned readers =
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostReaders);
    std::vector<std::thread> others;
    // This thread reads as well: four readers mean three extra threads, and a folder of two
    // pictures starts at most one.
    for (unsigned i = 1; i < readers && i < _members.size(); ++i)
        others.emplace_back(read);
    read();
    for (std::thread& other : others)
        other.join();
    for (std::size_t i = 0; i < errors.size(); ++i)
        if (!errors[i].empty())
            Engine::Log::error("Card picture '" + _members[i].file.string() +
                               "' could not be read: " + errors[i]);

    const auto uploaded = [&] {
        pages.clear();
        returnFreedMemory();
    };
    for (const PixelImage& page : pages) {
        SDL_Texture* texture = textureFromPixels(_renderer, page);
        if (!texture) {
            Engine::Log::error(std::string("A page of card pictures could not be made: ") +
                               SDL_GetError());
            // forDrawnSize takes any pages as a complete set, so the ones already made must go.
            level.pages.clear();
            level.failed = true;
            uploaded();
            return false;
        }
        level.pages.push_back(std::make_unique<OwnedTexture>(texture, _lifetime));
    }
    uploaded();
    return true;
}

// Answers with a texture, the cell's rectangle on it and the scale against the full-size picture:
// a picture 400 pixels wide drawn from its 200 pixel level gives scaleX 0.5. When the pages can't
// be made, the result is a default Level.
SpriteTexture::Level CardAtlas::forDrawnSize(std::size_t cell, float drawnWidth,
                                             float drawnHeight) {
    const Member& member = _members[cell];
    const std::size_t index = chooseLevel(member.sizes, drawnWidth, drawnHeight);
    Level& level = _levels[index];
    if (level.pages.empty() && !make(index))
        return {};
    level.lastDrawn = frameNow();
    const AtlasCell& place = level.layout.cells[cell];
    SpriteTexture::Level drawn;
    drawn.texture = level.pages[static_cast<std::size_t>(place.page)]->get();
    drawn.scaleX =
        static_cast<float>(place.width) / static_cast<float>(std::max(1, member.sizes[0].width));
    drawn.scaleY =
        static_cast<float>(place.height) / static_cast<float>(std::max(1, member.sizes[0].height));
    drawn.shared = true;
    drawn.cell = {static_cast<float>(place.x), static_cast<float>(place.y),
                  static_cast<float>(place.width), static_cast<float>(place.height)};
    return drawn;
}

std::size_t CardAtlas::pagesMade() const {
    std::size_t made = 0;
    for (const Level& level : _levels)
        made += level.pages.size();
    return made;
}

// A level goes as a whole, since its cells share pages. One last drawn in frame 10 is dropped when
// staleUpTo is 10 or more. The layout stays, so make can fill it again.
bool CardAtlas::dropUnused(std::uint64_t staleUpTo) {
    bool dropped = false;
    for (Level& level : _levels)
        if (!level.pages.empty() && level.lastDrawn <= staleUpTo) {
            level.pages.clear();
            dropped = true;
        }
    return dropped;
}

} // namespace Cardora::App
